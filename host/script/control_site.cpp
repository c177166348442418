/*
 * Brings an OLE control up in place in the host's frame window. SiteControlInPlace makes a site,
 * hands it to the control and asks for its user interface; the control can then call back into
 * that one object as client site, in-place site and frame. All three share one reference count,
 * and the flags record what the control reports, with in-place activation required before UI
 * activation.
 */
#include "host/script/control_site.h"

#include "platform/com/com_ptr.h"
#include "platform/window/window_system.h"

namespace mavo::host {

using platform::HRESULT;

ControlSite* ControlSite::Create(platform::HWND frame, platform::WindowRect rect) { return new ControlSite(frame, rect); }

// Reached only through the last Release; an object still announced gets its reference released
// here.
ControlSite::~ControlSite() { ForgetActiveObject(); }

std::uint32_t ControlSite::Release() {
  const std::uint32_t left = --refs_;
  if (left == 0) delete this;
  return left;
}

HRESULT ControlSite::QueryInterface(const platform::IID& iid, void** out) {
  if (!out) return platform::E_POINTER;
  *out = nullptr;
  // Each interface has its own base subobject, hence the casts; IUnknown goes through one fixed
  // base so that COM identity comparisons agree.
  if (iid == platform::IID_IUnknown || iid == platform::IOleClientSite::kIid) {
    *out = static_cast<platform::IOleClientSite*>(this);
  } else if (iid == platform::IOleInPlaceSite::kIid) {
    *out = static_cast<platform::IOleInPlaceSite*>(this);
  } else if (iid == platform::IOleInPlaceFrame::kIid) {
    *out = static_cast<platform::IOleInPlaceFrame*>(this);
  } else {
    return platform::E_NOINTERFACE;
  }
  AddRef();
  return platform::S_OK;
}

HRESULT ControlSite::GetWindow(platform::HWND* out) {
  if (!out) return platform::E_POINTER;
  *out = frame_;
  return platform::IsWindow(frame_) ? platform::S_OK : platform::E_FAIL;
}

// A frame window that is gone has no place to give.
HRESULT ControlSite::CanInPlaceActivate() { return platform::IsWindow(frame_) ? platform::S_OK : platform::S_FALSE; }

HRESULT ControlSite::OnInPlaceActivate() {
  inPlace_ = true;
  return platform::S_OK;
}

HRESULT ControlSite::OnUIActivate() {
  if (!inPlace_) return platform::E_UNEXPECTED;
  uiActive_ = true;
  return platform::S_OK;
}

HRESULT ControlSite::GetWindowContext(platform::IOleInPlaceFrame** frame, platform::PositionRect* position,
                                      platform::PositionRect* clip, platform::InPlaceFrameInfo* info) {
  if (!frame || !position || !clip || !info) return platform::E_POINTER;
  *frame = nullptr;
  // The frame pointer is cleared before this test, so a failure leaves the caller nothing to
  // release.
  if (!platform::IsWindow(frame_)) return platform::E_FAIL;
  AddRef();
  *frame = this;
  *position = {rect_.left, rect_.top, rect_.right, rect_.bottom};
  *clip = *position;
  *info = platform::InPlaceFrameInfo{};
  info->frame = frame_;
  return platform::S_OK;
}

HRESULT ControlSite::OnUIDeactivate(bool) {
  // inPlace_ stays set, so the control can take up its user interface again without a new
  // OnInPlaceActivate.
  uiActive_ = false;
  ForgetActiveObject();
  statusText_.clear();
  return platform::S_OK;
}

HRESULT ControlSite::OnInPlaceDeactivate() {
  uiActive_ = false;
  inPlace_ = false;
  ForgetActiveObject();
  return platform::S_OK;
}

HRESULT ControlSite::OnPosRectChange(const platform::PositionRect& position) {
  // Only an inverted rectangle is refused; zero width or height passes.
  if (position.right < position.left || position.bottom < position.top) return platform::E_INVALIDARG;
  rect_ = {position.left, position.top, position.right, position.bottom};
  return platform::S_OK;
}

HRESULT ControlSite::SetActiveObject(platform::IOleInPlaceActiveObject* object, const char16_t* name) {
  // The new reference is taken before the old one is dropped, or announcing the same object twice
  // could destroy it in between.
  if (object) object->AddRef();
  ForgetActiveObject();
  active_ = object;
  if (object && name) activeName_ = name;
  return platform::S_OK;
}

HRESULT ControlSite::SetStatusText(const char16_t* text) {
  statusText_ = text ? text : u"";
  return platform::S_OK;
}

HRESULT ControlSite::EnableModeless(bool enable) {
  modeless_ = enable;
  return platform::S_OK;
}

void ControlSite::ForgetActiveObject() {
  if (active_) active_->Release();
  active_ = nullptr;
  activeName_.clear();
}

HRESULT SiteControlInPlace(platform::IUnknown& control, platform::HWND frame, platform::WindowRect rect) {
  platform::ComPtr<platform::IOleObject> object;
  if (platform::Failed(control.QueryInterface(platform::IOleObject::kIid, object.PutVoid())) || !object) {
    return platform::E_NOINTERFACE;
  }
  ControlSite* site = ControlSite::Create(frame, rect);
  // The creation reference keeps the site alive through both calls; releasing it at the end leaves
  // the control's own reference, or deletes the site if the control kept none.
  HRESULT hr = object->SetClientSite(site);
  if (platform::Succeeded(hr)) hr = object->DoVerb(platform::OLEIVERB_UIACTIVATE, site, -1, nullptr);
  if (platform::Failed(hr)) static_cast<void>(object->SetClientSite(nullptr));  // a refused site is not kept
  site->Release();
  return hr;
}

}  // namespace mavo::host
