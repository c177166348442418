#include "editor-control/views/pane_link_replay.h"

#include <cstdint>

#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"
#include "editor-control/views/tile_manager.h"

namespace mavo::ovmavo {

namespace {
constexpr std::uint32_t kPaneLinkRecordSize = 16;
}  // namespace

void RegisterPaneLinkReplay(CUndoManager& log, std::function<CTileManager*()> tiles) {
  log.RegisterReplay(undo::kPaneLink, undo::kPaneLink,
                     [tiles = std::move(tiles)](CUndoManager& l, std::uint32_t, const std::uint8_t*) {
                       std::uint8_t data[kPaneLinkRecordSize];
                       if (l.PopRecordData(data, sizeof data) != sizeof data) return UndoReplay::kFailed;
                       PaneLinkRecord record;
                       record.a = GetLE32(data);
                       record.b = GetLE32(data + 4);
                       record.direction = static_cast<std::int32_t>(GetLE32(data + 8));
                       record.linked = static_cast<std::int32_t>(GetLE32(data + 12));
                       // panes gone since the record leave nothing to undo
                       if (CTileManager* manager = tiles ? tiles() : nullptr) static_cast<void>(manager->UndoPaneLink(record));
                       return UndoReplay::kDone;
                     });
}

}  // namespace mavo::ovmavo
