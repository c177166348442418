#include "editor-control/shell/control_old_frames.h"

#include <memory>

#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_classes.h"
#include "editor-control/frames/frame_table.h"

namespace mavo::ovmavo {
namespace {

// A frame anchored to its text line.
constexpr std::int16_t kLineFrame = 1;
// Embedded objects of the older files are stored in their own object
// format, which no reader here takes yet.
constexpr int kNoObjectReader = 0;

}  // namespace

std::int32_t CControlOldFrames::FrameCount() const { return table_.FrameCount(); }

bool CControlOldFrames::HasFrame(std::int32_t index) const { return table_.HasFrame(index); }

bool CControlOldFrames::MakeFrame(const oldformat::OldFrameShape& shape) {
  std::unique_ptr<CFrameBase> frame = CFrameTable::CreateFrame(shape.kind);
  if (!frame || shape.index < 0) return false;
  const std::int32_t width = shape.vertical ? shape.otherLength : shape.lineLength;
  const std::int32_t height = shape.vertical ? shape.lineLength : shape.otherLength;
  if (shape.validate && (width <= 0 || height <= 0)) return false;
  CFrameTable::RecordingPause pause(table_);
  frame->SetPlacementType(kLineFrame);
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
  if (auto* field = dynamic_cast<CMergeFieldFrame*>(frame.get()); field && shape.number >= 0) {
    field->SetMergeIndex(shape.number);
  }
  frame->SetPrevLink(shape.prev);
  frame->SetNextLink(shape.next);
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

int CControlOldFrames::MakeEmbeddedItem(std::int32_t /*index*/, std::int32_t /*object*/) { return kNoObjectReader; }

std::int32_t CControlOldFrames::TextStoreOf(std::int32_t index) const {
  const std::uint16_t store = table_.GetTextLinkId(index);
  return store == CFrameTable::kNoTextStore ? -1 : store;
}

bool CControlOldFrames::DescribeFrame(std::int32_t index, oldformat::OldSavedFrame& out) const {
  const CFrameBase* frame = table_.GetFrame(index);
  if (!frame) return false;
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
  return true;
}

}  // namespace mavo::ovmavo
