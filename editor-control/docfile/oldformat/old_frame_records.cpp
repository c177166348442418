// Frames on the way out to an older body: a box or merge field carried in
// the text goes as the anchor of the rows it spans, with its record in the
// frame block; a box chain's text goes as the chain's own document.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/docfile/oldformat/byte_cursor.h"
#include "editor-control/docfile/oldformat/chain_document_settings.h"
#include "editor-control/docfile/oldformat/codec_error.h"
#include "editor-control/docfile/oldformat/element_heads.h"
#include "editor-control/docfile/oldformat/frame_text_layout_records.h"
#include "editor-control/docfile/oldformat/held_settings.h"
#include "editor-control/docfile/oldformat/old_body_saver.h"
#include "editor-control/docfile/oldformat/old_document_side.h"
#include "editor-control/docfile/oldformat/old_frame_blocks.h"
#include "editor-control/docfile/oldformat/old_frame_target.h"
#include "editor-control/docfile/oldformat/page_style_records.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "platform/fonts/text_library.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr std::uint16_t kBoxRowKind = 35;
constexpr std::uint16_t kMergeRowKind = 36;
constexpr std::uint32_t kRowAnchorFlags = 0x12020D;
constexpr std::uint32_t kRowAnchorFlags2 = 0x23;
constexpr std::uint8_t kRowHeadFlags = 7;
constexpr std::uint16_t kRowAnchorBytes = 58;
constexpr std::uint16_t kRowExtraBytes = 8;
constexpr std::int16_t kRowPartBytes = 20;
constexpr std::uint8_t kPartFlags = 0x80;
constexpr std::uint8_t kBoxAnchorCode = 47;
constexpr std::uint8_t kMergeAnchorCode = 58;
constexpr std::uint8_t kAnchorLayoutField = 32;
constexpr std::int16_t kAnchorValue2 = 2;
constexpr std::int16_t kAnchorValue4 = 64;
// Placement types of the frame table.
constexpr std::int32_t kInTheText = 0;
constexpr std::int32_t kOnThePage = 2;
// Leading fields of the working frame records.
constexpr std::size_t kFirstValueAt = 0;
constexpr std::size_t kSecondValueAt = 2;
constexpr std::size_t kLineSizeAt = 4;
constexpr std::size_t kCrossSizeAt = 6;
constexpr std::size_t kPreviousAt = 8;
constexpr std::size_t kNextAt = 10;
constexpr std::size_t kStateAt = 12;
constexpr std::size_t kOneAt = 14;
constexpr std::int32_t kNone = -1;
constexpr std::uint16_t kNoRecord = 0xFFFF;
// The outer document's tab positions, which the chain's text keeps.
constexpr std::uint16_t kTabsRecord = 0x30C1;
constexpr std::uint32_t kChainStorageMode =
    platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE | platform::STGM_CREATE;

std::int16_t OldLength(std::int32_t v) {
  const std::int64_t old = static_cast<std::int64_t>(v) * 2 / 5;
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(old, 0, std::numeric_limits<std::int16_t>::max()));
}

// Whether a merge field's text is bold or italic: the look of its first own font.
FrameFaceFlags FacesOf(const FrameTextLayout& layout, CFontTable* fonts) {
  FrameFaceFlags faces;
  if (!fonts) return faces;
  for (const std::uint16_t font : {layout.JapaneseFont, layout.KanaFont, layout.RomanFont, layout.NumericFont}) {
    if (font == kNoFontId || font == kSecondDefaultFontId || font == kThirdDefaultFontId) continue;
    const std::uint32_t style = fonts->GetFaceStyleCode(static_cast<std::int16_t>(font));
    faces.bold = (style & platform::kTexStyleBold) != 0;
    faces.italic = (style & platform::kTexStyleItalic) != 0;
    break;
  }
  return faces;
}

}  // namespace

int RefusedFrameMode(const OldSavedFrame& frame) {
  if (frame.placementType == kOnThePage) return kCodecFrameMode2;
  if (frame.placementType == kInTheText && frame.kind == OldFrameShape::kLayoutBox) return kCodecBoxMode0;
  if (frame.placementType == kInTheText && frame.kind == OldFrameShape::kMergeField) return kCodecMergeFieldMode0;
  return 0;
}

std::int32_t COldBodySaver::LinePitch() const {
  ComposeSettings settings = compose_;
  if (!haveCompose_) settings = ComposeSettings{};
  return COldLineComposer::PitchOf(linePara_, settings) * 5 / 2;
}

bool COldBodySaver::MakeFrameRecord(FrameRecordAnchor& anchor, std::int32_t index) {
  OldSavedFrame frame;
  if (!frames_ || !frames_->DescribeFrame(index, frame)) return false;
  const bool box = frame.kind == OldFrameShape::kLayoutBox;
  if (!box && frame.kind != OldFrameShape::kMergeField) return false;
  FixedRecord record(box ? FixedLayoutId::kBoxRecordA : FixedLayoutId::kBoxRecordB);
  // Lines follow one another down the frame: its height runs along them.
  const std::int16_t along = OldLength(frame.height);
  const std::int16_t across = OldLength(frame.width);
  // The links hold frame indexes until the save's end maps them to records.
  if (!record.SetValue(kFirstValueAt, box ? kNone : frame.number) || !record.SetValue(kSecondValueAt, kNone) ||
      !record.SetValue(kLineSizeAt, along) || !record.SetValue(kCrossSizeAt, across) ||
      !record.SetValue(kPreviousAt, frame.prev) || !record.SetValue(kNextAt, frame.next) ||
      !record.SetValue(kStateAt, 0) || !record.SetValue(kOneAt, 1)) {
    return false;
  }
  // The fill table first: a merge field's text colour shares its kind word and colour.
  if (frame.hasTexts) WriteTextBlock(frame.texts, record);
  if (frame.hasFill) WriteFillTable(frame.fill, record);
  if (frame.layout) {
    OldLayoutContext context;
    context.sizes = SizeDefaultsOf(codec_);
    context.fonts = &codec_.Fonts();
    const int written = WriteFrameTextLayout(*frame.layout, FrameExtent{frame.width, frame.height}, context, record,
                                             box ? kBoxLayoutAt : kMergeLayoutAt);
    // A layout the record cannot hold stops the save rather than losing the frame.
    if (written != kCodecOk) Abort(written);
    if (!box) WriteMergeFieldAttributes(*frame.layout, FacesOf(*frame.layout, model_.GetFontTable()), record);
  }
  const std::uint16_t added = box ? codec_.AddBoxRecord(record) : codec_.AddMergeFrameRecord(record);
  if (added == kNoRecord || !codec_.SetFrameRecord(static_cast<std::int16_t>(added), static_cast<std::size_t>(index))) {
    return false;
  }
  madeFrames_.push_back(index);
  if (box && frame.prev < 0) chainHeads_.push_back(index);
  anchor.oldKind = box ? 3 : 4;
  anchor.number = static_cast<std::int16_t>(added);
  anchor.size = across;
  anchor.lines = along;
  return true;
}

void COldBodySaver::WriteFrameAnchor(std::int32_t pos) {
  CTextElements elements(store_);
  char16_t payload[8] = {};
  if (elements.ReadElementPayload(pos, payload, 8) < 2) RaiseCodecError();
  const auto index = static_cast<std::int32_t>(payload[0] | static_cast<std::uint32_t>(payload[1]) << 16);
  OldSavedFrame frame;
  if (!frames_ || !frames_->DescribeFrame(index, frame)) RaiseCodecError();
  const bool box = frame.kind == OldFrameShape::kLayoutBox;
  if (const int refused = RefusedFrameMode(frame); refused != 0) Abort(refused);
  // Embedded objects go through the object manager's old object format,
  // and version-3 layouts hold boxes only as plain frames: neither is written yet.
  if ((!box && frame.kind != OldFrameShape::kMergeField) || codec_.UsesVersion3Layouts()) Abort(kCodecUnsupported);
  FrameRecordAnchor anchor;
  if (!MakeFrameRecord(anchor, index)) Abort(kCodecCannotWrite);
  const std::int32_t pitch = std::max(LinePitch(), 1);
  const std::int32_t rows = std::max<std::int32_t>((frame.height + pitch - 1) / pitch, 1);
  // The rows are as wide as the frame on the line's grid; without a layout
  // to measure it on the save stops as not done.
  OldDocumentSide* side = codec_.DocumentSide();
  const std::int32_t cells = side ? side->HalfCellsOfLength(store_->Number(), pos, frame.width) : -1;
  if (cells < 0) Abort(kCodecUnsupported);
  // A frame narrower than a cell has no edges to stand between.
  if (cells == 0) Abort(kCodecCannotWrite);

  const std::vector<std::uint8_t> bytes = RowAnchorBytes(box, cells, rows, 0, anchor);
  PlaceMarks(pos);
  WriteBytes(bytes.data(), static_cast<int>(bytes.size()), 0);
}

std::vector<std::uint8_t> COldBodySaver::RowAnchorBytes(bool box, std::int32_t cells, std::int32_t rows,
                                                        std::int32_t row, const FrameRecordAnchor& anchor) {
  const auto clamp16 = [](std::int32_t v) {
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(v, 0, std::numeric_limits<std::int16_t>::max()));
  };
  ElementHeadEx head;
  head.head.marker = kElementMarker;
  head.head.headFlags = kRowHeadFlags;
  head.head.length = kRowAnchorBytes;
  head.head.width = static_cast<std::uint16_t>(clamp16(cells));
  head.head.kind = box ? kBoxRowKind : kMergeRowKind;
  head.head.flags = kRowAnchorFlags;
  head.flags2 = kRowAnchorFlags2;
  head.value22 = clamp16(rows);
  head.value24 = clamp16(row);
  head.value26 = anchor.number;
  head.extraLength = kRowExtraBytes;
  std::vector<std::uint8_t> bytes(kRowAnchorBytes, 0);
  std::size_t at = EncodeElementHeadEx(head, bytes.data());
  ByteCursor extra(bytes.data() + at);
  extra.PutInt16(anchor.size);
  extra.PutInt16(anchor.lines);
  at += kRowExtraBytes;
  PartHead part;
  part.partMarker = kElementMarker;
  part.partFlags = kPartFlags;
  part.partLength = kRowPartBytes;
  part.values[0] = clamp16(cells);
  at += EncodePartHead(part, bytes.data() + at);
  SmallRecord code;
  code.byte0 = box ? kBoxAnchorCode : kMergeAnchorCode;
  code.byte1 = kAnchorLayoutField;
  code.value2 = kAnchorValue2;
  code.value4 = kAnchorValue4;
  at += EncodeSmallRecord(code, bytes.data() + at);
  bytes.resize(at);
  return bytes;
}

void COldBodySaver::WriteDeferredAnchors() {
  const std::vector<std::int32_t> anchors = std::move(deferredAnchors_);
  deferredAnchors_.clear();
  for (const std::int32_t pos : anchors) WriteFrameAnchor(pos);
}

int SaveBoxChainText(CRecordCodec& codec, CDocumentModel& model, std::int32_t head) {
  OldDocumentSide* side = codec.DocumentSide();
  OldFrameTarget* frames = side ? side->Frames() : nullptr;
  OldSavedFrame first;
  if (!frames || !frames->DescribeFrame(head, first)) return kCodecCannotWrite;
  if (first.textStore < 0) return kCodecOk;  // a box without a text of its own
  std::shared_ptr<platform::Storage> storage;
  if (platform::Failed(platform::CreateMemoryCompoundFile(kChainStorageMode, &storage)) || !storage) {
    return kCodecNoMemory;
  }
  int result = kCodecOk;
  {
    CRecordCodec chain(&model);
    chain.SetDocumentSide(side);
    chain.SetOperation(CRecordCodec::kBoxChainText, storage.get(), codec.FormatCode(), codec.Flags(),
                       CRecordCodec::kSave);
    chain.SetChainTextNumber(first.textStore);
    result = chain.PrepareSave();
    // The chain's page is its head box: the box's text layout, as the record holds it.
    FixedRecord headRecord(FixedLayoutId::kBoxRecordA);
    std::int16_t record = -1;
    if (result == kCodecOk &&
        (!codec.GetFrameRecord(static_cast<std::size_t>(head), record) || record < 0 ||
         !codec.LoadBoxRecord(headRecord, record) ||
         !FillChainDocumentSettings(headRecord, kBoxLayoutAt, codec.FormatCode(), codec.Held().Get(kTabsRecord),
                                    chain.Held()))) {
      result = kCodecCannotCreate;
    }
    if (result == kCodecOk) {
      COldBodySaver saver(chain, model);
      result = saver.SaveArea(3, static_cast<std::uint16_t>(first.textStore), head);
    }
    if (result == kCodecOk) result = chain.WriteBoxChainStreams();
  }
  if (result != kCodecOk) return result;
  std::vector<std::uint8_t> bytes;
  if (platform::Failed(storage->Commit()) || platform::Failed(platform::SaveToBytes(*storage, &bytes))) {
    return kCodecNoMemory;
  }
  const int document = codec.AddChainDocument(bytes);
  if (document < 0) return kCodecNoMemory;
  // Every box of the chain names the document; a chain that comes round stops.
  std::vector<std::int32_t> met;
  for (std::int32_t box = head; box >= 0;) {
    if (std::find(met.begin(), met.end(), box) != met.end()) return kCodecCannotRead;
    met.push_back(box);
    std::int16_t record = -1;
    if (!codec.GetFrameRecord(static_cast<std::size_t>(box), record) || record < 0 ||
        !codec.SetBoxChainDocument(record, document)) {
      return kCodecCannotCreate;
    }
    OldSavedFrame frame;
    if (!frames->DescribeFrame(box, frame)) return kCodecCannotCreate;
    box = frame.next;
  }
  return kCodecOk;
}

}  // namespace mavo::ovmavo::oldformat
