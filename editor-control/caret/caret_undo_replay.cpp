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
    // A rollback opens the step again once its records are replayed: the
    // ranges they took back stand first, so that the step records them.
    if (CEditCaret* c = caret()) {
      c->RefreshRangesAfterRollback();
      static_cast<void>(c->RecordRangesForUndo(l));  // a refused write clears the log; the rollback stands
    }
  });
}

}  // namespace mavo::ovmavo
