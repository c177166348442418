// Frames on the way out to an older body: an embedded object in the line
// goes as the record of the object it is saved as; a box or merge field
// carried in the text goes as the anchor of the rows it spans, with its
// record in the frame block (in the version-3 layouts, which have no such
// records, as a plain frame whose anchor holds its sizes); a box chain's
// text goes as the chain's own document.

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
constexpr std::int16_t kAnchorPartBytes = 20;
constexpr std::uint8_t kPartFlags = 0x80;
constexpr std::uint8_t kBoxAnchorCode = 47;
constexpr std::uint8_t kMergeAnchorCode = 58;
constexpr std::uint8_t kAnchorLayoutField = 32;
constexpr std::int16_t kAnchorValue2 = 2;
constexpr std::int16_t kAnchorValue4 = 64;
// A box or merge field the version-3 layouts hold as a plain frame: no
// record, its geometry in its anchor, which says so by its code.
constexpr std::uint16_t kPlainOldKind = 0;
constexpr std::uint8_t kPlainAnchorCode = 165;
constexpr std::int16_t kPlainAnchorValue4 = 0;
constexpr std::int16_t kNoRecordNumber = -1;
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
// An embedded object in the line: its record and the codes of its old kinds.
constexpr std::uint8_t kObjectHeadFlags = 5;
constexpr std::uint16_t kObjectAnchorKind = 32;
constexpr std::uint16_t kObjectAnchorBytes = 50;
constexpr std::uint32_t kObjectAnchorFlags = 0x10022D;
constexpr std::uint32_t kObjectAnchorFlags2 = 0x303;
constexpr std::uint16_t kSecondObjectRowKind = 33;
constexpr std::uint32_t kSecondKindRowFlag = 0x100;
constexpr std::uint8_t kFirstKindCode = 42;
constexpr std::uint8_t kSecondKindCode = 45;
constexpr int kObjectNotWritten = COldBodySaver::kObjectNotWritten;
// Old kinds of the frames an anchor stands for.
constexpr std::uint16_t kOldObjectKind = 1;
constexpr std::uint16_t kSecondOldObjectKind = 2;
constexpr std::uint16_t kOldBoxKind = 3;
constexpr std::uint16_t kOldMergeKind = 4;
// Where the object goes: the OLE 2 stream, or the older object form that
// the version-3 layouts keep.
constexpr int kOle2Target = 1;
constexpr int kOldFormTarget = 2;
// Fields of the object placement record.
constexpr std::size_t kPlacedFlagAt = 0;
constexpr std::size_t kPlacedWidthAt = 4;
constexpr std::size_t kPlacedHeightAt = 6;

// A length of the line turned into old units, rounded.
std::int32_t LineOldUnits(std::int32_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>((static_cast<std::int64_t>(v) * 4 + 5) / 10, 0,
                                                            std::numeric_limits<std::int32_t>::max()));
}

std::int16_t Clamp16(std::int64_t v) {
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<std::int16_t>::max()));
}

// An anchor element: its head with the tail, extra data, the part head as
// wide as the element, and the anchor code's small record.
struct AnchorElement {
  std::uint8_t headFlags = 0;
  std::uint16_t length = 0;
  std::int32_t cells = 0;
  std::uint16_t kind = 0;
  std::uint32_t flags = 0;
  std::uint32_t flags2 = 0;
  std::int32_t rows = 0;
  std::int32_t row = 0;
  std::int16_t number = 0;
  std::vector<std::int16_t> extra;
  std::uint8_t code = 0;
  std::int16_t value4 = kAnchorValue4;
};

std::vector<std::uint8_t> AnchorElementBytes(const AnchorElement& a) {
  ElementHeadEx head;
  head.head.marker = kElementMarker;
  head.head.headFlags = a.headFlags;
  head.head.length = a.length;
  head.head.width = static_cast<std::uint16_t>(Clamp16(a.cells));
  head.head.kind = a.kind;
  head.head.flags = a.flags;
  head.flags2 = a.flags2;
  head.value22 = Clamp16(a.rows);
  head.value24 = Clamp16(a.row);
  head.value26 = a.number;
  head.extraLength = static_cast<std::uint16_t>(2 * a.extra.size());
  std::vector<std::uint8_t> bytes(a.length, 0);
  std::size_t at = EncodeElementHeadEx(head, bytes.data());
  ByteCursor extra(bytes.data() + at);
  for (const std::int16_t v : a.extra) extra.PutInt16(v);
  at += head.extraLength;
  PartHead part;
  part.partMarker = kElementMarker;
  part.partFlags = kPartFlags;
  part.partLength = kAnchorPartBytes;
  part.values[0] = Clamp16(a.cells);
  at += EncodePartHead(part, bytes.data() + at);
  SmallRecord code;
  code.byte0 = a.code;
  code.byte1 = kAnchorLayoutField;
  code.value2 = kAnchorValue2;
  code.value4 = a.value4;
  at += EncodeSmallRecord(code, bytes.data() + at);
  bytes.resize(at);
  return bytes;
}

// The object of frame index written into the codec's storage as the next
// old object, its placement record preset by the caller, then both records
// added: the old kind written, with its number; 0 when it could not be
// written (the save's -207 left behind); -1 when the frame has no object.
int SaveFrameObject(CRecordCodec& codec, OldFrameTarget& frames, std::int32_t index, FixedRecord& placement,
                    std::int16_t& number) {
  platform::Storage* root = codec.GetStorage();
  const std::uint16_t next = codec.ObjectCount();
  if (!root || next >= kNoRecord) {
    codec.LowerDeferredResult(kObjectNotWritten);
    return 0;
  }
  FixedRecord description(FixedLayoutId::kSideRecord13);
  std::vector<std::uint8_t> placed(GetFixedLayout(FixedLayoutId::kSideRecord22).size);
  std::vector<std::uint8_t> described(GetFixedLayout(FixedLayoutId::kSideRecord13).size);
  static_cast<void>(placement.Encode(placed.data()));  // the buffer is the layout's size
  const int kind = frames.ExportEmbeddedItem(index, *root, next, codec.UsesVersion3Layouts() ? kOldFormTarget : kOle2Target,
                                             described, placed);
  if (kind < 0) return kind;
  if (kind == 0 || placement.Decode(placed.data(), placed.size()) != placed.size() ||
      description.Decode(described.data(), described.size()) != described.size() ||
      codec.AddObjectPlacement(placement) == kNoRecord || codec.AddObjectDescription(description) == kNoRecord) {
    codec.LowerDeferredResult(kObjectNotWritten);
    return 0;
  }
  codec.SetObjectCount(static_cast<std::uint16_t>(next + 1));
  number = static_cast<std::int16_t>(next);
  return kind;
}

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
  // Lines follow one another down the frame: its height runs along them.
  const std::int16_t along = OldLength(frame.height);
  const std::int16_t across = OldLength(frame.width);
  if (frame.kind == OldFrameShape::kEmbeddedObject) {
    // The object's record takes its size from the frame.
    FixedRecord placement(FixedLayoutId::kSideRecord22);
    if (!placement.SetValue(kPlacedFlagAt, 1)) return false;
    std::int16_t number = 0;
    const int kind = SaveFrameObject(codec_, *frames_, index, placement, number);
    if (kind <= 0) return false;
    anchor.oldKind = static_cast<std::uint16_t>(kind);
    anchor.number = number;
    anchor.size = across;
    anchor.lines = along;
    return true;
  }
  const bool box = frame.kind == OldFrameShape::kLayoutBox;
  if (!box && frame.kind != OldFrameShape::kMergeField) return false;
  if (codec_.UsesVersion3Layouts()) {
    // The version-3 layouts have no box or merge-field records: the frame
    // goes as a plain frame, its sizes in its anchor alone.
    anchor.oldKind = kPlainOldKind;
    anchor.number = kNoRecordNumber;
    anchor.size = across;
    anchor.lines = along;
    return true;
  }
  FixedRecord record(box ? FixedLayoutId::kBoxRecordA : FixedLayoutId::kBoxRecordB);
  // The links hold frame indexes until the save's end maps them to records.
  if (!record.SetValue(kFirstValueAt, box ? kNone : frame.number) || !record.SetValue(kSecondValueAt, kNone) ||
      !record.SetValue(kLineSizeAt, along) || !record.SetValue(kCrossSizeAt, across) ||
      !record.SetValue(kPreviousAt, frame.prev) || !record.SetValue(kNextAt, frame.next) ||
      !record.SetValue(kStateAt, 0) || !record.SetValue(kOneAt, 1)) {
    return false;
  }
  // The line settings kept from the load first: their link shares its word
  // with the fill's kind and a merge field's text colour, which are the
  // frame's own now and so are written over it.
  if (frame.lineSettings) WriteLineSettings(*frame.lineSettings, record);
  if (frame.hasTexts) WriteTextBlock(frame.texts, record);
  if (frame.hasFill) WriteFillTable(frame.fill, record);
  if (box) WriteBoxFitMode(frame.fitMode, record);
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
  anchor.oldKind = box ? kOldBoxKind : kOldMergeKind;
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
  if (frame.kind == OldFrameShape::kEmbeddedObject && frame.placementType == kInTheText) {
    // The object's width in cells follows the laid-out line it stands in.
    OldDocumentSide* side = codec_.DocumentSide();
    std::int32_t cell = 0;
    std::int32_t height = 0;
    if (!side || !side->LaidOutCellSize(store_->Number(), pos, cell, height)) Abort(kCodecUnsupported);
    SavedObject saved;
    if (SaveInlineObject(LineOldUnits(cell), LineOldUnits(height), index, saved) != 1) return;
    PlaceMarks(pos);
    PutFrameAnchorRecord(saved);
    return;
  }
  const bool object = frame.kind == OldFrameShape::kEmbeddedObject;
  if (!object && !box && frame.kind != OldFrameShape::kMergeField) Abort(kCodecUnsupported);
  // The rows a frame spans, as wide as the frame on the line's grid (an
  // object tied to its line stands on rows as a box does); without a layout
  // to measure it on the save stops as not done.
  const std::int32_t pitch = std::max(LinePitch(), 1);
  const std::int32_t rows = std::max<std::int32_t>((frame.height + pitch - 1) / pitch, 1);
  OldDocumentSide* side = codec_.DocumentSide();
  const std::int32_t cells = side ? side->HalfCellsOfLength(store_->Number(), pos, frame.width) : -1;
  if (cells < 0) Abort(kCodecUnsupported);
  // A frame narrower than a cell has no edges to stand between.
  if (cells == 0) Abort(kCodecCannotWrite);
  FrameRecordAnchor anchor;
  if (!MakeFrameRecord(anchor, index)) {
    // An object that was not written leaves -207 for the save.
    if (object) return;
    Abort(kCodecCannotWrite);
  }
  const std::vector<std::uint8_t> bytes = RowAnchorBytes(cells, rows, 0, anchor);
  PlaceMarks(pos);
  WriteBytes(bytes.data(), static_cast<int>(bytes.size()), 0);
}

std::vector<std::uint8_t> COldBodySaver::RowAnchorBytes(std::int32_t cells, std::int32_t rows, std::int32_t row,
                                                        const FrameRecordAnchor& anchor) {
  AnchorElement a;
  a.cells = cells;
  a.flags = kRowAnchorFlags;
  a.flags2 = kRowAnchorFlags2;
  a.rows = rows;
  a.row = row;
  a.number = anchor.number;
  if (anchor.oldKind == kOldObjectKind || anchor.oldKind == kSecondOldObjectKind) {
    const bool second = anchor.oldKind == kSecondOldObjectKind;
    a.headFlags = kObjectHeadFlags;
    a.length = kObjectAnchorBytes;
    a.kind = second ? kSecondObjectRowKind : kObjectAnchorKind;
    if (second) a.flags2 |= kSecondKindRowFlag;
    a.code = second ? kSecondKindCode : kFirstKindCode;
    return AnchorElementBytes(a);
  }
  // A plain frame is a box without a record: the box's head, its code
  // telling it apart.
  const bool plain = anchor.oldKind == kPlainOldKind;
  const bool box = plain || anchor.oldKind == kOldBoxKind;
  a.headFlags = kRowHeadFlags;
  a.length = kRowAnchorBytes;
  a.kind = box ? kBoxRowKind : kMergeRowKind;
  a.extra = {anchor.size, anchor.lines, 0, 0};
  static_assert(kRowExtraBytes == 8);
  a.code = plain ? kPlainAnchorCode : box ? kBoxAnchorCode : kMergeAnchorCode;
  if (plain) a.value4 = kPlainAnchorValue4;
  return AnchorElementBytes(a);
}

int COldBodySaver::SaveInlineObject(std::int32_t p, std::int32_t h, std::int32_t index, SavedObject& saved) {
  OldSavedFrame frame;
  if (!frames_ || !frames_->DescribeFrame(index, frame)) return 0;
  const std::int64_t w = frame.width;
  const std::int64_t ht = frame.height;
  // Without a size to scale by the object cannot go.
  if (w <= 0 || ht <= 0 || p <= 0 || h <= 0) {
    codec_.LowerDeferredResult(kObjectNotWritten);
    return 0;
  }
  const std::int64_t n = (h * w - 1) / ht / p + 1;
  FixedRecord placement(FixedLayoutId::kSideRecord22);
  if (!placement.SetValue(kPlacedFlagAt, 0) || !placement.SetValue(kPlacedWidthAt, Clamp16(p * n)) ||
      !placement.SetValue(kPlacedHeightAt, Clamp16((ht * p * n - 1) / w + 1))) {
    RaiseCodecError();
  }
  const int kind = SaveFrameObject(codec_, *frames_, index, placement, saved.number);
  if (kind <= 0) return 0;
  saved.cells = static_cast<std::int32_t>(std::min<std::int64_t>(n, std::numeric_limits<std::int16_t>::max()));
  saved.kind = kind;
  return 1;
}

void COldBodySaver::PutFrameAnchorRecord(const SavedObject& saved) {
  if ((openMask_ & ~(kOpenEvenSpacing | kOpenRegion)) != 0) Abort(kCodecCannotWrite);
  openMask_ |= kOpenFrameAnchor;
  AnchorElement a;
  a.headFlags = kObjectHeadFlags;
  a.length = kObjectAnchorBytes;
  a.cells = saved.cells;
  a.kind = kObjectAnchorKind;
  a.flags = kObjectAnchorFlags;
  a.flags2 = kObjectAnchorFlags2;
  a.number = saved.number;
  a.code = saved.kind == 2 ? kSecondKindCode : kFirstKindCode;
  const std::vector<std::uint8_t> bytes = AnchorElementBytes(a);
  WriteBytes(bytes.data(), static_cast<int>(bytes.size()), 0);
  openMask_ &= ~kOpenFrameAnchor;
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
