#pragma once
// The manager of a control's pane windows: its own window over the control's
// client area, the panes inside it and the view settings they show.

#include <cstdint>
#include <memory>

#include "editor-control/views/view_settings.h"
#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CVantViewPacket;
class CVantorControl;

class CTileManager {
 public:
  explicit CTileManager(CVantorControl& control);
  ~CTileManager();
  CTileManager(const CTileManager&) = delete;
  CTileManager& operator=(const CTileManager&) = delete;

  // Creates the manager's window as a visible child of parent over rect.
  bool Create(const platform::WindowRect& rect, platform::HWND parent);
  platform::HWND Window() const { return window_; }
  void Resize(std::uint32_t sizeType, const platform::WindowRect& rect);
  // Copies what the manager needs of the descriptor.
  void TakePacket(const CVantViewPacket& packet);
  // Mode 0 creates the first pane from the descriptor; 4 re-creates every pane's views.
  void SetPacket(const CVantViewPacket& packet, int mode);
  void DestroyPanes();
  int PaneCount() const { return paneCount_; }

  // The manager's current settings, and those of the active pane (null without one).
  const ViewSettings& Settings() const { return settings_; }
  const ViewSettings* ActivePaneSettings() const { return paneCount_ > 0 ? &paneSettings_ : nullptr; }

  // View-setting commands on every pane.
  void SetCommentLineDisplay(bool on, int screen);
  void SetPageDivideLine(bool on);
  void SetScreenType(std::int32_t type);

 private:
  CVantorControl& control_;
  platform::HWND window_;
  ViewSettings settings_;
  ViewSettings paneSettings_;  // the one pane made so far
  int paneCount_ = 0;
};

}  // namespace mavo::ovmavo
