#include "editor-control/caret/caret_undo_replay.h"

#include "editor-control/caret/edit_caret.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/undo_owner_replay.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {

void RegisterCaretReplay(CUndoManager& log, TextStoreOwner& owner) {
  log.RegisterReplay(undo::kCaretFirst, undo::kCaretLast,
                     OwnerReplay([&owner] { return owner.GetEditCaret(); },
                                 [](CEditCaret& c, CUndoManager& l, std::uint32_t type, const std::uint8_t*) {
                                   return c.ReplayModeUndo(type, l);
                                 }));
  log.SetStepOpened([&owner](CUndoManager& l) {
    // A refused write stops the records; the log keeps what was written.
    if (CEditCaret* caret = owner.GetEditCaret()) static_cast<void>(caret->RecordRangesForUndo(l));
  });
}

}  // namespace mavo::ovmavo
