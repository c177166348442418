#pragma once
// The document's SGML object: binds the SGML library to the document, hands
// it the editing host and keeps its main interface for the few calls the
// editor makes into it. Made by the document on the first read of its SGML
// property and reference-counted; the document holds one reference.

#include <cstdint>
#include <memory>

#include "editor-control/automation/automation_target.h"
#include "platform/window/window_types.h"

namespace mavo::platform {
class IUvraObject;
class Storage;
}  // namespace mavo::platform

namespace mavo::ovmavo {

class CSGMLOpen;
class ISGMLLibrary;
class SGMLControlLink;

// Status flags of the SGML modes.
inline constexpr std::uint32_t kFlagSgmlNone = 59;
inline constexpr std::uint32_t kFlagSgmlTagEditing = 63;
inline constexpr std::uint32_t kFlagSgmlErrorMarks = 69;
inline constexpr std::uint32_t kFlagSgmlFixedForm = 70;

class CSGMLControl : public automation::CAutomationTarget {
 public:
  // Without a link the object has no control, as after Detach.
  explicit CSGMLControl(std::unique_ptr<SGMLControlLink> control = nullptr);
  ~CSGMLControl() override;

  // Lets go of the control, then of the object's own reference.
  void Detach();
  // Creates the library by its ProgID and hands it the host; true when bound
  // with the host interface the library asked for.
  [[nodiscard]] bool CreateLibrary();
  void OnSGMLModeChanged(std::uint16_t mode);
  // True when the library's windows consumed the message.
  [[nodiscard]] bool PreTranslateMessage(const platform::MSG& msg);
  // The library's answer: units inserted, 0 when it could not; -1 without a library.
  [[nodiscard]] std::int32_t InsertDroppedItem(std::int32_t position, platform::Storage& item);
  // The library's automation object with a reference for the caller; null without one.
  [[nodiscard]] platform::IUvraObject* GetAutomationObject();

  SGMLControlLink* Control() const { return control_.get(); }
  ISGMLLibrary* Library() const { return library_; }

  void MemberAnswerEmpty(automation::MacroArgList& args, automation::MacroValue& result);

 protected:
  void OnFinalRelease() override;

 private:
  void ReleaseLibrary();

  std::unique_ptr<SGMLControlLink> control_;
  CSGMLOpen* host_ = nullptr;  // one reference, the object's own
  ISGMLLibrary* library_ = nullptr;
};

}  // namespace mavo::ovmavo
