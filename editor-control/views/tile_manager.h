#pragma once
// The manager of a control's pane windows: its own window over the control's
// client area, the panes inside it and the view settings they show.

#include <cstdint>
#include <memory>
#include <vector>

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

  // Applies settings to the manager, or to its pane.
  void ApplySettings(const ViewSettings& settings) { settings_ = settings; }
  void ApplyPaneSettings(const ViewSettings& settings) { paneSettings_ = settings; }
  // Set while the host holds redraw off regardless of AutoRedraw.
  bool RedrawLock() const { return redrawLock_; }
  void SetRedrawLock(bool on) { redrawLock_ = on; }

  // Input passed on to the panes.
  void OnLeftButtonDown(std::uint32_t keys, platform::WindowPoint point) { clicks_.push_back({keys, point}); }
  struct Click {
    std::uint32_t keys;
    platform::WindowPoint point;
  };
  const std::vector<Click>& Clicks() const { return clicks_; }
  // The active pane's sheet takes the wheel; false without one.
  bool OnMouseWheel(std::uintptr_t wParam, std::intptr_t lParam);
  int Wheels() const { return wheels_; }
  void OnCommand(std::uint16_t command) { commands_.push_back(command); }
  const std::vector<std::uint16_t>& Commands() const { return commands_; }
  void RefreshBottomBars() { ++bottomBarRefreshes_; }
  int BottomBarRefreshes() const { return bottomBarRefreshes_; }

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
  bool redrawLock_ = false;
  std::vector<Click> clicks_;
  std::vector<std::uint16_t> commands_;
  int wheels_ = 0;
  int bottomBarRefreshes_ = 0;
};

}  // namespace mavo::ovmavo
