/*
 * Ties the layout manager to the undo log: three record kinds each get a replay that passes the
 * record's bytes to the manager's matching method, and the log gets a getter for the re-layout.
 */
#include "editor-control/layout/layout_undo_replay.h"

#include "editor-control/layout/layout_manager.h"
#include "editor-control/textstore/undo_owner_replay.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {

// Both sides declare the record sizes; a mismatch stops the build before a replay can misread a
// record.
static_assert(CALayoutManager::kAreaRecordSize == undo::kLayoutAreaSize);
static_assert(CALayoutManager::kLinesRecordSize == undo::kLayoutLinesSize);
static_assert(CALayoutManager::kFlowShiftSize == undo::kFlowShiftSize);

void RegisterLayoutReplay(CUndoManager& log, std::function<CALayoutManager*()> layout) {
  using namespace undo;
  using Layout = CALayoutManager;
  log.RegisterReplay(kLayoutArea, kLayoutArea,
                     OwnerReplay(layout, [](Layout& m, CUndoManager&, std::uint32_t, const std::uint8_t* r) {
                       return m.ReplayAreaUndo(r);
                     }));
  log.RegisterReplay(kLayoutLines, kLayoutLines,
                     OwnerReplay(layout, [](Layout& m, CUndoManager&, std::uint32_t, const std::uint8_t* r) {
                       return m.ReplayLinesUndo(r);
                     }));
  log.RegisterReplay(kFlowShift, kFlowShift,
                     OwnerReplay(layout, [](Layout& m, CUndoManager&, std::uint32_t, const std::uint8_t* r) {
                       return m.ReplayFlowShiftUndo(r);
                     }));
  // The getter runs at each call, not here, so a layout created after registration is found.
  log.SetRelayout([layout]() -> UndoRelayout* { return layout(); });
}

}  // namespace mavo::ovmavo
