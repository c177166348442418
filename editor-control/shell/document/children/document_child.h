#pragma once
// Base of the automation objects the document hands out (page setup, style
// formats, search result, ...). A child holds only the control's instance
// number and its document's serial, and finds both afresh at every call, so a
// member called after the document is gone answers Empty and touches nothing
// (also when a later control has taken the same instance number).

#include <cstdint>

#include "editor-control/automation/automation_target.h"

namespace mavo::ovmavo {

class CVantorControl;
class CVantorDocument;

class CDocumentChild : public automation::CAutomationTarget {
 public:
  CDocumentChild(const platform::UvraClassInfo* info, const CVantorControl& control);

  struct Context {
    CVantorControl* control = nullptr;
    CVantorDocument* document = nullptr;
  };
  // False when the control or its document no longer exists.
  [[nodiscard]] bool Resolve(Context& out) const;
  // Every member of a child whose document is gone answers Empty.
  void InvokeMember(std::int32_t member, const char16_t* name, std::uint32_t flags, platform::MacroArgFrame& args,
                    platform::MacroValueRecord& result) override;

  using Args = automation::MacroArgList;
  using Value = automation::MacroValue;
  // The runtime's Nothing object.
  void MemberGetApplication(Args& args, Value& result);
  // The document object, or the control object for the children whose parent is the control.
  void MemberGetDocument(Args& args, Value& result);
  void MemberGetControl(Args& args, Value& result);

 protected:
  std::uint32_t controlNumber_;
  std::uint64_t documentSerial_;
};

}  // namespace mavo::ovmavo
