#include "editor-control/rendering/view_undo.h"

#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

#include <vector>

namespace mavo::ovmavo {
namespace {

bool PopSized(CUndoManager& log, std::uint32_t size) {
  std::vector<std::uint8_t> data(size);
  return log.PopRecordData(data.data(), size) == size;
}

}  // namespace

bool ReplayViewUndo(CUndoManager& log, std::uint32_t type) {
  switch (type) {
    case undo::kViewSettings: return PopSized(log, kViewSettingsRecordSize);
    case undo::kViewItemState: return PopSized(log, kViewItemStateSize);
    case undo::kViewSwitch: return PopSized(log, kViewSwitchSize);
    case undo::kPaneLink: return PopSized(log, kPaneLinkSize);
    case undo::kViewScroll104:
    case undo::kViewScroll105: return PopSized(log, kViewScrollSize);
    // the view keeps nothing of this record; its entries are only skipped
    case undo::kView76: static_cast<void>(log.DropRecordData()); return true;
    default: return false;
  }
}

}  // namespace mavo::ovmavo
