/*
 * Takes one record off the undo log if its type lies in the rank range, and checks that the value
 * count in its header fits the data popped.
 */
#include "editor-control/textstore/rank_display_state.h"

#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

#include <vector>

namespace mavo::ovmavo {

bool CRankDisplayState::ReplayUndo(CUndoManager& log, std::uint32_t type) {
  if (type < undo::kRankFirst || type > undo::kRankLast) return false;
  const std::int32_t n = log.PeekDataLength();
  if (n < static_cast<std::int32_t>(kRecordHeaderSize)) return false;
  std::vector<std::uint8_t> data(static_cast<std::size_t>(n));
  if (log.PopRecordData(data.data(), data.size()) != data.size()) return false;
  const std::uint32_t valueCount = GetLE32(data.data() + 4);
  // Dividing the room, not multiplying the count, avoids overflow: 12 bytes leave room for 2
  // values.
  return valueCount <= (data.size() - kRecordHeaderSize) / 2;
}

}  // namespace mavo::ovmavo
