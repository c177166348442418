// The codec's steps that the record-format load and save drivers run around
// the stream reads and writes: taking another file's page layout, handing
// what was read to the document, collecting what a save writes, and the
// walk of a box chain.

#include <algorithm>
#include <vector>

#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/streams/block_array_ref.h"
#include "editor-control/textstore/tables/named_range_table.h"
#include "platform/memory/movable_block.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo::oldformat {

// Under kInsertSettings the id must be in the list: 0x3141 passes, 0x3063 does not. A filter value
// outside the three cases falls through to the last return and takes nothing.
bool CRecordCodec::FilterTakes(std::uint16_t id) const {
  switch (recordFilter_) {
    case RecordFilter::kAll:
      return true;
    case RecordFilter::kInsertSettings:
      switch (id) {
        case 0x3061: case 0x3062: case 0x3069: case 0x306A: case 0x306B: case 0x306C:
        case 0x3071: case 0x3072: case 0x3073: case 0x3074: case 0x3079: case 0x3081:
        case 0x30B9: case 0x30C1: case 0x30C2: case 0x3141:
          return true;
        default:
          return false;
      }
    case RecordFilter::kInsertTables:
      return id == record_id::kFontTable || id == record_id::kNumberingFormats || id == record_id::kPageRefFormats ||
             id == record_id::kFootnoteFormats;
  }
  return false;
}

int CRecordCodec::ReadInsertSettings() {
  // Records held from an earlier read must go first, or a failed read would leave them for
  // ApplyDocumentLayout to apply.
  held_.Clear();
  recordFilter_ = RecordFilter::kInsertSettings;
  // A damaged or missing stream leaves nothing held; the layout then stays.
  static_cast<void>(ReadDocumentRecords());
  // The filter is codec state, not an argument, so it has to be reset or later reads through this
  // codec would stay narrowed.
  recordFilter_ = RecordFilter::kAll;
  return ApplyDocumentLayout(true);
}

int CRecordCodec::ReadInsertTables() {
  if (!storage_) return kCodecCannotRead;
  recordFilter_ = RecordFilter::kInsertTables;
  const int read = ReadDocumentRecords();
  // Reset before the result is tested, so the error return also leaves the codec unfiltered.
  recordFilter_ = RecordFilter::kAll;
  if (read != kCodecOk) return read;
  if (flags_ == 3) return kCodecOk;
  // The style tables live in the settings stream.
  if (const auto settings = OpenStream(*storage_, kSettingsStream)) return ReadSettingsStream(*settings);
  return kCodecOk;
}

// The first failing step ends the call with its code, and nothing here takes back what the steps
// before it applied.
int CRecordCodec::ApplyLoadedTables() {
  if (const int layout = ApplyDocumentLayout(false); layout != kCodecOk) return layout;
  if (flags_ == 3) return kCodecOk;
  if (!pageStyles_.records.empty()) {
    if (const int registered = RegisterPageStyles(); registered != kCodecOk) return registered;
  }
  if (!styleFormats_.records.empty()) return RegisterStyleFormats();
  return kCodecOk;
}

// Unlike ApplyLoadedTables, this registers style formats whatever flags_ holds, and passes on the
// head box of the chain they belong to.
int CRecordCodec::ApplyBoxChainStyles(std::uint16_t firstBox) {
  return styleFormats_.records.empty() ? kCodecOk : RegisterStyleFormats(firstBox);
}

int CRecordCodec::PrepareSave() {
  // A missing owner or range table skips the link step; only a negative result stops the save.
  if (CNamedRangeTable* ranges = owner_ ? owner_->GetNamedRanges(0) : nullptr; ranges && ranges->BuildLinks() < 0) {
    return kCodecNoMemory;
  }
  if (const int layout = CollectDocumentLayout(); layout != kCodecOk) return layout;
  if (const int pages = CollectPageStyles(); pages != kCodecOk) return pages;
  return CollectStyleFormats();
}

int CRecordCodec::CollectBoxChain(int head, std::vector<int>& boxes) const {
  boxes.clear();
  for (int box = head; box >= 0 && BoxExists(box); box = GetNextBox(box)) {
    // A damaged file can link boxes in a ring. With 4 -> 7 -> 4 the second 4 is found here and the
    // walk fails, where it would otherwise never end; boxes then still holds 4 and 7.
    if (std::find(boxes.begin(), boxes.end(), box) != boxes.end()) return kCodecCannotRead;
    boxes.push_back(box);
  }
  return kCodecOk;
}

// An index outside the stored chain documents becomes -1, so callers need only test the sign.
int CRecordCodec::ChainDocumentOf(int box) const {
  const int record = GetBoxChainDocumentIndex(box);
  return record >= 0 && record < ChainDocumentCount() ? record : -1;
}

namespace {
// A chain document is kept as a 4-byte length and the bytes, as parked records are.
constexpr std::uint32_t kChainLengthSize = 4;
constexpr std::uint32_t kChainStorageMode = platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE;
}  // namespace

// Gives the content without its length prefix: a 10-byte record yields the 6 bytes from offset 4.
// The size comes from the record itself, not from the stored prefix.
bool CRecordCodec::ChainDocumentBytes(int record, std::vector<std::uint8_t>& out) const {
  out.clear();
  BlockArrayRef image;
  if (record < 0 || record >= ChainDocumentCount() || image.Attach(chainDocuments_.get(), 1) != 1) return false;
  const auto i = static_cast<std::uint16_t>(record);
  const std::uint32_t length = image.GetByteLength(i);
  // Must come before the subtraction below, which is unsigned: a 3-byte record would wrap to a
  // size near 4 GB.
  if (!image.Exists(i) || length < kChainLengthSize) return false;
  out.resize(length - kChainLengthSize);
  return image.ReadBytes(i, kChainLengthSize, length - kChainLengthSize, out.data()) == out.size();
}

int CRecordCodec::AddChainDocument(std::span<const std::uint8_t> bytes) {
  if (!chainDocuments_) chainDocuments_ = platform::MovableBlock::Create(1);
  BlockArrayRef image;
  if (!chainDocuments_ || image.Attach(chainDocuments_.get(), chainDocuments_->Count() > 0 ? 1 : 0) != 1) return -1;
  // The new record goes at the end, so its index is the count before the insert: with three
  // records stored, it is 3.
  const std::uint16_t record = image.GetCount();
  std::uint8_t length[kChainLengthSize];
  PutLE32(length, static_cast<std::uint32_t>(bytes.size()));
  // The record must exist before the prefix goes in at 0 and the content at 4. Empty content
  // leaves a record of just the prefix, which still meets the minimum length in
  // ChainDocumentBytes.
  if (record > BlockArrayRef::kLargestIndex || image.EnsureArray(record, 1) != 1 ||
      image.Insert(record, 0, kChainLengthSize, length) != kChainLengthSize ||
      (!bytes.empty() && image.Insert(record, kChainLengthSize, static_cast<std::uint32_t>(bytes.size()),
                                      bytes.data()) != bytes.size())) {
    return -1;
  }
  return record;
}

int CRecordCodec::ReadBoxChains(const ChainTextReader& text) {
  const int boxes = BoxRecordCount();
  std::vector<int> chain;
  std::vector<std::uint8_t> bytes;
  for (int head = 0; head < boxes; ++head) {
    // Boxes further down a chain are reached from their head, so each chain is loaded once.
    if (!BoxExists(head) || HasPreviousBox(head)) continue;
    const int record = ChainDocumentOf(head);
    if (record < 0) continue;  // no text of its own: nothing to read
    if (const int walked = CollectBoxChain(head, chain); walked != kCodecOk) return walked;
    std::shared_ptr<platform::Storage> storage;
    if (!ChainDocumentBytes(record, bytes) ||
        platform::Failed(platform::OpenMemoryCompoundFile(bytes, kChainStorageMode, &storage)) || !storage) {
      return kCodecNoMemory;
    }
    // Each chain gets its own codec over the same document, so its tables stay apart from this
    // codec's. It is given a raw storage pointer, which storage keeps valid until the iteration
    // ends.
    CRecordCodec inner(owner_);
    inner.SetDocumentSide(side_);
    inner.SetOperation(kBoxChainText, storage.get(), formatCode_, flags_, kLoad);
    if (const int read = inner.ReadStreams(); read != kCodecOk) return read;
    // Styles come after ReadStreams, which fills the tables they are registered from, and before
    // the text callback runs.
    if (inner.ApplyBoxChainStyles(static_cast<std::uint16_t>(head)) != kCodecOk) return kCodecLoadFailed;
    if (text) {
      if (const int read = text(inner, head, chain); read != kCodecOk) return read;
    }
  }
  return kCodecOk;
}

}  // namespace mavo::ovmavo::oldformat
