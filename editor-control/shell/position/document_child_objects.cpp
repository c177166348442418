// The document's MergeFieldRecords and Present members: each child object is
// made on the first request, kept, and handed out with a new reference.

#include <new>

#include "editor-control/shell/automation/macro_value.h"
#include "editor-control/shell/panes/member_helpers.h"
#include "editor-control/shell/panes/merge_field_records.h"
#include "editor-control/shell/position/present.h"
#include "editor-control/shell/vantor_document.h"

namespace mavo::ovmavo {

void CVantorDocument::ReleaseChild::operator()(automation::CAutomationTarget* child) const {
  if (child) child->ExternalRelease();
}

namespace {

template <class T, class Holder>
void HandOutChild(Holder& kept, const CVantorControl& control, automation::MacroValue& result) {
  if (!kept) kept.reset(new (std::nothrow) T(control));
  if (kept) panes::SetObjectResult(result, *kept);
}

}  // namespace

void CVantorDocument::MemberGetMergeFieldRecords(Args&, Value& result) {
  HandOutChild<CMergeFieldRecords>(mergeFieldRecords_, control_, result);
}

void CVantorDocument::MemberGetPresent(Args&, Value& result) { HandOutChild<CPresent>(present_, control_, result); }

}  // namespace mavo::ovmavo
