#include "editor-control/frames/frame_table.h"

#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {

// No frames exist yet; the record's data entries are taken so that the log
// stays framed.
bool CFrameTable::ReplayUndo(CUndoManager& log, std::uint32_t type) {
  const bool first = type >= undo::kFrameFirst && type <= undo::kFrameLast;
  const bool second = type >= undo::kFrameSecondFirst && type <= undo::kFrameSecondLast;
  if (!first && !second) return false;
  log.DropRecordData();
  return true;
}

}  // namespace mavo::ovmavo
