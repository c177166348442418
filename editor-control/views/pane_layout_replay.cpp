#include "editor-control/views/pane_layout_replay.h"

#include <cstdint>
#include <span>
#include <vector>

#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"
#include "editor-control/views/pane_layout_snapshot.h"
#include "editor-control/views/pane_settings_record.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_manager_host.h"

namespace mavo::ovmavo {

namespace {
constexpr std::uint32_t kZoomRecordSize = 4;
// The status flag the pane's Zoom member sets while a pane is zoomed.
constexpr std::uint32_t kStatusZoomed = 16;
}  // namespace

void RegisterPaneLayoutReplay(CUndoManager& log, std::function<CTileManager*()> tiles) {
  log.RegisterReplay(undo::kView76, undo::kView76, [tiles](CUndoManager& l, std::uint32_t, const std::uint8_t*) {
    CTileManager* manager = tiles ? tiles() : nullptr;
    if (!manager) {
      static_cast<void>(l.DropRecordData());  // the entries go with the record
      return UndoReplay::kDone;
    }
    const CPaneLayoutSnapshot now = CPaneLayoutSnapshot::Capture(*manager);
    CPaneLayoutSnapshot stored = CPaneLayoutSnapshot::Read(l);
    // a layout that no longer fits is left alone, without an inverse
    if (stored.Restore(*manager)) now.Write(*manager, 0);
    return UndoReplay::kDone;
  });
  // A pane's settings go back to the pane of the recorded window id; a pane
  // closed since (or a window id now of no pane) takes nothing.
  log.RegisterReplay(undo::kViewSettings, undo::kViewSettings,
                     [tiles](CUndoManager& l, std::uint32_t, const std::uint8_t*) {
                       std::vector<std::uint8_t> data(kPaneSettingsRecordSize);
                       if (l.PopRecordData(data.data(), data.size()) != data.size()) return UndoReplay::kFailed;
                       CTileManager* manager = tiles ? tiles() : nullptr;
                       const std::span<const std::uint8_t> image(data.data() + 4, kPaneSettingsImageSize);
                       // a gone pane drops the record: nothing to put back
                       if (manager) static_cast<void>(manager->ApplyPaneSettings(GetLE32(data.data()), image));
                       return UndoReplay::kDone;
                     });
  log.RegisterReplay(undo::kViewSwitch, undo::kViewSwitch,
                     [tiles](CUndoManager& l, std::uint32_t, const std::uint8_t*) {
                       std::uint8_t data[kZoomRecordSize];
                       if (l.PopRecordData(data, sizeof data) != sizeof data) return UndoReplay::kFailed;
                       CTileManager* manager = tiles ? tiles() : nullptr;
                       if (!manager) return UndoReplay::kDone;
                       const bool wasZoom = GetLE32(data) == 1;
                       // each writes the opposite record
                       static_cast<void>(wasZoom ? manager->RestoreZoomedPane() : manager->ZoomActivePane());
                       if (TileManagerHost* host = manager->Host()) host->SetStatusFlag(kStatusZoomed, !wasZoom);
                       return UndoReplay::kDone;
                     });
}

}  // namespace mavo::ovmavo
