#include "editor-control/frames/figure_manager.h"

#include "editor-control/frames/frame_controller.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {

bool CFigureManager::ReplayUndo(CUndoManager& log, std::uint32_t type) {
  if (type < undo::kFigureFirst || type > undo::kFigureLast) return false;
  if (controller_ && type >= CFrameController::kFigureInsertStep && type <= CFrameController::kFigureMergeStep) {
    return controller_->ReplayFigureStep(log, type) == 1;
  }
  static_cast<void>(log.DropRecordData());  // only the count of entries dropped
  return true;
}

}  // namespace mavo::ovmavo
