/*
 * Keeps lists of text position ranges, one list per key, in step with edits of the text, and reads
 * and writes them. The table finds or makes the list for a key and passes the work to it; text
 * insertions and deletions go to every list. Adding, removing, splitting and joining leave an undo
 * record when the control has an undo manager, and ReplayUndo turns such a record back into a call
 * on the list. Both ends of a range are inclusive, so an empty range has its end one below its
 * start.
 */
#include "editor-control/textstore/tables/summary_range_table.h"

#include <algorithm>
#include <new>

#include "editor-control/common/checked_math.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "editor-control/textstore/streams/stream_error.h"
#include "editor-control/textstore/streams/stream_reader.h"
#include "editor-control/textstore/streams/stream_writer.h"
#include "editor-control/textstore/tables/paragraph_bounds.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int64_t kTotalLengthOffset = 4;
constexpr std::uint32_t kHeaderBytes = 8;
constexpr std::uint32_t kTerminatorBytes = 4;
constexpr std::uint32_t kSectionHead = 6;
constexpr std::uint32_t kRangeBytes = 8;
constexpr std::uint16_t kTerminator = 0xFFFF;

// Within the main text (an empty range may sit just after its last unit);
// a range past it would be moved beyond any position by later insertions.
bool RangeFits(std::int32_t start, std::int32_t end, std::int32_t endUnit) {
  // With endUnit 100, {101, 100} passes as an empty range at the end but {101, 101} does not; {10,
  // 9} passes and {10, 8} does not.
  return start >= 0 && end <= endUnit && std::int64_t{end} >= std::int64_t{start} - 1;
}

}  // namespace

// --- one list ----------------------------------------------------------------

CSummaryRangeList::CSummaryRangeList(std::uint16_t key, TextStoreOwner* control) : key_(key), control_(control) {}

const SummaryRange* CSummaryRangeList::At(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  // Points into the vector, so the pointer holds only until the list next gains or loses a range.
  return &ranges_[static_cast<std::size_t>(index)];
}

// Record 102: key, operation, payload size, then 30 bytes of the payload
// {0, key, index, start, end, zeros}.
void CSummaryRangeList::Record(std::uint16_t op, std::int32_t index, std::int32_t start, std::int32_t end) {
  CUndoManager* log = control_ ? control_->GetUndoManager() : nullptr;
  if (!log) return;
  std::uint8_t data[CSummaryRangeTable::kUndoSize] = {};
  PutLE16(data, key_);
  // kOpAdded and kOpRemoved name what was done, while kOpSplit and kOpJoin name what the undo has
  // to do: SplitAt records kOpJoin and JoinAt records kOpSplit.
  PutLE16(data + 2, op);
  PutLE16(data + 4, CSummaryRangeTable::kUndoPayloadSize);
  // The payload starts at byte 6 with the 0 left by the initializer. The key stands here a second
  // time; ReplayUndo takes it from byte 0.
  PutLE16(data + 8, key_);
  PutLE32(data + 10, static_cast<std::uint32_t>(index));
  PutLE32(data + 14, static_cast<std::uint32_t>(start));
  PutLE32(data + 18, static_cast<std::uint32_t>(end));
  // a failed record clears the whole log; the edit stands
  static_cast<void>(log->Record(undo::kSummaryRanges, data, sizeof data));
}

bool CSummaryRangeList::InsertAt(std::int32_t index, std::int32_t start, std::int32_t end) {
  if (index < 0 || index > Count()) return false;
  try {
    // An index equal to Count() appends. Recording comes after the insertion, so a failed
    // allocation leaves neither a range nor a record. The cache may stay, since no existing range
    // changes its bounds.
    ranges_.insert(ranges_.begin() + index, SummaryRange{start, end});
  } catch (const std::bad_alloc&) {
    return false;
  }
  Record(kOpAdded, index, start, end);
  return true;
}

bool CSummaryRangeList::Append(std::int32_t start, std::int32_t end) { return InsertAt(Count(), start, end); }

bool CSummaryRangeList::InsertSorted(std::int32_t start, std::int32_t end) {
  // Searches from the back and stops behind the last range with a smaller start, so a range with
  // an equal start ends up after the new one. This relies on the list being in order of start
  // already.
  std::int32_t index = Count();
  while (index > 0 && ranges_[static_cast<std::size_t>(index - 1)].start >= start) --index;
  return InsertAt(index, start, end);
}

bool CSummaryRangeList::RemoveAt(std::int32_t index) {
  const SummaryRange* r = At(index);
  if (!r) return false;
  // Copied before the erase, because r points into the vector and the cache test and the record
  // still need the bounds.
  const SummaryRange gone = *r;
  ranges_.erase(ranges_.begin() + index);
  if (cache_ == gone) ForgetCache();
  Record(kOpRemoved, index, gone.start, gone.end);
  return true;
}

// Goes through RemoveAt from the back, so each range gets its own undo record and no remaining
// range has to shift.
void CSummaryRangeList::RemoveAll() {
  while (Count() > 0) static_cast<void>(RemoveAt(Count() - 1));  // the index is in range
  ForgetCache();
}

void CSummaryRangeList::Set(std::int32_t index, std::int32_t start, std::int32_t end) {
  if (!At(index)) return;
  ranges_[static_cast<std::size_t>(index)] = {start, end};
  ForgetCache();
}

bool CSummaryRangeList::Contains(std::int32_t position) {
  // Callers tend to ask about neighbouring positions, so the last range hit is tried before the
  // linear search. A negative start means nothing is cached; whatever changes a range's bounds
  // must call ForgetCache, or this line answers from the old ones.
  if (cache_.start >= 0 && position >= cache_.start && position <= cache_.end) return true;
  const std::int32_t i = IndexOf(position);
  if (i < 0) return false;
  cache_ = ranges_[static_cast<std::size_t>(i)];
  return true;
}

// The first match in list order wins. An empty range is never found, as no position is both at or
// above its start and at or below its end.
std::int32_t CSummaryRangeList::IndexOf(std::int32_t position) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const SummaryRange& r = ranges_[static_cast<std::size_t>(i)];
    if (position >= r.start && position <= r.end) return i;
  }
  return -1;
}

bool CSummaryRangeList::SplitAt(std::int32_t position) {
  const std::int32_t i = IndexOf(position);
  if (i < 0) return false;
  const SummaryRange old = ranges_[static_cast<std::size_t>(i)];
  try {
    // The new half goes in first, so that a failed allocation leaves the old range whole.
    // Splitting {10, 20} at 14 gives {10, 14} and {15, 20}; splitting at 20 leaves {21, 20}, an
    // empty second half.
    ranges_.insert(ranges_.begin() + i + 1, SummaryRange{position + 1, old.end});
  } catch (const std::bad_alloc&) {
    return false;
  }
  ranges_[static_cast<std::size_t>(i)].end = position;
  ForgetCache();
  Record(kOpJoin, i, position, old.end);
  return true;
}

// True only where one range directly follows another: with {1, 5} and {6, 9} the answer is yes for
// 6 and no for 5. With {1, 4} and {6, 9} it is no for 6, because 5 lies in no range.
bool CSummaryRangeList::IsBreakAt(std::int32_t position) const {
  if (position <= 0) return false;
  const std::int32_t before = IndexOf(position - 1);
  const std::int32_t at = IndexOf(position);
  return before >= 0 && at >= 0 && before != at && ranges_[static_cast<std::size_t>(at)].start == position;
}

bool CSummaryRangeList::JoinAt(std::int32_t position) {
  const std::int32_t i = IndexOf(position);
  if (i < 0 || !control_) return false;
  CTextStoreTable* stores = control_->GetTextStoreTable();
  CTextStore* main = nullptr;
  if (!stores || !stores->GetStore(CTextStoreTable::kMainText, main) || !main) return false;
  // The range to join is the one holding the first position after this paragraph, so the main text
  // must be available. When that position is in no range, or in the same one, nothing changes and
  // the answer is false.
  const std::int32_t paraEnd = FindParagraphEnd(position, main->Count(), *main, false);
  const std::int32_t j = IndexOf(paraEnd + 1);
  if (j < 0 || j == i) return false;
  // Taken before the end is overwritten: it is the position at which SplitAt has to cut to undo
  // the join. Joining {10, 14} with {15, 20} gives {10, 20} and records 14.
  const std::int32_t splitAt = ranges_[static_cast<std::size_t>(i)].end;
  ranges_[static_cast<std::size_t>(i)].end = ranges_[static_cast<std::size_t>(j)].end;
  ranges_.erase(ranges_.begin() + j);
  ForgetCache();
  Record(kOpSplit, i, splitAt, splitAt);
  return true;
}

void CSummaryRangeList::OnUnitsInserted(std::int32_t pos, std::int32_t n) {
  for (SummaryRange& r : ranges_) {
    // An empty range at the insertion point takes in the new text: 3 units at 10 turn {10, 9} into
    // {10, 12}. This is how a range removed by a deletion regains its length when the text is
    // restored.
    const bool emptyHere = r.end == r.start - 1 && r.start == pos;
    // Inserting 3 units at 10 moves {11, 20} to {14, 23} but grows {10, 20} to {10, 23}, so text
    // put at a range's first unit joins it. Text put just after its last unit does not.
    if (r.start > pos) {
      r.start = ClampedAdd(r.start, n);
      r.end = ClampedAdd(r.end, n);
    } else if (emptyHere || (r.start <= pos && pos <= r.end)) {
      r.end = ClampedAdd(r.end, n);
    }
  }
  ForgetCache();
}

void CSummaryRangeList::OnUnitsDeleted(std::int32_t pos, std::int32_t n) {
  // The last deleted position: 5 units from 10 give 14. The sum is clamped so that a large n
  // cannot overflow.
  const std::int32_t e = ClampedSub(ClampedAdd(pos, n), 1);
  // Runs backwards because an erase shifts only the ranges behind it, which have been handled by
  // then.
  for (std::int32_t i = Count() - 1; i >= 0; --i) {
    SummaryRange& r = ranges_[static_cast<std::size_t>(i)];
    if (r.end < pos) continue;
    if (r.start > e) {
      r.start = ClampedSub(r.start, n);
      r.end = ClampedSub(r.end, n);
      continue;
    }
    if (r.start >= pos && r.end <= e) {
      // Recorded as the empty range the deletion leaves, so that the text's
      // own replay grows it back over the units it restores.
      ranges_.erase(ranges_.begin() + i);
      Record(kOpRemoved, i, pos, pos - 1);
      continue;
    }
    if (r.start <= pos) {
      // Takes off just the deleted units that lie in the range. Deleting 10 to 14 turns {5, 12}
      // into {5, 9} and {5, 20} into {5, 15}.
      r.end -= std::min(e, r.end) - pos + 1;
    } else {
      // The range lost its front, and what is left moves up to pos: deleting 10 to 14 turns {12,
      // 20} into {10, 15}, the six units that were 15 to 20.
      r.start = pos;
      r.end = ClampedSub(r.end, n);
    }
  }
  ForgetCache();
}

// --- the table ---------------------------------------------------------------

CSummaryRangeTable::CSummaryRangeTable() = default;
CSummaryRangeTable::~CSummaryRangeTable() = default;

// Queries use this rather than GetList, so that asking about an unknown key does not leave an
// empty list behind.
CSummaryRangeList* CSummaryRangeTable::FindList(std::uint16_t key) const {
  for (const auto& list : lists_) {
    if (list->Key() == key) return list.get();
  }
  return nullptr;
}

CSummaryRangeList* CSummaryRangeTable::GetList(std::uint16_t key) {
  if (CSummaryRangeList* list = FindList(key)) return list;
  try {
    lists_.push_back(std::make_unique<CSummaryRangeList>(key, control_));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return lists_.back().get();
}

int CSummaryRangeTable::AddRange(std::int32_t start, std::int32_t end, std::uint16_t key) {
  CSummaryRangeList* list = GetList(key);
  if (!list) return 0;
  const std::int32_t i = list->IndexOf(start);
  // A range that already holds start is replaced, not joined by a second one: with {10, 20}
  // present, adding {12, 15} leaves only {12, 15}.
  if (i >= 0) {
    list->Set(i, start, end);
    return 1;
  }
  return list->InsertSorted(start, end) ? 1 : 0;
}

int CSummaryRangeTable::Contains(std::int32_t position, std::uint16_t key) {
  CSummaryRangeList* list = FindList(key);
  return list && list->Contains(position) ? 1 : 0;
}

std::int32_t CSummaryRangeTable::FindRange(std::int32_t position, std::uint16_t key) const {
  const CSummaryRangeList* list = FindList(key);
  return list ? list->IndexOf(position) : -1;
}

int CSummaryRangeTable::IsRangeStart(std::int32_t position, std::uint16_t key) const {
  const CSummaryRangeList* list = FindList(key);
  if (!list) return 0;
  // IndexOf answers -1 for a position in no range, and At turns that into null, so one test of r
  // covers both cases.
  const SummaryRange* r = list->At(list->IndexOf(position));
  return r && r->start == position ? 1 : 0;
}

const SummaryRange* CSummaryRangeTable::GetRange(std::int32_t index, std::uint16_t key) const {
  const CSummaryRangeList* list = FindList(key);
  return list ? list->At(index) : nullptr;
}

std::int32_t CSummaryRangeTable::GetCount(std::uint16_t key) const {
  const CSummaryRangeList* list = FindList(key);
  return list ? list->Count() : 0;
}

int CSummaryRangeTable::RemoveList(std::uint16_t key, std::uint16_t index) {
  auto it = std::find_if(lists_.begin(), lists_.end(), [key](const auto& l) { return l->Key() == key; });
  // Results: -1 when the table has no lists left, 0 when others exist but not this key, 1
  // otherwise. Removing a single range keeps its list even if that was the last range, so the
  // answer is then still 1.
  if (it == lists_.end()) return lists_.empty() ? -1 : 0;
  if (index != kAllRanges) {
    static_cast<void>((*it)->RemoveAt(index));  // the answer counts lists; an index beyond the list removes nothing
  } else {
    (*it)->RemoveAll();
    lists_.erase(it);
  }
  return lists_.empty() ? -1 : 1;
}

void CSummaryRangeTable::OnUnitsInserted(std::int32_t position, std::int32_t count) {
  for (auto& list : lists_) list->OnUnitsInserted(position, count);
}

void CSummaryRangeTable::OnUnitsDeleted(std::int32_t position, std::int32_t count) {
  for (auto& list : lists_) list->OnUnitsDeleted(position, count);
}

bool CSummaryRangeTable::ReplayUndo(CUndoManager& log) {
  std::uint8_t data[kUndoSize];
  // The record is taken off the log before it is checked, so one with another payload size is
  // consumed and passed over as handled.
  if (log.PopRecordData(data, sizeof data) != sizeof data) return false;
  if (GetLE16(data + 4) != kUndoPayloadSize) return true;
  // Makes the list if needed: RemoveList may have dropped it after recording the removal of its
  // ranges.
  CSummaryRangeList* list = GetList(GetLE16(data));
  if (!list) return false;
  const auto index = static_cast<std::int32_t>(GetLE32(data + 10));
  const auto start = static_cast<std::int32_t>(GetLE32(data + 14));
  const auto end = static_cast<std::int32_t>(GetLE32(data + 18));
  switch (GetLE16(data + 2)) {
    // The recorded index is not used here, as the list may have changed since; the start decides
    // the place.
    case CSummaryRangeList::kOpRemoved: return list->InsertSorted(start, end);
    case CSummaryRangeList::kOpAdded: {
      // Text replays make ranges follow too: a range they already removed is not removed twice.
      const SummaryRange* r = list->At(index);
      if (r && *r == SummaryRange{start, end}) static_cast<void>(list->RemoveAt(index));  // checked on this line
      return true;
    }
    case CSummaryRangeList::kOpSplit: return list->SplitAt(start);
    case CSummaryRangeList::kOpJoin: return list->JoinAt(start);
    default: return true;
  }
}

// --- streams -----------------------------------------------------------------

int CSummaryRangeTable::Save(platform::Storage& storage) {
  const bool anyRange = std::any_of(lists_.begin(), lists_.end(), [](const auto& l) { return l->Count() > 0; });
  if (!anyRange) {
    // With no ranges the stream is removed, so that ranges from an earlier save are not loaded
    // again.
    return RemoveOldStream(storage, kAbstractRangeStream) ? kOk : kWriteError;
  }
  StreamPtr stream;
  const HRESULT made = control_ ? control_->CreateDocumentStream(storage, kAbstractRangeStream, kStreamCreateMode, 1, &stream)
                                : CreateStorageStream(storage, kAbstractRangeStream, kStreamCreateMode, 1, &stream);
  if (platform::Failed(made) || !stream) return kCannotCreate;
  try {
    CStreamWriter out(stream.get());
    out.WriteInt16(0);
    out.WriteInt16(0);
    // Room for the total length, which is known only after the sections are written and is filled
    // in at kTotalLengthOffset.
    out.WriteInt32(0);
    std::uint32_t total = kHeaderBytes;
    for (const auto& list : lists_) {
      if (list->Key() != kSummaryList && list->Key() != kExpandedList) throw StreamFileError();
      const auto n = static_cast<std::uint32_t>(list->Count());
      out.WriteUInt16(list->Key() == kSummaryList ? kSectionTag1 : kSectionTag2);
      // The section length counts its own 6 byte head. One list of two ranges gives 6 + 16 = 22,
      // and a stream total of 8 + 22 + 4 = 34.
      out.WriteUInt32(kSectionHead + kRangeBytes * n);
      for (std::int32_t i = 0; i < list->Count(); ++i) {
        out.WriteInt32(list->At(i)->start);
        out.WriteInt32(list->At(i)->end);
      }
      total += kSectionHead + kRangeBytes * n;
    }
    out.WriteUInt16(kTerminator);
    out.WriteInt16(0);
    total += kTerminatorBytes;
    out.FlushAndDetach();
    // The writer has to be flushed and detached before this seek, since the total goes straight to
    // the stream, behind the writer's back. The second seek leaves the position at the end again.
    if (platform::Failed(stream->Seek(kTotalLengthOffset, platform::SeekOrigin::Set)) ||
        StreamWriteUInt32BE(*stream, total) != 0 || platform::Failed(stream->Seek(0, platform::SeekOrigin::End))) {
      throw StreamFileError();
    }
  } catch (const StreamFileError&) {
    // A half-written stream would be read back as ranges that were never saved.
    stream.reset();
    static_cast<void>(StorageDestroyElement(storage, kAbstractRangeStream));  // the save has failed already
    return kWriteError;
  }
  return kOk;
}

int CSummaryRangeTable::Load(platform::Stream& stream, std::int32_t endUnit) {
  try {
    CStreamReader in(&stream);
    if (in.ReadInt16() != 0 || in.ReadInt16() != 0) return kWrongHeader;
    const std::uint32_t total = static_cast<std::uint32_t>(in.ReadInt32());
    std::uint32_t done = kHeaderBytes;
    CSummaryRangeList* list = nullptr;
    // The last 4 bytes are the end marker. With a total of 34 and one section of 22, done goes
    // from 8 to 30 and the loop stops. Testing total > done first keeps the unsigned difference
    // from wrapping.
    while (total > done && total - done > kTerminatorBytes) {
      const std::uint16_t tag = in.ReadUInt16();
      const auto length = static_cast<std::uint32_t>(in.ReadInt32());
      if (length < kSectionHead || length > total - done) return kReadError;
      done += length;
      // A section of another tag adds to the list before it; first of all it has none and is passed over.
      if (tag == kSectionTag1 || tag == kSectionTag2) {
        list = GetList(tag == kSectionTag1 ? kSummaryList : kExpandedList);
        if (!list) return kNoMemory;
      }
      const std::uint32_t n = (length - kSectionHead) / kRangeBytes;
      in.Require(std::uint64_t{length} - kSectionHead);
      for (std::uint32_t i = 0; i < n; ++i) {
        const std::int32_t start = in.ReadInt32();
        const std::int32_t end = in.ReadInt32();
        if (end < start || !RangeFits(start, end, endUnit)) return kReadError;
        // Ranges are added behind those the list already has, in stream order, and those added
        // before a later error stay.
        if (list && !list->Append(start, end)) return kNoMemory;
      }
      // Bytes that do not make up a whole range are read past, so that the next section starts at
      // its tag: a length of 25 holds two ranges and 3 such bytes.
      for (std::uint32_t rest = (length - kSectionHead) % kRangeBytes; rest > 0; --rest) in.ReadByte();
    }
    static_cast<void>(in.ReadInt16());  // end marker, not checked
    static_cast<void>(in.ReadInt16());  // end marker, not checked
  } catch (const StreamFileError&) {
    return kReadError;
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
  return kOk;
}

int CSummaryRangeTable::WriteSummaryRanges(CStreamBuffer& out, std::uint32_t& bytes) {
  const CSummaryRangeList* list = FindList(kSummaryList);
  try {
    // A missing list is written as a count of 0, so the reader finds a count in either case.
    const std::int32_t n = list ? list->Count() : 0;
    out.WriteInt32(n);
    // Adds to the caller's count instead of setting it: 4 for the number of ranges and 8 for each,
    // so 20 for two.
    bytes += 4;
    for (std::int32_t i = 0; i < n; ++i) {
      out.WriteInt32(list->At(i)->start);
      out.WriteInt32(list->At(i)->end);
      bytes += kRangeBytes;
    }
  } catch (const StreamFileError&) {
    return kWriteError;
  }
  return kOk;
}

int CSummaryRangeTable::ReadSummaryRanges(CStreamReaderBase& in, std::uint32_t& bytes, std::int32_t endUnit) {
  try {
    const std::int32_t n = in.ReadInt32();
    bytes += 4;
    if (n < 0) return kReadError;
    // Multiplied in 64 bits: 536870912 ranges of 8 bytes would come to 0 in 32 bits and pass as
    // needing nothing.
    in.Require(std::uint64_t{kRangeBytes} * static_cast<std::uint32_t>(n));
    CSummaryRangeList* list = GetList(kSummaryList);
    if (!list) return kNoMemory;
    for (std::int32_t i = 0; i < n; ++i) {
      const std::int32_t start = in.ReadInt32();
      const std::int32_t end = in.ReadInt32();
      bytes += kRangeBytes;
      if (!RangeFits(start, end, endUnit)) return kReadError;
      if (!list->Append(start, end)) return kNoMemory;
    }
  } catch (const StreamFileError&) {
    return kReadError;
  }
  return kOk;
}

}  // namespace mavo::ovmavo
