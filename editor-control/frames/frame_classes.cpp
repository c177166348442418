#include "editor-control/frames/frame_classes.h"

#include <cmath>
#include <span>

#include "editor-control/attributes/frame_text_layout_defaults.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/frames/figure_frame.h"
#include "editor-control/frames/figure_manager.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/frames/frame_table_host.h"
#include "editor-control/frames/ole_client_item.h"
#include "editor-control/model/frame_layout_sink.h"
#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {
namespace {
constexpr std::uint32_t kAttributesRecord = 50;
constexpr std::uint32_t kTextLayoutRecord = CFrameBase::kUndoTextLayout;
constexpr std::uint32_t kTextLinkRecord = 52;
constexpr std::uint32_t kMergeIndexRecord = 54;
constexpr std::uint32_t kClientItemRecord = 56;
constexpr std::uint32_t kFigureIdRecord = 57;

template <class T>
std::span<const std::uint8_t> Bytes(const T& value) {
  return {reinterpret_cast<const std::uint8_t*>(&value), sizeof value};
}

FrameTextLayout NewTextLayout() {
  FrameTextLayout layout{};
  ResetFrameTextLayout(layout);
  return layout;
}
}  // namespace

// ---- embedded objects ------------------------------------------------------------------

CEmbedFrame::CEmbedFrame() : CFrameBase(kEmbeddedObject) { SetDecoration(&ownDecoration_); }

bool CEmbedFrame::RemoveFull() {
  if (!CFrameBase::RemoveFull()) return false;
  if (!hyperlink_.IsEmpty() && !RecordUndo(kHyperlinkRecord)) return false;
  if (map_.HasBlock() && !RecordUndo(kClickableMapRecord)) return false;
  if (source_.IsPresent() && !RecordUndo(kSourceLinkRecord)) return false;
  if (clientItem_ < 0) return true;
  if (!RecordUndo(kClientItemRecord)) return false;
  clientItem_ = -1;
  return true;
}

void CEmbedFrame::NotePrivateInterface(COelFrameInfo& item) {
  constexpr std::int32_t kNo = 1;
  constexpr std::int32_t kYes = 2;
  if (privateNote_ == 0) privateNote_ = item.GetPrivateInterface() ? kYes : kNo;
}

bool CEmbedFrame::ReplayUndo(CUndoManager& log, std::uint32_t type) {
  switch (type) {
    case kPresentationRecord: return ReplayPresentation(log);
    case kClientItemRecord: {
      std::int32_t item = -1;
      if (!PopExact(log, &item, sizeof item)) return DropDamaged(log);
      clientItem_ = item;
      return true;
    }
    case kHyperlinkRecord:
    case kClickableMapRecord:
    case kSourceLinkRecord: return ReplayLink(log, type);
    default: return CFrameBase::ReplayUndo(log, type);
  }
}

bool InlineBaseline(std::int32_t frameHeight, std::int32_t a, std::int32_t b, std::int32_t c,
                    std::int32_t extentHeight, std::int32_t descent, std::int32_t& out) {
  const double parts = static_cast<double>(a) + b + c;
  if (parts == 0) return false;
  const double value = frameHeight + b * static_cast<double>(extentHeight) / parts - descent - extentHeight;
  if (!std::isfinite(value)) return false;
  out = value <= 0 ? 0 : value >= 2147483647.0 ? 2147483647 : static_cast<std::int32_t>(value);
  return true;
}

// ---- layout boxes ----------------------------------------------------------------------

CLayoutBoxFrame::CLayoutBoxFrame() : CFrameBase(kLayoutBox), layout_(NewTextLayout()) {
  SetLinkable(true);
  SetDecoration(&ownDecoration_);
}

std::int16_t CLayoutBoxFrame::GetTextLinkId() {
  if (textLink_ != -1 || GetPrevLink() < 0 || !Table()) return textLink_;
  std::int32_t head = Index();
  Table()->GetHeadLink(head);
  const auto* box = dynamic_cast<const CLayoutBoxFrame*>(Table()->GetFrame(head));
  if (box && box != this) textLink_ = box->textLink_;
  return textLink_;
}

void CLayoutBoxFrame::SetTextLinkId(std::int16_t id) {
  if (id == textLink_) return;
  static_cast<void>(RecordUndo(kTextLinkRecord));  // the box takes the store either way
  textLink_ = id;
}

bool CLayoutBoxFrame::CreateText() {
  CFrameTableHost* host = Table() ? Table()->Host() : nullptr;
  std::int16_t number = -1;
  if (!host || !host->CreateFrameTextStore(number)) return false;
  textLink_ = number;
  return true;
}

bool CLayoutBoxFrame::ReleaseText() {
  if (textLink_ == -1) return true;
  CFrameTableHost* host = Table() ? Table()->Host() : nullptr;
  if (!host || !host->RemoveTextStore(textLink_)) return false;
  SetTextLinkId(-1);
  return true;
}

bool CLayoutBoxFrame::FinishPaste() {
  CFrameTable* table = Table();
  if (!table) return false;
  if (textLink_ == -1 && !CreateText()) return false;
  if (GetPrevLink() >= 0) {
    std::int32_t head = Index();
    table->GetHeadLink(head);
    const auto* box = dynamic_cast<const CLayoutBoxFrame*>(table->GetFrame(head));
    if (box && box != this && box->textLink_ != -1 && box->textLink_ != textLink_) {
      if (!table->Host() || !table->Host()->RemoveTextStore(textLink_)) return false;
      SetTextLinkId(box->textLink_);
    }
    return true;
  }
  // A head: every box after it shows its store.
  std::int32_t at = Index();
  for (std::int32_t steps = 0; steps < table->FrameCount() && table->StepToNextLink(at); ++steps) {
    auto* box = dynamic_cast<CLayoutBoxFrame*>(table->GetFrame(at));
    if (!box || box->textLink_ == textLink_) continue;
    if (box->textLink_ != -1 && (!table->Host() || !table->Host()->RemoveTextStore(box->textLink_))) return false;
    box->SetTextLinkId(textLink_);
  }
  return true;
}

bool CLayoutBoxFrame::RecordUndo(std::uint32_t type) {
  if (type == kTextLayoutRecord) return WriteRecord(type, {Bytes(layout_)});
  if (type == kTextLinkRecord) return textLink_ == -1 || WriteRecord(type, {Bytes(textLink_)});
  return CFrameBase::RecordUndo(type);
}

bool CLayoutBoxFrame::RemoveFull() {
  if (!CFrameBase::RemoveFull() || !RecordUndo(kTextLayoutRecord) || !RecordUndo(kTextLinkRecord)) return false;
  // A chain keeps its text; a box of its own takes its store with it.
  if (GetPrevLink() >= 0 || GetNextLink() >= 0) return Table()->ReleaseLink(Index());
  return ReleaseText();
}

bool CLayoutBoxFrame::RemoveReduced() { return RecordUndo(kTextLayoutRecord) && RecordUndo(kTextLinkRecord); }

bool CLayoutBoxFrame::ReplayUndo(CUndoManager& log, std::uint32_t type) {
  if (type == kTextLayoutRecord) return ReplayField(log, type, layout_);
  // The id recorded now is the one being replaced; -1 records nothing.
  if (type == kTextLinkRecord) return ReplayField(log, type, textLink_);
  return CFrameBase::ReplayUndo(log, type);
}

// ---- merge-field frames -----------------------------------------------------------------

CMergeFieldFrame::CMergeFieldFrame() : CFrameBase(kMergeField), layout_(NewTextLayout()) {
  SetLinkable(true);
  SetDecoration(&ownDecoration_);
}

std::int16_t CMergeFieldFrame::GetTextLinkId() const {
  CFrameTableHost* host = Table() ? Table()->Host() : nullptr;
  return mergeIndex_ < 1 || !host ? std::int16_t{-1} : host->MergeFieldStore(mergeIndex_);
}

void CMergeFieldFrame::SetMergeIndex(std::int32_t index) {
  if (index == mergeIndex_) return;
  static_cast<void>(RecordUndo(kMergeIndexRecord));  // the frame takes the field either way
  mergeIndex_ = index;
}

CFrameBase* CMergeFieldFrame::NextLinkedFrame() const { return Table() ? Table()->GetFrame(GetNextLink()) : nullptr; }

bool CMergeFieldFrame::RecordUndo(std::uint32_t type) {
  if (type == kTextLayoutRecord) return WriteRecord(type, {Bytes(layout_)});
  if (type == kMergeIndexRecord) return WriteRecord(type, {Bytes(mergeIndex_)});
  return CFrameBase::RecordUndo(type);
}

bool CMergeFieldFrame::RemoveFull() {
  if (!CFrameBase::RemoveFull() || !RecordUndo(kTextLayoutRecord) || !RecordUndo(kMergeIndexRecord)) return false;
  if (GetPrevLink() >= 0 || GetNextLink() >= 0) return Table()->ReleaseLink(Index());
  return true;
}

bool CMergeFieldFrame::RemoveReduced() { return RecordUndo(kTextLayoutRecord) && RecordUndo(kMergeIndexRecord); }

bool CMergeFieldFrame::ReplayUndo(CUndoManager& log, std::uint32_t type) {
  if (type == kTextLayoutRecord) return ReplayField(log, type, layout_);
  if (type == kMergeIndexRecord) {
    std::int32_t old = 0;
    if (!PopExact(log, &old, sizeof old)) return DropDamaged(log);
    if (!RecordUndo(type)) return false;
    mergeIndex_ = old;
    CFrameTableHost* host = Table() ? Table()->Host() : nullptr;
    if (host && host->Layout()) host->Layout()->RelayoutFrame(static_cast<std::uint32_t>(Index()));
    return true;
  }
  return CFrameBase::ReplayUndo(log, type);
}

// ---- figures ------------------------------------------------------------------------------

void CFigureFrame::SetFigureId(std::int32_t id) {
  if (id == figureId_) return;
  static_cast<void>(RecordUndo(kFigureIdRecord));  // the frame takes the figure either way
  figureId_ = id;
}

namespace {
// The layer a placing mode puts a figure in; -1 for a mode with none.
std::int32_t LayerOfPlacing(std::int32_t mode) {
  switch (mode) {
    case 2: return 0;
    case 3: return 2;
    case 4: return 1;
    default: return -1;
  }
}
}  // namespace

void CFigureFrame::Place(std::int32_t mode, std::int32_t key, const platform::WindowPoint& origin,
                         const platform::WindowRect& bounds) {
  CFrameTableHost* host = Table() ? Table()->Host() : nullptr;
  CFigureManager* figures = host ? host->Figures() : nullptr;
  const std::int32_t layer = LayerOfPlacing(mode);
  // Frames the drawing control mirrors hold no figure of the manager.
  if (!figures || layer < 0 || key < 0 || figureId_ < 0) return;
  const FigureRecord* record = figures->GetRecord(figureId_);
  if (!record) return;
  std::int32_t x = bounds.left, y = bounds.top;
  if (mode == 2) {
    x = ClampedAdd(x, origin.x);
    y = ClampedAdd(y, origin.y);
  }
  // A figure that cannot be moved keeps its drawing where it was; one still
  // waiting in a fragment memory is settled by the next save.
  if (record->layer == layer && record->key == key) {
    static_cast<void>(figures->MoveFigure(figureId_, x, y));  // see above
    return;
  }
  // In the drawing order of its new page it goes just above the figure of
  // the nearest frame below it (behind the text) or just under the one
  // above it (in front).
  const bool behind = IsBehindText();
  std::int32_t position = behind ? 0 : -1;
  std::int32_t neighbour = -1;
  if (host->FindStackNeighbour(Index(), behind ? 0 : 1, neighbour)) {
    const auto* other = dynamic_cast<const CFigureFrame*>(Table()->GetFrame(neighbour));
    const FigureRecord* near = other ? figures->GetRecord(other->GetFigureId()) : nullptr;
    if (near && near->layer == layer && near->key == key) position = behind ? near->index + 1 : near->index;
  }
  // Refused, it keeps its drawing where it was (as a move above).
  static_cast<void>(figures->TransferFigure(figureId_, position, layer, key, x, y));
}

void CFigureFrame::Unplace() {
  CFrameTableHost* host = Table() ? Table()->Host() : nullptr;
  CFigureManager* figures = host ? host->Figures() : nullptr;
  if (figures && figureId_ >= 0) figures->DetachFigure(figureId_);
}

// The drawing turns with the text; a figure the manager cannot turn keeps
// its frame as it is, so the two never disagree.
void CFigureFrame::DirectionChanged(std::int32_t direction) {
  CFrameTableHost* host = Table() ? Table()->Host() : nullptr;
  CFigureManager* figures = host ? host->Figures() : nullptr;
  if (figureId_ >= 0 && (!figures || !figures->TurnEntry(figureId_, direction == 0))) return;
  SetSize(GetHeight(), GetWidth());
}

bool CFigureFrame::RecordUndo(std::uint32_t type) {
  if (type == kFigureIdRecord) return figureId_ == -1 || WriteRecord(type, {Bytes(figureId_)});
  return CFrameBase::RecordUndo(type);
}

// The figure goes with its frame, recorded after the frame's own records so
// that undo brings the figure back before the frame that shows it.
bool CFigureFrame::RemoveFull() {
  CFrameTableHost* host = Table() ? Table()->Host() : nullptr;
  CFigureManager* figures = host ? host->Figures() : nullptr;
  if (!figures || !CFrameBase::RemoveFull() || !RecordUndo(kFigureIdRecord)) return false;
  // A frame that holds no figure of the manager (one the drawing control
  // mirrors) has nothing more to take.
  return figureId_ < 0 || figures->DeleteFigure(figureId_, true);
}

bool CFigureFrame::RemoveReduced() { return RecordUndo(kFigureIdRecord) && RecordUndo(kAttributesRecord); }

bool CFigureFrame::ReplayUndo(CUndoManager& log, std::uint32_t type) {
  if (type == kFigureIdRecord) return ReplayField(log, type, figureId_);
  return CFrameBase::ReplayUndo(log, type);
}

}  // namespace mavo::ovmavo
