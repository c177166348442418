/*
 * Plays the window system for mouse tracking tests. Queries read public fields, so time, window
 * life and engine state change only when a test sets them. Most requests that act append a word to
 * one shared log, which keeps their order across methods, while clicks go to a list of their own.
 */
#pragma once
// A mouse tracking host that answers from its fields and logs what the
// tracker asks of it.

#include <cstdint>
#include <string>
#include <vector>

#include "editor-control/editing/edit_mouse_tracking.h"

namespace mavo::ovmavo::testing {

struct ScriptedMouseHost : EditMouseHost {
  std::uint32_t now = 1000;
  bool windowAlive = true;
  bool busy = false;
  int functionMode = 1;
  bool pendingAction = false;
  bool dragHandler = false;
  bool unscrollableFrame = false;
  Rect sheet{0, 0, 400, 300};
  std::vector<std::string> log;
  std::vector<int> dispatched;

  std::uint32_t TickCount() override { return now; }
  std::uint32_t DoubleClickTime() override { return 500; }
  Point DoubleClickSize() override { return {4, 4}; }
  bool WindowExists(platform::HWND) override { return windowAlive; }
  // Keeps only the record's state; the two unnamed arguments leave no trace in the list.
  void DispatchClick(int, const MouseButtonRecord& r, std::uint32_t) override { dispatched.push_back(r.state); }
  bool IsEngineBusy() override { return busy; }
  int GetFunctionMode() override { return functionMode; }
  // The field is not cleared here, so while it is set two calls log "action" twice.
  bool CompletePendingAction() override {
    if (!pendingAction) return false;
    log.push_back("action");
    return true;
  }
  bool FeedDragHandler(Point) override {
    if (!dragHandler) return false;
    log.push_back("handler");
    return true;
  }
  bool HasDragHandler() override { return dragHandler; }
  bool FeedRangeDrag(Point) override {
    log.push_back("range");
    return true;
  }
  bool FeedSheet(Point) override {
    log.push_back("sheet");
    return true;
  }
  bool IsUnscrollableFrameMove() override { return unscrollableFrame; }
  void StopFrameMove() override { log.push_back("stop frame"); }
  bool GetSheetClientRect(Rect& out) override {
    out = sheet;
    return true;
  }
  void StartAutoScroll(platform::HWND, Point p) override {
    log.push_back("scroll " + std::to_string(p.x) + "," + std::to_string(p.y));
  }
  void ReleaseCapture() override { log.push_back("release"); }
  // Unlike the other feeds that log, this one answers false, so the point counts as asked about
  // but not taken.
  bool FeedWindow(platform::HWND, Point, std::uint32_t) override {
    log.push_back("window");
    return false;
  }
};

}  // namespace mavo::ovmavo::testing
