// The in-place frame the control offers the embedded objects of its document.

#include "editor-control/shell/face/ov_control.h"

#include "platform/com/dispatch.h"

namespace mavo::ovmavo {

using platform::HRESULT;

COvControl::COvControl() = default;

COvControl::~COvControl() {
  // The container hears that the control left its place before it goes.
  DeactivateInPlace();
  if (activeObject_) activeObject_->Release();
  if (hostFrame_) hostFrame_->Release();
  if (hostSite_) hostSite_->Release();
  if (clientSite_) clientSite_->Release();
}

namespace {

constexpr std::int32_t kAmbientPersistEnabled = 10;

// The container's ambient persistence permission: off when it answers none.
bool AmbientPersistEnabled(platform::IOleClientSite& site) {
  platform::ComPtr<platform::IDispatch> ambient;
  if (platform::Failed(site.QueryInterface(platform::IDispatch::kIid, ambient.PutVoid())) || !ambient) return false;
  platform::DispValue value;
  if (platform::Failed(ambient->Invoke(kAmbientPersistEnabled, platform::DISPATCH_PROPERTYGET, {}, &value))) return false;
  if (const bool* b = std::get_if<bool>(&value)) return *b;
  if (const std::int32_t* n = std::get_if<std::int32_t>(&value)) return *n != 0;
  return false;
}

}  // namespace

HRESULT COvControl::SetClientSite(platform::IOleClientSite* site) {
  if (site) site->AddRef();
  if (clientSite_) clientSite_->Release();
  clientSite_ = site;
  persistEnabled_ = site && AmbientPersistEnabled(*site);
  return platform::S_OK;
}

HRESULT COvControl::DoVerb(std::int32_t verb, platform::IOleClientSite* site) {
  if (!site) site = clientSite_;
  switch (verb) {
    case platform::OLEIVERB_PRIMARY:
    case platform::OLEIVERB_SHOW:
    case platform::OLEIVERB_UIACTIVATE:
      return ActivateInPlace(site, true);
    case platform::OLEIVERB_INPLACEACTIVATE:
      return ActivateInPlace(site, false);
    case platform::OLEIVERB_HIDE:
      return UIDeactivate();
    default:
      return platform::OLEOBJ_E_INVALIDVERB;
  }
}

HRESULT COvControl::UIDeactivate() {
  if (!hostSite_) return platform::S_OK;
  return hostSite_->OnUIDeactivate(false);
}

HRESULT COvControl::ActivateInPlace(platform::IOleClientSite* site, bool withUI) {
  if (!site) return platform::E_INVALIDARG;
  if (!hostSite_) {
    platform::IOleInPlaceSite* inPlace = nullptr;
    if (platform::Failed(site->QueryInterface(platform::IOleInPlaceSite::kIid, reinterpret_cast<void**>(&inPlace))) ||
        !inPlace) {
      return platform::E_NOINTERFACE;
    }
    if (inPlace->CanInPlaceActivate() != platform::S_OK) {
      inPlace->Release();
      return platform::E_FAIL;
    }
    if (const HRESULT hr = inPlace->OnInPlaceActivate(); platform::Failed(hr)) {
      inPlace->Release();
      return hr;
    }
    platform::IOleInPlaceFrame* frame = nullptr;
    platform::PositionRect position;
    platform::PositionRect clip;
    platform::InPlaceFrameInfo info;
    if (const HRESULT hr = inPlace->GetWindowContext(&frame, &position, &clip, &info); platform::Failed(hr)) {
      static_cast<void>(inPlace->OnInPlaceDeactivate());  // the site is only told
      inPlace->Release();
      return hr;
    }
    SetHostFrame(frame);
    if (frame) frame->Release();
    hostFrameInfo_ = info;
    hostSite_ = inPlace;
  }
  return withUI ? ReactivateUI() : platform::S_OK;
}

void COvControl::DeactivateInPlace() {
  if (!hostSite_) return;
  platform::IOleInPlaceSite* site = hostSite_;
  hostSite_ = nullptr;
  // the host frame is only told
  if (hostFrame_ && activeObject_) static_cast<void>(hostFrame_->SetActiveObject(nullptr, nullptr));
  if (activeObject_) activeObject_->Release();
  activeObject_ = nullptr;
  SetHostFrame(nullptr);
  hostFrameInfo_ = {};
  static_cast<void>(site->OnInPlaceDeactivate());  // the site is only told
  site->Release();
}

bool COvControl::HostFrameInfo(platform::InPlaceFrameInfo& out) const {
  if (!hostSite_ || !hostFrameInfo_.frame) return false;
  out = hostFrameInfo_;
  return true;
}

HRESULT COvControl::ReactivateUI() {
  if (!hostSite_ || itemsInPlaceBarred_) return platform::E_UNEXPECTED;
  return hostSite_->OnUIActivate();
}

HRESULT COvControl::XOleInPlaceActiveObject::QueryInterface(const platform::IID& iid, void** out) {
  if (!out) return platform::E_POINTER;
  *out = nullptr;
  if (iid != platform::IUnknown::kIid && iid != platform::IOleInPlaceActiveObject::kIid) return platform::E_NOINTERFACE;
  *out = static_cast<platform::IOleInPlaceActiveObject*>(this);
  return platform::S_OK;
}

HRESULT COvControl::XOleInPlaceActiveObject::GetWindow(platform::HWND* out) {
  if (!out) return platform::E_POINTER;
  if (owner_.activeObject_) return owner_.activeObject_->GetWindow(out);
  *out = owner_.OwnWindow();
  return *out ? platform::S_OK : platform::E_FAIL;
}

HRESULT COvControl::XOleInPlaceActiveObject::TranslateAccelerator(const platform::MSG& message) {
  if (owner_.activeObject_ && owner_.activeObject_->TranslateAccelerator(message) == platform::S_OK) {
    return platform::S_OK;
  }
  return owner_.TranslateOwnAccelerator(message) ? platform::S_OK : platform::S_FALSE;
}

void COvControl::SetHostFrame(platform::IOleInPlaceFrame* frame) {
  if (frame) frame->AddRef();
  if (hostFrame_) hostFrame_->Release();
  hostFrame_ = frame;
}

HRESULT COvControl::XOleInPlaceFrame::QueryInterface(const platform::IID& iid, void** out) {
  if (!out) return platform::E_POINTER;
  *out = nullptr;
  if (iid != platform::IUnknown::kIid && iid != platform::IOleInPlaceFrame::kIid) return platform::E_NOINTERFACE;
  *out = static_cast<platform::IOleInPlaceFrame*>(this);
  return platform::S_OK;
}

// Without a host frame there is no window to give: a success would hand the
// object a null window as if it were one.
HRESULT COvControl::XOleInPlaceFrame::GetWindow(platform::HWND* out) {
  if (!out) return platform::E_POINTER;
  *out = platform::HWND{};
  if (!owner_.hostFrame_) return platform::E_FAIL;
  return owner_.hostFrame_->GetWindow(out);
}

HRESULT COvControl::XOleInPlaceFrame::SetActiveObject(platform::IOleInPlaceActiveObject* object, const char16_t* name) {
  if (!owner_.hostFrame_) return platform::S_OK;
  if (object) object->AddRef();
  if (owner_.activeObject_) owner_.activeObject_->Release();
  owner_.activeObject_ = object;
  if (!object) return owner_.hostFrame_->SetActiveObject(nullptr, nullptr);
  platform::IOleInPlaceActiveObject* own = owner_.OwnInPlaceActiveObject();
  if (!own) return platform::E_UNEXPECTED;
  return owner_.hostFrame_->SetActiveObject(own, name);
}

HRESULT COvControl::XOleInPlaceFrame::SetStatusText(const char16_t* text) {
  return owner_.hostFrame_ ? owner_.hostFrame_->SetStatusText(text) : platform::S_OK;
}

HRESULT COvControl::XOleInPlaceFrame::EnableModeless(bool enable) {
  return owner_.hostFrame_ ? owner_.hostFrame_->EnableModeless(enable) : platform::S_OK;
}

HRESULT COvControl::XOleInPlaceFrame::TranslateAccelerator(const platform::MSG& message, std::uint16_t command) {
  if (owner_.TranslateOwnAccelerator(message)) return platform::S_OK;
  return owner_.hostFrame_ ? owner_.hostFrame_->TranslateAccelerator(message, command) : platform::S_OK;
}

}  // namespace mavo::ovmavo
