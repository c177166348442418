#pragma once
// The script frame's container of its editor control: the control's client
// site, the in-place site it is brought up in and the in-place frame over the
// frame window. The control holds it once sited; it holds nothing of the
// control but the active object the control last announced, which the
// control takes back before it leaves its place.

#include <string>

#include "platform/com/ole_object.h"

namespace mavo::host {

class ControlSite final : public platform::IOleClientSite,
                          public platform::IOleInPlaceSite,
                          public platform::IOleInPlaceFrame {
 public:
  // A new site over frame with one reference, the caller's.
  [[nodiscard]] static ControlSite* Create(platform::HWND frame, platform::WindowRect rect);

  platform::HRESULT QueryInterface(const platform::IID& iid, void** out) override;
  std::uint32_t AddRef() override { return ++refs_; }
  std::uint32_t Release() override;

  // Client site: nothing of the control is kept in a storage of the host's.
  platform::HRESULT SaveObject() override { return platform::S_OK; }
  platform::HRESULT ShowObject() override { return platform::S_OK; }
  platform::HRESULT OnShowWindow(bool) override { return platform::S_OK; }

  // The frame window answers for both the site and the frame.
  platform::HRESULT GetWindow(platform::HWND* out) override;
  platform::HRESULT ContextSensitiveHelp(bool) override { return platform::S_OK; }
  platform::HRESULT CanInPlaceActivate() override;
  platform::HRESULT OnInPlaceActivate() override;
  platform::HRESULT OnUIActivate() override;
  platform::HRESULT GetWindowContext(platform::IOleInPlaceFrame** frame, platform::PositionRect* position,
                                     platform::PositionRect* clip, platform::InPlaceFrameInfo* info) override;
  platform::HRESULT OnUIDeactivate(bool undoable) override;
  platform::HRESULT OnInPlaceDeactivate() override;
  // The host keeps no undo of its own for the control.
  platform::HRESULT DiscardUndoState() override { return platform::S_OK; }
  platform::HRESULT DeactivateAndUndo() override { return platform::S_OK; }
  platform::HRESULT OnPosRectChange(const platform::PositionRect& position) override;

  // In-place frame: the announced object is kept with a reference until
  // another or none is announced; the status text is kept as shown.
  platform::HRESULT SetActiveObject(platform::IOleInPlaceActiveObject* object, const char16_t* name) override;
  platform::HRESULT SetStatusText(const char16_t* text) override;
  platform::HRESULT EnableModeless(bool enable) override;
  platform::HRESULT TranslateAccelerator(const platform::MSG&, std::uint16_t) override { return platform::S_FALSE; }

  [[nodiscard]] bool InPlace() const { return inPlace_; }
  [[nodiscard]] bool UIActive() const { return uiActive_; }
  [[nodiscard]] platform::IOleInPlaceActiveObject* ActiveObject() const { return active_; }
  [[nodiscard]] const std::u16string& ActiveObjectName() const { return activeName_; }
  [[nodiscard]] const std::u16string& StatusText() const { return statusText_; }
  [[nodiscard]] bool Modeless() const { return modeless_; }

 private:
  ControlSite(platform::HWND frame, platform::WindowRect rect) : frame_(frame), rect_(rect) {}
  ~ControlSite();
  void ForgetActiveObject();

  platform::HWND frame_;
  platform::WindowRect rect_;
  std::uint32_t refs_ = 1;
  bool inPlace_ = false;
  bool uiActive_ = false;
  bool modeless_ = true;
  platform::IOleInPlaceActiveObject* active_ = nullptr;
  std::u16string activeName_;
  std::u16string statusText_;
};

// Sites control (an editor control with its window in frame over rect) in
// place with its user interface. The control keeps the site; an error when
// the control is no object of a container or refuses to come up.
[[nodiscard]] platform::HRESULT SiteControlInPlace(platform::IUnknown& control, platform::HWND frame,
                                                   platform::WindowRect rect);

}  // namespace mavo::host
