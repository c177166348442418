// What the control window passes on to its pane windows and their tiles:
// area codes under a point, mouse moves and right clicks, drag feedback, the
// panes collection, focus, painting, the palette and the UI lock.

#include "editor-control/caret/caret_view.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/converters/sgml_control.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/rendering/control_palette.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/input/control_mouse_host.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/objects/vantor_panes.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/views/ime_context.h"
#include "editor-control/views/ruler_gauge.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/resize_bars.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/view_caret.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_image.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {

using platform::HWND;
using platform::LPARAM;
using platform::LRESULT;
using platform::WindowPoint;
using platform::WPARAM;

namespace {

constexpr std::int32_t kAreaNone = 0;
constexpr std::int32_t kAreaSheet = 1;
constexpr std::int32_t kAreaSheetObject = 2;
// Answered before any tile is looked at, because a resize bar lies outside the panes and has no
// tile of its own to ask.
constexpr std::int32_t kAreaResizeBar = 52;
// Tiles that answer a fixed area code.
struct TileAreaCode {
  std::int32_t kind;
  std::int32_t code;
};
// Searched by the tile's control id after HitTestArea has dealt with the kinds that depend on the
// point. A tile of kind 408 answers 1 wherever it is hit; a kind that is neither here nor in the
// switch answers kAreaNone.
constexpr TileAreaCode kFixedTileAreas[] = {
    {405, kAreaSheet}, {406, kAreaSheet}, {407, kAreaSheet}, {408, kAreaSheet}, {409, kAreaSheet},
    {410, kAreaSheet}, {411, kAreaSheet}, {416, kAreaSheet}, {417, kAreaSheet}, {kTileFootnoteSeparator, 51},
    {kTileRulerCorner, 22}, {kTileLineNumberTitle, 15}, {kTileLinePitchTitle, 16},
};
constexpr int kFrameModeRightDrag = 4;
constexpr int kFrameModeUiDead = 7;
constexpr std::int32_t kDispidAmbientUiDead = -710;

// The high bit of the key state means held down; the low bit is only the toggle state and must not
// count.
bool KeyIsDown(int key) { return (platform::GetKeyState(key) & 0x8000) != 0; }

// From one window's client coordinates to another's.
WindowPoint MapPoint(HWND from, HWND to, WindowPoint p) {
  // Screen coordinates are the common ground between the two windows. The point is a copy, so the
  // caller's own stays in the old coordinates.
  platform::ClientToScreen(from, p);
  platform::ScreenToClient(to, p);
  return p;
}

WindowPoint PointOf(LPARAM lParam) { return {platform::GET_X_LPARAM(lParam), platform::GET_Y_LPARAM(lParam)}; }

bool IsPaneWindow(HWND window) { return platform::GetClassName(window) == kTileChildClassName; }

}  // namespace

// What lies under a point of the control: a resize bar, or a pane and the
// tile under the point inside it.
struct CVantorControl::PaneTarget {
  bool resizeBar = false;
  // Set without a tile when the point falls on the pane's own surface; both stay empty over a
  // resize bar or outside the panes.
  HWND pane;
  HWND tile;
  WindowPoint point;  // in the tile's client coordinates
};

// Walks down the window tree from the control, one child level per round, until it meets a resize
// bar, a pane or a window with no further child at the point. HitTestArea, RouteMouseMove and the
// right button handlers all find their tile through it, so they agree on what is hit.
CVantorControl::PaneTarget CVantorControl::FindPaneTarget(WindowPoint point) const {
  PaneTarget target;
  HWND current = window_;
  for (;;) {
    const HWND child = platform::ChildWindowFromPoint(current, point, platform::CWP_SKIPINVISIBLE);
    // The system answers the parent itself when the point is inside it but over no child. Without
    // the second test the loop would stay on the same window for ever.
    if (!child || child == current) return target;
    // The next lookup reads the point in the child's client coordinates, so it is mapped before
    // going a level deeper.
    point = MapPoint(current, child, point);
    if (dynamic_cast<CTileResizeBar*>(CTilePane::FromWindow(child))) {
      target.resizeBar = true;
      return target;
    }
    if (IsPaneWindow(child)) {
      target.pane = child;
      // Tiles are looked for one level below the pane only, so a window nested inside a tile is
      // not returned in its place.
      const HWND tile = platform::ChildWindowFromPoint(child, point, platform::CWP_SKIPINVISIBLE);
      if (tile && tile != child) {
        target.tile = tile;
        target.point = MapPoint(child, tile, point);
      }
      return target;
    }
    // Some other window holds the point; the panes may lie further inside it.
    current = child;
  }
}

std::int32_t CVantorControl::HitTestArea(WindowPoint point) const {
  if (!platform::IsWindow(window_)) return kAreaNone;
  const PaneTarget target = FindPaneTarget(point);
  if (target.resizeBar) return kAreaResizeBar;
  if (!target.tile) return kAreaNone;
  // A tile's control id doubles as its kind.
  const std::int32_t kind = platform::GetDlgCtrlID(target.tile);
  const CTilePane* tile = CTilePane::FromWindow(target.tile);
  switch (kind) {
    case kTileHorizontalRuler:
    case kTileVerticalRuler:
    case kTileFootnoteVerticalRuler:
    case kTileBottomBar:
    case kTileSideBar:
    // These tiles have several areas, so each works out its code from the point in its own client
    // coordinates.
    case kTileFootnoteSideBar: return tile ? tile->HitTestArea(target.point) : kAreaNone;
    case kTileImageSheet: {
      const auto* sheet = dynamic_cast<const CTileSheet*>(tile);
      // A negative area means no object at the point, which leaves the plain sheet code.
      return sheet && sheet->HitTest(target.point).area >= 0 ? kAreaSheetObject : kAreaSheet;
    }
    default:
      for (const TileAreaCode& fixed : kFixedTileAreas) {
        if (fixed.kind == kind) return fixed.code;
      }
      return kAreaNone;
  }
}

// Makes a mouse move from the present cursor position instead of a received message, so the tile
// under the pointer can react although the mouse has not moved.
void CVantorControl::RouteMouseMove() {
  if (!platform::IsWindow(window_)) return;
  WindowPoint point = platform::GetCursorPos();
  platform::ScreenToClient(window_, point);
  const PaneTarget target = FindPaneTarget(point);
  if (!target.tile) return;
  // Only Ctrl and Shift are reported; the tile gets no button flags with this move.
  WPARAM keys = 0;
  if (KeyIsDown(platform::VK_CONTROL)) keys |= platform::MK_CONTROL;
  if (KeyIsDown(platform::VK_SHIFT)) keys |= platform::MK_SHIFT;
  platform::SendMessage(target.tile, platform::WM_MOUSEMOVE, keys, platform::PointToLParam(target.point));
}

// ---- The panes collection ------------------------------------------------------

void CVantorControl::OnParentNotify(WPARAM wParam, LPARAM lParam) {
  // For a created or destroyed child, the low word names the event and lParam carries the child's
  // window handle.
  const std::uint16_t event = platform::LOWORD(wParam);
  const HWND child = HWND::FromParam(lParam);
  if (!IsPaneWindow(child)) return;
  if (event == platform::WM_CREATE) OnPaneWindowCreated(child);
  if (event == platform::WM_DESTROY) OnPaneWindowDestroyed(child);
}

bool CVantorControl::HasUiLock() const { return panes_ && PanesOf(*this)->SplitInProgress(); }

// ---- Right button -----------------------------------------------------------------

void CVantorControl::OnRightButtonDown(WPARAM keys, LPARAM lParam) {
  if (edit_) edit_->EndFrameControllerMode(kFrameModeRightDrag);
  if (inputMethod_) inputMethod_->OnRightButton();
  if (edit_) {
    // The edit mode may take the press as its own cancel; else the menu follows.
    const PaneTarget target = FindPaneTarget(PointOf(lParam));
    // Null when the press is on a ruler, a bar or no tile; the mouse host and the menu request are
    // then handed that null.
    auto* sheet = dynamic_cast<CTileSheet*>(CTilePane::FromWindow(target.tile));
    CEditCaret* caret = GetEditCaret();
    if (mouseHost_ && MouseHostOf(*this)->OnRightButtonDown(sheet, target.point, static_cast<std::uint32_t>(keys))) {
      // consumed
    } else {
      // The cursor move status is reported as 0 before the menu is requested, so the container
      // hears of the two in that order.
      if (caret && caret->MoveCursorModeWord() == 1) {
        automation::MacroValue status;
        status.SetLong(0);
        FireEvent(kEventMoveCursorStatusChanged, &status, 1);
      }
      RequestShortcutMenu(lParam, sheet, target.point);
    }
  }
  // The split in progress takes a right click as its cancel.
  if (HasUiLock()) platform::SendMessage(window_, platform::WM_COMMAND, kCommandCancelLock, 0);
}

void CVantorControl::RequestShortcutMenu(LPARAM lParam, CTileSheet* sheet, WindowPoint onSheet) {
  // Run first so that a frame under the point can be selected before the menu kind is asked for.
  OnRightButtonUp(lParam);
  // Needs edit_ to be set; OnRightButtonDown calls this only inside its own test for it.
  int kind = edit_->ShortcutMenuKind();
  // The edit side's answer goes first and the mouse host is asked only when that is 0. If both
  // give 0, no event is fired.
  if (kind == 0 && mouseHost_) kind = MouseHostOf(*this)->GetShortcutMenuKind(sheet, onSheet);
  if (kind == 0) return;
  WindowPoint point = PointOf(lParam);
  // The event carries screen coordinates: a press at client (10, 20) in a window whose client area
  // starts at (300, 200) is reported as (310, 220).
  platform::ClientToScreen(window_, point);
  automation::MacroValue args[3];
  args[0].SetLong(kind);
  args[1].SetLong(point.x);
  args[2].SetLong(point.y);
  FireEvent(kEventShortcutMenuRequired, args, 3);
}

void CVantorControl::OnRightButtonUp(LPARAM lParam) {
  if (!edit_) return;
  edit_->EndFrameControllerMode(kFrameModeRightDrag);
  // Works on the active pane's sheet, not on the pane under the point as the double click does.
  CTileChild* pane = tiles_ ? tiles_->ActivePane() : nullptr;
  CTileSheet* sheet = pane ? GetPaneSheet(pane->Window()) : nullptr;
  if (!sheet) return;
  std::int32_t page = -1;
  PagePoint at;
  // Two steps: control to sheet client coordinates, then sheet to page. The page and the place on
  // it are used only when the second step succeeds.
  if (!mouseHost_ || !MouseHostOf(*this)->SheetToPage(*sheet, MapPoint(window_, sheet->Window(), PointOf(lParam)), page, at)) {
    return;
  }
  if (CFrameController* frames = CFrameController::Of(edit_->GetFrameController())) {
    static_cast<void>(frames->SelectAtPoint(page, {at.x, at.y}));  // nothing there is fine
  }
}

void CVantorControl::OnRightButtonDoubleClick(WPARAM keys, LPARAM lParam) {
  const PaneTarget target = FindPaneTarget(PointOf(lParam));
  if (edit_) edit_->EndFrameControllerMode(kFrameModeRightDrag);
  CTileChild* pane = tiles_ ? tiles_->FindPane(target.pane) : nullptr;
  if (!pane || !edit_) return;
  // The caret is held by a sheet of its pane, or by the pane itself.
  const HWND caret = viewCaret_ ? viewCaret_->GetWindow() : HWND();
  // A pane that already holds the caret is not activated again.
  if (caret != pane->Window() && platform::GetParent(caret) != pane->Window()) tiles_->ActivatePane(pane);
  CTileSheet* sheet = GetPaneSheet(pane->Window());
  if (!sheet) return;
  std::int32_t page = -1;
  PagePoint at;
  // The order of the tests matters: the page index is checked only after SheetToPage has filled it
  // in.
  if (!mouseHost_ || !MouseHostOf(*this)->SheetToPage(*sheet, MapPoint(window_, sheet->Window(), PointOf(lParam)), page, at) ||
      GetLayoutManager()->FormatToPageIndex(page) != 1) {
    return;
  }
  if (CFrameController* frames = CFrameController::Of(edit_->GetFrameController())) {
    const auto flags = static_cast<std::uint32_t>(keys);
    static_cast<void>(frames->DoubleClickAt(page, {at.x, at.y}, flags));  // beside the frames nothing opens
  }
}

// ---- Keys and modes ------------------------------------------------------------------

void CVantorControl::UpdateDragFeedback() {
  if (CFrameController* frames = edit_ ? CFrameController::Of(edit_->GetFrameController()) : nullptr) {
    frames->UpdateDragFeedback();
  }
  // Shift switches a ruled-line border drag of the horizontal ruler.
  if (CTileChild* pane = tiles_ ? tiles_->ActivePane() : nullptr) {
    if (auto* ruler = dynamic_cast<CVantRulerGauge*>(pane->GetRuler(0))) {
      // A negative key state has the high bit set, so this is true while Shift is held.
      static_cast<void>(ruler->OnShiftChanged(platform::GetKeyState(platform::VK_SHIFT) < 0));  // the key goes on either way
    }
  }
  // Pressing or releasing a modifier moves no mouse, so a move is sent to let the tile under the
  // pointer see the new Ctrl and Shift state.
  RouteMouseMove();
}

// The frame drag is ended even when there is no active pane; the ruler and sheet drags are ended
// for the active pane only.
void CVantorControl::OnCancelMode() {
  if (edit_) {
    edit_->ClearFrameDragFlag();
    if (CFrameController* frames = CFrameController::Of(edit_->GetFrameController())) {
      static_cast<void>(frames->EndTracking());  // no frame drag to end is fine
    }
  }
  CTileChild* pane = tiles_ ? tiles_->ActivePane() : nullptr;
  if (!pane) return;
  for (CVantRulerGauge* ruler : GetPaneRulers(pane->Window())) static_cast<void>(ruler->OnCancelMode());  // each ends its own drag
  if (CTileSheet* sheet = GetPaneSheet(pane->Window())) sheet->CancelDrag();
}

void CVantorControl::OnAmbientPropertyChange(std::int32_t dispid) {
  // The flag is read here and not fetched, so it must already hold the new value when the change
  // is announced. A change to live leaves everything alone.
  if (dispid != kDispidAmbientUiDead || !userInterfaceDead_ || !edit_) return;
  edit_->EndFrameControllerMode(kFrameModeUiDead);
  if (CFrameController* frames = CFrameController::Of(edit_->GetFrameController())) frames->CancelPendingSelections();
}

// ---- Focus ---------------------------------------------------------------------------

// The sheets come back to the top of their pane, where they were.
void CVantorControl::ReplaceActivePaneSheets() {
  CTileChild* pane = tiles_ ? tiles_->ActivePane() : nullptr;
  if (!pane) return;
  // Collected first and moved afterwards, since moving a window changes the stacking order that
  // the enumeration walks through.
  std::vector<HWND> sheets;
  platform::EnumChildWindows(pane->Window(), [&](HWND child) {
    // The enumeration also reaches deeper descendants, so the parent is checked to keep only the
    // pane's direct children.
    if (platform::GetParent(child) == pane->Window() && dynamic_cast<CTileSheet*>(CTilePane::FromWindow(child))) {
      sheets.push_back(child);
    }
    return true;
  });
  for (HWND sheet : sheets) {
    // The flags make the zero position and size ignored and leave the activation alone, so only
    // the stacking order changes.
    platform::SetWindowPos(sheet, 0, 0, 0, 0, platform::SWP_NOMOVE | platform::SWP_NOSIZE | platform::SWP_NOACTIVATE);
  }
}

bool CVantorControl::ActivePaneHoldsCaret() const {
  CTileChild* pane = tiles_ ? tiles_->ActivePane() : nullptr;
  const HWND caret = viewCaret_ ? viewCaret_->GetWindow() : HWND();
  if (!pane || !caret) return false;
  return caret == pane->Window() || platform::GetParent(caret) == pane->Window();
}

// ---- Painting and the palette ----------------------------------------------------------

// The tiles paint themselves; the control only takes its own area as painted.
LRESULT CVantorControl::OnPaint() {
  platform::PaintInfo paint;
  // The begin and end pair clears the update region; without it the system would keep sending
  // paint messages.
  platform::BeginPaint(window_, paint);
  platform::EndPaint(window_, paint);
  return 0;
}

LRESULT CVantorControl::OnEraseBackground() {
  platform::WindowRect client;
  platform::GetClientRect(window_, client);
  platform::FillWindowRect(window_, client, platform::GetSysColor(platform::COLOR_WINDOW));
  // Non-zero tells the system that the background is done.
  return 1;
}

// Created at the first request and owned by the control, so callers must neither delete the
// pointer nor keep it beyond the control's life.
CControlPalette* CVantorControl::GetPalette() {
  if (!palette_) palette_ = std::make_unique<CControlPalette>();
  return palette_.get();
}

CSGMLControl* CVantorControl::GetSGMLControl() const { return document_ ? DocumentOf(*this)->GetSGMLControl() : nullptr; }

}  // namespace mavo::ovmavo
