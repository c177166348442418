#include "editor-control/caret/caret_undo_replay.h"

#include "editor-control/caret/edit_caret.h"
#include "editor-control/textstore/undo_owner_replay.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {

void RegisterCaretReplay(CUndoManager& log, std::function<CEditCaret*()> caret) {
  log.RegisterReplay(undo::kCaretFirst, undo::kCaretLast,
                     OwnerReplay(caret,
                                 [](CEditCaret& c, CUndoManager& l, std::uint32_t type, const std::uint8_t*) {
                                   return c.ReplayRangeRecord(type, l);
                                 }));
  log.SetStepOpened([caret](CUndoManager& l) {
    // A refused write stops the records; the log keeps what was written.
    if (CEditCaret* c = caret()) static_cast<void>(c->RecordRangesForUndo(l));
  });
}

}  // namespace mavo::ovmavo
