/*
 * Carries frames between the older format's records and the document's frame table, in both
 * directions. On load, MakeFrame enters a frame in its slot; after that JoinChain can link layout
 * boxes and MakeEmbeddedItem can attach an object, since both look the frame up in the table. On
 * save, DescribeFrame and ExportEmbeddedItem read the same data back. Fill and text settings are
 * raw bytes in the frame's decoration, and paired helpers write and read them at the same offsets.
 * The table and the container of embedded objects are only referred to, not owned.
 */
#include "editor-control/shell/files/control_old_frames.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_attributes.h"
#include "editor-control/frames/frame_classes.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/frames/ole_client_doc.h"
#include "editor-control/frames/ole_client_item.h"

namespace mavo::ovmavo {
namespace {

constexpr int kNotMade = 0;
// Kept apart from kNotMade so that an export can tell a frame without an object from an object
// that could not be written.
constexpr int kNoObject = -1;

// The fill table is the frame's third attribute block: its kind word and
// colour, the table's style, three further values and stop count, three
// values the table does not keep, then the stops as position and colour.
constexpr std::size_t kFillValuesAt = 8;
// Kind and colour take bytes 0 to 7, the five values 8 to 27 and the three values not kept 28 to
// 39. Each stop then takes 8 bytes: stop 2 has its position at 56 and its colour at 60.
constexpr std::size_t kFillStopsAt = 40;

// Copying the bytes avoids any demand on the block's alignment. The offset is not checked, so
// callers must keep all four bytes inside the block.
void PutInt(FrameDecoration& d, std::size_t at, std::int32_t v) { std::memcpy(d.third.data() + at, &v, sizeof v); }
std::int32_t GetInt(const FrameDecoration& d, std::size_t at) {
  std::int32_t v = 0;
  std::memcpy(&v, d.third.data() + at, sizeof v);
  return v;
}

void PutFillTable(FrameDecoration& d, const oldformat::OldFillTable& t) {
  // Clearing first leaves zeros in the three values the table does not keep, and not what an
  // earlier fill had there.
  d.third.fill(0);
  PutInt(d, 0, t.kind);
  PutInt(d, 4, t.colour);
  // The order fixes the layout: style at 8, the three values at 12, 16 and 20, the stop count at
  // 24. FillTableOf has to read the same places.
  const std::int32_t values[] = {t.style, t.values[0], t.values[1], t.values[2], t.stops};
  for (std::size_t i = 0; i < std::size(values); ++i) PutInt(d, kFillValuesAt + 4 * i, values[i]);
  // Writes every entry of the stop array, whatever the count in t.stops says.
  for (std::size_t i = 0; i < t.stop.size(); ++i) {
    PutInt(d, kFillStopsAt + 8 * i, t.stop[i].position);
    PutInt(d, kFillStopsAt + 8 * i + 4, t.stop[i].colour);
  }
}

// The text block is the frame's second attribute block: a word, then the runs.
void PutTextBlock(FrameDecoration& d, const oldformat::OldTextBlock& b) {
  // Unlike the fill table, the block is not cleared first, so bytes beyond the runs keep what they
  // held.
  std::memcpy(d.second.data(), &b.word, sizeof b.word);
  std::copy(b.runs.begin(), b.runs.end(), d.second.begin() + sizeof b.word);
}

oldformat::OldTextBlock TextBlockOf(const FrameDecoration& d) {
  oldformat::OldTextBlock b;
  std::memcpy(&b.word, d.second.data(), sizeof b.word);
  std::copy_n(d.second.begin() + sizeof b.word, b.runs.size(), b.runs.begin());
  return b;
}

template <std::size_t N>
bool AnyByte(const std::array<std::uint8_t, N>& block) {
  return std::any_of(block.begin(), block.end(), [](std::uint8_t b) { return b != 0; });
}

oldformat::OldFillTable FillTableOf(const FrameDecoration& d) {
  oldformat::OldFillTable t;
  t.kind = GetInt(d, 0);
  t.colour = GetInt(d, 4);
  t.style = GetInt(d, kFillValuesAt);
  // The index is one ahead because style takes the first of the five places: values[0] is read
  // from offset 12.
  for (std::size_t i = 0; i < t.values.size(); ++i) t.values[i] = GetInt(d, kFillValuesAt + 4 * (i + 1));
  t.stops = GetInt(d, kFillValuesAt + 16);
  for (std::size_t i = 0; i < t.stop.size(); ++i) {
    t.stop[i] = {GetInt(d, kFillStopsAt + 8 * i), GetInt(d, kFillStopsAt + 8 * i + 4)};
  }
  return t;
}

}  // namespace

std::int32_t CControlOldFrames::FrameCount() const { return table_.FrameCount(); }

bool CControlOldFrames::HasFrame(std::int32_t index) const { return table_.HasFrame(index); }

// Fills in the frame while it is still on its own, then enters it in the table, and only then does
// what needs it there: stack position, kind and text store. An unknown kind, a negative index or a
// refused size returns false before the table is touched.
bool CControlOldFrames::MakeFrame(const oldformat::OldFrameShape& shape) {
  std::unique_ptr<CFrameBase> frame = CFrameTable::CreateFrame(shape.kind);
  if (!frame || shape.index < 0) return false;
  // Line and cross directions trade places in vertical text: a line length of 100 and another
  // length of 40 make a frame 100 wide and 40 high, or 40 wide and 100 high when vertical. The
  // offsets below are swapped the same way.
  const std::int32_t width = shape.vertical ? shape.otherLength : shape.lineLength;
  const std::int32_t height = shape.vertical ? shape.lineLength : shape.otherLength;
  // Sizes are checked only on request. An embedded object may come without one and gets it later
  // in MakeEmbeddedItem.
  if (shape.validate && (width <= 0 || height <= 0)) return false;
  CFrameTable::RecordingPause pause(table_);
  frame->SetPlacementType(shape.placementType);
  // kOwnCode means the shape has no code to give, and the value the new frame started with stays.
  if (shape.wrapCode != oldformat::OldFrameShape::kOwnCode) frame->SetWrapKind(shape.wrapCode);
  if (shape.sideCode != oldformat::OldFrameShape::kOwnCode) frame->SetHAlign(shape.sideCode);
  frame->SetSize(width, height);
  if (shape.vertical) {
    frame->SetOffsets(shape.crossPosition, shape.linePosition);
  } else {
    frame->SetOffsets(shape.linePosition, shape.crossPosition);
  }
  frame->SetTextMargin(shape.lineMargin);
  if (shape.layout) {
    if (FrameTextLayout* layout = frame->GetTextLayout()) *layout = *shape.layout;
  }
  if (FrameDecoration* decoration = frame->GetDecoration()) {
    if (shape.texts) PutTextBlock(*decoration, *shape.texts);
    if (shape.fill) PutFillTable(*decoration, *shape.fill);
  }
  if (shape.lineSettings) frame->SetOlderLineSettings(*shape.lineSettings);
  frame->SetChainFitMode(shape.fitMode);
  if (auto* field = dynamic_cast<CMergeFieldFrame*>(frame.get()); field && shape.number >= 0) {
    field->SetMergeIndex(shape.number);
  }
  frame->SetPrevLink(shape.prev);
  frame->SetNextLink(shape.next);
  // The reference is taken before the move, because the pointer is null afterwards while the frame
  // lives on in the table.
  CFrameBase& entered = *frame;
  if (!table_.PutFrameAt(shape.index, std::move(frame))) return false;
  entered.SetStackPosition(table_.TotalFrameCount());
  table_.NoteKindRead(entered);
  // A chain shows one store: its head's, which the boxes after it look up.
  if (auto* box = dynamic_cast<CLayoutBoxFrame*>(&entered); box && shape.prev < 0 && !box->CreateText()) {
    static_cast<void>(table_.DropFrame(shape.index));  // the slot is emptied again
    return false;
  }
  return true;
}

// Links the boxes in the order given: 4, 7, 9 makes 7 follow 4 and 9 follow 7, with no frame
// before 4 or after 9. An empty list succeeds and changes nothing.
bool CControlOldFrames::JoinChain(const std::vector<std::int32_t>& boxes) {
  CFrameTable::RecordingPause pause(table_);
  // All boxes are checked before any link is set, so an index that is not a layout box leaves the
  // existing links as they were.
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (!dynamic_cast<CLayoutBoxFrame*>(table_.GetFrame(boxes[i]))) return false;
  }
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    CFrameBase* box = table_.GetFrame(boxes[i]);
    box->SetPrevLink(i == 0 ? CFrameBase::kNoFrame : boxes[i - 1]);
    box->SetNextLink(i + 1 < boxes.size() ? boxes[i + 1] : CFrameBase::kNoFrame);
  }
  auto* head = boxes.empty() ? nullptr : dynamic_cast<CLayoutBoxFrame*>(table_.GetFrame(boxes.front()));
  // MakeFrame gives a store only to a box without a predecessor, so a box that becomes the head
  // here may still lack one. An existing store is kept.
  return !head || head->OwnTextLinkId() != -1 || head->CreateText();
}

int CControlOldFrames::MakeEmbeddedItem(std::int32_t index, platform::Storage* root,
                                        std::span<const std::uint8_t> description,
                                        std::span<const std::uint8_t> placement) {
  auto* frame = dynamic_cast<CEmbedFrame*>(table_.GetFrame(index));
  OldFrameRecordBytes record{};
  OldPositionRecordBytes position{};
  // The sizes must match exactly, since the spans are copied whole into arrays of fixed length.
  if (!frame || !root || !items_ || description.size() != record.size() || placement.size() != position.size()) {
    return kNotMade;
  }
  std::copy(description.begin(), description.end(), record.begin());
  std::copy(placement.begin(), placement.end(), position.begin());
  COelFrameInfo* item = nullptr;
  const int made = CFrameController::ImportOldObject(*items_, *root, record, position, item);
  // The import's own result is passed on; without an item the frame stays unchanged.
  if (!item) return made;
  // Frame and item have to name each other: the export finds the item by the number stored here.
  frame->SetClientItemNumber(static_cast<std::int32_t>(item->itemNumber_));
  item->SetFrameIndex(index);
  frame->NotePrivateInterface(*item);
  // An object in the line brings no size of its own frame: it shows as large as its picture.
  if (frame->GetWidth() <= 0 || frame->GetHeight() <= 0) {
    // One missing dimension replaces both: a frame of 300 by 0 takes the picture's width and
    // height together.
    frame->SetSize(item->PresentationWidth(), item->PresentationHeight());
  }
  return made;
}

// Returns target when the object was written. Placement is both input and output, while
// description is only output; neither is changed unless the export succeeds.
int CControlOldFrames::ExportEmbeddedItem(std::int32_t index, platform::Storage& root, std::uint16_t number,
                                          int target, std::span<std::uint8_t> description,
                                          std::span<std::uint8_t> placement) {
  const auto* frame = dynamic_cast<const CEmbedFrame*>(table_.GetFrame(index));
  auto* item = frame && items_ ? dynamic_cast<COelFrameInfo*>(
                                     items_->FindItem(static_cast<std::uint32_t>(frame->ClientItemNumber())))
                               : nullptr;
  // The sign is tested on the frame's own number, because the lookup above casts it to unsigned
  // and -1 would pass there as 0xFFFFFFFF.
  if (!item || frame->ClientItemNumber() < 0) return kNoObject;
  OldFrameRecordBytes record{};
  OldPositionRecordBytes position{};
  if (description.size() != record.size() || placement.size() != position.size()) return kNotMade;
  std::copy(placement.begin(), placement.end(), position.begin());
  if (!item->ExportOld(root, number, record, position, target, table_.GetWidth(index), table_.GetHeight(index))) {
    return kNotMade;
  }
  std::copy(record.begin(), record.end(), description.begin());
  std::copy(position.begin(), position.end(), placement.begin());
  return target;
}

std::int32_t CControlOldFrames::TextStoreOf(std::int32_t index) const {
  const std::uint16_t store = table_.GetTextLinkId(index);
  // The table's marker for no store becomes -1, which no 16-bit store id can equal once widened.
  return store == CFrameTable::kNoTextStore ? -1 : store;
}

bool CControlOldFrames::DescribeFrame(std::int32_t index, oldformat::OldSavedFrame& out) const {
  const CFrameBase* frame = table_.GetFrame(index);
  if (!frame) return false;
  // Starting from a fresh record keeps values of an earlier frame out of fields this one does not
  // set, such as the number, which only merge fields have.
  out = oldformat::OldSavedFrame{};
  switch (table_.GetFrameKind(index)) {
    case CFrameBase::kEmbeddedObject: out.kind = oldformat::OldFrameShape::kEmbeddedObject; break;
    case CFrameBase::kLayoutBox: out.kind = oldformat::OldFrameShape::kLayoutBox; break;
    case CFrameBase::kMergeField: out.kind = oldformat::OldFrameShape::kMergeField; break;
    case CFrameBase::kFigure: out.kind = oldformat::OldSavedFrame::kFigure; break;
    default: break;
  }
  out.placementType = table_.GetPlacementType(index);
  out.width = table_.GetWidth(index);
  out.height = table_.GetHeight(index);
  out.prev = table_.GetPrevLink(index);
  out.next = table_.GetNextLink(index);
  out.textStore = TextStoreOf(index);
  if (const auto* field = dynamic_cast<const CMergeFieldFrame*>(frame)) out.number = field->GetMergeIndex();
  out.layout = table_.GetTextLayout(static_cast<std::size_t>(index));
  // A block never filled is none: the record keeps its own zeros.
  if (const FrameDecoration* decoration = frame->GetDecoration()) {
    out.hasTexts = AnyByte(decoration->second);
    if (out.hasTexts) out.texts = TextBlockOf(*decoration);
    out.hasFill = AnyByte(decoration->third);
    if (out.hasFill) out.fill = FillTableOf(*decoration);
  }
  out.lineSettings = frame->GetOlderLineSettings();
  out.fitMode = frame->GetChainFitMode();
  return true;
}

}  // namespace mavo::ovmavo
