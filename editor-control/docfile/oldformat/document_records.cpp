// The document record stream (stream 0): its reading loop with the dispatch
// by record id, the fixed order in which a save writes the records, and the
// small records the codec applies itself.

#include <limits>
#include <new>
#include <vector>

#include "editor-control/docfile/oldformat/codec_error.h"
#include "editor-control/docfile/oldformat/format_records.h"
#include "editor-control/docfile/oldformat/old_document_side.h"
#include "editor-control/docfile/oldformat/old_record_header.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/oldformat/record_stream.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/text_store_owner.h"
#include "platform/memory/movable_block.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr std::uint8_t kMarkerA[] = {0x02, 0x00, 0x00, 0x00, 0x2F, 0x00};
constexpr std::uint8_t kMarkerB[] = {0x04, 0x00, 0x0F, 0x00, 0x00, 0x00};
constexpr std::uint32_t kReservedSize = 68;
constexpr std::uint32_t kReserved2Size = 16;
constexpr std::int32_t kMostCaretColumn = 32000;

// State flags of the document that the display switches carry.
constexpr std::uint32_t kKeptFlags = 0xFFFF0000u | 0xFCFCu;

bool MainDocumentOnly(std::uint16_t id) {
  switch (id) {
    case record_id::kCaret:
    case record_id::kDisplaySwitches:
    case record_id::kMarkTags:
    case record_id::kSidenoteBlock:
    case record_id::kCellBlock:
    case record_id::kMergeSource:
    case record_id::kMergeCount:
    case record_id::kAutoLayoutStatus:
      return true;
    default:
      return false;
  }
}

}  // namespace

int CRecordCodec::ReadDocumentRecords() {
  if (!storage_) return kCodecNoDocumentRecords;
  const std::shared_ptr<platform::Stream> stream = OpenStream(*storage_, kDocumentRecordStream);
  if (!stream) return kCodecNoDocumentRecords;
  try {
    RecordStream in(*stream, *this);
    platform::ElementStat stat;
    if (platform::Failed(stream->Stat(&stat))) in.Fail(kCodecCannotRead);
    in.SeekTo(0);
    static_cast<void>(in.U32());  // the total, which a reader does not trust
    for (;;) {
      std::uint16_t id = 0;
      const std::uint64_t at = in.Position();
      if (!in.TryU16(id)) break;
      const std::uint32_t length = in.U32();
      // A length below the head's own size would read the same head again;
      // one past the stream's end promises bytes a reader would wait for.
      if (length < kOldRecordHeaderSize || at + length > stat.size) in.Fail(kCodecCannotRead);
      const std::uint32_t payload = length - static_cast<std::uint32_t>(kOldRecordHeaderSize);
      if ((MainDocumentOnly(id) && IsBoxChainOperation()) || !FilterTakes(id)) {
        in.Skip(payload);
        continue;
      }
      DispatchDocumentRecord(in, id, payload);
    }
  } catch (const std::bad_alloc&) {
    return kCodecNoMemory;
  } catch (const CodecError&) {
    return kCodecCannotRead;
  }
  if (mainBody_.length == 0 && !IsBoxChainOperation()) mainBody_.length = static_cast<std::int32_t>(readBodySize_);
  return kCodecOk;
}

void CRecordCodec::DispatchDocumentRecord(RecordStream& in, std::uint16_t id, std::uint32_t payload) {
  using namespace record_id;
  if (HeldSettings::BitOf(id) >= 0) {
    held_.Read(id, in, payload);
    return;
  }
  // A fixed-size record reads its size; a longer payload's rest is skipped.
  const auto fixed = [&](std::uint32_t size) {
    if (payload < size) in.Fail(kCodecCannotRead);
    return payload - size;
  };
  switch (id) {
    case kMainBodyLength: {
      const std::uint32_t rest = fixed(4);
      const std::uint32_t length = in.U32();
      if (length > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) in.Fail(kCodecCannotRead);
      mainBody_.length = static_cast<std::int32_t>(length);
      in.Skip(rest);
      return;
    }
    case kDocumentWord: {
      const std::uint32_t rest = fixed(2);
      documentWord_ = in.U16();
      in.Skip(rest);
      return;
    }
    case kCaret: ReadCaretRecord(in, payload); return;
    case kDisplaySwitches: ReadDisplaySwitchesRecord(in, payload); return;
    case kViewCommon:
    case kViewSecond:
    case kViewThird: {
      const std::uint32_t size = id == kViewCommon ? 8 : id == kViewSecond ? 26 : 16;
      const std::uint32_t rest = fixed(size);
      std::vector<std::uint8_t> bytes(size);
      in.Bytes(bytes.data(), size);
      if (side_) side_->TakeViewRecord(id, !UsesVersion3Layouts(), bytes);
      in.Skip(rest);
      return;
    }
    case kFontTable: ReadFontTableRecord(in, payload); return;
    case kMarkTags: ReadMarkTagsRecord(in, payload); return;
    case kSelectList: ReadSelectListRecord(in, payload); return;
    case kSidenoteBlock: ReadDataBlockRecord(in, OldDocumentSide::kSidenoteBlock, payload); return;
    case kCellBlock: ReadDataBlockRecord(in, OldDocumentSide::kCellBlock, payload); return;
    case kIndexSource: ReadIndexSourceRecord(in, payload); return;
    case kMergeSource: ReadMergeSourceRecord(in, payload); return;
    case kMergeCount: ReadMergeCountRecord(in, payload); return;
    case kAutoLayoutStatus: {
      const std::uint32_t rest = fixed(4);
      const auto status = static_cast<std::int32_t>(in.U32());
      if (side_) side_->ApplyAutoLayoutStatus(status);
      in.Skip(rest);
      return;
    }
    case kNumberingFormats:
    case kFootnoteFormats:
    case kPageRefFormats: {
      const auto read = id == kNumberingFormats  ? ReadNumberingFormatsRecord
                        : id == kFootnoteFormats ? ReadFootnoteFormatRecord
                                                 : ReadPageRefFormatRecord;
      if (read(*this, in, payload) == 0) in.Fail(kCodecCannotRead);
      return;
    }
    default:
      // The format markers, the reserved blocks and ids this reader does not know.
      in.Skip(payload);
      return;
  }
}

int CRecordCodec::WriteDocumentRecords(platform::Stream& stream) {
  using namespace record_id;
  try {
    RecordStream out(stream, *this);
    const bool version3 = UsesVersion3Layouts();
    const bool main = !IsBoxChainOperation();
    std::uint64_t sum = 0;
    out.SeekTo(4);
    sum += out.PutHeader(kMainBodyLength, 4);
    out.PutU32(static_cast<std::uint32_t>(mainBody_.length));
    sum += 4;
    sum += out.PutHeader(kDocumentWord, 2);
    out.PutU16(documentWord_);
    sum += 2;
    sum += out.PutHeader(kFormatMarkerA, sizeof kMarkerA);
    out.PutBytes(kMarkerA, sizeof kMarkerA);
    sum += sizeof kMarkerA;
    sum += out.PutHeader(kFormatMarkerB, sizeof kMarkerB);
    out.PutBytes(kMarkerB, sizeof kMarkerB);
    sum += sizeof kMarkerB;
    sum += WriteCaretRecord(out);
    sum += WriteDisplaySwitchesRecord(out);
    sum += WriteViewRecords(out);
    for (const std::uint16_t id : {0x3061, 0x3062, 0x3069, 0x306A, 0x306B, 0x306C, 0x3071, 0x3072, 0x3073, 0x3074}) {
      sum += held_.Write(id, out, version3);
    }
    if (!version3) sum += held_.Write(0x3079, out, version3);
    sum += held_.Write(0x3081, out, version3);
    sum += out.PutHeader(kReserved, kReservedSize);
    out.PutZeros(kReservedSize);
    sum += kReservedSize;
    sum += WriteFontTableRecord(out);
    sum += out.PutHeader(kReserved2, kReserved2Size);
    out.PutZeros(kReserved2Size);
    sum += kReserved2Size;
    for (const std::uint16_t id : {0x30B9, 0x30C1, 0x30C2}) sum += held_.Write(id, out, version3);
    if (main) sum += WriteMarkTagsRecord(out);
    sum += WriteNumberingFormatsRecord(*this, out);
    sum += WritePageRefFormatRecord(*this, out);
    sum += WriteFootnoteFormatRecord(*this, out);
    if (main) {
      sum += WriteDataBlockRecord(out, kSidenoteBlock, OldDocumentSide::kSidenoteBlock);
      sum += WriteDataBlockRecord(out, kCellBlock, OldDocumentSide::kCellBlock);
    }
    sum += held_.Write(0x3141, out, version3);
    sum += WriteIndexSourceRecord(out);
    if (main) sum += WriteMergeSourceRecords(out);
    if (sum + 4 > std::numeric_limits<std::uint32_t>::max()) out.Fail(kCodecCannotWrite);
    out.SeekTo(0);
    out.PutU32(static_cast<std::uint32_t>(sum + 4));
  } catch (const std::bad_alloc&) {
    return kCodecNoMemory;
  } catch (const CodecError&) {
    return kCodecCannotWrite;
  }
  return kCodecOk;
}

void CRecordCodec::ReadCaretRecord(RecordStream& in, std::uint32_t payload) {
  if (payload < 4) in.Fail(kCodecCannotRead);
  const std::int16_t column = static_cast<std::int16_t>(in.U16());
  const std::int16_t line = static_cast<std::int16_t>(in.U16());
  in.Skip(payload - 4);
  // A document without a caret keeps its place.
  if (side_) static_cast<void>(side_->SetPendingCaret(line, column));
}

std::uint32_t CRecordCodec::WriteCaretRecord(RecordStream& out) {
  std::int32_t column = 0;
  std::int32_t line = 0;
  if (IsBoxChainOperation() || !side_ || !side_->GetCaretPosition(column, line)) column = line = 0;
  column = std::min(column, kMostCaretColumn);
  const std::uint32_t head = out.PutHeader(record_id::kCaret, 4);
  out.PutU16(static_cast<std::uint16_t>(column));
  out.PutU16(static_cast<std::uint16_t>(line));
  return head + 4;
}

void CRecordCodec::ReadDisplaySwitchesRecord(RecordStream& in, std::uint32_t payload) {
  if (payload < 2) in.Fail(kCodecCannotRead);
  const std::uint16_t v = in.U16();
  in.Skip(payload - 2);
  TextStoreOwner* control = owner_ ? owner_->GetControl() : nullptr;
  if (!control) in.Fail(kCodecCannotRead);
  const std::uint32_t flags = control->GetDocumentStateFlags();
  control->SetDocumentStateFlags((flags & kKeptFlags) | (v & 0x3u) | (((v >> 4) & 0x3u) << 8));
}

std::uint32_t CRecordCodec::WriteDisplaySwitchesRecord(RecordStream& out) {
  std::uint16_t v = 0;
  if (!IsBoxChainOperation()) {
    TextStoreOwner* control = owner_ ? owner_->GetControl() : nullptr;
    if (!control) out.Fail(kCodecCannotWrite);
    const std::uint32_t flags = control->GetDocumentStateFlags();
    v = static_cast<std::uint16_t>((flags & 0x3u) | (((flags >> 8) & 0x3u) << 4));
  }
  const std::uint32_t head = out.PutHeader(record_id::kDisplaySwitches, 2);
  out.PutU16(v);
  return head + 2;
}

std::uint32_t CRecordCodec::WriteViewRecords(RecordStream& out) {
  const bool version4 = !UsesVersion3Layouts();
  std::uint32_t sum = 0;
  for (const std::uint16_t id : {record_id::kViewCommon, record_id::kViewSecond, record_id::kViewThird}) {
    if (id != record_id::kViewCommon && !version4) break;
    std::vector<std::uint8_t> payload;
    if (!side_ || !side_->MakeViewRecord(id, version4, payload)) out.Fail(kCodecCannotWrite);
    sum += out.PutHeader(id, static_cast<std::uint32_t>(payload.size()));
    out.PutBytes(payload.data(), payload.size());
    sum += static_cast<std::uint32_t>(payload.size());
  }
  return sum;
}

void CRecordCodec::ReadFontTableRecord(RecordStream& in, std::uint32_t payload) {
  CFontTable* table = owner_ ? owner_->GetFontTable() : nullptr;
  if (!table) in.Fail(kCodecCannotRead);
  fonts_.SetFontTable(table);
  const std::size_t n = payload / platform::kTexOldFontSize;
  if (n != fonts_.Size() && !fonts_.Resize(n)) throw std::bad_alloc();
  fonts_.ClearLibraryCache();
  for (std::size_t i = 0; i < n; ++i) {
    std::uint8_t bytes[platform::kTexOldFontSize];
    in.Bytes(bytes, sizeof bytes);
    FixedRecord record(FixedLayoutId::kOldFont);
    if (record.Decode(bytes, sizeof bytes) != sizeof bytes) in.Fail(kCodecCannotRead);
    std::uint8_t plain[platform::kTexOldFontSize];
    static_cast<void>(record.Encode(plain));  // always the layout's size
    OldFontMap::Entry entry;
    entry.oldNumber = static_cast<std::uint16_t>(record.Value(2));
    // A record the library cannot read keeps its number with an empty face.
    static_cast<void>(platform::TexOldRecordToBlock(plain, &entry.block));
    fonts_.SetEntry(i, entry);
  }
  in.Skip(payload % platform::kTexOldFontSize);
}

std::uint32_t CRecordCodec::WriteFontTableRecord(RecordStream& out) {
  const std::vector<std::size_t> order = fonts_.SortedForWriting();
  const auto payload = static_cast<std::uint32_t>(order.size() * platform::kTexOldFontSize);
  const std::uint32_t head = out.PutHeader(record_id::kFontTable, payload);
  for (const std::size_t i : order) {
    std::uint8_t bytes[platform::kTexOldFontSize];
    if (platform::TexBlockToOldRecord(fonts_.At(i).block, bytes) == 0) out.Fail(kCodecCannotWrite);
    // The number is the map's, which a read kept from the file.
    bytes[2] = static_cast<std::uint8_t>(fonts_.At(i).oldNumber);
    bytes[3] = static_cast<std::uint8_t>(fonts_.At(i).oldNumber >> 8);
    FixedRecord record(FixedLayoutId::kOldFont);
    if (record.Decode(bytes, sizeof bytes) != sizeof bytes) out.Fail(kCodecCannotWrite);
    std::uint8_t encoded[platform::kTexOldFontSize];
    if (record.Encode(encoded) != sizeof encoded) out.Fail(kCodecCannotWrite);
    out.PutBytes(encoded, sizeof encoded);
  }
  return head + payload;
}

}  // namespace mavo::ovmavo::oldformat
