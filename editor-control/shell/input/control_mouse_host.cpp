// The control's side of the mouse on its sheets: the pass-through to the
// control window, the focus and the pane, the engine's mouse tracker and the
// caret's answers to its presses, drags and releases.

#include "editor-control/shell/input/control_mouse_host.h"

#include <vector>

#include "editor-control/caret/caret_view.h"
#include "editor-control/caret/document_button_click.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/shell/layout_hosts/caret_view_host.h"
#include "editor-control/shell/input/control_drop_host.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/panes/split_operation.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/objects/vantor_panes.h"
#include "editor-control/views/drag_tracker.h"
#include "editor-control/views/feedback/feedback_manager.h"
#include "editor-control/views/feedback/view_feedback.h"
#include "editor-control/views/ime_context.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_windows.h"
#include "platform/window/cursor_shape.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_clock.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_metrics.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;

// PassToControl indexes this table directly with the sheet's event number, so the order of the
// entries has to follow the sheet_mouse_events values. Reordering either one alone would send the
// control the wrong window message.
constexpr std::uint32_t kEventMessages[] = {0,
                                            platform::WM_LBUTTONDOWN,
                                            platform::WM_LBUTTONDBLCLK,
                                            platform::WM_LBUTTONUP,
                                            platform::WM_RBUTTONDOWN,
                                            platform::WM_RBUTTONDBLCLK,
                                            platform::WM_RBUTTONUP,
                                            platform::WM_MOUSEMOVE};

constexpr int kLeftButton = 1;
// Edit modes.
constexpr std::int32_t kModeFrames = 6;
}  // namespace

// The downcast is unchecked and relies on GetMouseHost returning what MakeControlMouse made. A
// null pointer stays null through the cast, so callers have to test the result.
CControlMouseHost* MouseHostOf(const CVantorControl& control) {
  return static_cast<CControlMouseHost*>(control.GetMouseHost());
}

std::unique_ptr<ControlMouse> MakeControlMouse(CVantorControl& control) {
  return std::make_unique<CControlMouseHost>(control);
}

// The drop host receives a reference to this object while it is still being constructed. Only
// control_ is set by then; the anchor, the flags and the other members declared after drops_ are
// not, so the drop host's constructor must not read them.
CControlMouseHost::CControlMouseHost(CVantorControl& control)
    : control_(control), drops_(std::make_unique<CControlDropHost>(control, *this)) {}
// Defined here because the header only forward declares the types its unique_ptr members own, and
// deleting them needs their full definitions.
CControlMouseHost::~CControlMouseHost() = default;

SheetDropHost* CControlMouseHost::DropHost() { return drops_.get(); }

CEditMouse* CControlMouseHost::Mouse() {
  CEditPublic* edit = control_.GetEditPublic();
  return edit ? edit->GetMouse() : nullptr;
}

// The result is null both when the window has no pane and when its pane is not a sheet, because
// dynamic_cast passes null through. Callers test for it before use.
CTileSheet* CControlMouseHost::SheetOf(platform::HWND window) {
  return dynamic_cast<CTileSheet*>(CTilePane::FromWindow(window));
}

// ---- The sheets ------------------------------------------------------------------------

bool CControlMouseHost::PassToControl(int event, CTileSheet& sheet, WindowPoint point, std::uint32_t flags) {
  CEditPublic* edit = control_.GetEditPublic();
  const platform::HWND window = control_.Window();
  if (!edit || !window || event < sheet_mouse_events::kLeftDown || event > sheet_mouse_events::kMove) return false;
  // The two windows have different client origins, so the point travels through screen
  // coordinates. With the sheet's origin at screen (300, 200) and the control's at (100, 50),
  // sheet point (10, 10) becomes (310, 210) on the screen and (210, 160) in the control.
  WindowPoint at = point;
  if (!platform::ClientToScreen(sheet.Window(), at) || !platform::ScreenToClient(window, at)) return false;
  // The flag must be set before the message goes out. SendMessage returns only after the window
  // procedure has run, so the flag's value afterwards is the answer of that handling.
  edit->SetFrameDragFlag();
  platform::SendMessage(window, kEventMessages[event], flags, platform::PointToLParam(at));
  return edit->FrameDragFlag();
}

platform::HWND CControlMouseHost::ControlWindow() { return control_.Window(); }

void CControlMouseHost::TakeFocus() {
  const platform::HWND window = control_.Window();
  if (window && platform::GetFocus() != window) platform::SetFocus(window);
}

bool CControlMouseHost::MayTakeInput(const CTileSheet& sheet) {
  const CTileManager* tiles = control_.GetTileManager();
  if (!tiles) return false;
  if (!tiles->ForbidJumpPane() && !control_.IsMacroRecording()) return true;
  // Under either restriction only the active pane's sheet takes input. The null test matters:
  // without it a sheet with no pane would match a manager with no active pane.
  return sheet.Pane() && sheet.Pane() == tiles->ActivePane();
}

std::int32_t CControlMouseHost::EditMode() { return control_.EditMode(); }

int CControlMouseHost::ButtonDown(CTileSheet& sheet, WindowPoint point, std::uint32_t flags) {
  CEditMouse* mouse = Mouse();
  if (!mouse) return 0;
  // The tracker answers through DispatchClick, which stores its result in lastClick_ while
  // OnButtonEvent runs. Clearing it first makes a press that leads to no click return 0 instead of
  // the previous press's result.
  lastClick_ = 0;
  mouse->OnButtonEvent(kLeftButton, mouse_events::kPress, sheet.Window(), {point.x, point.y}, flags);
  return lastClick_;
}

int CControlMouseHost::DoubleClick(CTileSheet& sheet, WindowPoint point, std::uint32_t flags) {
  CEditMouse* mouse = Mouse();
  if (!mouse) return 0;
  lastClick_ = 0;
  mouse->OnButtonEvent(kLeftButton, mouse_events::kDoubleClick, sheet.Window(), {point.x, point.y}, flags);
  return lastClick_;
}

int CControlMouseHost::ButtonUp(CTileSheet& sheet, WindowPoint point, std::uint32_t flags) {
  CEditMouse* mouse = Mouse();
  // Unlike the presses, a release is not sent through OnButtonEvent; it is handled here directly.
  // A release whose press was never recorded, or was already let go, returns 0 and touches no
  // state.
  if (!mouse || mouse->Button(kLeftButton).state == MouseButtonRecord::kUp) return 0;
  // The release reads the press's record before it is let go.
  const int handled = LeftRelease(sheet, point, flags);
  ReleaseLeft();
  return handled;
}

void CControlMouseHost::MouseMove(CTileSheet& sheet, WindowPoint point, std::uint32_t flags) {
  CEditMouse* mouse = Mouse();
  if (!mouse) {
    sheet.UpdateCursor(flags, point);
    return;
  }
  // Between the clicks the rectangle follows the pointer without a button.
  if (!mouse->IsDragging(kLeftButton)) static_cast<void>(TrackZoomFrame(sheet, point));  // nothing under way: only the cursor
  static_cast<void>(mouse->OnMouseMove(sheet.Window(), {point.x, point.y}, flags));  // a move nothing takes only sets the cursor
}

void CControlMouseHost::DragTo(CTileSheet& sheet, WindowPoint point, std::uint32_t) {
  CEditMouse* mouse = Mouse();
  if (!mouse || !mouse->IsDragging(kLeftButton)) return;
  // The hit test needs somewhere to write its hint, but only its yes or no counts here. While the
  // pointer is off the pages the range stays as it was.
  DrawHint hint;
  if (sheet.HitTestPage(point.x, point.y, hint)) static_cast<void>(DragRange(sheet, point));  // a drag that cannot select leaves the caret
}

bool CControlMouseHost::MoveSplit(CTileSheet& sheet, WindowPoint point) {
  CVantorPanes* panes = PanesOf(control_);
  CPaneSplitMode* split = panes ? panes->SplitInProgress() : nullptr;
  CTileManager* tiles = control_.GetTileManager();
  WindowPoint at = point;
  // The order of the tests matters: the null checks guard the calls after them, and the
  // conversions run only for a split being tracked. When all pass, the point is in the tile
  // manager window's coordinates, which is what the split is given.
  if (!split || !tiles || !split->IsTracking() || !platform::ClientToScreen(sheet.Window(), at) ||
      !platform::ScreenToClient(tiles->Window(), at)) {
    return false;
  }
  split->OnSplitMouseMove(at);
  return true;
}

void CControlMouseHost::GetCursorFacts(CTileSheet& sheet, WindowPoint point, std::uint32_t, SheetCursorFacts& out) {
  out.editMode = control_.EditMode();
  CEditPublic* edit = control_.GetEditPublic();
  out.draftScreen = edit && edit->IsDraftScreen() != 0;
  std::int32_t page = -1;
  PagePoint onPage;
  // Off the pages, or where no area is found, the area fields keep the values the caller brought
  // in.
  if (SheetToPage(sheet, point, page, onPage)) {
    CControlCaretView view(control_);
    LayoutAreaFacts area;
    if (view.FindAreaAtPoint(page, onPage, area)) {
      out.areaKind = area.area.kind;
      out.areaVertical = area.vertical;
    }
  }
  // The overlays under the pointer: the selection's highlight and the handles of a frame outline.
  if (CFeedbackManager* overlays = control_.GetOverlayList()) {
    std::vector<FeedbackHit> hits;
    if (overlays->HitTest(&sheet, point, hits)) {
      // Hits are read in order without stopping, so the last nonzero handle wins: handles 0, 3, 0,
      // 5 leave 5. The selection flag, once set, stays set whatever follows.
      for (const FeedbackHit& hit : hits) {
        if (hit.handle != 0) out.handle = hit.handle;
        if (hit.code == 1 && !hit.frame) out.overSelection = true;
      }
    }
  }
  // The frame operation is looked up in this mode only; in other modes the field keeps its
  // incoming value. Without a caret or a frame unit it becomes false.
  if (out.editMode == kModeFrames) {
    CEditCaret* caret = control_.GetEditCaret();
    const CFrameUnit* unit = caret ? caret->GetFrameUnit() : nullptr;
    out.frameOperation = unit && unit->GetOperation() != 0;
  }
}

// ---- The engine's mouse tracker ----------------------------------------------------------

std::uint32_t CControlMouseHost::TickCount() { return platform::GetTickCount(); }

std::uint32_t CControlMouseHost::DoubleClickTime() { return platform::GetDoubleClickTime(); }

Point CControlMouseHost::DoubleClickSize() {
  return {platform::GetSystemMetrics(platform::SM_CXDOUBLECLK), platform::GetSystemMetrics(platform::SM_CYDOUBLECLK)};
}

bool CControlMouseHost::WindowExists(platform::HWND window) { return platform::IsWindow(window); }

// The tracker's callback for a counted click. Sheet and point come from the button's record, not
// from the current pointer. If the recorded window no longer leads to a sheet, or another button
// clicked, lastClick_ is left alone and the waiting ButtonDown or DoubleClick returns its 0.
void CControlMouseHost::DispatchClick(int button, const MouseButtonRecord& record, std::uint32_t flags) {
  if (button != kLeftButton) return;
  CTileSheet* sheet = SheetOf(record.window);
  if (!sheet) return;
  const WindowPoint point{record.pointer.x, record.pointer.y};
  switch (record.state) {
    case MouseButtonRecord::kPressed: lastClick_ = LeftPress(*sheet, point, flags, false); break;
    case MouseButtonRecord::kTripleClick: lastClick_ = LeftPress(*sheet, point, flags, true); break;
    case MouseButtonRecord::kDoubleClicked: lastClick_ = LeftDoubleClick(*sheet, point, flags); break;
    default: break;  // the release was handled before the record let go
  }
}

// The caret engine runs nothing of its own between messages.
bool CControlMouseHost::IsEngineBusy() { return false; }

int CControlMouseHost::GetFunctionMode() { return control_.EditMode(); }

bool CControlMouseHost::CompletePendingAction() {
  if (!pending_) return false;
  // Taking the action out of pending_ first keeps it alive through the release below and leaves
  // the member null, so a nested call finds nothing and cannot run it twice. Button and capture
  // are let go before Run, so the action does not start in the middle of a press.
  const std::unique_ptr<CPendingClick> action = std::move(pending_);
  ReleaseLeft();
  ReleaseCapture();
  static_cast<void>(action->Run());  // a button that cannot be read tells the host nothing
  return true;
}

// No drag handler of the caret runs between messages.
bool CControlMouseHost::FeedDragHandler(Point) { return false; }
bool CControlMouseHost::HasDragHandler() { return false; }
bool CControlMouseHost::FeedSheet(Point) { return false; }
bool CControlMouseHost::IsUnscrollableFrameMove() { return false; }
void CControlMouseHost::StopFrameMove() {}

// The drag is measured on the sheet where the left button went down, even if the pointer is now
// over another, so the point has to be in that sheet's client coordinates. Unlike DragTo, no page
// has to lie under it.
bool CControlMouseHost::FeedRangeDrag(Point point) {
  CEditMouse* mouse = Mouse();
  CTileSheet* sheet = mouse ? SheetOf(mouse->Button(kLeftButton).window) : nullptr;
  return sheet && DragRange(*sheet, {point.x, point.y});
}

// This measures the active sheet, which need not be the one that was pressed. On failure the
// output is left unwritten.
bool CControlMouseHost::GetSheetClientRect(Rect& out) {
  CTileSheet* sheet = control_.ActiveSheet();
  platform::WindowRect client;
  if (!sheet || !platform::GetClientRect(sheet->Window(), client)) return false;
  out = {client.left, client.top, client.right, client.bottom};
  return true;
}

void CControlMouseHost::StartAutoScroll(platform::HWND window, Point point) {
  // This call brings no key state, so the sheet is passed 0 for it. A window that is not a sheet
  // starts no scrolling.
  if (CTileSheet* sheet = SheetOf(window)) sheet->OnDragPointer({point.x, point.y}, 0);
}

void CControlMouseHost::ReleaseCapture() {
  CEditMouse* mouse = Mouse();
  // The tracker lets go of its buttons before the window system's capture is released, so code
  // that reacts to losing the capture does not find a press still recorded.
  if (mouse) mouse->ReleaseButtons(mouse->PressedButtons());
  if (platform::GetCapture()) static_cast<void>(platform::ReleaseCapture());  // nothing held is fine
}

bool CControlMouseHost::FeedWindow(platform::HWND window, Point point, std::uint32_t flags) {
  // Only the cursor is updated. The false result reports the move as not taken, whether or not the
  // window was a sheet.
  if (CTileSheet* sheet = SheetOf(window)) sheet->UpdateCursor(flags, {point.x, point.y});
  return false;
}

}  // namespace mavo::ovmavo
