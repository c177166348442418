// The codec's steps that the record-format load and save drivers run around
// the stream reads and writes: taking another file's page layout, handing
// what was read to the document, collecting what a save writes, and the
// walk of a box chain.

#include <algorithm>
#include <vector>

#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/tables/named_range_table.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo::oldformat {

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
  held_.Clear();
  recordFilter_ = RecordFilter::kInsertSettings;
  // A damaged or missing stream leaves nothing held; the layout then stays.
  static_cast<void>(ReadDocumentRecords());
  recordFilter_ = RecordFilter::kAll;
  return ApplyDocumentLayout(true);
}

int CRecordCodec::ReadInsertTables() {
  if (!storage_) return kCodecCannotRead;
  recordFilter_ = RecordFilter::kInsertTables;
  const int read = ReadDocumentRecords();
  recordFilter_ = RecordFilter::kAll;
  if (read != kCodecOk) return read;
  if (flags_ == 3) return kCodecOk;
  // The style tables live in the settings stream.
  if (const auto settings = OpenStream(*storage_, kSettingsStream)) return ReadSettingsStream(*settings);
  return kCodecOk;
}

int CRecordCodec::ApplyLoadedTables() {
  if (const int layout = ApplyDocumentLayout(false); layout != kCodecOk) return layout;
  if (flags_ == 3) return kCodecOk;
  if (!pageStyles_.records.empty()) {
    if (const int registered = RegisterPageStyles(); registered != kCodecOk) return registered;
  }
  if (!styleFormats_.records.empty()) return RegisterStyleFormats();
  return kCodecOk;
}

int CRecordCodec::ApplyBoxChainStyles(std::uint16_t firstBox) {
  return styleFormats_.records.empty() ? kCodecOk : RegisterStyleFormats(firstBox);
}

int CRecordCodec::PrepareSave() {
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
    if (std::find(boxes.begin(), boxes.end(), box) != boxes.end()) return kCodecCannotRead;
    boxes.push_back(box);
  }
  return kCodecOk;
}

int CRecordCodec::ChainDocumentOf(int box) const {
  const int record = GetBoxChainDocumentIndex(box);
  return record >= 0 && record < ChainDocumentCount() ? record : -1;
}

}  // namespace mavo::ovmavo::oldformat
