// The Edit object's members that resolve and insert correction marks at the caret.

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/editing/correction_marks.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/shell/document/edit/edit_object.h"

namespace mavo::ovmavo {

// Resolves or inserts correction marks at the caret and answers the outcome as a Long. Accepting
// and cancelling share one helper and differ only in its flag, true to accept and false to cancel,
// while insertion passes its first argument as text. Without an engine, a member returns before it
// touches the result.
void CEditObject::MemberAcceptCorrection(Args&, Value& result) {
  Context c;
  CEditPublic* engine = Engine(c);
  if (!engine) return;
  result.SetLong(ResolveCorrectionAtCaret(*engine, true));
}

void CEditObject::MemberCancelCorrection(Args&, Value& result) {
  Context c;
  CEditPublic* engine = Engine(c);
  if (!engine) return;
  result.SetLong(ResolveCorrectionAtCaret(*engine, false));
}

void CEditObject::MemberCorrectionInsert(Args& args, Value& result) {
  Context c;
  CEditPublic* engine = Engine(c);
  if (!engine) return;
  const std::u16string text = panes::ArgText(*args.GetArgNamed(0));
  result.SetLong(CorrectionInsertAtCaret(*engine, text));
}

}  // namespace mavo::ovmavo
