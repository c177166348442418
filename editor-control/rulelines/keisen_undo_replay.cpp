#include "editor-control/rulelines/keisen_undo_replay.h"

#include "editor-control/rulelines/keisen_piece_list.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {

void RegisterKeisenReplay(CUndoManager& log) {
  // The record carries its own pieces: a list made for the replay takes them.
  log.RegisterReplay(undo::kKeisenPieces, undo::kKeisenPieces, [](CUndoManager& l, std::uint32_t, const std::uint8_t*) {
    CKeisenPieceList pieces;
    return pieces.ReplayUndo(l) ? UndoReplay::kDone : UndoReplay::kFailed;
  });
}

}  // namespace mavo::ovmavo
