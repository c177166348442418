/*
 * Paints the raised bars of a draft pane and turns a mouse drag on one into a tracking line. A
 * press reaches OnMessage, which maps the point to the pane's client coordinates, lets BeginDrag
 * start a tracker and captures the mouse. Moves and the release go through the same mapping to
 * that tracker. For the footnote bar, the drop ends in ApplyFootnoteDrop, which hands the pane a
 * changed copy of its view packet. The pane may destroy the separator during that call, so no
 * member may be used afterwards.
 */
#include "editor-control/views/draft_separators.h"

#include "editor-control/views/bar_painting.h"
#include "editor-control/views/draft_view_host.h"
#include "editor-control/views/resize_bars.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/view_settings.h"
#include "platform/graphics/device_context.h"
#include "platform/window/cursor_shape.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kTrackerPenWidth = 6;

// The tracking line of a separator; what its drop does is the owner's.
class CSeparatorTracker final : public CDragTracker {
 public:
  CSeparatorTracker(platform::HWND target, CAFnSeparater* owner) : CDragTracker(target), owner_(owner) {}
  void Apply(std::int32_t, std::int32_t y) override {
    if (owner_) owner_->ApplyFootnoteDrop(y);
  }

 private:
  CAFnSeparater* owner_;  // null: the column separator, whose drop changes nothing
};

// GetWindowRect answers in screen coordinates, so both corners are converted to the parent's
// client area. A missing child or a failed query gives an empty rectangle.
platform::WindowRect ChildRectIn(platform::HWND parent, std::int32_t id) {
  const platform::HWND child = platform::GetDlgItem(parent, id);
  platform::WindowRect r;
  if (!child || !platform::GetWindowRect(child, r)) return {};
  platform::WindowPoint a{r.left, r.top}, b{r.right, r.bottom};
  static_cast<void>(platform::ScreenToClient(parent, a));  // the parent holds the child
  static_cast<void>(platform::ScreenToClient(parent, b));  // the parent holds the child
  return {a.x, a.y, b.x, b.y};
}

// The halves are read as signed 16-bit values because a captured mouse can be left of or above the
// window: 0xFFFF must give -1, not 65535.
platform::WindowPoint PointOf(platform::LPARAM lParam) {
  return {static_cast<std::int16_t>(platform::LOWORD(static_cast<platform::WPARAM>(lParam))),
          static_cast<std::int16_t>(platform::HIWORD(static_cast<platform::WPARAM>(lParam)))};
}

}  // namespace

CASeparater::~CASeparater() = default;

platform::HWND CASeparater::Target() const { return platform::GetParent(Window()); }

platform::WindowRect CASeparater::RectInTarget() const {
  return ChildRectIn(Target(), platform::GetDlgCtrlID(Window()));
}

void CASeparater::InvalidateSheetRect(const platform::WindowRect* rect, std::int32_t, int updateNow) {
  CTilePane::InvalidateSheetRect(rect, 0, updateNow);
}

void CASeparater::OnSettingsChanged(const CVantViewPacket&) { platform::InvalidateRect(Window(), nullptr, true); }

void CASeparater::Paint() {
  platform::PaintInfo info;
  if (!platform::BeginPaint(Window(), info)) return;
  platform::WindowRect c;
  auto dc = platform::DeviceContext::ForWindow(Window());
  if (dc && platform::GetClientRect(Window(), c)) {
    const platform::GdiObject brush = platform::CreateSolidBrushObject(kSeparatorFace);
    static_cast<void>(dc->FillRect(c, brush));  // a rectangle off the window draws nothing
    platform::DeleteGdiObject(brush);
    DrawBarLine(*dc, 0xFFFFFF, {{c.left, c.bottom}, {c.left, c.top}, {c.right, c.top}});
    // Right and bottom lie just outside the client area, hence the -1. The black line comes
    // second, so it wins where it meets the white one in the corners.
    DrawBarLine(*dc, 0x000000, {{c.right - 1, c.top}, {c.right - 1, c.bottom - 1}, {c.left, c.bottom - 1}});
  }
  platform::EndPaint(Window(), info);
}

bool CASeparater::OnMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam,
                            platform::LRESULT& result) {
  result = 0;
  switch (message) {
    case platform::WM_PAINT: Paint(); return true;
    case platform::WM_LBUTTONDOWN: {
      platform::WindowPoint p = PointOf(lParam);
      static_cast<void>(platform::ClientToScreen(Window(), p));  // the separator is shown
      static_cast<void>(platform::ScreenToClient(Target(), p));  // the pane holds it
      BeginDrag(static_cast<std::uint32_t>(wParam), p.x, p.y);
      // Capture keeps moves and the release coming while the mouse is off the narrow bar. It is
      // taken even when no tracker started; the move and release cases test tracker_ for that.
      platform::SetCapture(Window());
      return true;
    }
    case platform::WM_MOUSEMOVE:
      if (tracker_ && (wParam & platform::MK_LBUTTON) && platform::GetCapture() == Window()) {
        platform::WindowPoint p = PointOf(lParam);
        static_cast<void>(platform::ClientToScreen(Window(), p));  // the separator is shown
        static_cast<void>(platform::ScreenToClient(Target(), p));  // the pane holds it
        static_cast<void>(tracker_->Move(p.x, p.y));  // a move while drawing waits for the next
      }
      return true;
    case platform::WM_LBUTTONUP:
      if (tracker_ && platform::GetCapture() == Window()) {
        platform::ReleaseCapture();
        platform::WindowPoint p = PointOf(lParam);
        static_cast<void>(platform::ClientToScreen(Window(), p));  // the separator is shown
        static_cast<void>(platform::ScreenToClient(Target(), p));  // the pane holds it
        // The tracker leaves the member first because its drop can destroy this separator. The
        // local keeps it alive until End returns, and after that only the return is left, with
        // result already set to 0.
        std::unique_ptr<CDragTracker> ending = std::move(tracker_);
        static_cast<void>(ending->End(p.x, p.y));  // a tracker without a pen applies nothing
      }
      return true;
    case platform::WM_SETCURSOR:
      platform::SetCursorShape(CursorId());
      // A result of 1 tells the system that the cursor is set, so it does not put the class cursor
      // back.
      result = 1;
      return true;
    default: return CTilePane::OnMessage(message, wParam, lParam, result);
  }
}

std::int32_t CASnSeparater::CursorId() const { return kCursorSplitLeftRight; }

std::int32_t CAFnSeparater::CursorId() const { return kCursorSplitUpDown; }

void CASnSeparater::BeginDrag(std::uint32_t, std::int32_t, std::int32_t) {
  if (tracker_) return;
  const platform::WindowRect r = RectInTarget();
  platform::WindowRect limit;
  static_cast<void>(platform::GetClientRect(Target(), limit));  // no client area: no limit
  auto tracker = std::make_unique<CSeparatorTracker>(Target(), nullptr);
  // The line stands on the bar's left edge over its full height and moves only sideways. If Begin
  // refuses, tracker_ stays null and the rest of the drag does nothing.
  if (!tracker->Begin(kTrackerPenWidth, CDragTracker::kMoveX, r.left, r.top, r.left, r.bottom, limit)) return;
  tracker_ = std::move(tracker);
}

void CAFnSeparater::BeginDrag(std::uint32_t, std::int32_t, std::int32_t) {
  if (tracker_) return;
  const platform::WindowRect r = RectInTarget();
  platform::WindowRect limit;
  static_cast<void>(platform::GetClientRect(Target(), limit));  // no client area: no limit
  auto tracker = std::make_unique<CSeparatorTracker>(Target(), this);
  // Here the line lies along the bar's top edge, so the y of the drop is where that edge is to go.
  if (!tracker->Begin(kTrackerPenWidth, CDragTracker::kMoveY, r.left, r.top, r.right, r.top, limit)) return;
  tracker_ = std::move(tracker);
}

void CAFnSeparater::ApplyFootnoteDrop(std::int32_t y) {
  CTileChild* pane = Pane();
  if (!pane || !pane->HasPacket() || !pane->Packet().Settings()) return;
  const platform::WindowRect m = ChildRectIn(pane->Window(), kTileDraftSheet);
  const platform::WindowRect f = ChildRectIn(pane->Window(), kTileFootnoteSheet);
  // With m.top at 0, a drop at 69 gives 63 < 64 and moves to 70, while a drop at 70 stays. This
  // limit comes before the hide test, so in a very low pane the raised y can still hide the
  // footnote area.
  if (y - kSeparatorSnap < m.top + kSeparatorTopZone) y = m.top + kSeparatorFloor;
  ViewSettings settings = *pane->Packet().Settings();
  const std::int32_t previous = settings.draft.footnoteHeight;
  std::int32_t state = kFootnoteAreaShown;
  bool hideRow = false;
  // With f.bottom at 400, a drop at 393 gives 399 < 400 and a height of 7; at 394 the area is
  // hidden instead.
  if (y + kSeparatorSnap < f.bottom) {
    settings.draft.footnoteHeight = f.bottom - y;
  } else {
    settings.draft.draftFlags &= ~kDraftFootnotePart;
    settings.draft.footnoteHeight = 0;
    state = kFootnoteAreaHidden;
    hideRow = true;
  }
  // The height, the host and the pane's window are fetched into locals now, because the records
  // below are written after this object may be gone.
  const std::int32_t height = settings.draft.footnoteHeight;
  const std::int32_t both = m.Height() + f.Height();
  DraftViewHost* host = Packet() ? Packet()->GetDraftHost() : nullptr;
  const platform::HWND paneWindow = pane->Window();
  if (hideRow) platform::ShowWindow(Window(), platform::SW_HIDE);
  std::unique_ptr<CVantViewPacket> copy = pane->Packet().Clone();
  if (!copy) return;
  copy->SetViewSettings(settings);
  // The pane may rebuild its tiles, this one among them: nothing of it is used after.
  pane->ApplyViewPacket(*copy);
  if (!host) return;
  // The macro holds the new footnote height as a percentage of both sheets as measured before the
  // change: 120 of 300 + 100 gives 30. The test keeps a zero sum out of the division.
  if (both > 0) host->RecordMacro16(kMacroFootnoteArea, static_cast<std::int16_t>(height * 100 / both));
  host->RecordFootnoteArea(paneWindow, state, previous);
}

}  // namespace mavo::ovmavo
