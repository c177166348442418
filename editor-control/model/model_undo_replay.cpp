/*
 * Routes undo records with types from kRankFirst to kRankLast to the rank display state, which is
 * reached through the caller's callback, not a fixed pointer.
 */
#include "editor-control/model/model_undo_replay.h"

#include <utility>

#include "editor-control/model/rank_display_state.h"
#include "editor-control/textstore/undo_owner_replay.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {

void RegisterModelReplay(CUndoManager& log, std::function<CRankDisplayState*()> rank) {
  log.RegisterReplay(undo::kRankFirst, undo::kRankLast,
                     OwnerReplay(std::move(rank),
                                 [](CRankDisplayState& r, CUndoManager& l, std::uint32_t type, const std::uint8_t*) {
                                   // The byte pointer is not passed on: ReplayUndo has just the
                                   // log and the type to work from.
                                   return r.ReplayUndo(l, type);
                                 }));
}

}  // namespace mavo::ovmavo
