#include "editor-control/shell/document/document_child.h"

#include "editor-control/shell/automation/macro_value.h"
#include "editor-control/shell/panes/member_helpers.h"
#include "editor-control/shell/vantor_control.h"
#include "editor-control/shell/vantor_document.h"

namespace mavo::ovmavo {

CDocumentChild::CDocumentChild(const platform::UvraClassInfo* info, const CVantorControl& control)
    : CAutomationTarget(info), controlNumber_(control.InstanceNumber()) {}

bool CDocumentChild::Resolve(Context& out) const {
  out.control = CVantorControl::FromInstanceNumber(controlNumber_);
  out.document = out.control ? out.control->GetDocument() : nullptr;
  return out.document != nullptr;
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
