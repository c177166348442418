#include "editor-control/language/sm_iface.h"

#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {

bool CSmIFace::ReplayUndo(CUndoManager& log, std::uint32_t type) {
  if (type < undo::kSummarizerFirst || type > undo::kSummarizerLast) return false;
  static_cast<void>(log.DropRecordData());  // only the count of entries dropped
  return true;
}

}  // namespace mavo::ovmavo
