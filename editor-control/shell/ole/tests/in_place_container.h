#pragma once
// A container of the live control for tests: the control's client site,
// in-place site and in-place frame, counting what the control tells it; and
// an active object that counts the references it is given.

#include <string>

#include "platform/com/ole_object.h"

namespace mavo::ovmavo::testing {

using namespace platform;

// The control's own container: its client site, in-place site and frame.
class InPlaceContainer final : public IOleClientSite, public IOleInPlaceSite, public IOleInPlaceFrame {
 public:
  HRESULT QueryInterface(const IID& iid, void** out) override {
    *out = nullptr;
    if (iid == IUnknown::kIid || iid == IOleClientSite::kIid) {
      *out = static_cast<IOleClientSite*>(this);
    } else if (iid == IOleInPlaceSite::kIid) {
      *out = static_cast<IOleInPlaceSite*>(this);
    } else if (iid == IOleInPlaceFrame::kIid) {
      *out = static_cast<IOleInPlaceFrame*>(this);
    } else {
      return E_NOINTERFACE;
    }
    ++refs;
    return S_OK;
  }
  std::uint32_t AddRef() override { return ++refs; }
  std::uint32_t Release() override { return --refs; }
  HRESULT SaveObject() override { return S_OK; }
  HRESULT ShowObject() override { return S_OK; }
  HRESULT OnShowWindow(bool) override { return S_OK; }
  // Both windows' GetWindow.
  HRESULT GetWindow(HWND* out) override {
    *out = window;
    return S_OK;
  }
  HRESULT ContextSensitiveHelp(bool) override { return S_OK; }
  HRESULT CanInPlaceActivate() override { return S_OK; }
  HRESULT OnInPlaceActivate() override {
    ++inPlaceActivations;
    return S_OK;
  }
  HRESULT OnUIActivate() override {
    ++uiActivations;
    return S_OK;
  }
  HRESULT GetWindowContext(IOleInPlaceFrame** frame, PositionRect* position, PositionRect* clip,
                           InPlaceFrameInfo* info) override {
    AddRef();
    *frame = this;
    *position = {0, 0, 400, 300};
    *clip = *position;
    info->frame = window;
    return S_OK;
  }
  HRESULT OnUIDeactivate(bool) override { return S_OK; }
  HRESULT OnInPlaceDeactivate() override {
    ++inPlaceDeactivations;
    return S_OK;
  }
  HRESULT DiscardUndoState() override { return S_OK; }
  HRESULT DeactivateAndUndo() override { return S_OK; }
  HRESULT OnPosRectChange(const PositionRect&) override { return S_OK; }
  HRESULT SetActiveObject(IOleInPlaceActiveObject* object, const char16_t* name) override {
    announced = object;
    announcedName = name ? name : u"(null)";
    return S_OK;
  }
  HRESULT SetStatusText(const char16_t*) override { return S_OK; }
  HRESULT EnableModeless(bool) override { return S_OK; }
  HRESULT TranslateAccelerator(const MSG&, std::uint16_t) override { return S_FALSE; }

  HWND window{};
  int refs = 1;
  int inPlaceActivations = 0;
  int inPlaceDeactivations = 0;
  int uiActivations = 0;
  IOleInPlaceActiveObject* announced = nullptr;
  std::u16string announcedName;
};

// An active object announced to a frame, counting the references held on it.
struct CountingActiveObject final : IOleInPlaceActiveObject {
  HRESULT QueryInterface(const IID&, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  std::uint32_t AddRef() override { return ++refs; }
  std::uint32_t Release() override { return --refs; }
  HRESULT GetWindow(HWND* out) override {
    *out = {};
    return E_FAIL;
  }
  HRESULT TranslateAccelerator(const MSG&) override { return S_FALSE; }
  std::uint32_t refs = 1;
};

}  // namespace mavo::ovmavo::testing
