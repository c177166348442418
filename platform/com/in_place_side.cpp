/*
 * Takes an embedded object into and out of in-place activity at its container's site. Activate
 * holds one reference each to the site and the frame, and InPlaceDeactivate or Leave gives them
 * back. The user interface is a second layer on top, put up after the site is held and taken down
 * before it goes.
 */
#include "platform/com/in_place_side.h"

namespace mavo::platform {

bool InPlaceSide::Activate(IOleClientSite& clientSite, bool withUi, IOleInPlaceActiveObject& active,
                           const char16_t* name) {
  if (!site_) {
    IOleInPlaceSite* site = nullptr;
    if (Failed(clientSite.QueryInterface(IOleInPlaceSite::kIid, reinterpret_cast<void**>(&site))) || !site) {
      return false;
    }
    // Compared with S_OK because S_FALSE, a success code, is the site's way to say no.
    if (site->CanInPlaceActivate() != S_OK || Failed(site->OnInPlaceActivate())) {
      site->Release();
      return false;
    }
    IOleInPlaceFrame* frame = nullptr;
    PositionRect position, clip;
    InPlaceFrameInfo info;
    if (Failed(site->GetWindowContext(&frame, &position, &clip, &info))) {
      static_cast<void>(site->OnInPlaceDeactivate());  // refused either way
      site->Release();
      return false;
    }
    // The members are set only after every step has succeeded, so a non-null site_ means active in
    // place.
    frame_ = frame;
    site_ = site;
  }
  if (withUi && !uiActive_) {
    // Set before the calls out, so an Activate nested in them does not announce the object twice.
    uiActive_ = true;
    static_cast<void>(site_->OnUIActivate());  // the site's answer changes nothing here
    if (frame_) static_cast<void>(frame_->SetActiveObject(&active, name));
  }
  return true;
}

HRESULT InPlaceSide::UIDeactivate() {
  if (!uiActive_ || !site_) return S_OK;
  uiActive_ = false;
  if (frame_) static_cast<void>(frame_->SetActiveObject(nullptr, nullptr));  // taken back either way
  return site_->OnUIDeactivate(false);
}

HRESULT InPlaceSide::InPlaceDeactivate() {
  if (!site_) return S_OK;
  static_cast<void>(UIDeactivate());
  // The site's answer to the UI deactivation may have deactivated the object already.
  if (!site_) return S_OK;
  if (frame_) frame_->Release();
  frame_ = nullptr;
  // The member is cleared before the site is told, so a nested InPlaceDeactivate returns at once;
  // the local keeps the pointer for the final Release.
  IOleInPlaceSite* site = site_;
  site_ = nullptr;
  static_cast<void>(site->OnInPlaceDeactivate());
  site->Release();
  return S_OK;
}

void InPlaceSide::Leave() {
  uiActive_ = false;
  if (frame_) frame_->Release();
  frame_ = nullptr;
  if (site_) site_->Release();
  site_ = nullptr;
}

}  // namespace mavo::platform
