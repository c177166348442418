// The mouse on a sheet: each button and move goes to an open composition
// first, then through the control window (so the host hears of it), then to
// the caret engine's mouse handler; and the cursor follows what lies under
// the pointer.

#include "editor-control/views/sheet_mouse_host.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/vant_view_packet.h"
#include "platform/window/cursor_shape.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;

// Module cursors of the sheets.
constexpr std::int32_t kCursorMove = 101;
constexpr std::int32_t kCursorDrag = 102;
constexpr std::int32_t kCursorSizeDiagonalUp = 103;    // top right, bottom left
constexpr std::int32_t kCursorSizeAlong = 104;         // left, right
constexpr std::int32_t kCursorSizeDiagonalDown = 105;  // top left, bottom right
constexpr std::int32_t kCursorSizeAcross = 106;        // top, bottom
constexpr std::int32_t kCursorPoint = 107;
constexpr std::int32_t kCursorInSelection = 109;
constexpr std::int32_t kCursorTableBorderA = 120;
constexpr std::int32_t kCursorTableBorderB = 121;
constexpr std::int32_t kCursorFrameInsert = 122;
constexpr std::int32_t kCursorFrameInserting = 123;
constexpr std::int32_t kCursorBoundaryA = 285;
constexpr std::int32_t kCursorBoundaryB = 286;
constexpr std::int32_t kCursorLink = 288;

// Element kind characters of the hover test.
constexpr std::int32_t kElementLink = 72;
constexpr std::int32_t kElementQuote = 34;

// Edit modes with their own cursor rules.
constexpr std::int32_t kModeRuledLines = 2;
constexpr std::int32_t kModePoint = 5;
constexpr std::int32_t kModeFrames = 6;
constexpr std::int32_t kModeFrameEdit = 10;
constexpr std::int32_t kModeRectangle = 13;
constexpr std::int32_t kModeSplit = 15;

// These modes share the text rules of ChooseCursor, which go by the hit area except on the draft
// screen.
bool IsTextMode(std::int32_t mode) { return mode == 1 || mode == 4 || mode == 7 || mode == 9 || mode == 14; }

// 0 for other sub-kinds lets TextCursor go on to the selection and the I-beam.
std::int32_t TableBorderCursor(std::int32_t subKind) {
  if (subKind == 1 || subKind == 2) return kCursorTableBorderA;
  if (subKind == 5 || subKind == 6) return kCursorTableBorderB;
  return 0;
}

// The hover test's boundary and element cursors; 0 when it found neither.
std::int32_t HoverCursor(const SheetCursorFacts& f, bool swapBoundaries, std::u16string& tip) {
  if (f.boundary == 1 || f.boundary == 2) {
    // The comparison turns the two cursors over when swapBoundaries is set: boundary 1 gives A
    // unswapped, but true != true is false and gives B when swapped. HitKindCursor swaps them for
    // areas in vertical writing.
    const bool first = (f.boundary == 1) != swapBoundaries;
    return first ? kCursorBoundaryA : kCursorBoundaryB;
  }
  if (f.element == kElementLink) {
    tip = f.linkText;
    return kCursorLink;
  }
  // A quote element borrows the link cursor but sets no tip text, so UpdateLinkTip then removes
  // the tip.
  return f.element == kElementQuote ? kCursorLink : 0;
}

// Over text: the table border, the selection's inside, else the I-beam.
std::int32_t TextCursor(const SheetCursorFacts& f) {
  if (f.areaKind == 9) {
    if (const std::int32_t border = TableBorderCursor(f.areaSubKind)) return border;
  }
  return f.overSelection ? kCursorInSelection : platform::IDC_IBEAM;
}

// The rules of the text modes off the draft screen. A frame's link wins over the area kind, and a
// kind without a case, -1 included, gives the arrow.
std::int32_t HitKindCursor(const SheetCursorFacts& f, std::u16string& tip) {
  if (f.frameLink) {
    tip = f.frameLinkText;
    return kCursorLink;
  }
  std::int32_t kind = f.areaKind;
  if (kind == 9 && !f.areaHasBorder) return platform::IDC_ARROW;
  switch (kind) {
    case 0:
    case 14: return f.selectedObject ? kCursorDrag : platform::IDC_ARROW;
    case 6:
    case 8: return f.moveAllowed ? kCursorMove : platform::IDC_ARROW;
    case 4:
    case 9:
      // When the object is not marked or may not be moved, kinds 4 and 9 fall through to the rules
      // of kinds 2 and 3.
      if (f.moveAllowed && f.objectMarked) return kCursorMove;
      [[fallthrough]];
    case 2:
    case 3: {
      // The order decides when several facts hold. A movable selection has already answered the
      // arrow, so TextCursor gives the in-selection cursor here only when moving is not allowed.
      if (f.draggable) return kCursorDrag;
      if (f.overSelection && f.moveAllowed) return platform::IDC_ARROW;
      if (const std::int32_t hover = HoverCursor(f, f.areaVertical, tip)) return hover;
      return TextCursor(f);
    }
    default: return platform::IDC_ARROW;
  }
}

// The rules of edit mode 6: a locked caret first, then a resize handle, then a frame's link. While
// a frame operation runs, kinds 2, 3 and 9 give the arrow, and kinds 4, 6 and 8 give the move
// cursor only for a selected frame.
std::int32_t FrameModeCursor(const SheetCursorFacts& f, std::u16string& tip) {
  if (f.caretLocked) return kCursorPoint;
  if (const std::int32_t resize = CTileSheet::ResizeCursor(f.handle)) return resize;
  if (f.frameLink) {
    tip = f.frameLinkText;
    return kCursorLink;
  }
  switch (f.areaKind) {
    case 4:
      if (f.frameOperation ? f.frameSelected : f.objectMarked) return kCursorMove;
      [[fallthrough]];
    case 2:
    case 3:
    case 9: {
      if (f.frameOperation) return platform::IDC_ARROW;
      if (f.element == kElementLink) {
        tip = f.linkText;
        return kCursorLink;
      }
      return TextCursor(f);
    }
    case 6:
    case 8: return !f.frameOperation || f.frameSelected ? kCursorMove : platform::IDC_ARROW;
    default: return platform::IDC_ARROW;
  }
}

}  // namespace

// The handle is compared as a single bit, not as a mask: 16 and 32 together match no case. 0 tells
// the callers that no handle is hit and their next rule applies.
std::int32_t CTileSheet::ResizeCursor(std::int32_t handle) {
  switch (handle) {
    case 32:
    case 64: return kCursorSizeDiagonalUp;
    case 1:
    case 4: return kCursorSizeAlong;
    case 16:
    case 128: return kCursorSizeDiagonalDown;
    case 2:
    case 8: return kCursorSizeAcross;
    default: return 0;
  }
}

// Decides from the facts alone. 0, which only mode 10 gives, makes UpdateCursor leave the cursor
// as it is. The tip is emptied first, so a text passed in by the caller never survives.
std::int32_t CTileSheet::ChooseCursor(const SheetCursorFacts& f, std::u16string& tip) {
  tip.clear();
  if (IsTextMode(f.editMode)) {
    if (!f.draftScreen) return HitKindCursor(f, tip);
    // The draft screen does not look at the area kind: a movable selection, then a hover hit, then
    // the I-beam, with the boundary cursors never swapped.
    if (f.overSelection && f.moveAllowed) return platform::IDC_ARROW;
    if (const std::int32_t hover = HoverCursor(f, false, tip)) return hover;
    return platform::IDC_IBEAM;
  }
  switch (f.editMode) {
    case kModeRuledLines: return f.frameInsertion ? kCursorFrameInserting : kCursorFrameInsert;
    case kModePoint: return kCursorPoint;
    case kModeFrames: return FrameModeCursor(f, tip);
    case kModeFrameEdit: return 0;
    case kModeRectangle: {
      const std::int32_t resize = ResizeCursor(f.handle);
      return resize != 0 ? resize : platform::IDC_ARROW;
    }
    default: return platform::IDC_ARROW;
  }
}

std::int32_t CTileSheet::GetCursorOutsidePages(WindowPoint) { return platform::IDC_ARROW; }

// Sets both the cursor and the link tip for a client point. Off the papers the host is not asked,
// since GetCursorFacts expects a point on a paper.
void CTileSheet::UpdateCursor(std::uint32_t flags, WindowPoint point) {
  const platform::HWND capture = platform::GetCapture();
  // While another window holds the mouse capture, the cursor is left to that window.
  if (capture && capture != Window()) return;
  DrawHint hint;
  if (!HitTestPage(point.x, point.y, hint)) {
    platform::SetCursorShape(GetCursorOutsidePages(point));
    DeleteLinkTip();
    return;
  }
  SheetMouseHost* host = MouseHost();
  SheetCursorFacts facts;
  if (host) host->GetCursorFacts(*this, point, flags, facts);
  std::u16string tip;
  // Without a host the tip text stays empty, so the next call removes a tip still showing.
  const std::int32_t cursor = host ? ChooseCursor(facts, tip) : platform::IDC_ARROW;
  UpdateLinkTip(tip, point);
  if (cursor != 0) platform::SetCursorShape(cursor);
}

void CTileSheet::UpdateLinkTip(const std::u16string& text, WindowPoint point) {
  if (text.empty()) {
    DeleteLinkTip();
    return;
  }
  if (!linkTip_) linkTip_ = std::make_unique<LinkTip>();
  LinkTip& tip = *linkTip_;
  tip.made = true;
  // A pointer that moved hides the text shown at the old place.
  if (tip.at != point) {
    // Clearing the text makes the same link at a new place count as a change, so it is set and
    // shown anew below.
    tip.at = point;
    if (!tip.text.empty()) tip.shown = false;
    tip.text.clear();
  }
  if (tip.text != text) tip.text = text;
  if (!tip.shown) tip.shown = true;
}

// ---- Buttons and moves -------------------------------------------------------------------

SheetMouseHost* CTileSheet::MouseHost() const {
  // Null without a packet; the button and move handlers then do nothing beyond the composition and
  // the scrolling.
  const CVantViewPacket* packet = Packet();
  return packet ? packet->GetMouseHost() : nullptr;
}

// True means the message was taken here. Left buttons and moves always are; the right buttons are
// only when TakesRightButtons says so, and otherwise the auto-scroll gives the answer, as it does
// for the rest.
bool CTileSheet::OnMouseMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam) {
  // The coordinates are signed: with the mouse captured, the pointer may be left of or above the
  // window and give negative values.
  const WindowPoint point{platform::GET_X_LPARAM(lParam), platform::GET_Y_LPARAM(lParam)};
  const auto keys = static_cast<std::uint32_t>(wParam);
  switch (message) {
    case platform::WM_LBUTTONDOWN: OnLeftButtonDown(keys, point); return true;
    case platform::WM_LBUTTONUP: OnLeftButtonUp(keys, point); return true;
    case platform::WM_LBUTTONDBLCLK: OnLeftButtonDoubleClick(keys, point); return true;
    case platform::WM_MOUSEMOVE: OnMouseMove(keys, point); return true;
    case platform::WM_RBUTTONDOWN:
    case platform::WM_RBUTTONUP:
    case platform::WM_RBUTTONDBLCLK:
      if (!TakesRightButtons()) return OnAutoScrollMessage(message, wParam, lParam);
      OnRightButton(message, keys, point);
      return true;
    case platform::WM_MBUTTONDOWN:
      // The auto-scroll runs in the pane it started in.
      if (platform::GetCapture() != Window()) {
        if (SheetMouseHost* host = MouseHost()) host->ActivatePane(*this);
      }
      return OnAutoScrollMessage(message, wParam, lParam);
    default: return OnAutoScrollMessage(message, wParam, lParam);
  }
}

// The first taker ends the press: the composition, a held middle button, then the control window.
// OnClickOutsidePages still runs when MayTakeInput refuses, so a click in a gap between papers
// works in that case as well.
void CTileSheet::OnLeftButtonDown(std::uint32_t keys, WindowPoint point) {
  if (OfferToComposition(platform::WM_LBUTTONDOWN, keys, platform::PointToLParam(point))) return;
  if (IsMiddleButtonDown()) return;
  SheetMouseHost* host = MouseHost();
  if (!host || host->PassToControl(sheet_mouse_events::kLeftDown, *this, point, keys)) return;
  host->TakeFocus();
  if (host->MayTakeInput(*this)) static_cast<void>(host->ButtonDown(*this, point, keys));  // a press off the text does nothing
  OnClickOutsidePages(point);
}

void CTileSheet::OnLeftButtonUp(std::uint32_t keys, WindowPoint point) {
  // Stands before the composition's early return; otherwise a release taken there would leave the
  // drag scroll running.
  EndDragScroll();  // the drag is over
  if (OfferToComposition(platform::WM_LBUTTONUP, keys, platform::PointToLParam(point))) return;
  if (IsMiddleButtonDown()) {
    // With the middle button held, the left release only ends the auto-scroll and never reaches
    // the host.
    EndAutoScroll();
    return;
  }
  SheetMouseHost* host = MouseHost();
  if (!host || host->PassToControl(sheet_mouse_events::kLeftUp, *this, point, keys)) return;
  static_cast<void>(host->ButtonUp(*this, point, keys));  // a release without a press does nothing
}

void CTileSheet::OnLeftButtonDoubleClick(std::uint32_t keys, WindowPoint point) {
  // The same chain as for a press, but without taking the focus or looking outside the pages.
  if (OfferToComposition(platform::WM_LBUTTONDBLCLK, keys, platform::PointToLParam(point))) return;
  if (IsMiddleButtonDown()) return;
  SheetMouseHost* host = MouseHost();
  if (!host || host->PassToControl(sheet_mouse_events::kLeftDoubleClick, *this, point, keys)) return;
  if (host->MayTakeInput(*this)) static_cast<void>(host->DoubleClick(*this, point, keys));  // nothing to select is fine
}

void CTileSheet::OnMouseMove(std::uint32_t keys, WindowPoint point) {
  const platform::LPARAM lParam = platform::PointToLParam(point);
  if (OfferToComposition(platform::WM_MOUSEMOVE, keys, lParam)) return;
  SheetMouseHost* host = MouseHost();
  // A split drag comes before the auto-scroll and the control window. When MoveSplit answers
  // false, the move goes on as an ordinary one.
  if (host && host->EditMode() == kModeSplit && (keys & platform::MK_LBUTTON) &&
      host->MoveSplit(*this, point)) {
    return;
  }
  if (IsMiddleButtonDown()) {
    static_cast<void>(OnAutoScrollMessage(platform::WM_MOUSEMOVE, keys, lParam));  // the auto-scroll takes every move
    return;
  }
  if (!host || host->PassToControl(sheet_mouse_events::kMove, *this, point, keys)) return;
  host->MouseMove(*this, point, keys);
}

// Offers the message to the composition and the auto-scroll first, then sends it to the control
// window with its message number and keys unchanged.
void CTileSheet::OnRightButton(std::uint32_t message, std::uint32_t keys, WindowPoint point) {
  const platform::LPARAM lParam = platform::PointToLParam(point);
  if (OfferToComposition(message, keys, lParam)) return;
  if (OnAutoScrollMessage(message, keys, lParam)) return;
  SheetMouseHost* host = MouseHost();
  if (!host || !host->MayTakeInput(*this)) return;
  const platform::HWND control = host->ControlWindow();
  WindowPoint at = point;
  // A mouse message carries client coordinates of the window that receives it, so the point goes
  // by way of the screen: for a sheet 40 pixels right of the control's left edge, x 10 becomes 50.
  // If either conversion fails, nothing is sent.
  if (!control || !platform::ClientToScreen(Window(), at) || !platform::ScreenToClient(control, at)) return;
  platform::SendMessage(control, message, keys, platform::PointToLParam(at));
}

}  // namespace mavo::ovmavo
