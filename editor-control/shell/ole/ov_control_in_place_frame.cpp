// The in-place frame the control offers the embedded objects of its document.

#include "editor-control/shell/ole/ov_control.h"

namespace mavo::ovmavo {

using platform::HRESULT;

COvControl::COvControl() = default;

// Gives back the references taken in SetHostFrame and SetActiveObject; either pointer may be null.
COvControl::~COvControl() {
  if (activeObject_) activeObject_->Release();
  if (hostFrame_) hostFrame_->Release();
}

void COvControl::SetHostFrame(platform::IOleInPlaceFrame* frame) {
  // The new frame is referenced before the old one is released, so setting the same frame again
  // cannot drop its last reference in between. Null just lets the current frame go.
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

// The host is given the control's own active object under the embedded object's name, while the
// embedded object itself is kept in activeObject_. With no host frame the call succeeds and
// activeObject_ stays as it was.
HRESULT COvControl::XOleInPlaceFrame::SetActiveObject(platform::IOleInPlaceActiveObject* object, const char16_t* name) {
  if (!owner_.hostFrame_) return platform::S_OK;
  if (object) object->AddRef();
  if (owner_.activeObject_) owner_.activeObject_->Release();
  owner_.activeObject_ = object;
  // A null object withdraws the announcement: the kept reference is already gone, and the host's
  // entry is cleared along with its name.
  if (!object) return owner_.hostFrame_->SetActiveObject(nullptr, nullptr);
  platform::IOleInPlaceActiveObject* own = owner_.OwnInPlaceActiveObject();
  if (!own) return platform::E_UNEXPECTED;
  return owner_.hostFrame_->SetActiveObject(own, name);
}

HRESULT COvControl::XOleInPlaceFrame::SetStatusText(const char16_t* text) {
  // Without a host frame the text is dropped and the call still succeeds.
  return owner_.hostFrame_ ? owner_.hostFrame_->SetStatusText(text) : platform::S_OK;
}

HRESULT COvControl::XOleInPlaceFrame::EnableModeless(bool enable) {
  return owner_.hostFrame_ ? owner_.hostFrame_->EnableModeless(enable) : platform::S_OK;
}

HRESULT COvControl::XOleInPlaceFrame::TranslateAccelerator(const platform::MSG& message, std::uint16_t command) {
  // The control's own keys come first; the host sees only messages the control did not take.
  if (owner_.TranslateOwnAccelerator(message)) return platform::S_OK;
  return owner_.hostFrame_ ? owner_.hostFrame_->TranslateAccelerator(message, command) : platform::S_OK;
}

}  // namespace mavo::ovmavo
