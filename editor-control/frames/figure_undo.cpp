// The figure manager's undo records 81-87: the figures' entries and data
// written before a 16-byte header {first entry, count, data offset, data
// size}, and their replay, which writes the opposite record.

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "editor-control/frames/figure_manager.h"
#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {
namespace {

struct UndoHeader {
  std::int32_t first = 0;
  std::int32_t count = 0;
  std::int32_t dataOffset = 0;
  std::int32_t dataSize = 0;
};
// The header goes into the log as raw bytes and is popped by the same size, so its four 4-byte
// fields must leave no padding.
static_assert(sizeof(UndoHeader) == 16);

// Each type names the step that was done, and ReplayOwn does the reverse: an kInserted record
// deletes the figure, a kGrouped one takes the group apart.
constexpr std::uint32_t kInserted = 81;
constexpr std::uint32_t kDeleted = 82;
constexpr std::uint32_t kReplaced = 83;
constexpr std::uint32_t kMoved = 84;
constexpr std::uint32_t kUngrouped = 85;
constexpr std::uint32_t kGrouped = 86;
constexpr std::uint32_t kReordered = 87;
// No step holds more figures than a page of the drawing library can.
constexpr std::int32_t kMaxEntries = 0x10000;

// Data of the entries lies back to back in entry order, so an offset is the sum of the sizes
// before it: sizes 10, 20 and 30 put entry 2 at 30.
std::int32_t DataOffsetOf(const std::vector<FigureUndoEntry>& entries, std::size_t i) {
  std::int32_t at = 0;
  for (std::size_t j = 0; j < i; ++j) at += entries[j].dataSize;
  return at;
}

}  // namespace

bool CFigureManager::Recording(bool asked) const { return asked && undoLog_ && undoLog_->IsRecording(); }

// Appends entries and, when asked, their data in the order of ids, which DataOffsetOf relies on.
// With kLowerByOrder, neighbours at indexes 3, 4 and 5 are stored as 3, 3 and 3. On failure, into
// may already hold some of the figures, so its content is not a complete step.
bool CFigureManager::Collect(Collected& into, const std::vector<std::int32_t>& ids, int flags) {
  try {
    for (std::size_t i = 0; i < ids.size(); ++i) {
      FigureUndoEntry e = EntryOf(ids[i]);
      if (flags & kCollectData) {
        std::vector<std::uint8_t> data;
        if (!GetFigureData(ids[i], data)) return false;
        e.dataSize = static_cast<std::int32_t>(data.size());
        into.data.insert(into.data.end(), data.begin(), data.end());
      }
      // Deleted one after another, each finds the ones before it gone.
      if (flags & kLowerByOrder) e.index -= static_cast<std::int32_t>(i);
      into.entries.push_back(e);
    }
  } catch (const std::bad_alloc&) {
    return Fail(kFigureNoMemory) != 0;
  }
  return true;
}

// Having no log or no entries counts as success. A group or ungroup becomes one record holding all
// entries, a move one record per figure, and the other types one record per entry.
bool CFigureManager::WriteUndo(std::uint32_t type, const Collected& c) {
  if (!undoLog_ || c.entries.empty()) return true;
  const auto write = [&](std::size_t first, std::size_t count, std::int32_t offset, std::int32_t size,
                         std::size_t dataLength) {
    const UndoHeader h{static_cast<std::int32_t>(first), static_cast<std::int32_t>(count), offset, size};
    // The log gives back the last block first, so data, entries and header are written in the
    // reverse of the order ReplayOwn reads them. A record without data skips the first block.
    const bool ok = (dataLength == 0 || undoLog_->RecordBlock(c.data.data() + offset, dataLength) == 1) &&
                    undoLog_->RecordBlock(c.entries.data() + first, count * sizeof(FigureUndoEntry)) == 1 &&
                    undoLog_->Record(type, &h, sizeof h) == 1;
    // a log that refused a record has cleared itself; make sure of it
    if (!ok) undoLog_->Clear();
    return ok;
  };
  const std::size_t n = c.entries.size();
  switch (type) {
    case kMoved:
      // One record per pair of the first and second halves.
      for (std::size_t i = 0; i < n / 2; ++i) {
        // With four entries the pairs are 0 with 2 and 1 with 3. Only the entries are written; the
        // header still states a data size, which is why ReplayOwn does not look for a data block
        // on a move.
        std::vector<FigureUndoEntry> pair{c.entries[i], c.entries[i + n / 2]};
        const UndoHeader h{0, 2, DataOffsetOf(c.entries, i), c.entries[i].dataSize};
        const bool ok = undoLog_->RecordBlock(pair.data(), 2 * sizeof(FigureUndoEntry)) == 1 &&
                        undoLog_->Record(type, &h, sizeof h) == 1;
        if (!ok) {
          undoLog_->Clear();
          return false;
        }
      }
      return true;
    case kUngrouped:
    case kGrouped: return write(0, n, 0, static_cast<std::int32_t>(c.data.size()), c.data.size());
    default:
      for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t size = c.entries[i].dataSize;
        if (!write(i, 1, DataOffsetOf(c.entries, i), size, static_cast<std::size_t>(std::max(size, 0)))) return false;
      }
      return true;
  }
}

bool CFigureManager::ReplayOwn(CUndoManager& log, std::uint32_t type) {
  UndoHeader h;
  std::vector<FigureUndoEntry> entries;
  std::vector<std::uint8_t> data;
  // The count is checked before it sizes anything: it must be from 1 to 65536. The lower bound
  // also guarantees that entries[0] and entries.back() exist in the cases below.
  bool read = log.PopRecordData(&h, sizeof h) == sizeof h && h.count > 0 && h.count <= kMaxEntries &&
              h.dataSize >= 0;
  if (read) {
    const auto bytes = static_cast<std::size_t>(h.count) * sizeof(FigureUndoEntry);
    // The waiting block must be exactly as long as the header's count implies before the vector is
    // sized and filled.
    read = log.PeekDataLength() == static_cast<std::int32_t>(bytes);
    if (read) {
      entries.resize(static_cast<std::size_t>(h.count));
      read = log.PopRecordData(entries.data(), bytes) == bytes;
    }
  }
  if (read && h.dataSize > 0 && type != kMoved) {
    read = log.PeekDataLength() == h.dataSize;
    if (read) {
      data.resize(static_cast<std::size_t>(h.dataSize));
      read = log.PopRecordData(data.data(), data.size()) == data.size();
    }
  }
  // The slices the entries name must lie in the data.
  std::int64_t named = 0;
  // The sum is kept in 64 bits because 65536 entries of nearly 2 GB each would overflow 32. A
  // negative size fails the record, since it would move a slice backwards.
  for (const FigureUndoEntry& e : entries) {
    if (e.dataSize < 0) read = false;
    named += std::max(e.dataSize, 0);
  }
  // Moves and insertions are exempt because their replay uses no figure data. For a group this
  // check keeps the slices cut below inside the data.
  if (read && named > static_cast<std::int64_t>(data.size()) && type != kMoved && type != kInserted) read = false;
  bool ok = read;
  if (!read) lastError_ = kFigureFailure;
  if (ok) {
    switch (type) {
      case kInserted: ok = DeleteFigure(entries[0].record, true); break;
      // RestoreImageData comes first, and if it fails the figure is not inserted.
      case kDeleted: ok = RestoreImageData(data) && InsertFigure(entries[0], data, true); break;
      case kReplaced: ok = RestoreImageData(data) && ReplaceFigure(entries[0], data, true); break;
      case kMoved: ok = entries.size() == 2 && MoveFigureEntry(entries[0], entries[1], true); break;
      case kUngrouped: {
        // The first entry is the whole figure, taken apart by the step undone.
        std::vector<std::uint8_t> whole(data.begin(),
                                        data.begin() + std::min<std::ptrdiff_t>(std::max(entries[0].dataSize, 0),
                                                                                static_cast<std::ptrdiff_t>(data.size())));
        std::vector<FigureUndoEntry> parts(entries.begin() + 1, entries.end());
        // Only the bytes of the whole figure are handed on; the parts go along as entries alone.
        ok = RestoreImageData(whole) && GroupFigures(parts, entries[0], whole, true);
        break;
      }
      case kGrouped: {
        // The last entry is the group, the others its parts with their data.
        const FigureUndoEntry group = entries.back();
        // The group was copied out above, so it stays valid once the last entry is removed and
        // only the parts remain.
        entries.pop_back();
        std::vector<std::uint8_t> parts;
        std::size_t at = 0;
        for (FigureUndoEntry& e : entries) {
          std::vector<std::uint8_t> slice(data.begin() + static_cast<std::ptrdiff_t>(at),
                                          data.begin() + static_cast<std::ptrdiff_t>(at + static_cast<std::size_t>(e.dataSize)));
          // The position moves on by the recorded size before that size is replaced. Parts of 100
          // and 40 bytes are cut at 0 and 100, even if RestoreImageData changes the length of the
          // first slice; the new sizes then match the rebuilt parts buffer.
          at += static_cast<std::size_t>(e.dataSize);
          ok = ok && RestoreImageData(slice);
          e.dataSize = static_cast<std::int32_t>(slice.size());
          parts.insert(parts.end(), slice.begin(), slice.end());
        }
        ok = ok && UngroupFigure(group, entries, parts, true);
        break;
      }
      case kReordered: ok = ReorderFigure(entries[0], true); break;
      default: ok = false; break;
    }
  }
  if (!ok && reportError_) reportError_(FigureReplayError(lastError_));
  return ok;
}

}  // namespace mavo::ovmavo
