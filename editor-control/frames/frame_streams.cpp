/*
 * Opens, creates and reads the storage streams that hold frames, and keeps the small tables a
 * paste needs beside them. OpenNamed is the common way in for reading; ReadPastedFrames,
 * CFrameStreamProbe and CFrameStreamSet all get their streams through it. Numbers go out
 * big-endian through Put32 and Put16 and come back through FrameRecordBuffer, so a writer and its
 * reader must keep the same field order. CFrameIndexMap is filled with Append, sorted once, then
 * searched. CFrameStreamSet opens or creates a stream at its first Get and remembers the outcome
 * until the set is destroyed.
 */
#include "editor-control/frames/frame_streams.h"

#include <algorithm>
#include <new>
#include <string_view>
#include <utility>

#include "editor-control/frames/frame_records.h"
#include "editor-control/textstore/transfer_font_map.h"
#include "editor-control/textstore/streams/chunked_stream.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "editor-control/textstore/streams/stream_error.h"
#include "editor-control/textstore/streams/stream_reader.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "editor-control/textstore/tables/grouping_file_name_table.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

bool OpenNamed(platform::Storage& storage, const char* name, StreamPtr& out) {
  out.reset();
  // Both a good result and a non-null stream are needed for true. With the reset above, a stream
  // held from an earlier call cannot be mistaken for the one asked for here.
  return platform::Succeeded(StorageOpenStream(storage, name, kStreamOpenMode, &out)) && out != nullptr;
}

}  // namespace

bool OpenFrameStream(platform::Storage& storage, StreamPtr& out) { return OpenNamed(storage, kFrameStream, out); }

bool OpenGroupingFileNameStream(platform::Storage& storage, StreamPtr& out) {
  return OpenNamed(storage, kGroupingFileNameStream, out);
}

bool OpenPastedFrameStream(platform::Storage& storage, StreamPtr& out) {
  return OpenNamed(storage, kPastedFrameStream, out);
}

bool CFrameIndexMap::Reserve(std::size_t capacity) {
  if (capacity == capacity_) return true;
  // Below count_ the copy would overrun the new array, so a smaller capacity is refused, not
  // truncated.
  if (capacity < count_ || capacity > kMaxPairs) return false;
  std::unique_ptr<Pair[]> grown(new (std::nothrow) Pair[capacity]);
  // A shrink that finds no memory still answers true and keeps the larger room: with capacity 16
  // and count 5, a request for 8 leaves capacity at 16.
  if (!grown) return capacity <= capacity_;
  std::copy_n(pairs_.get(), count_, grown.get());
  pairs_ = std::move(grown);
  capacity_ = capacity;
  return true;
}

bool CFrameIndexMap::Append(std::int32_t key, std::int32_t value) {
  // Room grows in steps of kGrowthStep, 0 to 8 to 16, and is cut at kMaxPairs. On false the pairs
  // already held are untouched.
  if (count_ == capacity_ && (capacity_ >= kMaxPairs || !Reserve(std::min(capacity_ + kGrowthStep, kMaxPairs)))) {
    return false;
  }
  pairs_[count_++] = {key, value};
  // Cleared even when the key happens to arrive in order. Until the next Sort, Lookup scans all
  // pairs, which is slower but gives right answers.
  sorted_ = false;
  return true;
}

void CFrameIndexMap::Clear() {
  count_ = 0;
  sorted_ = false;
}

void CFrameIndexMap::Sort() {
  if (sorted_) return;
  // std::sort does not keep equal keys in order, so with duplicate keys the pair that Lookup finds
  // after sorting is not fixed.
  std::sort(pairs_.get(), pairs_.get() + count_, [](const Pair& a, const Pair& b) { return a.key < b.key; });
  sorted_ = true;
}

std::int32_t CFrameIndexMap::Lookup(std::int32_t key) const {
  std::size_t low = 0, high = count_;
  // With sorted keys 0 to 9 and key 7, low 0 and high 10 give mid 5; key 5 is smaller, so low
  // becomes 6. Four candidates remain and the scan below finds 7. An unsorted map skips the
  // halving and scans from 0.
  if (sorted_) {
    // Halving pays only while many candidates remain; the last few are scanned.
    while (high - low > 6) {
      const std::size_t mid = low + (high - low) / 2;
      if (pairs_[mid].key < key) {
        low = mid + 1;
      } else if (key < pairs_[mid].key) {
        high = mid;
      } else {
        return pairs_[mid].value;
      }
    }
  }
  for (std::size_t i = low; i < high; ++i) {
    if (pairs_[i].key == key) return pairs_[i].value;
  }
  // A pair whose stored value is -1 looks the same to the caller as an absent key.
  return -1;
}

namespace {

void Put32(std::vector<std::uint8_t>& out, std::int32_t v) {
  // The high byte goes first, so 0x01020304 is written as 01 02 03 04. The cast to unsigned keeps
  // sign bits out of the shift: -2 gives FF FF FF FE.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> shift));
}

void Put16(std::vector<std::uint8_t>& out, std::int16_t v) {
  out.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

}  // namespace

bool FramePasteHint::Read(platform::Stream& stream) {
  FrameRecordBuffer in;
  if (!in.ReadRaw(stream, kSize)) return false;
  // The raw read holds exactly the 32 bytes the fields take.
  return in.ReadInt32(index) && in.ReadInt16(kind) && in.ReadInt16(placementType) && in.ReadInt32(prevLink) &&
         in.ReadInt32(nextLink) && in.ReadInt32(left) && in.ReadInt32(top) && in.ReadInt32(right) &&
         in.ReadInt32(bottom);
}

void FramePasteHint::Write(std::vector<std::uint8_t>& out) const {
  Put32(out, index);
  Put16(out, kind);
  Put16(out, placementType);
  for (std::int32_t v : {prevLink, nextLink, left, top, right, bottom}) Put32(out, v);
}

bool ReadPastedFrames(platform::Storage& storage, CPastedFrameList& list) {
  StreamPtr stream;
  if (!OpenPastedFrameStream(storage, stream)) return false;
  FrameRecordBuffer head;
  std::int32_t count = 0;
  // A negative count is refused here, since the loop below would otherwise take it for an empty
  // list and report success.
  if (!head.ReadRaw(*stream, 4) || !head.ReadInt32(count) || count < 0) return false;
  try {
    // The count is the fragment's word: hints are read one by one, never made ahead.
    for (std::int32_t i = 0; i < count; ++i) {
      auto hint = std::make_unique<FramePasteHint>();
      if (!hint->Read(*stream)) return false;
      // Hints are appended to whatever the list already holds, and those read before a failure
      // stay in it, so a false answer does not mean an empty list.
      list.push_back(std::move(hint));
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool CFramePasteHints::Write(platform::Storage& storage, const std::vector<FramePasteHint>& hints) {
  StreamPtr stream;
  if (!platform::Succeeded(CreateStorageStream(storage, kPastedFrameStream, kStreamCreateMode, 1, &stream)) || !stream) {
    return false;
  }
  std::vector<std::uint8_t> bytes;
  Put32(bytes, static_cast<std::int32_t>(hints.size()));
  for (const FramePasteHint& hint : hints) hint.Write(bytes);
  std::uint32_t done = 0;
  // A write that succeeds but stores fewer bytes than asked also counts as failure.
  return platform::Succeeded(StreamWrite(*stream, bytes.data(), static_cast<std::uint32_t>(bytes.size()), &done)) &&
         done == bytes.size();
}

void CFramePasteHints::MoveTo(const platform::WindowPoint& point, bool right) {
  if (hints_.empty()) return;
  std::int32_t left = hints_.front()->left, top = hints_.front()->top, edge = hints_.front()->right;
  for (const auto& h : hints_) {
    left = std::min(left, h->left);
    top = std::min(top, h->top);
    edge = std::max(edge, h->right);
  }
  // Shift subtracts, so the distance passed is old edge minus target. With lefts 100 and 40 and x
  // 10, the distance is 30 and the lefts become 70 and 10; the hints keep their places relative to
  // each other.
  Shift({(right ? edge : left) - point.x, top - point.y});
}

void CFramePasteHints::Shift(const platform::WindowPoint& point) {
  for (const auto& h : hints_) {
    h->left -= point.x;
    h->right -= point.x;
    h->top -= point.y;
    h->bottom -= point.y;
  }
}

// The first hint with the index wins. The pointer belongs to hints_ and ends with it.
const FramePasteHint* CFramePasteHints::Find(std::int32_t index) const {
  for (const auto& h : hints_) {
    if (h->index == index) return h.get();
  }
  return nullptr;
}

bool CFrameStreamProbe::ScanTypes(platform::Storage& fragment) {
  // Earlier results go first, even if the stream then fails to open. After a failure midway, the
  // types and indices of the records read so far remain, so they count only when the answer is
  // true.
  types_.fill(false);
  indices_.clear();
  StreamPtr stream;
  if (!OpenFrameStream(fragment, stream)) return false;
  std::uint16_t major = 0;
  if (!ReadVersionRecord(*stream, major) || major >= 3) return false;
  FrameRecordBuffer record;
  std::uint16_t tag = 0;
  std::int32_t count = 0;
  if (!record.ReadRecord(*stream, tag) || tag != kFrameCountTag || !record.ReadInt32(count) || count < 0) return false;
  for (std::int32_t i = 0; i < count; ++i) {
    std::int32_t index = 0, stack = 0;
    std::int16_t kind = 0, behind = 0, placement = 0;
    if (!record.ReadRecord(*stream, tag) || tag != kFrameDataTag || !record.ReadInt32(index) ||
        !record.ReadInt16(kind) || !record.ReadInt32(stack) || !record.ReadInt16(behind) ||
        !record.ReadInt16(placement)) {
      return false;
    }
    // A placement outside 0 to 2 sets no type, yet its frame is still listed for FindFrame.
    if (placement >= 0 && placement <= 2) types_[static_cast<std::size_t>(placement)] = true;
    indices_.push_back(index);
  }
  return true;
}

std::int32_t CFrameStreamProbe::AcceptsTarget() const {
  // Counting down makes the highest type win: with types 0 and 2 present the answer is 2.
  for (std::int32_t type = 2; type >= 0; --type) {
    if (types_[static_cast<std::size_t>(type)]) return type;
  }
  return -1;
}

bool CFrameStreamProbe::FindFrame(std::int32_t index) const {
  return std::find(indices_.begin(), indices_.end(), index) != indices_.end();
}

const char* FrameStreamName(FrameStreamKind kind) {
  // The order must match FrameStreamKind, whose value is the index here.
  static constexpr const char* kNames[kFrameStreamKinds] = {"Frame",     "FrameName",  "HyperLinkFrame", "LayoutBox",
                                                            "MergeField", "EmbedFrame", "Figure"};
  return kNames[static_cast<std::size_t>(kind)];
}

CFrameStreamSet::CFrameStreamSet(platform::Storage& storage, int mode, bool extended)
    : storage_(storage),
      texts_(std::make_unique<CChunkedStream>()),
      positionTables_(std::make_unique<CChunkedStream>()),
      mode_(mode),
      extended_(extended) {}

CFrameStreamSet::~CFrameStreamSet() { Release(); }

platform::Stream* CFrameStreamSet::Get(FrameStreamKind kind) {
  const auto i = static_cast<std::size_t>(kind);
  // Each kind is tried once. A later call returns the same stream, or null again after a failure,
  // so a stream is not created twice and its version record is not read twice.
  if (tried_[i]) return named_[i].get();
  tried_[i] = true;
  StreamPtr stream;
  if (!IsSaving()) {
    if (!OpenNamed(storage_, FrameStreamName(kind), stream)) return nullptr;
    const std::uint16_t highest = kind == FrameStreamKind::kFrame || kind == FrameStreamKind::kFigure ? 2 : 1;
    // Only a stream that exists but has an unreadable or too high version sets refused_; an absent
    // one just gives null. In the extended layout a "MergeField" stream of major 2 is refused, as
    // its highest is 1.
    if (!ReadVersionRecord(*stream, majors_[i]) || (extended_ && majors_[i] > highest)) {
      refused_ = true;
      return nullptr;
    }
  } else {
    if (!platform::Succeeded(CreateStorageStream(storage_, FrameStreamName(kind), kStreamCreateMode, 1, &stream)) ||
        !stream) {
      return nullptr;
    }
    majors_[i] = (kind == FrameStreamKind::kFrame || kind == FrameStreamKind::kFigure) && extended_ ? 2 : 1;
    try {
      WriteVersionRecord(*stream, majors_[i]);
    } catch (const FrameStreamFailure&) {
      return nullptr;
    }
  }
  // Stored only once the version record is through, so Has answers true just for streams that
  // stand after it.
  named_[i] = std::move(stream);
  return named_[i].get();
}

bool CFrameStreamSet::OpenForRead() {
  for (std::size_t i = 0; i < kFrameStreamKinds; ++i) static_cast<void>(Get(static_cast<FrameStreamKind>(i)));  // an absent stream stays null
  return !refused_;
}

bool CFrameStreamSet::DestroyOld() {
  static constexpr std::u16string_view kOld[] = {
      u"Frame",  u"LayoutBox", u"LayoutBoxText", u"LayoutBoxTextPositionTables", u"MergeField",
      u"EmbedFrame", u"Figure", u"FrameName", u"HyperLinkFrame", u"FigureData"};
  bool ok = true;
  for (const std::u16string_view name : kOld) {
    const platform::HRESULT hr = storage_.DestroyElement(name);
    // A stream that was not there is as good as destroyed. Another failure is remembered while the
    // loop goes on to the remaining names.
    if (platform::Failed(hr) && hr != platform::STG_E_FILENOTFOUND) ok = false;
  }
  return ok;
}

void CFrameStreamSet::Release() {
  // tried_ is left set, so Get after this answers null for a kind already used instead of opening
  // it again.
  for (auto& stream : streams_) stream.reset();
  for (auto& stream : named_) stream.reset();
  texts_->DestroyContents();
  positionTables_->DestroyContents();
}

namespace {
constexpr std::uint16_t kSpecialFont = 0x8000;
}  // namespace

std::uint16_t MapTransferFont(const CTransferFontMap& map, std::uint16_t font) {
  // Font 0x8001 has bit 15 set and comes back unchanged; font 0x0003 is looked up in the map.
  return (font & kSpecialFont) != 0 ? font : map.Lookup(font);
}

}  // namespace mavo::ovmavo
