#include "editor-control/frames/item_activation_manager.h"

#include "editor-control/frames/ole_client_doc.h"
#include "editor-control/frames/ole_client_item.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kModeText = 1;
constexpr std::int32_t kModeOperation = 11;

bool IsTextMode(std::int32_t mode) { return mode == kModeText || mode == kModeOperation; }

bool IsInPlace(const COvClientItem& item) {
  return item.state_ == ItemState::kActive || item.state_ == ItemState::kUIActive;
}

// An object active in place is told where its frame is shown now.
void SendItemRects(COvClientItem& item) {
  const platform::PositionRect position = item.GetPositionRect();
  if (position.IsEmpty()) return;
  if (platform::ComPtr<platform::IOleInPlaceObject> object = item.InPlaceObject()) {
    static_cast<void>(object->SetObjectRects(position, item.GetClipRect()));  // one that stays put is told again next pass
  }
}

// A frame's object of the grab-handle class, or one that may not take its
// user interface now, is not brought up by being shown.
bool MayComeUpShown(COvClientItem& item) {
  auto* framed = dynamic_cast<COelFrameInfo*>(&item);
  return !framed || (!framed->IsGrabHandleClass() && framed->MayUIActivate());
}

}  // namespace

bool CItemActivationManager::CanActivate() const {
  return !suspended_ && !blocked_ && host_ && IsTextMode(host_->EditMode());
}

void CItemActivationManager::SetDisplay(bool shown) {
  display_ = shown;
  if (!shown) {
    static_cast<void>(DeactivateAll());  // whether any was active is not needed
  } else if (CanActivate()) {
    ActivatePass();
  }
}

void CItemActivationManager::Refresh() {
  if (CanActivate() && display_) ActivatePass();
}

void CItemActivationManager::OnEditModeChanged(std::int32_t oldMode, std::int32_t newMode) {
  if (IsTextMode(newMode)) {
    Refresh();
  } else if (IsTextMode(oldMode)) {
    static_cast<void>(DeactivateAll());  // as above
  }
}

void CItemActivationManager::Suspend() {
  if (suspended_) return;
  suspended_ = true;
  static_cast<void>(DeactivateAll());  // as above
}

void CItemActivationManager::Resume() {
  suspended_ = false;
  Refresh();
}

void CItemActivationManager::Deactivate(COvClientItem& item) {
  if (platform::ComPtr<platform::IOleInPlaceObject> object = item.InPlaceObject()) {
    static_cast<void>(object->InPlaceDeactivate());  // an object that stays active is asked again on the next pass
  }
}

bool CItemActivationManager::DeactivateAll() {
  if (!items_) return false;
  bool any = false;
  for (const auto& item : items_->Items()) {
    if (item->state_ != ItemState::kActive || item->busy_) continue;
    Deactivate(*item);
    any = true;
  }
  return any;
}

bool CItemActivationManager::HasActiveItem() const {
  if (!items_) return false;
  for (const auto& item : items_->Items()) {
    if (item->state_ == ItemState::kActive) return true;
  }
  return false;
}

bool CItemActivationManager::IsCandidate(COvClientItem& item) const {
  if (blocked_ || item.IsBlank() || !item.object_ || item.busy_ || item.opened_) return false;
  return (item.GetMiscStatusFlags() & kActivateWhenVisible) != 0;
}

bool CItemActivationManager::IsOnScreen(const COvClientItem& item) const {
  return host_ && host_->IsItemOnScreen(item.itemNumber_);
}

void CItemActivationManager::ActivateItem(COvClientItem& item) {
  if (auto* framed = dynamic_cast<COelFrameInfo*>(&item)) framed->ResizeToFrame(nullptr, false);
  // one that refuses stays loaded and is asked again on the next pass
  static_cast<void>(item.DoItemVerb(platform::OLEIVERB_INPLACEACTIVATE));
}

void CItemActivationManager::ActivateIfVisible(COvClientItem& item) {
  if (display_ && IsCandidate(item) && MayComeUpShown(item) && IsOnScreen(item)) ActivateItem(item);
}

void CItemActivationManager::ActivatePass() {
  if (!items_) return;
  for (const auto& item : items_->Items()) {
    if (!IsCandidate(*item)) continue;
    if (IsOnScreen(*item)) {
      if (!IsInPlace(*item) && MayComeUpShown(*item)) ActivateItem(*item);
    } else if (item->state_ == ItemState::kActive) {
      Deactivate(*item);
    }
    if (IsInPlace(*item)) SendItemRects(*item);
  }
}

}  // namespace mavo::ovmavo
