/*
 * Connects the frame table and the figure manager to the undo log, each through a handler built
 * from its getter and registered for its own ranges of record types.
 */
#include "editor-control/frames/frame_undo_replay.h"

#include <utility>

#include "editor-control/frames/figure_manager.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/textstore/undo_owner_replay.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {

void RegisterFrameReplay(CUndoManager& log, std::function<CFrameTable*()> frames,
                         std::function<CFigureManager*()> figures) {
  using namespace undo;
  // One handler serves both frame ranges, so the moved getter is needed only once.
  const UndoReplayHandler list = OwnerReplay(
      std::move(frames),
      [](CFrameTable& t, CUndoManager& l, std::uint32_t type, const std::uint8_t*) { return t.ReplayUndo(l, type); });
  log.RegisterReplay(kFrameFirst, kFrameLast, list);
  log.RegisterReplay(kFrameSecondFirst, kFrameSecondLast, list);
  log.RegisterReplay(kFigureFirst, kFigureLast,
                     OwnerReplay(std::move(figures),
                                 [](CFigureManager& f, CUndoManager& l, std::uint32_t type, const std::uint8_t*) {
                                   // The record's bytes are not passed on; ReplayUndo gets just
                                   // the log and the type.
                                   return f.ReplayUndo(l, type);
                                 }));
}

}  // namespace mavo::ovmavo
