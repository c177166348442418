#include "editor-control/frames/frame_table.h"

#include <new>

#include "editor-control/frames/figure_frame.h"
#include "editor-control/frames/frame.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/frame_layout_sink.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {

CFrameTable* FrameTableOf(const CDocumentModel& model) { return dynamic_cast<CFrameTable*>(model.GetFrameList()); }

// No frame keeps undo data yet; the record's data entries are taken so that
// the log stays framed.
bool CFrameTable::ReplayUndo(CUndoManager& log, std::uint32_t type) {
  const bool first = type >= undo::kFrameFirst && type <= undo::kFrameLast;
  const bool second = type >= undo::kFrameSecondFirst && type <= undo::kFrameSecondLast;
  if (!first && !second) return false;
  static_cast<void>(log.DropRecordData());  // only the count of entries dropped
  return true;
}

bool CFrameTable::AddTextFrame(const TextFrame& frame) {
  if (frame.id < 0) return false;
  for (TextFrame& f : frames_) {
    if (f.id != frame.id) continue;
    f = frame;
    return true;
  }
  frames_.push_back(frame);
  return true;
}

bool CFrameTable::RemoveTextFrame(std::int32_t id) {
  const TextFrame* frame = Find(id);
  if (!frame) return false;
  frames_.erase(frames_.begin() + (frame - frames_.data()));
  return true;
}

const CFrameTable::TextFrame* CFrameTable::Find(std::int32_t id) const {
  if (id < 0) return nullptr;
  for (const TextFrame& f : frames_) {
    if (f.id == id) return &f;
  }
  return nullptr;
}

std::uint16_t CFrameTable::GetTextLinkId(std::int32_t id) const {
  const TextFrame* f = Find(id);
  return f ? f->textStore : kNoTextStore;
}

std::int32_t CFrameTable::GetFrameVerticalAlignment(std::int32_t id) const {
  const TextFrame* f = Find(id);
  return f ? f->verticalAlignment : 0;
}

bool CFrameTable::GetFrameSize(std::int32_t id, std::int32_t& width, std::int32_t& height) const {
  const TextFrame* f = Find(id);
  if (!f) {
    const auto* figure = dynamic_cast<const CFigureFrame*>(FindListed(id));
    if (!figure) return false;
    width = figure->Width();
    height = figure->Height();
    return true;
  }
  width = f->width;
  height = f->height;
  return true;
}

std::int32_t CFrameTable::GetFrameMode(std::int32_t id) const {
  const TextFrame* f = Find(id);
  // A figure stands where it was drawn.
  if (!f && GetFrameKindById(id) == CFrame::kFigure) return kFigurePlacementMode;
  return f ? f->mode : 0;
}

const CFrame* CFrameTable::FindListed(std::int32_t id) const {
  for (const auto& f : list_) {
    if (f && f->Id() == id) return f.get();
  }
  return nullptr;
}

std::int32_t CFrameTable::GetFrameKindById(std::int32_t id) const {
  if (const CFrame* f = FindListed(id)) return f->Kind();
  return Find(id) ? CFrame::kLayoutBox : 0;
}

std::int32_t CFrameTable::GetFrameOrder(std::int32_t id) const {
  const CFrame* f = FindListed(id);
  return f ? f->orderKey : 0;
}

bool CFrameTable::IsBehindText(std::int32_t id) const {
  const TextFrame* f = Find(id);
  return f && f->behindText;
}

std::int32_t CFrameTable::GetOverflowSetting(std::int32_t id) const {
  const TextFrame* f = Find(id);
  return f ? f->overflow : 0;
}

std::int32_t CFrameTable::GetTextMargin(std::int32_t id) const {
  const TextFrame* f = Find(id);
  return f ? f->textMargin : 0;
}

std::int32_t CFrameTable::GetNextLinkedFrame(std::int32_t id) const {
  const CFrame* f = FindListed(id);
  const CFrame* next = f ? GetFrame(f->nextInChain) : nullptr;
  return next ? next->Id() : -1;
}

std::int32_t CFrameTable::GetPrevLinkedFrame(std::int32_t id) const {
  const CFrame* f = FindListed(id);
  const CFrame* prev = f ? GetFrame(f->prevInChain) : nullptr;
  return prev ? prev->Id() : -1;
}

const CFrameTable::Placement* CFrameTable::GetPlacement(std::int32_t id) const {
  auto it = placements_.find(id);
  return it == placements_.end() ? nullptr : &it->second;
}

const FrameTextLayoutRecord* CFrameTable::GetFrameSettings(std::int32_t id) const {
  const TextFrame* f = Find(id);
  return f ? &f->settings : nullptr;
}

// --- the frame list --------------------------------------------------------------------

namespace {
constexpr std::uint32_t kFrameRemovedRecord = undo::kFrameFirst;
constexpr std::size_t kFrameUndoSize = 16;
}  // namespace

CFrameTable::CFrameTable() = default;
CFrameTable::~CFrameTable() = default;

std::int32_t CFrameTable::AddFrame(std::unique_ptr<CFrame> frame) {
  if (!frame) return -1;
  try {
    list_.push_back(std::move(frame));
  } catch (const std::bad_alloc&) {
    return -1;
  }
  return FrameCount() - 1;
}

std::int32_t CFrameTable::InsertFrameAt(std::int32_t index, std::unique_ptr<CFrame> frame) {
  if (!frame || index < 0 || index > FrameCount()) return -1;
  const CFrame* added = frame.get();
  try {
    list_.insert(list_.begin() + index, std::move(frame));
  } catch (const std::bad_alloc&) {
    return -1;
  }
  for (auto& f : list_) {
    if (!f || f.get() == added) continue;
    if (f->prevInChain >= index) ++f->prevInChain;
    if (f->nextInChain >= index) ++f->nextInChain;
  }
  return index;
}

std::unique_ptr<CFrame> CFrameTable::TakeFrameAt(std::int32_t index) {
  if (index < 0 || index >= FrameCount()) return nullptr;
  std::unique_ptr<CFrame> taken = std::move(list_[static_cast<std::size_t>(index)]);
  list_.erase(list_.begin() + index);
  for (auto& f : list_) {
    if (!f) continue;
    if (f->prevInChain == index) f->prevInChain = CFrame::kNoFrame;
    if (f->nextInChain == index) f->nextInChain = CFrame::kNoFrame;
    if (f->prevInChain > index) --f->prevInChain;
    if (f->nextInChain > index) --f->nextInChain;
  }
  return taken;
}

std::int32_t CFrameTable::NewFrameId() const {
  std::int32_t id = 0;
  for (const auto& f : list_) {
    if (f && f->Id() >= id) id = f->Id() + 1;
  }
  for (const TextFrame& f : frames_) {
    if (f.id >= id) id = f.id + 1;
  }
  return id;
}

std::int32_t CFrameTable::IndexOfId(std::int32_t id) const {
  for (std::int32_t i = 0; i < FrameCount(); ++i) {
    if (list_[static_cast<std::size_t>(i)] && list_[static_cast<std::size_t>(i)]->Id() == id) return i;
  }
  return -1;
}

CFrame* CFrameTable::GetFrame(std::int32_t index) const {
  return index < 0 || index >= FrameCount() ? nullptr : list_[static_cast<std::size_t>(index)].get();
}

std::int32_t CFrameTable::GetFrameKind(std::int32_t index) const {
  const CFrame* frame = GetFrame(index);
  return frame ? frame->Kind() : 0;
}

void CFrameTable::ResetFrames() {
  for (auto& frame : list_) {
    if (frame) frame->Reset();
  }
  list_.clear();
  placements_.clear();
}

void CFrameTable::MarkChainSurvivors() {
  for (std::int32_t i = 0; i < FrameCount(); ++i) {
    const CFrame* frame = GetFrame(i);
    if (!frame || !frame->IsToBeRemoved()) continue;
    if (frame->prevInChain == CFrame::kNoFrame && frame->nextInChain == CFrame::kNoFrame) continue;
    // From the head of the chain to its first frame that stays; the walk is
    // bounded by the list so that a damaged chain cannot loop.
    std::int32_t head = i;
    for (std::int32_t steps = 0; steps < FrameCount(); ++steps) {
      const CFrame* prev = GetFrame(GetFrame(head)->prevInChain);
      if (!prev) break;
      head = GetFrame(head)->prevInChain;
    }
    std::int32_t at = head;
    for (std::int32_t steps = 0; steps < FrameCount() && GetFrame(at); ++steps) {
      CFrame* f = GetFrame(at);
      if (!f->IsToBeRemoved()) {
        f->SetFlags(f->Flags() | CFrame::kRelayoutMark);
        break;
      }
      at = f->nextInChain;
    }
  }
}

bool CFrameTable::RemoveFrameFromLayout(std::int32_t index, CUndoManager* log) {
  CFrame* frame = GetFrame(index);
  if (!frame) return false;
  std::uint8_t data[kFrameUndoSize];
  frame->GetUndoData(data);
  frame->OnRemoved();
  list_[static_cast<std::size_t>(index)].reset();
  // a failed record clears the whole log
  if (log) static_cast<void>(log->Record(kFrameRemovedRecord, data, sizeof data));
  return true;
}

void CFrameTable::RelayoutMarkedFrames(FrameLayoutSink* layout) {
  for (auto& frame : list_) {
    if (!frame || (frame->Flags() & CFrame::kRelayoutMark) == 0) continue;
    frame->SetFlags(frame->Flags() & ~CFrame::kRelayoutMark);
    if (layout) layout->RelayoutFrame(static_cast<std::uint32_t>(frame->Id()));
  }
}

void CFrameTable::RemovePendingFrames(FrameLayoutSink* layout, CUndoManager* log) {
  if (!pendingRemoval_) return;
  MarkChainSurvivors();
  for (std::int32_t i = 0; i < FrameCount(); ++i) {
    const CFrame* frame = GetFrame(i);
    if (!frame || !frame->IsToBeRemoved()) continue;
    if (layout) layout->DropFrameItems(frame->Id());
    static_cast<void>(RemoveFrameFromLayout(i, log));  // the frame was found on the line above
  }
  pendingRemoval_ = false;
  RelayoutMarkedFrames(layout);
}

const FrameTextLayoutRecord* CFrameTable::GetTextLayout(std::size_t index) const {
  return index < frames_.size() ? &frames_[index].settings : nullptr;
}

}  // namespace mavo::ovmavo
