/*
 * Ties the undo log to the ruled lines: for one record type it registers a callback that has the
 * document model create a piece list, which then replays from the log.
 */
#include "editor-control/rulelines/keisen_undo_replay.h"

#include <utility>

#include "editor-control/model/document_model.h"
#include "editor-control/rulelines/keisen_piece_list.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {

void RegisterKeisenReplay(CUndoManager& log, std::function<CDocumentModel*()> model) {
  log.RegisterReplay(undo::kKeisenPieces, undo::kKeisenPieces,
                     [model = std::move(model)](CUndoManager& l, std::uint32_t, const std::uint8_t*) {
                       // The model is asked for at each replay, not at registration, so the
                       // document may be absent by then.
                       CDocumentModel* document = model ? model() : nullptr;
                       ModelObjectPtr part;
                       if (!document || document->CreateObject(CDocumentModel::kKeisenPieceListObject, part) != 1) {
                         return UndoReplay::kOwnerAbsent;
                       }
                       auto* pieces = dynamic_cast<CKeisenPieceList*>(part.get());
                       // A list without a store counts as an absent owner; kFailed is left for a
                       // replay that was tried.
                       if (!pieces || !pieces->Store()) return UndoReplay::kOwnerAbsent;
                       return pieces->ReplayUndo(l) ? UndoReplay::kDone : UndoReplay::kFailed;
                     });
}

}  // namespace mavo::ovmavo
