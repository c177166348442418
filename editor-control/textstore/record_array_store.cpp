/*
 * Keeps numbered arrays of fixed-size records in one byte block: a 16-bit count, a directory of
 * entries, then the arrays' data back to back in directory order. Entry offsets count from the
 * start of the data area, so a growing directory leaves them valid, but a change in one array's
 * length must be passed on to the entries after it. With undo on, edits log records carrying the
 * store's handle, and ReplayUndo applies the opposite edit. Attach must come first, as it supplies
 * the block.
 */
#include "editor-control/textstore/record_array_store.h"

#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"
#include "platform/memory/movable_block.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace mavo::ovmavo {
namespace {

// Record size in 2 bytes, data offset in 4, byte length in 4. ReadEntry, WriteEntry and
// AppendEntries share this layout and have to change together.
constexpr std::size_t kEntrySize = 10;

std::unordered_map<std::uint32_t, CRecordArrayStore*>& Registry() {
  static std::unordered_map<std::uint32_t, CRecordArrayStore*> stores;
  return stores;
}
// Counts up and does not take back the handle of a destroyed store, so an old undo record does not
// lead to a newer store unless the 32-bit counter wraps.
std::uint32_t g_nextHandle = 1;

}  // namespace

CRecordArrayStore::CRecordArrayStore(std::uint32_t ownerValue) : ownerValue_(ownerValue), handle_(g_nextHandle++) {
  Registry()[handle_] = this;
}

CRecordArrayStore::~CRecordArrayStore() { Registry().erase(handle_); }

CRecordArrayStore* CRecordArrayStore::FromHandle(std::uint32_t handle) {
  auto it = Registry().find(handle);
  return it == Registry().end() ? nullptr : it->second;
}

// An empty block gets its two count bytes inserted; later calls overwrite them. count_ changes
// only after the bytes are written, so a failure leaves it as it was.
bool CRecordArrayStore::WriteCount(std::int16_t count) {
  std::uint8_t b[2];
  PutLE16(b, static_cast<std::uint16_t>(count));
  if (block_->Count() < 2) {
    if (!block_->Insert(0, 2, b)) return false;
  } else if (!block_->Overwrite(0, 2, b)) {
    return false;
  }
  count_ = count;
  return true;
}

// Without a log, undo is off; without a block, the store makes and owns one. A block passed in is
// only pointed to and must outlive its use here. An empty block gets a count of 0, a filled one is
// read as an existing directory.
bool CRecordArrayStore::Attach(CUndoManager* log, platform::MovableBlock* block) {
  log_ = log;
  undoOn_ = log != nullptr;
  if (block == nullptr) {
    ownedBlock_ = platform::MovableBlock::Create(1);
    block = ownedBlock_.get();
  }
  block_ = block;
  if (!block_ || block_->ElementSize() != 1) return false;
  if (block_->Count() == 0) return WriteCount(0);
  std::uint8_t b[2];
  if (block_->Read(0, 2, b) != 2) return false;
  // A count of 3, for example, needs at least 2 + 3 * 10 = 32 bytes.
  const auto count = static_cast<std::int16_t>(GetLE16(b));
  // A directory that does not fit the block is not taken.
  if (count < 0 || block_->Count() < 2 + kEntrySize * static_cast<std::size_t>(count)) return false;
  count_ = count;
  return DataEnd() + DataStart() <= block_->Count();
}

platform::MovableBlock* CRecordArrayStore::Reset() {
  if (!block_) return nullptr;
  block_->Empty();
  count_ = 0;
  return WriteCount(0) ? block_ : nullptr;
}

bool CRecordArrayStore::ReadEntry(std::int16_t n, DirEntry& e) const {
  if (!block_ || n < 0 || n >= count_) return false;
  std::uint8_t b[kEntrySize];
  if (block_->Read(2 + kEntrySize * static_cast<std::size_t>(n), kEntrySize, b) != kEntrySize) return false;
  e.recordSize = GetLE16(b);
  e.dataOffset = GetLE32(b + 2);
  e.byteLength = GetLE32(b + 6);
  return true;
}

// Does no range check of its own; callers have read entry n first.
bool CRecordArrayStore::WriteEntry(std::int16_t n, const DirEntry& e) {
  std::uint8_t b[kEntrySize];
  PutLE16(b, e.recordSize);
  PutLE32(b + 2, e.dataOffset);
  PutLE32(b + 6, e.byteLength);
  return block_->Overwrite(2 + kEntrySize * static_cast<std::size_t>(n), kEntrySize, b);
}

// The last entry is enough, because arrays lie in directory order and free or empty entries carry
// an offset too.
std::uint32_t CRecordArrayStore::DataEnd() const {
  DirEntry e;
  if (count_ == 0 || !ReadEntry(static_cast<std::int16_t>(count_ - 1), e)) return 0;
  return e.dataOffset + e.byteLength;
}

// Free and empty entries move along, which keeps DataEnd right. With lengths 20, 0 and 8, adding
// 10 bytes to array 0 turns the later offsets 20 and 20 into 30 and 30.
bool CRecordArrayStore::ShiftFollowing(std::int16_t n, std::int64_t delta) {
  for (std::int16_t i = static_cast<std::int16_t>(n + 1); i < count_; ++i) {
    if (!ShiftArrayOffset(i, static_cast<std::int32_t>(delta))) return false;
  }
  return true;
}

// Works in pieces of at most kMaxBytesPerCall. If one fails, those already in are deleted again.
bool CRecordArrayStore::InsertBytes(std::size_t at, std::size_t n, const std::uint8_t* data) {
  std::size_t done = 0;
  while (done < n) {
    const std::size_t piece = std::min(n - done, kMaxBytesPerCall);
    if (!block_->Insert(at + done, piece, data + done)) {
      DeleteBytes(at, done);
      return false;
    }
    done += piece;
  }
  return true;
}

// The position stays the same for each piece, since the bytes behind move up.
void CRecordArrayStore::DeleteBytes(std::size_t at, std::size_t n) {
  while (n > 0) {
    const std::size_t piece = std::min(n, kMaxBytesPerCall);
    static_cast<void>(block_->Delete(at, piece));  // pieces of a range the caller checked
    n -= piece;
  }
}

// Writes the layout that ReplayUndo reads: handle, array number at 4, record size at 6, a at 8, b
// at 12. The type decides whether b counts bytes or records.
void CRecordArrayStore::RecordUndo(std::uint32_t type, std::int16_t n, std::uint16_t recordSize, std::uint32_t a,
                                   std::uint32_t b) {
  if (!undoOn_ || !log_) return;
  std::uint8_t rec[undo::kArrayRecordSize];
  PutLE32(rec, handle_);
  PutLE16(rec + 4, static_cast<std::uint16_t>(n));
  PutLE16(rec + 6, recordSize);
  PutLE32(rec + 8, a);
  PutLE32(rec + 12, b);
  static_cast<void>(log_->Record(type, rec, sizeof rec));  // a failed record clears the whole log; the edit stands
}

// New directory entries at the end up to entry last, all empty with their
// data at the end of the data area; free slots but the last, which takes
// recordSize. The directory grows in one step however many are added.
bool CRecordArrayStore::AppendEntries(std::int16_t last, std::uint16_t recordSize) {
  // The count is a signed 16-bit word: entry 32767 would make it overflow.
  if (last < count_ || last == INT16_MAX) return false;
  // With two entries present and last 4, three are added: 2 and 3 as free slots, 4 with
  // recordSize.
  const auto added = static_cast<std::size_t>(last - count_) + 1;
  const std::uint32_t dataOffset = DataEnd();
  std::vector<std::uint8_t> entries;
  try {
    entries.resize(added * kEntrySize);
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (std::size_t i = 0; i < added; ++i) {
    std::uint8_t* b = entries.data() + i * kEntrySize;
    PutLE16(b, i + 1 == added ? recordSize : std::uint16_t{0});
    PutLE32(b + 2, dataOffset);
    PutLE32(b + 6, 0);
  }
  // The count is still the old one, so DataStart is the end of the old directory. Writing the
  // count first would put the entries into the data.
  if (!block_->Insert(DataStart(), entries.size(), entries.data())) return false;
  if (!WriteCount(static_cast<std::int16_t>(last + 1))) {
    static_cast<void>(block_->Delete(DataStart(), entries.size()));  // takes back the entries just inserted
    return false;
  }
  return true;
}

bool CRecordArrayStore::AppendEntry(std::uint16_t recordSize) { return AppendEntries(count_, recordSize); }

// Takes the lowest free slot, marked by record size 0, before growing the directory. Returns the
// array number, or -1 on failure.
int CRecordArrayStore::AddArray(std::uint16_t recordSize) {
  if (!block_ || recordSize == 0) return -1;
  for (std::int16_t i = 0; i < count_; ++i) {
    DirEntry e;
    if (!ReadEntry(i, e)) return -1;
    if (e.recordSize != 0) continue;
    e.recordSize = recordSize;
    if (!WriteEntry(i, e)) return -1;
    RecordUndo(undo::kArrayDefined, i, recordSize, 0, 0);
    return i;
  }
  if (!AppendEntry(recordSize)) return -1;
  const auto n = static_cast<std::int16_t>(count_ - 1);
  RecordUndo(undo::kArrayDefined, n, recordSize, 0, 0);
  return n;
}

// Makes array n exist, filling a gap before it with free slots. An array that holds data is only
// emptied and keeps its record size; an empty one that already has the size is left alone and
// nothing is logged.
int CRecordArrayStore::DefineArray(std::int16_t n, std::uint16_t recordSize) {
  if (!block_ || recordSize == 0 || n < 0) return 0;
  DirEntry e;
  if (ReadEntry(n, e)) {
    if (e.byteLength > 0) return ClearArray(n);
    if (e.recordSize == recordSize) return 1;
    const DirEntry previous = e;
    e.recordSize = recordSize;
    if (!WriteEntry(n, e)) return 0;
    // A free slot is undone by freeing it again; an empty array that changes
    // its record size is undone by defining it with the old size.
    if (previous.recordSize == 0) {
      RecordUndo(undo::kArrayDefined, n, recordSize, 0, 0);
    } else {
      RecordUndo(undo::kArrayRemoved, n, previous.recordSize, previous.dataOffset, 0);
    }
    return 1;
  }
  const std::int16_t first = count_;
  if (!AppendEntries(n, recordSize)) return 0;
  for (std::int16_t i = first; i <= n; ++i) {
    RecordUndo(undo::kArrayDefined, i, i == n ? recordSize : 0, 0, 0);
  }
  return 1;
}

// Clearing comes first, so the bytes are logged before the removal. Undone in reverse, the array
// is defined again and then gets its bytes back.
int CRecordArrayStore::RemoveArray(std::int16_t n) {
  DirEntry e;
  if (!ReadEntry(n, e) || e.recordSize == 0) return 0;
  if (!ClearArray(n) || !ReadEntry(n, e)) return 0;
  const DirEntry removed = e;
  // An array in the middle becomes a free slot, so that later arrays keep their numbers.
  if (n < count_ - 1) {
    e.recordSize = 0;
    if (!WriteEntry(n, e)) return 0;
  } else {
    // At the end the entry goes, with the free slots directly before it. For record sizes 4, 0, 0,
    // 6, removing array 3 gives keep 1 and cuts 30 bytes at offset 12.
    std::int16_t keep = n;
    while (keep > 0) {
      DirEntry before;
      if (!ReadEntry(static_cast<std::int16_t>(keep - 1), before) || before.recordSize != 0) break;
      --keep;
    }
    // the directory's own tail entries
    static_cast<void>(block_->Delete(2 + kEntrySize * static_cast<std::size_t>(keep),
                                     kEntrySize * static_cast<std::size_t>(count_ - keep)));
    static_cast<void>(WriteCount(keep));  // the count's two bytes exist once entries do
  }
  RecordUndo(undo::kArrayRemoved, n, removed.recordSize, removed.dataOffset, removed.byteLength);
  return 1;
}

// e must be the current entry n with a non-zero record size, and the range must lie inside it;
// both callers see to that. Returns records, not bytes.
std::int32_t CRecordArrayStore::DeleteBytesOfArray(std::int16_t n, const DirEntry& e, std::uint32_t pos,
                                                   std::uint32_t bytes) {
  if (bytes == 0) return 0;
  // The bytes are logged while still in the block, and before the record describing them: on
  // replay that record is handed over first, and the bytes are popped after it.
  if (undoOn_ && log_ && log_->IsRecording()) {
    // a failed record clears the whole log; the edit stands
    static_cast<void>(log_->RecordBlockFromMemory(*block_, DataStart() + e.dataOffset + pos, bytes));
  }
  RecordUndo(undo::kBytesDeleted, n, e.recordSize, e.dataOffset + pos, bytes);
  DeleteBytes(DataStart() + e.dataOffset + pos, bytes);
  DirEntry changed = e;
  changed.byteLength -= bytes;
  static_cast<void>(WriteEntry(n, changed));  // rewrites in place the entry read by the caller
  static_cast<void>(ShiftFollowing(n, -static_cast<std::int64_t>(bytes)));  // rewrites in place entries that exist
  return static_cast<std::int32_t>(bytes / e.recordSize);
}

// Returns 1 even for a missing or free slot. The entry keeps its record size, so the array stays
// defined.
int CRecordArrayStore::ClearArray(std::int16_t n) {
  DirEntry e;
  if (!ReadEntry(n, e) || e.recordSize == 0) return 1;
  static_cast<void>(DeleteBytesOfArray(n, e, 0, e.byteLength));  // the whole array goes; its count is not needed
  return 1;
}

std::int32_t CRecordArrayStore::InsertRecords(std::int16_t n, std::int32_t index, std::int32_t count,
                                              const void* data) {
  DirEntry e;
  if (!ReadEntry(n, e) || e.recordSize == 0 || count <= 0 || index < 0 || data == nullptr) return 0;
  // An index equal to the number held appends: 12 bytes of 4-byte records allow 0 to 3.
  if (static_cast<std::uint32_t>(index) > e.byteLength / e.recordSize) return 0;
  // Computed in 64 bits, since count times record size can exceed 32; the next check keeps the
  // block within 32-bit offsets.
  const std::uint64_t bytes = static_cast<std::uint64_t>(count) * e.recordSize;
  if (bytes > UINT32_MAX - block_->Count()) return 0;
  const std::uint32_t pos = static_cast<std::uint32_t>(index) * e.recordSize;
  if (!InsertBytes(DataStart() + e.dataOffset + pos, bytes, static_cast<const std::uint8_t*>(data))) return 0;
  e.byteLength += static_cast<std::uint32_t>(bytes);
  static_cast<void>(WriteEntry(n, e));  // rewrites in place the entry read above
  static_cast<void>(ShiftFollowing(n, static_cast<std::int64_t>(bytes)));  // rewrites in place entries that exist
  // Recorded once the bytes are in: a failed insertion leaves no record behind.
  RecordUndo(undo::kRecordsInserted, n, e.recordSize, e.dataOffset + pos, static_cast<std::uint32_t>(count));
  return count;
}

// The start is a byte offset in the array, not a record index. The count is cut to the whole
// records left: 20 bytes of 4-byte records, offset 8 and count 9 delete 3.
std::int32_t CRecordArrayStore::DeleteRecords(std::int16_t n, std::int32_t byteOffset, std::int32_t count) {
  DirEntry e;
  if (!ReadEntry(n, e) || e.recordSize == 0 || count <= 0 || byteOffset < 0) return 0;
  if (static_cast<std::uint32_t>(byteOffset) >= e.byteLength) return 0;
  const std::uint32_t room = (e.byteLength - static_cast<std::uint32_t>(byteOffset)) / e.recordSize;
  const std::uint32_t records = std::min<std::uint32_t>(static_cast<std::uint32_t>(count), room);
  return DeleteBytesOfArray(n, e, static_cast<std::uint32_t>(byteOffset), records * e.recordSize);
}

// Never lengthens the array: with 5 records held, index 3 and count 4 write 2.
std::int32_t CRecordArrayStore::WriteRecords(std::int16_t n, std::int32_t index, std::int32_t count,
                                             const void* data) {
  DirEntry e;
  if (!ReadEntry(n, e) || e.recordSize == 0 || count <= 0 || index < 0 || data == nullptr) return 0;
  const std::uint32_t held = e.byteLength / e.recordSize;
  if (static_cast<std::uint32_t>(index) >= held) return 0;
  const std::uint32_t records = std::min<std::uint32_t>(static_cast<std::uint32_t>(count), held - index);
  // The whole array is logged, not just the records written, because ReplayOverwrite swaps the
  // full content.
  if (undoOn_ && log_ && log_->IsRecording()) {
    // a failed record clears the whole log; the edit stands
    static_cast<void>(log_->RecordBlockFromMemory(*block_, DataStart() + e.dataOffset, e.byteLength));
  }
  RecordUndo(undo::kRecordsOverwritten, n, e.recordSize, e.dataOffset, e.byteLength);
  if (!block_->Overwrite(DataStart() + e.dataOffset + index * e.recordSize, records * e.recordSize, data)) return 0;
  return static_cast<std::int32_t>(records);
}

std::int32_t CRecordArrayStore::ReadRecords(std::int16_t n, std::int32_t index, std::int32_t count,
                                            void* out) const {
  DirEntry e;
  if (!ReadEntry(n, e) || e.recordSize == 0 || e.byteLength == 0 || index < 0 || count <= 0) return 0;
  const std::uint32_t held = e.byteLength / e.recordSize;
  if (static_cast<std::uint32_t>(index) >= held) return 0;
  const std::uint32_t records = std::min<std::uint32_t>(static_cast<std::uint32_t>(count), held - index);
  const std::size_t got =
      block_->Read(DataStart() + e.dataOffset + index * e.recordSize, records * e.recordSize, out);
  return static_cast<std::int32_t>(got / e.recordSize);
}

// Reads from the first array at or after first that has data, and reports its number. If there is
// none, it returns 0 and leaves array and cursor_ alone.
int CRecordArrayStore::ReadArrayFrom(std::int16_t first, void* out, std::uint16_t index, std::uint16_t count,
                                     std::uint16_t toEnd, std::int16_t& array) {
  for (std::int16_t i = first; i < count_; ++i) {
    DirEntry e;
    if (!ReadEntry(i, e)) return 0;
    if (e.recordSize == 0 || e.byteLength == 0) continue;
    cursor_ = i;
    array = i;
    const std::int32_t from = index == kWholeArray ? 0 : index;
    // The full number is enough even for a later index, as ReadRecords trims it: 5 held, read from
    // index 2, give 3.
    const std::int32_t want = (index == kWholeArray || count == toEnd) ? static_cast<std::int32_t>(e.byteLength / e.recordSize) : count;
    return ReadRecords(i, from, want, out) > 0 ? 1 : 0;
  }
  return 0;
}

int CRecordArrayStore::ReadFirst(void* out, std::uint16_t index, std::uint16_t count, std::int16_t& array) {
  return ReadArrayFrom(0, out, index, count, kToEndFirst, array);
}

// Goes on after the array found last, so a walk has to begin with ReadFirst.
int CRecordArrayStore::ReadNext(void* out, std::uint16_t index, std::uint16_t count, std::int16_t& array) {
  return ReadArrayFrom(static_cast<std::int16_t>(cursor_ + 1), out, index, count, kToEndNext, array);
}

int CRecordArrayStore::CountUsedArrays() const {
  int used = 0;
  for (std::int16_t i = 0; i < count_; ++i) {
    DirEntry e;
    if (!ReadEntry(i, e)) return 0;
    if (e.recordSize != 0) ++used;
  }
  return used;
}

// 0 stands for a free slot as well as a missing entry, and ReplayUndo relies on that.
std::uint16_t CRecordArrayStore::GetRecordSize(std::int16_t n) const {
  DirEntry e;
  return ReadEntry(n, e) ? e.recordSize : 0;
}

std::int32_t CRecordArrayStore::GetArrayByteLength(std::int16_t n) const {
  DirEntry e;
  return ReadEntry(n, e) ? static_cast<std::int32_t>(e.byteLength) : 0;
}

std::int32_t CRecordArrayStore::GetArrayOffset(std::int16_t n) const {
  DirEntry e;
  return ReadEntry(n, e) ? static_cast<std::int32_t>(DataStart() + e.dataOffset) : -1;
}

bool CRecordArrayStore::ShiftArrayOffset(std::int16_t n, std::int32_t delta) {
  DirEntry e;
  if (!ReadEntry(n, e)) return false;
  e.dataOffset = static_cast<std::uint32_t>(static_cast<std::int64_t>(e.dataOffset) + delta);
  return WriteEntry(n, e);
}

// --- replay ----------------------------------------------------------------

bool CRecordArrayStore::ReplayOverwrite(CUndoManager& log, std::int16_t n, std::uint16_t recordSize) {
  DirEntry e;
  if (!ReadEntry(n, e)) return false;
  // The present content is logged before it is replaced, so the replay can itself be undone.
  if (undoOn_) {
    // a failed record clears the whole log; the edit stands
    if (e.byteLength > 0) {
      // a failed record clears the log; the edit stands
      static_cast<void>(log.RecordBlockFromMemory(*block_, DataStart() + e.dataOffset, e.byteLength));
    }
    RecordUndo(undo::kRecordsOverwritten, n, recordSize, e.dataOffset, e.byteLength);
  }
  const std::size_t at = DataStart() + e.dataOffset;
  const std::size_t before = block_->Count();
  DeleteBytes(at, e.byteLength);
  const std::uint32_t got = log.PopRecordDataToBlock(*block_, at);
  // The block must have lost the old length and gained what was popped: 100 bytes with 12 replaced
  // by 8 give 96.
  if (block_->Count() != before - e.byteLength + got) return false;
  const std::int64_t delta = static_cast<std::int64_t>(got) - e.byteLength;
  e.byteLength = got;
  return WriteEntry(n, e) && ShiftFollowing(n, delta);
}

bool CRecordArrayStore::ReplayDeletion(CUndoManager& log, std::int16_t n, std::uint16_t recordSize,
                                       std::uint32_t pos, std::uint32_t bytes) {
  DirEntry e;
  // pos counts from the start of the data area. The end of the array is allowed, for bytes that
  // were cut from its tail.
  if (!ReadEntry(n, e) || pos < e.dataOffset || pos > e.dataOffset + e.byteLength) return false;
  const std::uint32_t got = log.PopRecordDataToBlock(*block_, DataStart() + pos);
  if (got != bytes) {
    if (got > 0) static_cast<void>(block_->Delete(DataStart() + pos, got));  // takes back the bytes just popped
    return false;
  }
  e.byteLength += bytes;
  if (!WriteEntry(n, e) || !ShiftFollowing(n, bytes)) return false;
  const std::uint16_t size = recordSize != 0 ? recordSize : e.recordSize;
  RecordUndo(undo::kRecordsInserted, n, size, pos, size != 0 ? bytes / size : 0);
  return true;
}

// The caller passes the record already read; bytes belonging to it are still in the log. Removal,
// definition and insertion are reversed through the ordinary edit methods, which log again while
// undo is on.
bool CRecordArrayStore::ReplayUndo(CUndoManager& log, std::uint32_t type, const std::uint8_t* record) {
  if (!block_ || record == nullptr) return false;
  const auto n = static_cast<std::int16_t>(GetLE16(record + 4));
  const std::uint16_t recordSize = GetLE16(record + 6);
  const std::uint32_t a = GetLE32(record + 8);
  const std::uint32_t b = GetLE32(record + 12);
  switch (type) {
    case undo::kArrayRemoved: return DefineArray(n, recordSize) == 1;
    // Removing the last array also drops the free slots before it, so the records logged for those
    // slots find nothing left to remove. Record size 0 therefore counts as done.
    case undo::kArrayDefined: return RemoveArray(n) == 1 || GetRecordSize(n) == 0;
    case undo::kRecordsInserted: {
      // a counts from the data area, but DeleteRecords wants an offset within the array: 28, with
      // the array at 20, gives 8.
      const std::int32_t offset = static_cast<std::int32_t>(a) - static_cast<std::int32_t>(GetArrayOffset(n) - DataStart());
      return DeleteRecords(n, offset, static_cast<std::int32_t>(b)) == static_cast<std::int32_t>(b);
    }
    case undo::kRecordsOverwritten: return ReplayOverwrite(log, n, recordSize);
    case undo::kBytesDeleted: return ReplayDeletion(log, n, recordSize, a, b);
    default: return false;
  }
}

}  // namespace mavo::ovmavo
