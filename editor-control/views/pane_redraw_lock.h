#pragma once
// Freezes the drawing of every pane around a document-wide change (a load):
// redrawing off, view packets held back; afterwards the panes are brought up
// to date and repainted once. Lives on the stack of the operation.

#include <vector>

#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CTileManager;

class CPaneRedrawLock {
 public:
  // control: the control's window, whose panes tiles holds (null: no panes).
  CPaneRedrawLock(CTileManager* tiles, platform::HWND control);
  ~CPaneRedrawLock();
  CPaneRedrawLock(const CPaneRedrawLock&) = delete;
  CPaneRedrawLock& operator=(const CPaneRedrawLock&) = delete;

  // After the change: the panes this lock held back take their packets, and
  // every pane is laid out and repainted.
  void Rebuild();

 private:
  void EndDeferral();

  CTileManager* tiles_;
  platform::HWND control_;
  bool visible_ = false;
  // The windows of the panes whose updates this lock held back; a pane gone
  // meanwhile is skipped.
  std::vector<platform::HWND> deferred_;
};

}  // namespace mavo::ovmavo
