#pragma once
// Freezes the drawing of every pane around a document-wide change (a load):
// redrawing off, view packets held back, the view settings store emptied;
// afterwards the settings the change read go to every pane, and the panes are
// laid out, refreshed and repainted once. Lives on the stack of the operation.

#include <cstdint>
#include <vector>

#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CTileManager;
class CViewSettingsStore;

// What a redraw lock asks of the control beyond its panes.
class PaneRedrawHost {
 public:
  virtual CViewSettingsStore* RedrawSettingsStore() = 0;
  // Every pane laid out up to lastPage and redrawn, with its rulers and bars.
  virtual void RefreshAllPanes(std::int32_t lastPage) = 0;
  // The screen status flags and edit mode follow the settings.
  virtual void RefreshScreenStatus() = 0;
  // The active pane painted at once.
  virtual void PaintActivePaneNow() = 0;

 protected:
  ~PaneRedrawHost() = default;
};

class CPaneRedrawLock {
 public:
  // control: the control's window, whose panes tiles holds (null: no panes).
  CPaneRedrawLock(CTileManager* tiles, platform::HWND control, PaneRedrawHost* host = nullptr);
  ~CPaneRedrawLock();
  CPaneRedrawLock(const CPaneRedrawLock&) = delete;
  CPaneRedrawLock& operator=(const CPaneRedrawLock&) = delete;

  // After the change: the settings it read go to every pane, the panes this
  // lock held back take their packets, and every pane is laid out and redrawn.
  void Rebuild();

 private:
  void EndDeferral();

  CTileManager* tiles_;
  platform::HWND control_;
  PaneRedrawHost* host_;
  bool visible_ = false;
  // The windows of the panes whose updates this lock held back; a pane gone
  // meanwhile is skipped.
  std::vector<platform::HWND> deferred_;
};

// Every descendant of the window invalidated, depth first, then the window itself.
void RepaintTree(platform::HWND window);

}  // namespace mavo::ovmavo
