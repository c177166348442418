// What the control's own pointer and key messages ask of the frames: the
// right button selects or opens the frame under it, Shift and Control
// change a drag at once, and a cancelled mode drops what waits for a button.

#include <utility>

#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_table.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kControlKey = 0x0008;  // the pointer message's Control flag
constexpr std::int32_t kRecordOpenFrame = 783;

}  // namespace

bool CFrameController::SelectAtPoint(std::int32_t page, platform::WindowPoint point) {
  if (!host_ || host_->IsBusy() || host_->IsDraftScreen()) return false;
  FrameOperationLayout* layout = host_->GetOperationLayout();
  const std::int32_t index = layout ? layout->FrameAt(page, point) : -1;
  if (index < 0) return false;
  return selection_.IsSelected(index) || host_->SelectFrameAtPoint(index, page, point, false);
}

bool CFrameController::ObjectLinkAtPoint(std::int32_t page, platform::WindowPoint point, ObjectLink& out) {
  if (!host_ || !frames_) return false;
  FrameOperationLayout* layout = host_->GetOperationLayout();
  const std::int32_t index = layout ? layout->FrameAt(page, point) : -1;
  if (index < 0 || frames_->GetFrameKind(index) != CFrameBase::kEmbeddedObject) return false;
  CFrameBase* frame = frames_->GetFrame(index);
  platform::WindowRect bounds{};
  if (!frame || !GetFrameBounds(index, bounds)) return false;
  // The object's own test measures from its top left corner.
  ObjectLink link;
  if (!frame->HitTestLink({point.x - bounds.left, point.y - bounds.top}, link.address, link.subAddress)) return false;
  link.index = index;
  out = std::move(link);
  return true;
}

bool CFrameController::DoubleClickAt(std::int32_t page, platform::WindowPoint point, std::uint32_t keys) {
  if (!host_ || host_->IsBusy() || host_->IsDraftScreen()) return false;
  FrameOperationLayout* layout = host_->GetOperationLayout();
  const std::int32_t index = layout ? layout->FrameAt(page, point) : -1;
  if (index < 0) return false;
  const bool add = (keys & kControlKey) != 0;
  if (!selection_.IsSelected(index) && !host_->SelectFrameAtPoint(index, page, point, add)) return false;
  return OpenSelected();
}

bool CFrameController::OpenSelected() {
  if (!host_ || !frames_ || selection_.GetCount() != 1) return false;
  const std::int32_t index = selection_.GetAt(0);
  switch (frames_->GetFrameKind(index)) {
    case CFrameBase::kEmbeddedObject: return host_->ActivateObject(index);
    case CFrameBase::kLayoutBox:
      if (!EnterFrameText(index)) return false;
      RecordFrameCommand(kRecordOpenFrame);
      return true;
    default: return false;
  }
}

void CFrameController::UpdateDragFeedback() {
  // Only an operation handed out follows the pointer.
  if (host_ && makeMode_ != kModeNone) static_cast<void>(host_->RetrackPointerOperation());  // no drag: nothing to follow
}

bool CFrameController::EndTracking() { return host_ && makeMode_ != kModeNone && host_->DropPointerOperation(); }

void CFrameController::CancelPendingSelections() {
  if (host_) host_->ForgetPendingSelection();
}

}  // namespace mavo::ovmavo
