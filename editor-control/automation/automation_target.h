#pragma once
// Base of every automation object: the reference count and the embedded
// dispatch object. Created with one reference, which the creator owns;
// deleted when the last reference goes.

#include <cstdint>

#include "editor-control/automation/uvra_dispatch.h"

namespace mavo::automation {

class CAutomationTarget {
 public:
  explicit CAutomationTarget(const UvraClassInfo* info);
  virtual ~CAutomationTarget() = default;
  CAutomationTarget(const CAutomationTarget&) = delete;
  CAutomationTarget& operator=(const CAutomationTarget&) = delete;

  CUvraDispatch* GetDispatch() { return &m_dispatch; }
  [[nodiscard]] std::uint32_t RefCount() const { return m_refs; }

  std::uint32_t ExternalAddRef();
  std::uint32_t ExternalRelease();
  // A class answering further interfaces overrides this and falls back to it.
  [[nodiscard]] virtual HRESULT ExternalQueryInterface(const IID& iid, void** out);

  // Slot 13 of the dispatch object. A class that must refuse calls in some
  // state overrides this and forwards to it otherwise.
  virtual void InvokeMember(std::int32_t member, const char16_t* name, std::uint32_t flags, MacroArgFrame& args,
                            MacroValueRecord& result);

 protected:
  virtual void OnFinalRelease() { delete this; }

 private:
  std::uint32_t m_refs = 1;
  CUvraDispatch m_dispatch;
};

}  // namespace mavo::automation
