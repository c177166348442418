// The Edit object's paragraph steps: over the selected ranges through the
// range list, else on the caret's paragraph.

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/editing/range_operation.h"
#include "editor-control/shell/document/edit/edit_object.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kFirstCaretStep = 152;

}  // namespace

template <int Step>
void CEditObject::MemberParagraphStep(Args&, Value&) {
  Context c;
  CEditPublic* engine = Engine(c);
  CEditCaret* caret = engine ? engine->GetCaret() : nullptr;
  if (!caret) return;
  if (c.control->GetUndoManager()) static_cast<void>(c.control->GetUndoManager()->EndStep());  // an empty step closes as well
  CEditRange* list = engine->GetRangeList();
  // The steps answer nothing: a step that cannot be taken leaves the text as it is.
  if ((list && list->Count() > 0) || caret->HasOpenRange()) {
    static_cast<void>(engine->RunRangeListOperation(range_op::kLineSpacingPlus + Step));  // a step that cannot be taken leaves the text as it is
  } else if (EditCommandWorkers* workers = engine->Host().GetCommandWorkers()) {
    static_cast<void>(workers->RunParagraphAt(caret->GetLocation(), kFirstCaretStep + Step));  // a step that cannot be taken leaves the text as it is
  }
}

template void CEditObject::MemberParagraphStep<0>(Args&, Value&);
template void CEditObject::MemberParagraphStep<1>(Args&, Value&);
template void CEditObject::MemberParagraphStep<2>(Args&, Value&);
template void CEditObject::MemberParagraphStep<3>(Args&, Value&);
template void CEditObject::MemberParagraphStep<4>(Args&, Value&);
template void CEditObject::MemberParagraphStep<5>(Args&, Value&);

}  // namespace mavo::ovmavo
