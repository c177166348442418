#include "editor-control/frames/frame_undo_replay.h"

#include "editor-control/frames/figure_manager.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/undo_owner_replay.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {

void RegisterFrameReplay(CUndoManager& log, TextStoreOwner& owner) {
  using namespace undo;
  const UndoReplayHandler frames = OwnerReplay(
      [&owner] { return owner.GetFrameTable(); },
      [](CFrameTable& t, CUndoManager& l, std::uint32_t type, const std::uint8_t*) { return t.ReplayUndo(l, type); });
  log.RegisterReplay(kFrameFirst, kFrameLast, frames);
  log.RegisterReplay(kFrameSecondFirst, kFrameSecondLast, frames);
  log.RegisterReplay(kFigureFirst, kFigureLast,
                     OwnerReplay([&owner] { return owner.GetFigureManager(); },
                                 [](CFigureManager& f, CUndoManager& l, std::uint32_t type, const std::uint8_t*) {
                                   return f.ReplayUndo(l, type);
                                 }));
}

}  // namespace mavo::ovmavo
