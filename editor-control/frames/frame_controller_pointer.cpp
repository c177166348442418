// What the control's own pointer and key messages ask of the frames: the
// right button selects or opens the frame under it, Shift and Control
// change a drag at once, and a cancelled mode drops what waits for a button.

#include <utility>

#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/frames/ole_client_item.h"
#include "platform/com/ole_object.h"
#include "platform/settings/registry_key.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kControlKey = 0x0008;  // the pointer message's Control flag
constexpr std::int32_t kRecordOpenFrame = 783;
constexpr std::int32_t kRecordDoVerb = 854;
// Where the setup says which file groups were installed; the grab-handle
// objects' editor runs only when the group's value is 1.
constexpr char kFileGroupSelectionKey[] = "SOFTWARE\\Orvane\\Common\\SETUP\\FileGroupSelection";
constexpr char kGrabHandleGroupValue[] = "10017";
// The answers to a verb's failure that ask the host for a job.
constexpr std::int32_t kAnswerFirstJob = 13;
constexpr std::int32_t kAnswerSecondJob = 19;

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
  return OpenFrame(selection_.GetAt(0));
}

bool CFrameController::OpenFrame(std::int32_t index) {
  if (!host_ || !frames_ || !frames_->GetFrame(index)) return false;
  switch (frames_->GetFrameKind(index)) {
    case CFrameBase::kEmbeddedObject: return DoVerb(index, platform::OLEIVERB_PRIMARY);
    case CFrameBase::kLayoutBox:
      if (!EnterFrameText(index)) return false;
      RecordFrameCommand(kRecordOpenFrame);
      return true;
    default: return false;
  }
}

bool CFrameController::DoVerb(std::int32_t index, std::int32_t verb) {
  COelFrameInfo* item = host_ ? host_->FrameItem(index) : nullptr;
  if (!item) return false;
  if (item->IsGrabHandleClass()) {
    platform::RegistryKey key;
    if (platform::RegistryKey::Open(platform::RegistryRoot::LocalMachine, kFileGroupSelectionKey, key) ==
        platform::ERROR_SUCCESS) {
      std::uint32_t installed = 0;
      if (key.GetDword(kGrabHandleGroupValue, installed) != platform::ERROR_SUCCESS) installed = 0;
      if (installed != 1) return false;
    }
    if (verb == platform::OLEIVERB_PRIMARY) verb = platform::OLEIVERB_SHOW;
  }
  if (item->DoVerb(verb)) {
    RecordFrameCommand(kRecordDoVerb, {FrameRecordValue{false, verb}});
    return true;
  }
  const std::int32_t answer = host_->InquireInstruction(item->ToControlError(), 1);
  if (answer == kAnswerFirstJob) host_->FireDemandJob(1);
  if (answer == kAnswerSecondJob) host_->FireDemandJob(2);
  return false;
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
