/*
 * Connects a document's frame table to the frame selection, the figure manager and the host, and
 * carries out whole-table work: deleting, flagging, checking, saving and pasting frames. The table
 * is borrowed and may be null, so the loops here take a missing table as zero frames and skip
 * empty slots. A frame save lives between BeginFrameSave and EndFrameSave, while a paste checks
 * its target before it inserts anything.
 */
#include "editor-control/frames/frame_controller.h"

#include <memory>
#include <new>

#include "editor-control/frames/figure_host.h"
#include "editor-control/frames/figure_manager.h"
#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_table.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kPasteMark = 0x1;
constexpr std::int32_t kSettledState = 3;
constexpr std::int32_t kActiveState = 4;

}  // namespace

// A list of another kind leaves the controller without frames, as none does.
void CFrameController::SetFrameTable(ModelFrameList* list) {
  frames_ = dynamic_cast<CFrameTable*>(list);
  // The selection keeps its own table pointer, so both must change together; null goes to both.
  selection_.SetTable(frames_);
}

// Members initialize in the header's declaration order, so host_ is already filled when selection_
// takes its raw pointer.
CFrameController::CFrameController(std::unique_ptr<FrameControllerHost> host)
    : figureManager_(std::make_unique<CFigureManager>()),
      host_(std::move(host)),
      selection_(nullptr, host_.get()),
      figureHost_(std::make_unique<CFigureHost>(this)) {
  figureManager_->SetController(this);
  figureManager_->SetErrorReport([this](std::int32_t code) {
    if (host_) host_->ReportError(code, 0);
  });
  selection_.UpdateStatusFlags();
}

void CFrameController::SetFigureUndoLog(CUndoManager* log) {
  figureLog_ = log;
  figureManager_->SetUndoLog(log);
}

void CFrameController::ResetForDocument() {
  selection_.Clear();
  makeMode_ = kModeNone;
  lastMade_ = -1;
  deferredError_ = 0;
  drawingKinds_.clear();
  streamSet_.reset();
  pasteMode_ = 0;
  pasteSize_ = 0;
  EndPasteFeedback();
}
CFrameController::~CFrameController() = default;

// Empty slots add no pair but still count, so the second number stays the real table index. On
// false, pairs holds an unsorted part of the list.
bool CFrameController::BuildFramePairs(CFrameIndexMap& pairs) const {
  pairs.Clear();
  const std::int32_t n = frames_ ? frames_->FrameCount() : 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const CFrameBase* frame = frames_->GetFrame(i);
    if (frame && !pairs.Append(frame->savedIndex, i)) return false;
  }
  pairs.Sort();
  return true;
}

// Clears just the bits of mask: flags 0x5 with mask 0x1 become 0x4.
void CFrameController::ClearFrameFlag(std::uint32_t mask) {
  const std::int32_t n = frames_ ? frames_->FrameCount() : 0;
  for (std::int32_t i = 0; i < n; ++i) {
    if (CFrameBase* frame = frames_->GetFrame(i)) frame->SetFlags(frame->Flags() & ~mask);
  }
}

bool CFrameController::DeleteFrame(std::int32_t index) {
  // The text deleting an anchor asks for its frame first.
  const bool deleted = frames_ && frames_->GetFrame(index) && frames_->DeleteFrame(index);
  // Runs after a failed deletion too, so the selection never depends on the result.
  selection_.DropMissing();
  return deleted;
}

bool CFrameController::RemoveFrame(std::int32_t index) {
  if (!frames_ || !frames_->GetFrame(index)) return false;
  // Deleting the anchor deletes its frame; a frame without one goes alone.
  const bool deleted = (host_ && host_->RemoveAnchor(index) && !frames_->GetFrame(index)) || DeleteFrame(index);
  selection_.DropMissing();
  return deleted;
}

bool CFrameController::HasFrameOfKind(std::int32_t kind) const {
  const std::int32_t n = frames_ ? frames_->FrameCount() : 0;
  for (std::int32_t i = 0; i < n; ++i) {
    if (frames_->GetFrameKind(i) == kind) return true;
  }
  return false;
}

bool CFrameController::FramesPictureStateOk() const {
  const std::int32_t n = frames_ ? frames_->FrameCount() : 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const CFrameBase* frame = frames_->GetFrame(i);
    if (!frame || frame->Kind() != CFrameBase::kEmbeddedObject) continue;
    const ClientItemState* item = frame->GetClientItem();
    // An item that passes just one of the two tests is ignored; one that passes both in state 2
    // makes the answer false.
    if (!item || !item->selectedByFirstTest || !item->selectedBySecondTest) continue;
    if (item->state != kSettledState && item->state != kActiveState) return false;
  }
  return true;
}

void CFrameController::ResetFrames() {
  if (frames_) frames_->ResetFrames();
}

bool CFrameController::BeginFrameSave(platform::Storage& storage) {
  // A save still open is released first, so at most one stream set exists.
  EndFrameSave();
  try {
    streamSet_ = std::make_unique<CFrameStreamSet>(storage);
  } catch (const std::bad_alloc&) {
    streamSet_.reset();
    return false;
  }
  return true;
}

void CFrameController::EndFrameSave() {
  if (!streamSet_) return;
  streamSet_->Release();
  streamSet_.reset();
}

bool CFrameController::PasteFrames(platform::Storage& storage, CFramePasteTarget& target, std::int32_t modeValue,
                                   std::int32_t sizeValue, int& error) {
  error = 0;
  ClearFrameFlag(kPasteMark);
  CPastedFrameList frames;
  std::shared_ptr<platform::Stream> hint;
  if (OpenPastedFrameStream(storage, hint)) {
    // The stream only shows that frames are present; it is let go before the same storage is read.
    hint.reset();
    if (!ReadPastedFrames(storage, frames)) {
      error = kPasteFailed;
      return false;
    }
  }
  // A fragment without frames pastes nothing and that is no failure.
  if (frames.empty()) return true;
  switch (target.CheckFrames(frames)) {
    case CFramePasteTarget::kAccepts: break;
    case CFramePasteTarget::kRefusedByKind: error = kPasteRefusedByKind; return false;
    case CFramePasteTarget::kRefusedByPlace: error = kPasteRefusedByPlace; return false;
    default: error = kPasteFailed; return false;
  }
  // Set only around InsertFrames, so the target can read both values through the controller;
  // earlier returns leave them untouched.
  pasteMode_ = modeValue;
  pasteSize_ = sizeValue;
  const bool inserted = target.InsertFrames(frames);
  pasteMode_ = 0;
  pasteSize_ = 0;
  if (!inserted) error = kPasteFailed;
  return inserted;
}

}  // namespace mavo::ovmavo
