/*
 * Ties a child object to one document by number and serial instead of by pointer. The constructor
 * records both, Resolve turns them back into pointers, and InvokeMember makes that check before a
 * macro call reaches a member.
 */
#include "editor-control/shell/document/children/document_child.h"

#include "editor-control/automation/macro_value.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"

namespace mavo::ovmavo {

// Without a document the serial is 0, a number NextSerial does not start from.
CDocumentChild::CDocumentChild(const platform::UvraClassInfo* info, const CVantorControl& control)
    : CAutomationTarget(info),
      controlNumber_(control.InstanceNumber()),
      documentSerial_(DocumentOf(control) ? DocumentOf(control)->Serial() : 0) {}

// A child made for serial 5 fails here once its control number leads to serial 9. The context is
// cleared so that no caller uses the control found halfway.
bool CDocumentChild::Resolve(Context& out) const {
  out.control = CVantorControl::FromInstanceNumber(controlNumber_);
  out.document = out.control ? DocumentOf(*out.control) : nullptr;
  if (out.document && out.document->Serial() == documentSerial_) return true;
  out = Context{};
  return false;
}

void CDocumentChild::InvokeMember(std::int32_t member, const char16_t* name, std::uint32_t flags,
                                  platform::MacroArgFrame& args, platform::MacroValueRecord& result) {
  Context c;
  if (!Resolve(c)) return;
  CAutomationTarget::InvokeMember(member, name, flags, args, result);
}

void CDocumentChild::MemberGetApplication(Args&, Value& result) { result.SetObject(nullptr, 0); }

void CDocumentChild::MemberGetDocument(Args&, Value& result) {
  Context c;
  if (Resolve(c)) panes::SetObjectResult(result, *c.document);
}

void CDocumentChild::MemberGetControl(Args&, Value& result) {
  Context c;
  if (Resolve(c)) panes::SetObjectResult(result, *c.control);
}

}  // namespace mavo::ovmavo
