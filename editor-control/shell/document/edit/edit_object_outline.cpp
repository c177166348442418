// IEdit's folding and unfolding of the outline under the caret.

#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/outline_caret.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/shell/document/edit/edit_object.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/styles/outline_rank.h"

namespace mavo::ovmavo {
namespace {

// Folds or unfolds the outline at the caret. Each member gets the engine and passes a lambda that
// picks Collapse or Expand; the shared helper builds the rank object over the document model, the
// engine and the wrapped caret, then runs the lambda on it. A result of 0 beeps through the host.
// Without an engine or a caret nothing happens, not even a beep.
template <class Operation>
void RunOutline(CVantorControl& control, CEditPublic& engine, Operation operation) {
  CEditCaret* caret = engine.GetCaret();
  if (!caret) return;
  OutlineCaretOf outlineCaret(*caret);
  COutlineRank rank(control.GetDocumentModel(), &engine, outlineCaret);
  if (operation(rank) == 0) engine.Host().Beep();
}

}  // namespace

void CEditObject::MemberRankCollapse(Args&, Value&) {
  Context c;
  if (CEditPublic* engine = Engine(c)) RunOutline(*c.control, *engine, [](COutlineRank& r) { return r.Collapse(); });
}

void CEditObject::MemberRankExpand(Args&, Value&) {
  Context c;
  if (CEditPublic* engine = Engine(c)) RunOutline(*c.control, *engine, [](COutlineRank& r) { return r.Expand(); });
}

}  // namespace mavo::ovmavo
