/*
 * Hooks one shared handler into the undo log for the seven view record types; the log calls it
 * back with a record's type, and it passes the work to ReplayViewUndo.
 */
#include "editor-control/rendering/view_undo_replay.h"

#include "editor-control/rendering/view_undo.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {

void RegisterViewReplay(CUndoManager& log, std::function<ViewUndoTarget*()> target) {
  using namespace undo;
  const auto views = [target = std::move(target)](CUndoManager& l, std::uint32_t type, const std::uint8_t*) {
    // Asked at replay time, so panes opened after registration count.
    return ReplayViewUndo(l, type, target ? target() : nullptr) ? UndoReplay::kDone : UndoReplay::kFailed;
  };
  for (std::uint32_t type :
       {kViewSettings, kView76, kViewItemState, kViewSwitch, kPaneLink, kViewScroll104, kViewScroll105}) {
    log.RegisterReplay(type, type, views);
  }
}

}  // namespace mavo::ovmavo
