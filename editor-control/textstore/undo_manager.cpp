/*
 * Keeps the undo log as two byte streams, written at the end and read back from the end. A
 * record's data goes in before its type word, so a replay meets the type first and then pops the
 * data. EndStep divides the log into steps with boundary entries. Undo and Redo replay one stream
 * back to a boundary, while what is recorded meanwhile builds the reverse step in the other
 * stream. mode_ decides where Route writes, and a write that fails empties the whole log.
 */
#include "editor-control/textstore/undo_manager.h"

#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/undo_types.h"
#include "platform/memory/movable_block.h"

#include <algorithm>
#include <cstring>

namespace mavo::ovmavo {
namespace {

// An entry of the replay's range block: a 16-bit size, then the encoded range.
constexpr std::uint32_t kRangeEntrySize = 2 + undo::kChangedRangeSize;
// Offset of the caret location's part number inside the step state record.
constexpr std::size_t kStepCaretOffset = 4;
// A part number of 0xFFFF here means that no caret was saved, and the restore then leaves the
// caret alone.
constexpr std::size_t kStepPartNumberOffset = 8;
constexpr std::size_t kStepViewKindOffset = 52;
// The low two document flags are left out of the step state. They have records of their own, and
// restoring a step keeps their current values.
constexpr std::uint32_t kStateBitsKept = 3;

void EncodeRange(const ChangedRange& r, std::uint8_t* out) {
  std::memcpy(out, r.area, sizeof r.area);
  PutLE32(out + 20, static_cast<std::uint32_t>(r.firstLine));
  PutLE32(out + 24, static_cast<std::uint32_t>(r.lastLine));
}

// The entry of a stream that ends at `end`, checked against its framing.
bool EntryEndingAt(const UndoStream& s, std::uint32_t end, std::uint32_t& start, bool& isData) {
  // The last word tells the kind: the data marker closes a data entry, any other value is a 4-byte
  // type word. Marker and length stand at both ends of a data entry: 4 bytes of data take 20, so
  // an entry ending at 100 has its closing length at 92 and its head at 80. If the two ends
  // disagree, the stream counts as broken.
  std::uint32_t w = 0;
  if (end < 4 || !s.ReadWord(end - 4, w)) return false;
  if (w != undo::kDataMarker) {
    start = end - 4;
    isData = false;
    return true;
  }
  std::uint32_t len = 0, head = 0, headLen = 0;
  if (end < undo::kDataFraming || !s.ReadWord(end - 8, len)) return false;
  if (len < undo::kDataFraming || len > end) return false;
  if (!s.ReadWord(end - len, head) || !s.ReadWord(end - len + 4, headLen)) return false;
  if (head != undo::kDataMarker || headLen != len) return false;
  start = end - len;
  isData = true;
  return true;
}

// Start of the newest type 0 entry, walking back over whole entries.
bool FindNewestBoundary(const UndoStream& s, std::uint32_t& at) {
  // Goes from entry to entry because a plain search for the boundary word could stop at equal
  // bytes inside some record's data.
  std::uint32_t end = s.Size();
  while (end >= 4) {
    std::uint32_t start = 0, w = 0;
    bool isData = false;
    if (!EntryEndingAt(s, end, start, isData)) return false;
    if (!isData && s.ReadWord(start, w) && w == undo::kBoundary) {
      at = start;
      return true;
    }
    end = start;
  }
  return false;
}

// What the log does with an owner's record before the owner sees it and when
// there is none: the fixed-size data it pops, and what becomes of the rest.
enum class WhenAbsent { kNothing, kDropData, kFail };
// A dataSize of 0 means that the log pops nothing itself: the handler gets a null record and must
// pop whatever data its type wrote.
struct RecordShape {
  std::uint32_t dataSize = 0;
  WhenAbsent absent = WhenAbsent::kNothing;
};

RecordShape ShapeOf(std::uint32_t type) {
  using namespace undo;
  // For these types a missing handler ends the replay: Dispatch answers a framing error, and the
  // replay loops then clear the log.
  if (type >= kStoreRemoved && type <= kCharAttrsOverwritten) return {0, WhenAbsent::kFail};
  if (type >= kArrayRemoved && type <= kBytesDeleted) return {kArrayRecordSize, WhenAbsent::kFail};
  switch (type) {
    // The link tables put their link's fields in a data entry before the counters.
    case kNumberingCounter: return {kNumberingCounterSize, WhenAbsent::kDropData};
    case kNumberingCounter2: return {kNumberingCounter2Size, WhenAbsent::kDropData};
    case kFootnoteCounter: return {kFootnoteCounterSize, WhenAbsent::kDropData};
    case kPageRefCounter: return {kPageRefCounterSize};
    case kPageIndexCounter: return {kPageIndexCounterSize};
    case kLayoutArea: return {kLayoutAreaSize};
    case kProofreadPosition: return {kProofreadPositionSize};
    case kProofreadState79:
    case kProofreadState80: return {kProofreadStateSize};
    case kNumberingFormat: return {kNumberingFormatSize};
    case kLayoutLines: return {kLayoutLinesSize};
    case kFlowShift: return {kFlowShiftSize};
    case kStyleTableFirst:
    case kStyleTableSecond:
    case kStyleTableFlagged:
    case kKeisenPieces:
    case kViewSettings:
    case kView76:
    case kProofreadItem:
    case kViewItemState:
    case kNamedRangeOn:
    case kNamedRangeOff:
    case kViewSwitch:
    case kPaneLink:
    case kFootnoteSettings:
    case kPageRefSettings:
    case kNumberingBlock:
    case kSummaryRanges:
    case kViewScroll104:
    case kViewScroll105:
    case kFootnoteFirstRecord:
    case kFootnoteLastRecord: return {0, WhenAbsent::kDropData};
    default: break;
  }
  const auto in = [type](std::uint32_t first, std::uint32_t last) { return type >= first && type <= last; };
  if (in(kMarkTagFirst, kGroupingLast) || in(kFrameFirst, kFrameLast) || in(kFrameSecondFirst, kFrameSecondLast) ||
      in(kFigureFirst, kFigureLast) || in(kCaretFirst, kCaretLast) || in(kRankFirst, kRankLast) ||
      in(kSummarizerFirst, kSummarizerLast)) {
    return {0, WhenAbsent::kDropData};
  }
  return {};
}

}  // namespace

// Clear sets the starting state, and with it calls OnUndoCleared on the control during
// construction.
CUndoManager::CUndoManager(TextStoreOwner* control) : control_(control) { Clear(); }
CUndoManager::~CUndoManager() = default;

bool CUndoManager::NewestEntry(const UndoStream& s, Entry& e) {
  bool isData = false;
  std::uint32_t start = 0;
  if (!EntryEndingAt(s, s.Size(), start, isData)) return false;
  e = {start, s.Size() - start, isData};
  return true;
}

// Reads the framing from its head end, since trimming takes entries off the front, and checks the
// tail copy against it.
bool CUndoManager::OldestEntry(const UndoStream& s, Entry& e) {
  std::uint32_t w = 0;
  if (!s.ReadWord(0, w)) return false;
  if (w != undo::kDataMarker) {
    e = {0, 4, false};
    return true;
  }
  std::uint32_t len = 0, tailLen = 0, tailMark = 0;
  if (!s.ReadWord(4, len) || len < undo::kDataFraming || len > s.Size()) return false;
  if (!s.ReadWord(len - 8, tailLen) || !s.ReadWord(len - 4, tailMark)) return false;
  if (tailLen != len || tailMark != undo::kDataMarker) return false;
  e = {0, len, true};
  return true;
}

// --- writing ---------------------------------------------------------------

template <typename WriteFn>
int CUndoManager::Route(WriteFn write) {
  // The first record after a closed step is a new edit, after which the redo steps no longer fit
  // the text. EndStep does not come here with stepClosed_ set, because it discards the empty step
  // first; so closing a step leaves redo intact.
  if (mode_ == kRecording && stepClosed_) {
    redo_.Clear();
    stepClosed_ = false;
  }
  // Answers 1 although nothing is written: storage is locked, or no boundary has opened a first
  // step yet. 0 is kept for failed writes.
  if (lockCount_ != 0 || (mode_ == kRecording && boundaryCount_ == 0)) return 1;
  // Undoing writes to redo, and redoing to undo. Reapplying writes to both, but skips a stream
  // that is empty. Records made after an undo and before the next boundary also go to both;
  // closing_ keeps that boundary itself out of redo.
  bool toRedo = mode_ == kUndoing || mode_ == kReapplying || (mode_ == kRecording && !redo_.IsEmpty() && !closing_);
  bool toUndo = mode_ != kUndoing;
  if (mode_ == kReapplying) {
    toRedo = toRedo && !redo_.IsEmpty();
    toUndo = toUndo && !undo_.IsEmpty();
  }
  if ((toRedo && !write(redo_)) || (toUndo && !write(undo_))) {
    // A failed write may have left part of an entry behind, and a stream broken that way cannot be
    // read backwards.
    Clear();
    return 0;
  }
  if (mode_ == kRecording) ++editWrites_;
  return 1;
}

bool CUndoManager::WriteDataEntry(UndoStream& s, const void* data, std::size_t size) {
  std::uint8_t head[8], tail[8];
  // The length counts the 8 bytes at each end as well as the data, so a reader can jump from
  // either end to the other.
  const auto len = static_cast<std::uint32_t>(size + undo::kDataFraming);
  PutLE32(head, undo::kDataMarker);
  PutLE32(head + 4, len);
  PutLE32(tail, len);
  PutLE32(tail + 4, undo::kDataMarker);
  return s.Append(head, 8) && s.Append(data, size) && s.Append(tail, 8);
}

bool CUndoManager::WriteDataEntryFromBlock(UndoStream& s, const platform::MovableBlock& b, std::size_t offset,
                                           std::size_t size) {
  std::uint8_t head[8], tail[8];
  const auto len = static_cast<std::uint32_t>(size + undo::kDataFraming);
  PutLE32(head, undo::kDataMarker);
  PutLE32(head + 4, len);
  PutLE32(tail, len);
  PutLE32(tail + 4, undo::kDataMarker);
  return s.Append(head, 8) && s.AppendFromBlock(b, offset, size) && s.Append(tail, 8);
}

int CUndoManager::Record(std::uint32_t type, const void* data, std::size_t size) {
  const bool withData = data != nullptr && size > 0;
  return Route([&](UndoStream& s) {
    std::uint8_t word[4];
    PutLE32(word, type);
    return (!withData || WriteDataEntry(s, data, size)) && s.Append(word, 4);
  });
}

// Writes a data entry without a type word. A later Record supplies the type, and the replay pops
// that record's own data before this block.
int CUndoManager::RecordBlock(const void* data, std::size_t size) {
  if (data == nullptr || size == 0) return IsRecording() ? 0 : 1;
  return Route([&](UndoStream& s) { return WriteDataEntry(s, data, size); });
}

int CUndoManager::RecordBlockFromMemory(const platform::MovableBlock& block, std::size_t offset, std::size_t size) {
  // The offset is tested before the subtraction, so Count() - offset cannot wrap.
  if (size == 0 || offset > block.Count() || size > block.Count() - offset) return IsRecording() ? 0 : 1;
  return Route([&](UndoStream& s) { return WriteDataEntryFromBlock(s, block, offset, size); });
}

int CUndoManager::PutMark() { return Record(undo::kMark); }

// Cuts out the mark's 4 bytes and keeps the entries written after it, which then join those before
// it. Answers 0 when no mark is found, but 1 for a stream too short to hold one.
int CUndoManager::RemoveMark() {
  UndoStream& s = mode_ == kUndoing ? redo_ : undo_;
  if (s.Size() < 4) return 1;
  std::uint32_t end = s.Size();
  while (end >= 4) {
    std::uint32_t start = 0, w = 0;
    bool isData = false;
    if (!EntryEndingAt(s, end, start, isData)) return 0;
    if (!isData && s.ReadWord(start, w) && w == undo::kMark) return s.Erase(start, 4) ? 1 : 0;
    end = start;
  }
  return 0;
}

void CUndoManager::AddChangedRange(const ChangedRange& range) {
  if (mode_ == kRecording && stepClosed_) {
    redo_.Clear();
    stepClosed_ = false;
  }
  if (mode_ != kRecording || !IsRecording()) return;
  // Ranges are joined when the first 8 bytes of their areas match, and the one that starts earlier
  // supplies the area. A lastLine of -1 wins over any number: 10 to 20 with 5 to 12 gives 5 to 20,
  // while 10 to 20 with 15 to -1 gives 10 to -1.
  for (ChangedRange& p : pendingRanges_) {
    if (std::memcmp(p.area, range.area, 8) != 0) continue;
    if (range.firstLine <= p.firstLine) {
      std::memcpy(p.area, range.area, sizeof p.area);
      p.firstLine = range.firstLine;
    }
    p.lastLine = (p.lastLine == -1 || range.lastLine == -1) ? -1 : std::max(p.lastLine, range.lastLine);
    return;
  }
  pendingRanges_.push_back(range);
}

// Ids gather here without duplicates until RunReplay has taken back its records, so a frame
// changed many times is laid out once.
bool CUndoManager::AddChangedFrame(std::uint32_t frameId) {
  if (std::find(changedFrames_.begin(), changedFrames_.end(), frameId) != changedFrames_.end()) return true;
  try {
    changedFrames_.push_back(frameId);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// --- steps -----------------------------------------------------------------

void CUndoManager::TrimOldestSteps() {
  // Drops the oldest entry first, normally a boundary, then goes on until another boundary is in
  // front and the count is below maxSteps_. With 3 steps allowed and 3 counted, one step goes and
  // the count becomes 2, which leaves room for the boundary EndStep is about to write.
  while (true) {
    Entry e;
    if (!OldestEntry(undo_, e)) break;
    undo_.DropFront(e.length);
    std::uint32_t w = 0;
    if (!undo_.ReadWord(0, w)) break;
    if (w == undo::kBoundary && --boundaryCount_ < maxSteps_) return;
  }
  undo_.Clear();
  boundaryCount_ = 0;
}

void CUndoManager::WritePendingRanges() {
  for (const ChangedRange& r : pendingRanges_) {
    // EndStep has already counted the new boundary, so a count of 1 means that no step was open
    // before it and the ranges have none to belong to.
    if (boundaryCount_ <= 1) break;
    std::uint8_t bytes[undo::kChangedRangeSize];
    EncodeRange(r, bytes);
    static_cast<void>(Record(undo::kChangedRange, bytes, sizeof bytes));  // a failed record clears the whole log
  }
  pendingRanges_.clear();
}

bool CUndoManager::WriteBoundary() {
  // The boundary goes in ahead of the state. A backward replay therefore takes back the step's
  // edits, then restores the state saved when the step opened, then stops at the boundary.
  // stepOpened_ runs last, so what it records belongs to the new step.
  if (!Record(undo::kBoundary)) return false;
  std::uint8_t state[undo::kStepStateSize] = {};
  if (control_) {
    PutLE32(state, control_->GetDocumentStateFlags() & ~kStateBitsKept);
    if (!control_->GetCaretUndoState(state + kStepCaretOffset)) PutLE16(state + kStepPartNumberOffset, 0xFFFF);
    PutLE32(state + kStepViewKindOffset, static_cast<std::uint32_t>(control_->GetActiveViewKind()));
  } else {
    PutLE16(state + kStepPartNumberOffset, 0xFFFF);
  }
  if (!Record(undo::kStepState, state, sizeof state)) return false;
  if (stepOpened_) stepOpened_(*this);
  return true;
}

int CUndoManager::EndStep() {
  if (groupDepth_ > 0 || lockCount_ != 0) return 1;
  closing_ = true;
  // A closed step with nothing recorded since is replaced, so repeated calls leave one boundary
  // instead of a row of empty steps.
  if (mode_ == kRecording && stepClosed_) DiscardLastStep();
  if (mode_ == kRecording && boundaryCount_ >= maxSteps_) TrimOldestSteps();
  // The count follows the undo stream: an undo is about to take a step off it, while recording and
  // redoing add one.
  if (mode_ == kUndoing) {
    if (boundaryCount_ > 0) --boundaryCount_;
  } else {
    ++boundaryCount_;
  }
  if (mode_ == kRecording) WritePendingRanges();
  const bool written = WriteBoundary();
  // Set after the boundary is written; set earlier, it would make Route take the boundary for a
  // new edit and drop the redo steps.
  if (mode_ == kRecording) stepClosed_ = true;
  closing_ = false;
  return written ? 1 : 0;
}

// Cuts the undo stream at its newest boundary, removing that boundary and everything written after
// it. The redo stream is not touched.
void CUndoManager::DiscardLastStep() {
  std::uint32_t at = 0;
  if (FindNewestBoundary(undo_, at)) {
    undo_.TruncateTo(at);
    if (boundaryCount_ > 0) --boundaryCount_;
  }
  stepClosed_ = false;
}

// Drops what lies before the newest boundary but keeps the boundary itself, so the last step can
// still be undone. Nothing changes when that boundary is already at the front.
void CUndoManager::KeepLastStep() {
  std::uint32_t at = 0;
  if (!FindNewestBoundary(undo_, at) || at == 0) return;
  undo_.DropFront(at);
  stepClosed_ = false;
  boundaryCount_ = 1;
}

// lockCount_ and groupDepth_ stay, so a lock or group open at this moment still needs its closing
// call. Since both streams are now empty, a replay loop whose write failed meets the end of the
// stream at its next record and stops.
void CUndoManager::Clear() {
  pendingRanges_.clear();
  undo_.Clear();
  redo_.Clear();
  mode_ = kRecording;
  boundaryCount_ = 0;
  closing_ = false;
  stepClosed_ = false;
  if (control_) control_->OnUndoCleared();
}

// Locks nest: after two calls with false, storage works again only after two with true. Extra
// calls with true have no effect.
void CUndoManager::EnableUndoStorage(bool on) {
  if (!on) {
    ++lockCount_;
  } else if (lockCount_ > 0) {
    --lockCount_;
  }
}

void CUndoManager::GroupUndoStorage(bool on) {
  if (on) {
    ++groupDepth_;
  } else if (groupDepth_ > 0) {
    --groupDepth_;
  }
}

// EndStep does nothing inside a group, so the boundary is written before the depth goes up and
// after it has come down to 0. The calls begin, begin, end, end answer 1, 2, 1, 0, and with
// storage unlocked the first and last of them write a boundary.
std::int32_t CUndoManager::Group(bool begin) {
  if (begin) {
    // a boundary that cannot be written clears the log; the group opens on the empty log
    if (groupDepth_ == 0) static_cast<void>(EndStep());
    GroupUndoStorage(true);
  } else if (groupDepth_ > 0) {
    GroupUndoStorage(false);
    // a boundary that cannot be written clears the log; the group has closed either way
    if (groupDepth_ == 0) static_cast<void>(EndStep());
  }
  return groupDepth_;
}

// --- reading ---------------------------------------------------------------

std::uint32_t CUndoManager::PeekType() const {
  // While replaying, the answer is the data marker when the newest entry is data rather than a
  // type word.
  if (mode_ == kRecording) return undo::kNotReading;
  std::uint32_t w = 0;
  const UndoStream& s = ReadStream();
  if (s.Size() < 4 || !s.ReadWord(s.Size() - 4, w)) return undo::kStreamEmpty;
  return w;
}

// The length answered includes the framing, unlike that of PeekDataLength.
std::uint32_t CUndoManager::DropEntry() {
  UndoStream& s = ReadStream();
  Entry e;
  if (s.Size() < 4 || !NewestEntry(s, e)) return 0;
  s.TruncateTo(e.start);
  return e.length;
}

// -1 means that the newest entry is a type word or that there is no readable entry; 0 would be a
// data entry without bytes.
std::int32_t CUndoManager::PeekDataLength() const {
  Entry e;
  if (!NewestEntry(ReadStream(), e) || !e.isData) return -1;
  return static_cast<std::int32_t>(e.length - undo::kDataFraming);
}

// The whole entry leaves the stream even when the caller takes less: with 40 bytes stored and a
// length of 28, 28 are copied and 12 are dropped. A null destination drops the entry and answers
// 0.
std::uint32_t CUndoManager::PopRecordData(void* destination, std::size_t length) {
  if (mode_ == kRecording) return undo::kNotReading;
  UndoStream& s = ReadStream();
  Entry e;
  if (s.Size() < 4 || !NewestEntry(s, e) || !e.isData) return 0;
  const std::size_t n = std::min<std::size_t>(e.length - undo::kDataFraming, length);
  // the entry was just found whole
  if (n > 0 && destination != nullptr) static_cast<void>(s.ReadAt(e.start + 8, n, destination));
  s.TruncateTo(e.start);
  return destination != nullptr ? static_cast<std::uint32_t>(n) : 0;
}

std::uint32_t CUndoManager::PopRecordDataToBlock(platform::MovableBlock& block, std::size_t offset) {
  if (mode_ == kRecording) return undo::kNotReading;
  UndoStream& s = ReadStream();
  Entry e;
  if (s.Size() < 4 || !NewestEntry(s, e) || !e.isData) return 0;
  std::vector<std::uint8_t> data(e.length - undo::kDataFraming);
  static_cast<void>(s.ReadAt(e.start + 8, data.size(), data.data()));  // the entry was just found whole
  // The entry is gone from the stream even when the insert below fails and 0 is answered.
  s.TruncateTo(e.start);
  if (offset > block.Count() || !block.Insert(offset, data.size(), data.data())) return 0;
  return static_cast<std::uint32_t>(data.size());
}

// Stops at the next type word, which belongs to the record written before this one.
int CUndoManager::DropRecordData() {
  int n = 0;
  while (PeekDataLength() >= 0) {
    static_cast<void>(DropEntry());  // only the count of entries is needed
    ++n;
  }
  return n;
}

void CUndoManager::RegisterReplay(std::uint32_t firstType, std::uint32_t lastType, UndoReplayHandler handler) {
  // Types from the data marker upwards are refused, because a type word equal to the marker would
  // read as the end of a data entry. A later call replaces the handlers for the types it covers.
  if (lastType < firstType || lastType >= undo::kDataMarker) return;
  if (handlers_.size() <= lastType) handlers_.resize(lastType + 1);
  for (std::uint32_t type = firstType; type <= lastType; ++type) handlers_[type] = handler;
}

bool CUndoManager::PopExact(void* dst, std::size_t n) { return PopRecordData(dst, n) == n && n > 0; }

// --- replay ----------------------------------------------------------------

std::uint32_t CUndoManager::ReplayRecord(platform::MovableBlock& rangeBlock, std::uint16_t& rangeCount) {
  UndoStream& s = ReadStream();
  std::uint32_t type = 0;
  if (s.Size() < 4 || !s.ReadWord(s.Size() - 4, type)) return undo::kStreamEmpty;
  // A data marker where a type word must stand means that data of the record replayed before was
  // left unpopped.
  if (type == undo::kDataMarker) return undo::kFramingError;
  // The type word goes before the dispatch, so that the record's data is then the newest entry and
  // can be popped.
  s.TruncateTo(s.Size() - 4);
  return Dispatch(type, rangeBlock, rangeCount);
}

void CUndoManager::RestoreStepState(const std::uint8_t* state) {
  if (!control_) return;
  const auto viewKind = static_cast<std::int32_t>(GetLE32(state + kStepViewKindOffset));
  if (control_->GetActiveViewKind() != viewKind) control_->SetActiveViewKind(viewKind);
  const std::uint32_t current = control_->GetDocumentStateFlags();
  // Takes the saved flags except for the low two bits, which keep their current value: saved 0x14
  // and current 0x3 give 0x17.
  control_->SetDocumentStateFlags((GetLE32(state) & ~kStateBitsKept) | (current & kStateBitsKept));
  if (GetLE16(state + kStepPartNumberOffset) != 0xFFFF) control_->RestoreCaretUndoState(state + kStepCaretOffset);
}

std::uint32_t CUndoManager::Dispatch(std::uint32_t type, platform::MovableBlock& rangeBlock,
                                     std::uint16_t& rangeCount) {
  using namespace undo;
  constexpr std::uint32_t kFail = kFramingError;
  TextStoreOwner* c = control_;
  std::uint8_t rec[400];
  // Records whose data this log pops before handing them on.
  auto pop = [&](std::uint32_t n) { return PopExact(rec, n); };

  // The log's own records.
  switch (type) {
    case kChangedRange: {
      if (!pop(kChangedRangeSize)) return kFail;
      std::uint8_t entry[kRangeEntrySize];
      PutLE16(entry, kChangedRangeSize);
      std::memcpy(entry + 2, rec, kChangedRangeSize);
      // Ranges are gathered here and applied after the replay loop. The stream is read from newest
      // to oldest, so inserting at the front brings back the order in which they were written.
      if (rangeBlock.Insert(0, sizeof entry, entry)) ++rangeCount;
      return type;
    }
    case kStepState:
      if (!pop(kStepStateSize)) return kFail;
      RestoreStepState(rec);
      return type;
    case kStyleTableFlagged:
      // Bit 2 makes RunReplay skip the changed ranges at its end; bit 1 is cleared again before
      // the next record. The record still goes on to its owner's handler below.
      replayFlags_ |= 3;
      break;
    case kDocumentFlagBit0:
    case kDocumentFlagBit1: {
      if (!pop(4)) return kFail;
      if (!c) return type;
      // The stored word holds the wanted value of this one bit; the other document flags stay as
      // they are.
      const std::uint32_t bit = type == kDocumentFlagBit0 ? 1u : 2u;
      const bool on = GetLE32(rec) != 0;
      const std::uint32_t flags = c->GetDocumentStateFlags();
      c->SetDocumentStateFlags(on ? (flags | bit) : (flags & ~bit));
      if (type == kDocumentFlagBit1) c->SetStatusFlag52(on);
      return type;
    }
    case kRepaint:
      repaint_ = true;
      return type;
    case kLayoutReset:
      layoutReset_ = true;
      return type;
    // These restore nothing. Recording them again passes them on to the stream that the replay is
    // writing.
    case kEcho124:
    case kEcho125:
      static_cast<void>(Record(type));  // a failed record clears the whole log
      return type;
    default:
      break;
  }

  // An owner's record: its fixed-size data is popped whether or not the owner
  // is there, so that the stream stays framed.
  const RecordShape shape = ShapeOf(type);
  if (shape.dataSize > 0 && !pop(shape.dataSize)) return kFail;
  // A type beyond the table and an empty handler both count as an absent owner.
  const UndoReplayHandler* handler = type < handlers_.size() && handlers_[type] ? &handlers_[type] : nullptr;
  const UndoReplay result = handler ? (*handler)(*this, type, shape.dataSize > 0 ? rec : nullptr)
                                    : UndoReplay::kOwnerAbsent;
  if (result == UndoReplay::kFailed) return kFail;
  if (result == UndoReplay::kOwnerAbsent) {
    if (shape.absent == WhenAbsent::kFail) return kFail;
    if (shape.absent == WhenAbsent::kDropData) static_cast<void>(DropRecordData());  // the count is not needed
  }
  return type;
}

void CUndoManager::ReapplyRanges(platform::MovableBlock& rangeBlock, std::uint16_t rangeCount) {
  UndoRelayout* layout = Relayout();
  const int mode = mode_;
  // Pending ranges were noted while recording and have no record in the stream yet, so an undo has
  // to take them from memory and pass them to redo.
  if (mode_ == kUndoing) {
    for (const ChangedRange& r : pendingRanges_) {
      std::uint8_t bytes[undo::kChangedRangeSize];
      EncodeRange(r, bytes);
      static_cast<void>(Record(undo::kChangedRange, bytes, sizeof bytes));  // a failed record clears the whole log
      mode_ = kReapplying;
      if (layout) layout->ApplyChangedRange(bytes);
      mode_ = mode;
    }
    pendingRanges_.clear();
  }
  for (std::uint16_t i = 0; i < rangeCount; ++i) {
    std::uint8_t entry[kRangeEntrySize];
    if (rangeBlock.Read(i * kRangeEntrySize, kRangeEntrySize, entry) != kRangeEntrySize) break;
    // a failed record clears the whole log
    static_cast<void>(Record(undo::kChangedRange, entry + 2, undo::kChangedRangeSize));
    // The range itself was recorded in the replay's mode, for the opposite stream alone. Records
    // made during the layout call go to each stream that is not empty.
    mode_ = kReapplying;
    if (layout) layout->ApplyChangedRange(entry + 2);
    mode_ = mode;
  }
}

int CUndoManager::RunReplay(int mode) {
  auto rangeBlock = platform::MovableBlock::Create(1);
  if (!rangeBlock) return 0;
  std::uint16_t rangeCount = 0;
  // Without this the empty step after the last boundary would be the one replayed, and the call
  // would take back no edit.
  if (stepClosed_) DiscardLastStep();
  // Set before EndStep runs, so that its boundary goes to the opposite stream and opens the step
  // that will hold the reverse of this one.
  mode_ = mode;
  if (ReadStream().Size() < 4) {
    if (mode == kUndoing) boundaryCount_ = 0;
    mode_ = kRecording;
    return 1;
  }
  replayFlags_ = 0;
  // A boundary that cannot be written has cleared the log: nothing is taken back.
  if (EndStep() == 0) return 0;
  while (true) {
    replayFlags_ &= ~1u;
    const std::uint32_t type = ReplayRecord(*rangeBlock, rangeCount);
    if (type == undo::kFullRepaint || type == undo::kPaneRefresh) {
      static_cast<void>(Record(type));  // a failed record clears the whole log
    } else if (type == undo::kBoundary || type == undo::kStreamEmpty) {
      break;
    } else if (type == undo::kFramingError) {
      Clear();
      return 0;
    }
  }
  UndoRelayout* layout = Relayout();
  // Frames are laid out after the loop but still in the replay's mode, so whatever the layout
  // records joins the reverse step.
  if (layout) {
    for (std::uint32_t id : changedFrames_) layout->RelayoutFrame(id);
  }
  changedFrames_.clear();
  if (layoutReset_) {
    static_cast<void>(Record(undo::kLayoutReset));  // a failed record clears the whole log
    if (layout) layout->ResetPageLayout();
    layoutReset_ = false;
  }
  if ((replayFlags_ & 2) == 0) ReapplyRanges(*rangeBlock, rangeCount);
  repaint_ = false;
  mode_ = kRecording;
  return 1;
}

int CUndoManager::Undo() { return RunReplay(kUndoing); }
int CUndoManager::Redo() { return RunReplay(kRedoing); }

int CUndoManager::RollbackStep(bool /*repaint*/) {
  auto rangeBlock = platform::MovableBlock::Create(1);
  if (!rangeBlock) return 0;
  std::uint16_t rangeCount = 0;
  // While the lock is held Route writes nothing, so the step taken back leaves no redo.
  ++lockCount_;
  mode_ = kUndoing;
  std::uint32_t type = 0;
  // Stops at a mark as well as at a boundary. After PutMark, the records made since are taken
  // back, the mark goes with them and the step stays open.
  do {
    type = ReplayRecord(*rangeBlock, rangeCount);
    if (type == undo::kFramingError) {
      Clear();
      // Clear does not touch lockCount_, so the lock taken above is released here.
      if (lockCount_ > 0) --lockCount_;
      return 0;
    }
  } while (type != undo::kBoundary && type != undo::kMark && type != undo::kStreamEmpty);
  ReapplyRanges(*rangeBlock, rangeCount);
  repaint_ = false;
  mode_ = kRecording;
  // Released before the boundary is written again, since Route would otherwise skip it.
  if (lockCount_ > 0) --lockCount_;
  if (type == undo::kBoundary) {
    stepClosed_ = false;
    // The replay took the boundary that opened the step; put it back so that
    // the boundary count and the steps before it stay intact.
    if (lockCount_ == 0) {
      // WriteBoundary is called directly because EndStep would count this boundary a second time;
      // closing_ keeps it out of the redo stream.
      closing_ = true;
      // the step is taken back already; a boundary that cannot be written clears the log
      static_cast<void>(WriteBoundary());
      closing_ = false;
      // As after EndStep: the boundary ends the step before and opens an
      // empty one, so the next undo takes back that step before.
      stepClosed_ = true;
    }
  }
  return 1;
}

}  // namespace mavo::ovmavo
