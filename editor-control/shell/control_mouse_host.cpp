// The control's side of the mouse on its sheets: the pass-through to the
// control window, the focus and the pane, the engine's mouse tracker and the
// caret's answers to its presses, drags and releases.

#include "editor-control/shell/control_mouse_host.h"

#include <vector>

#include "editor-control/caret/caret_view.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/shell/caret_view_host.h"
#include "editor-control/shell/control_events.h"
#include "editor-control/shell/panes/split_operation.h"
#include "editor-control/shell/vantor_control.h"
#include "editor-control/shell/vantor_panes.h"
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

// Indexed directly by the sheet's event number, so the order must match the numbering in
// sheet_mouse_events. Slot 0 holds no mouse message; PassToControl refuses numbers below kLeftDown
// or above kMove before it reads the table.
constexpr std::uint32_t kEventMessages[] = {0,
                                            platform::WM_LBUTTONDOWN,
                                            platform::WM_LBUTTONDBLCLK,
                                            platform::WM_LBUTTONUP,
                                            platform::WM_RBUTTONDOWN,
                                            platform::WM_RBUTTONDBLCLK,
                                            platform::WM_RBUTTONUP,
                                            platform::WM_MOUSEMOVE};

// Serves both as the tracker's button number and as a bit position: 1u << 1 gives the mask 2 that
// ButtonUp hands to ReleaseButtons.
constexpr int kLeftButton = 1;
// Edit modes of the press.
constexpr std::int32_t kModeText = 1;
constexpr std::int32_t kModeTextNoFrames = 9;
constexpr std::int32_t kModeRectangle = 13;
constexpr std::int32_t kModeFrames = 6;
constexpr std::int32_t kModeSplit = 15;
// Modes whose presses are the plain text click.
bool TakesTextClick(std::int32_t mode) {
  return mode == kModeText || mode == kModeTextNoFrames || mode == 0 || mode == 7 || mode == 8 || mode == 16;
}
// xovRangeStatusChanged of the mouse: type 1 with the open range's status.
constexpr std::int32_t kRangeType = 1;
// A Shift press that opens a range reports 1, and a Ctrl press that ends an open one reports 8.
// DragRange reports 6 or 1 when a move has left the range open or closed, unlike before.
constexpr std::int32_t kRangeOpened = 1;
constexpr std::int32_t kRangeClosedToList = 8;
constexpr std::int32_t kRangeDragOpen = 6;
constexpr std::int32_t kRangeDragClosed = 1;

}  // namespace

// Null while the control has no edit object, so callers test the result before using the tracker.
CEditMouse* CControlMouseHost::Mouse() {
  CEditPublic* edit = control_.GetEditPublic();
  return edit ? edit->GetMouse() : nullptr;
}

// The cast gives null for a pane that is not a tile sheet, which callers take as "not ours" and
// ignore.
CTileSheet* CControlMouseHost::SheetOf(platform::HWND window) {
  return dynamic_cast<CTileSheet*>(CTilePane::FromWindow(window));
}

// ---- The sheets ------------------------------------------------------------------------

bool CControlMouseHost::PassToControl(int event, CTileSheet& sheet, WindowPoint point, std::uint32_t flags) {
  CEditPublic* edit = control_.GetEditPublic();
  const platform::HWND window = control_.Window();
  if (!edit || !window || event < sheet_mouse_events::kLeftDown || event > sheet_mouse_events::kMove) return false;
  WindowPoint at = point;
  if (!platform::ClientToScreen(sheet.Window(), at) || !platform::ScreenToClient(window, at)) return false;
  // The flag is set before the send and read after it. SendMessage returns once the control's
  // window has handled the message, so what the flag holds by then is the answer to the sheet.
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
  // Forbidden pane jumps and macro recording each confine input to the active pane; with neither
  // in force any sheet may take it. Under that limit a sheet without a pane is refused.
  if (!tiles->ForbidJumpPane() && !control_.IsMacroRecording()) return true;
  return sheet.Pane() && sheet.Pane() == tiles->ActivePane();
}

std::int32_t CControlMouseHost::EditMode() { return control_.EditMode(); }

int CControlMouseHost::ButtonDown(CTileSheet& sheet, WindowPoint point, std::uint32_t flags) {
  CEditMouse* mouse = Mouse();
  if (!mouse) return 0;
  // lastClick_ carries the result back from DispatchClick, which the tracker calls on this host.
  // Clearing it first makes the answer 0 when no click is dispatched during the event, instead of
  // the result of an earlier one.
  lastClick_ = 0;
  mouse->OnButtonEvent(kLeftButton, mouse_events::kPress, sheet.Window(), {point.x, point.y}, flags);
  return lastClick_;
}

int CControlMouseHost::ButtonUp(CTileSheet& sheet, WindowPoint point, std::uint32_t flags) {
  CEditMouse* mouse = Mouse();
  // A release whose press the tracker did not record, for example one that began outside the
  // sheet, ends here and does not reach LeftRelease.
  if (!mouse || mouse->Button(kLeftButton).state == MouseButtonRecord::kUp) return 0;
  lastClick_ = 0;
  mouse->OnButtonEvent(kLeftButton, mouse_events::kRelease, sheet.Window(), {point.x, point.y}, flags);
  // Every release ends with the button up and the capture given back.
  mouse->ResetRecord(kLeftButton);
  if (mouse->IsButtonDown(kLeftButton)) mouse->ReleaseButtons(1u << kLeftButton);
  return lastClick_;
}

// Selecting by double click is the mouse handler's own; a double click here
// is a press.
int CControlMouseHost::DoubleClick(CTileSheet& sheet, WindowPoint point, std::uint32_t flags) {
  return ButtonDown(sheet, point, flags);
}

void CControlMouseHost::MouseMove(CTileSheet& sheet, WindowPoint point, std::uint32_t flags) {
  CEditMouse* mouse = Mouse();
  // Without a tracker nothing would call FeedWindow, so the cursor is set from here.
  if (!mouse) {
    sheet.UpdateCursor(flags, point);
    return;
  }
  static_cast<void>(mouse->OnMouseMove(sheet.Window(), {point.x, point.y}, flags));  // a move nothing takes only sets the cursor
}

void CControlMouseHost::DragTo(CTileSheet& sheet, WindowPoint point, std::uint32_t) {
  CEditMouse* mouse = Mouse();
  if (!mouse || !mouse->IsDragging(kLeftButton)) return;
  DrawHint hint;
  // Off the pages the drag stops before DragRange, so no range opens there and one under way keeps
  // its last extent.
  if (sheet.HitTestPage(point.x, point.y, hint)) static_cast<void>(DragRange(sheet, point));  // a drag that cannot select leaves the caret
}

bool CControlMouseHost::MoveSplit(CTileSheet& sheet, WindowPoint point) {
  CVantorPanes* panes = control_.GetPanes();
  CPaneSplitMode* split = panes ? panes->SplitInProgress() : nullptr;
  CTileManager* tiles = control_.GetTileManager();
  WindowPoint at = point;
  // Split tracking works in the tile manager's client coordinates, so the point goes from the
  // sheet to the screen and from there to that window. False tells the sheet that no split took
  // the move.
  if (!split || !tiles || !split->IsTracking() || !platform::ClientToScreen(sheet.Window(), at) ||
      !platform::ScreenToClient(tiles->Window(), at)) {
    return false;
  }
  split->OnSplitMouseMove(at);
  return true;
}

// Fields that cannot be determined are left as the caller passed them: off the pages the area
// facts stay unset, and the handle and selection facts are set here but not cleared. The caller
// should therefore hand in a fresh structure.
void CControlMouseHost::GetCursorFacts(CTileSheet& sheet, WindowPoint point, std::uint32_t, SheetCursorFacts& out) {
  out.editMode = control_.EditMode();
  CEditPublic* edit = control_.GetEditPublic();
  out.draftScreen = edit && edit->IsDraftScreen() != 0;
  std::int32_t page = -1;
  PagePoint onPage;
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
      for (const FeedbackHit& hit : hits) {
        // With several hits the last nonzero handle wins, while one highlight hit without a frame
        // is enough for overSelection.
        if (hit.handle != 0) out.handle = hit.handle;
        if (hit.code == 1 && !hit.frame) out.overSelection = true;
      }
    }
  }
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

void CControlMouseHost::DispatchClick(int button, const MouseButtonRecord& record, std::uint32_t flags) {
  if (button != kLeftButton) return;
  CTileSheet* sheet = SheetOf(record.window);
  if (!sheet) return;
  // The point comes from the tracker's record, in the client coordinates of the window kept in
  // that same record.
  const WindowPoint point{record.pointer.x, record.pointer.y};
  switch (record.state) {
    case MouseButtonRecord::kPressed: lastClick_ = LeftPress(*sheet, point, flags, false); break;
    // A double click goes in as triple: the caret is placed but no anchor is left, so a following
    // drag cannot open a new range.
    case MouseButtonRecord::kDoubleClick: lastClick_ = LeftPress(*sheet, point, flags, true); break;
    case MouseButtonRecord::kReleased: lastClick_ = LeftRelease(); break;
    default: break;
  }
}

// The caret engine runs nothing of its own between messages.
bool CControlMouseHost::IsEngineBusy() { return false; }

int CControlMouseHost::GetFunctionMode() { return control_.EditMode(); }

// The press makes no pending element action here, and no drag handler runs.
bool CControlMouseHost::CompletePendingAction() { return false; }
bool CControlMouseHost::FeedDragHandler(Point) { return false; }
bool CControlMouseHost::HasDragHandler() { return false; }
bool CControlMouseHost::FeedSheet(Point) { return false; }
bool CControlMouseHost::IsUnscrollableFrameMove() { return false; }
void CControlMouseHost::StopFrameMove() {}

bool CControlMouseHost::FeedRangeDrag(Point point) {
  CEditMouse* mouse = Mouse();
  // The sheet is the one the press was recorded on, not the one under the pointer, so a drag that
  // crosses into another pane still extends the range where it began.
  CTileSheet* sheet = mouse ? SheetOf(mouse->Button(kLeftButton).window) : nullptr;
  return sheet && DragRange(*sheet, {point.x, point.y});
}

// The first move of a drag returns the caret to the press point, opens a range there and extends
// it to the pointer; later moves just extend. Both DragTo and FeedRangeDrag come here, so the
// opening must happen once per press, which anchorSet_ and rangeDrag_ ensure.
bool CControlMouseHost::DragRange(CTileSheet& sheet, WindowPoint point) {
  CEditMouse* mouse = Mouse();
  CEditCaret* caret = control_.GetEditCaret();
  if (!mouse || !caret || !TakesTextClick(control_.EditMode())) return false;
  // Sampled before a range may be opened below, so that the comparison after the extension sees
  // the opening as a change.
  const bool wasOpen = caret->HasOpenRange();
  if (!rangeDrag_ && !wasOpen) {
    // The drag starts at the press: the caret goes back there and a range opens.
    if (!anchorSet_) return false;
    // Spent before the attempt: if the caret cannot be placed or the range cannot start, later
    // moves of the same press return false at the test above instead of trying again.
    anchorSet_ = false;
    const Point down = mouse->Button(kLeftButton).pointer;
    if (!PlaceCaret(sheet, {down.x, down.y})) return false;
    if (!caret->StartRange(kUnitCharacter)) return false;
  }
  // Stays set even if the range closes when the pointer returns to its start. The next move then
  // skips the opening step, and LeftRelease knows that a drag took place.
  rangeDrag_ = true;
  ExtendToPoint(sheet, point);
  platform::SetCursorShape(platform::IDC_IBEAM);
  // The host hears of changes, not of each move. A first move that opens a range goes from false
  // to true and sends status 6; a move that keeps it open sends nothing; one that closes it sends
  // 1.
  if (caret->HasOpenRange() != wasOpen) {
    control_.FireRangeStatusChanged(kRangeType, caret->HasOpenRange() ? kRangeDragOpen : kRangeDragClosed);
  }
  // Keys typed ahead and stale moves would act on a selection under way.
  platform::MSG stale;
  // Given a window, PeekMessage also takes messages queued for its child windows, so moves waiting
  // for the sheets inside the control are dropped too.
  const platform::HWND window = control_.Window();
  while (platform::PeekMessage(stale, window, platform::WM_KEYFIRST, platform::WM_KEYLAST, platform::PM_REMOVE)) {
  }
  while (platform::PeekMessage(stale, window, platform::WM_MOUSEMOVE, platform::WM_MOUSEMOVE, platform::PM_REMOVE)) {
  }
  return true;
}

bool CControlMouseHost::GetSheetClientRect(Rect& out) {
  CTileManager* tiles = control_.GetTileManager();
  CTileChild* pane = tiles ? tiles->ActivePane() : nullptr;
  CTileSheet* sheet = pane ? pane->GetSheet() : nullptr;
  platform::WindowRect client;
  // The rectangle is that of the active pane's sheet. On failure out keeps its old contents.
  if (!sheet || !platform::GetClientRect(sheet->Window(), client)) return false;
  out = {client.left, client.top, client.right, client.bottom};
  return true;
}

void CControlMouseHost::StartAutoScroll(platform::HWND window, Point point) {
  if (CTileSheet* sheet = SheetOf(window)) sheet->OnDragPointer({point.x, point.y}, 0);
}

void CControlMouseHost::ReleaseCapture() {
  CEditMouse* mouse = Mouse();
  // The tracker lets go of its pressed buttons first; the check after it then catches a capture
  // that is still held by a window of this thread.
  if (mouse) mouse->ReleaseButtons(mouse->PressedButtons());
  if (platform::GetCapture()) static_cast<void>(platform::ReleaseCapture());  // nothing held is fine
}

bool CControlMouseHost::FeedWindow(platform::HWND window, Point point, std::uint32_t flags) {
  if (CTileSheet* sheet = SheetOf(window)) sheet->UpdateCursor(flags, {point.x, point.y});
  // The move is reported as not taken, even after the cursor has been updated.
  return false;
}

// ---- The caret's answers -------------------------------------------------------------------

bool CControlMouseHost::SheetToPage(CTileSheet& sheet, WindowPoint point, std::int32_t& page, PagePoint& onPage) {
  CTileChild* pane = sheet.Pane();
  DrawHint hint;
  // The hit test comes first, so a point off the pages fails before any conversion.
  if (!pane || !sheet.HitTestPage(point.x, point.y, hint)) return false;
  CControlCaretPane caretPane(control_, *pane);
  PagePoint onPaper;
  if (!caretPane.WindowToPage({point.x, point.y}, page, onPaper)) return false;
  // The caret takes points on the page's own coordinates; a paper may hold two pages.
  CControlCaretView view(control_);
  PageRect rect;
  // On a paper with two pages, a point at x 700 over a page whose left edge is at 600 becomes x
  // 100 on that page. If the page has no rectangle, the paper's coordinates are used as they are.
  onPage = view.GetPageRect(page, rect) ? PagePoint{onPaper.x - rect.left, onPaper.y - rect.top} : onPaper;
  return true;
}

int CControlMouseHost::PlaceCaret(CTileSheet& sheet, WindowPoint point) {
  CEditCaret* caret = control_.GetEditCaret();
  std::int32_t page = -1;
  PagePoint onPage;
  // The caret's status is not touched until the point is known to lie on a page, so a miss leaves
  // the caret as it was.
  if (!caret || !SheetToPage(sheet, point, page, onPage)) return 0;
  caret->SetStatus(0);
  return caret->JumpToPoint(onPage, 0, page);
}

void CControlMouseHost::ExtendToPoint(CTileSheet& sheet, WindowPoint point) {
  CEditCaret* caret = control_.GetEditCaret();
  // The range follows after a successful placement only; if the caret could not go to the point,
  // the range keeps its extent.
  if (!caret || !PlaceCaret(sheet, point)) return;
  caret->FollowOpenRange();
}

void CControlMouseHost::ActivatePaneOf(CTileSheet& sheet) {
  CTileManager* tiles = control_.GetTileManager();
  CTileChild* pane = sheet.Pane();
  // A press in the pane that is already active must not send the host a pair of pane events.
  if (!tiles || !pane || tiles->ActivePane() == pane) return;
  // The order matters to the host: this event is fired while the old pane is still active, and
  // kEventActivatePane after the manager has been asked to switch.
  static_cast<void>(control_.FireEvent(kEventBeforeDeactivatePane, nullptr, 0));  // a host without a sink hears nothing
  static_cast<void>(tiles->ActivatePaneOf(sheet.Window()));  // the sheet's pane is known to the manager
  static_cast<void>(control_.FireEvent(kEventActivatePane, nullptr, 0));  // as above
}

int CControlMouseHost::LeftPress(CTileSheet& sheet, WindowPoint point, std::uint32_t flags, bool triple) {
  CEditMouse* mouse = Mouse();
  if (!mouse) return 0;
  // Capture and button state are taken before any of the early returns below, so a press answered
  // with 0 still holds them until ButtonUp or ReleaseCapture gives them back.
  platform::SetCapture(sheet.Window());
  mouse->RememberCaptureWindow(sheet.Window());
  mouse->SetButtonDown(kLeftButton, true);
  // Composition is completed before the press can switch panes or move the caret, while the caret
  // is still where the text was being typed.
  if (CImeContext* ime = control_.GetImeContext()) static_cast<void>(ime->CompleteComposition());  // none open is fine
  const std::int32_t mode = control_.EditMode();
  CTileManager* tiles = control_.GetTileManager();
  if (tiles && sheet.Pane() && tiles->ActivePane() != sheet.Pane()) {
    // In this mode a press on an inactive pane neither activates it nor goes any further.
    if (mode == kModeRectangle) return 0;
    ActivatePaneOf(sheet);
  }
  DrawHint hint;
  if (!sheet.HitTestPage(point.x, point.y, hint)) return 0;
  // A split press counts as taken once it lies on a page, but leaves the caret and the ranges
  // alone.
  if (mode == kModeSplit) return 1;
  // The other modes' presses (ruled lines, frames, points, rectangles...) are the mouse handler's own.
  if (!TakesTextClick(mode)) return 0;
  return TextClick(sheet, point, flags, triple);
}

int CControlMouseHost::TextClick(CTileSheet& sheet, WindowPoint point, std::uint32_t flags, bool triple) {
  CEditCaret* caret = control_.GetEditCaret();
  if (!caret) return 0;
  const bool ctrl = (flags & platform::MK_CONTROL) != 0;
  const bool shift = (flags & platform::MK_SHIFT) != 0;
  if (!triple && ctrl && caret->HasOpenRange()) {
    // Ctrl keeps what was selected and starts another range.
    static_cast<void>(caret->EndRange(0));  // a range that cannot be kept is dropped
    control_.FireRangeStatusChanged(kRangeType, kRangeClosedToList);
  } else if (!triple && !(shift && !ctrl) && caret->HasRange()) {
    caret->CancelRanges(false, 0);
  }
  // A new press ends the bookkeeping of any earlier drag, so the next move must open its own range
  // from the new anchor.
  rangeDrag_ = false;
  if (shift && !triple) {
    // From the anchor (the caret when there is none) to the point.
    const bool opened = !caret->HasOpenRange();
    if (opened) {
      // LeftRelease clears anchorSet_, so after a finished click the range starts at the caret's
      // present place. With an anchor still set, a SetLocation result other than 1 gives up the
      // press before a range is started.
      if (anchorSet_ && caret->SetLocation(anchor_.column, anchor_.line, CEditCaret::kPlaceByMove) != 1) return 0;
      if (!caret->StartRange(kUnitCharacter)) return 0;
    }
    ExtendToPoint(sheet, point);
    // Extending a range that was already open sends no status, nor does a new one that is no
    // longer open after the extension.
    if (opened && caret->HasOpenRange()) control_.FireRangeStatusChanged(kRangeType, kRangeOpened);
    return 1;
  }
  if (!PlaceCaret(sheet, point)) return 0;
  anchorSet_ = !triple;
  // The anchor is where the caret actually landed, which need not be the exact point pressed.
  if (anchorSet_) anchor_ = caret->GetLocation();
  return 1;
}

int CControlMouseHost::LeftRelease() {
  // Without the anchor, a move that arrives after the release cannot open a new range.
  anchorSet_ = false;
  const bool made = rangeDrag_;
  rangeDrag_ = false;
  // A plain click ends with 0; 1 is kept for a release that finishes a drag.
  if (!made) return 0;
  // A drag that came back to where it began leaves no range open.
  CEditCaret* caret = control_.GetEditCaret();
  if (caret && !caret->HasOpenRange() && caret->HasRange()) static_cast<void>(caret->DropRangeBeingMade());  // nothing left to drop is fine
  return 1;
}

}  // namespace mavo::ovmavo
