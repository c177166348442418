/*
 * Keeps one caret's place and shape in layout units, maps them to pixels through the owner pane's
 * sheet and shows the result as the system caret or as a soft caret painted by inversion. A caret
 * has to be created before showing or hiding it does anything, and destroying it keeps kind,
 * requested size and position, so the caret can be made again from the same record. A move stores
 * the position, scrolls the sheet if the area is not wholly visible, maps the point again and then
 * sets the caret. Focus, zoom and pane changes all run through destroy, create, place and show.
 */
#include "editor-control/views/view_caret.h"

#include <algorithm>
#include <new>

#include "editor-control/common/checked_math.h"
#include "editor-control/views/position_map.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/vant_sheet.h"
#include "platform/window/window_system.h"
#include "platform/graphics/device_context.h"
#include "platform/window/system_caret.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

// The area kept in view reaches at least this far right of and below the caret.
constexpr std::int32_t kMinShowArea = 353;
// What Restore and the composition place the caret with.
constexpr std::int32_t kRestoreArea = 352;
// Kept between a paper's body edge and the window's edge, layout units.
constexpr std::int32_t kPageEdgeMargin = 500;
// Kept off the window's edges when an area out of view is centred.
constexpr std::int32_t kCentreInset = 500;

// Gives the codes kept in the state's last scroll fields: a step of 40 yields 1, -40 yields 2, 0
// yields 0.
std::int32_t DirectionOf(std::int32_t step) { return step > 0 ? 1 : (step < 0 ? 2 : 0); }

// Right and bottom are exclusive, so a point exactly on either edge counts as outside.
bool Contains(const platform::WindowRect& r, platform::WindowPoint p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

// ---- Soft caret --------------------------------------------------------------------------

CSoftCaret::~CSoftCaret() = default;

// The erase has to come while window_ still names the old window, because only a second inversion
// of the same pixels there restores them.
void CSoftCaret::SetWindow(platform::HWND window) {
  if (window == window_) return;
  Erase();
  window_ = window;
  Redraw();
}

// Erases at the old place before the coordinates change; a caret in the off phase of its blink is
// drawn at once at the new place.
void CSoftCaret::SetPos(std::int32_t x, std::int32_t y) {
  if (x == x_ && y == y_) return;
  Erase();
  x_ = x;
  y_ = y;
  Redraw();
}

void CSoftCaret::SetSize(std::int32_t width, std::int32_t height) {
  Erase();
  width_ = width;
  height_ = height;
  Redraw();
}

// Tests the drawn flag, not the shown one, so a caret in its blink's off phase appears immediately
// and one already drawn is not inverted away.
void CSoftCaret::Show() {
  if (!drawn_) Toggle();
  shown_ = 1;
}

void CSoftCaret::Hide() {
  Erase();
  shown_ = 0;
}

// A second call while a timer runs is ignored. If the timer is refused the caret stays usable but
// does not blink. The timer's window is kept apart from window_, which changes as the caret moves
// between sheets, so that Destroy stops the right timer.
void CSoftCaret::StartBlink(platform::HWND window, std::uintptr_t timerId) {
  if (!window || timerActive_) return;
  if (platform::SetTimer(window, timerId, platform::GetCaretBlinkTime()) == 0) return;
  timerActive_ = 1;
  timerId_ = timerId;
  timerWindow_ = window;
}

void CSoftCaret::Destroy() {
  Hide();
  if (!timerActive_) return;
  static_cast<void>(platform::KillTimer(timerWindow_, timerId_));  // a window already gone took its timer with it
  timerActive_ = 0;
}

// The flag flips even without a window. A caret shown too early is therefore still drawn later:
// SetWindow's erase clears the flag without painting, and its redraw then paints in the new
// window.
void CSoftCaret::Toggle() {
  if (window_) {
    if (auto dc = platform::DeviceContext::ForWindow(window_)) dc->InvertRect({x_, y_, x_ + width_, y_ + height_});
  }
  drawn_ = drawn_ ? 0 : 1;
}

// ---- Holder --------------------------------------------------------------------------------

CViewCaret::CViewCaret() : state_(new (std::nothrow) ViewCaretState{}) {}

// The soft caret's own destructor does not stop its timer, so its Destroy has to be called here.
CViewCaret::~CViewCaret() {
  Destroy();
  if (soft_) soft_->Destroy();
}

// Looked up anew on each call, so no sheet pointer is held across a rebuild of the pane's tiles.
// An id that names no sheet falls back to the pane's editing sheet.
CTileSheet* CViewCaret::OwnerSheet() const {
  CTileChild* pane = owner_ ? CTileChild::FromWindow(owner_) : nullptr;
  if (!pane) return nullptr;
  if (sheetId_ != 0) {
    if (auto* sheet = dynamic_cast<CTileSheet*>(CTilePane::FromWindow(platform::GetDlgItem(owner_, sheetId_)))) {
      return sheet;
    }
  }
  return pane->GetSheet();
}

bool CViewCaret::SheetControlHasFocus(const CTileSheet& sheet) const {
  const platform::HWND focus = platform::GetFocus();
  if (!focus) return false;
  // The focus may also be on a window that contains the sheet, such as its pane.
  return focus == sheet.Window() || platform::IsChild(focus, sheet.Window());
}

template <typename F>
void CViewCaret::WithoutScrolling(F f) {
  // Puts back the lock found on entry instead of clearing it, so a lock set by the caller
  // survives.
  const std::uint32_t lock = scrollLock_;
  scrollLock_ = kLockBoth;
  f();
  scrollLock_ = lock;
}

int CViewCaret::CreateCaretOfKind(int kind, std::int32_t width, std::int32_t height) {
  if (!state_) return 0;
  // Recorded before the sheet is looked up, so that RestoreOnFocus can still make this caret after
  // a failure here.
  state_->kind = kind;
  state_->requestedWidth = width;
  state_->requestedHeight = height;
  CTileSheet* sheet = OwnerSheet();
  if (!sheet) return 0;
  Destroy();
  const platform::WindowPoint size = sheet->ToDeviceSize({width, height});
  // At a small zoom a size can round to 0 pixels; at least one is kept. Bars then replace their
  // thin side with 2 pixels whatever the zoom, and keep the mapped length.
  std::int32_t w = std::max(size.x, 1);
  std::int32_t h = std::max(size.y, 1);
  if (kind == kVerticalBar) w = kBarPixels;
  if (kind == kHorizontalBar) h = kBarPixels;
  state_->width = w;
  state_->height = h;
  Create(*sheet, w, h);
  state_->created = 1;
  return 1;
}

void CViewCaret::Create(CTileSheet& sheet, std::int32_t width, std::int32_t height) {
  if (soft_) {
    soft_->SetWindow(sheet.Window());
    soft_->SetSize(width, height);
    return;
  }
  // A refused caret shows nothing; the holder's state still says where it stands.
  static_cast<void>(platform::CreateCaret(sheet.Window(), width, height));
}

void CViewCaret::Destroy() {
  if (!state_ || !state_->created) return;
  Hide();
  const platform::HWND focus = platform::GetFocus();
  // The system has one caret for the whole message queue. With the focus outside the owner pane it
  // may belong to another window, so it is left alone.
  if (!soft_ && focus && owner_ && (focus == owner_ || platform::IsChild(focus, owner_))) {
    static_cast<void>(platform::DestroyCaret());  // no caret to destroy is no failure
  }
  state_->created = 0;
}

void CViewCaret::Show() {
  // The shown flag also keeps system calls paired: hiding is cumulative, so two hides would need
  // two shows.
  if (!state_ || !state_->created || state_->shown) return;
  CTileSheet* sheet = OwnerSheet();
  if (!sheet) return;
  // While suppressed, the request is still recorded as shown although nothing is drawn.
  if (!suppressed_) ShowCaretIn(*sheet);
  state_->shown = 1;
}

void CViewCaret::Hide() {
  if (!state_ || !state_->created || !state_->shown) return;
  CTileSheet* sheet = OwnerSheet();
  if (!sheet) return;
  HideCaretIn(*sheet);
  state_->shown = 0;
}

void CViewCaret::ShowCaretIn(CTileSheet& sheet) {
  if (soft_) {
    soft_->SetWindow(sheet.Window());
    soft_->Show();
  } else if (!suppressed_) {
    static_cast<void>(platform::ShowCaret(sheet.Window()));  // the shown flag follows the request
  }
}

void CViewCaret::HideCaretIn(CTileSheet& sheet) {
  if (soft_) {
    soft_->SetWindow(sheet.Window());
    soft_->Hide();
  } else if (!suppressed_) {
    static_cast<void>(platform::HideCaret(sheet.Window()));  // the shown flag follows the request
  }
}

// The soft caret moves regardless of focus, but the system caret is moved only with it, since the
// call acts on whichever caret the queue currently has.
void CViewCaret::SetCaretPosIn(CTileSheet& sheet, std::int32_t x, std::int32_t y) {
  if (soft_) {
    soft_->SetWindow(sheet.Window());
    soft_->SetPos(x, y);
  } else if (SheetControlHasFocus(sheet)) {
    static_cast<void>(platform::SetCaretPos(x, y));  // a caret the system lost is placed again when it is made
  }
}

void CViewCaret::MoveTo(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                        const platform::WindowPoint* areaOrigin) {
  if (!state_ || !owner_) return;
  const platform::WindowPoint o = areaOrigin ? *areaOrigin : platform::WindowPoint{x, y};
  platform::WindowRect area{o.x, o.y, ClampedAdd(o.x, width), ClampedAdd(o.y, height)};
  // An area that does not contain the caret is dropped in favour of the point itself; here the
  // right and bottom edges still count as inside.
  if (x < area.left || x > area.right || y < area.top || y > area.bottom) area = {x, y, x, y};
  // With x = 1000 and a width of 100 the right edge goes from 1100 to 1353.
  if (area.right < ClampedAdd(x, kMinShowArea)) area.right = ClampedAdd(x, kMinShowArea);
  if (area.bottom < ClampedAdd(y, kMinShowArea)) area.bottom = ClampedAdd(y, kMinShowArea);
  CTileSheet* sheet = OwnerSheet();
  if (!sheet) return;
  state_->x = x;
  state_->y = y;
  const DrawHint hint = sheet->GetCurrentPage();
  platform::WindowPoint at = sheet->PageToClient(hint, x, y);
  const platform::WindowPoint bottomRight = sheet->PageToClient(hint, area.right, area.bottom);
  const platform::WindowPoint topLeft = sheet->PageToClient(hint, area.left, area.top);
  const platform::WindowRect pixels = platform::NormalizeRect({topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
  platform::WindowRect client;
  static_cast<void>(platform::GetClientRect(sheet->Window(), client));  // a window without a client area shows nothing
  // The intersection equals the area only when the area lies wholly in the client rectangle.
  if (!(platform::IntersectRects(pixels, client) == pixels)) {
    ScrollToShow(*sheet, pixels);
    // Scrolling changed the mapping, so the earlier client point is stale.
    at = sheet->PageToClient(hint, x, y);
  }
  SetCaretPosIn(*sheet, at.x, at.y);
  state_->clientX = at.x;
  state_->clientY = at.y;
  // Has to stay after ScrollToShow, whose page edge correction compares the current paper with the
  // one the caret stood on before this move.
  state_->caretPage = hint.paper;
}

// Touches no caret, only the record; RestoreOnFocus later moves the caret to this position.
void CViewCaret::Place(std::int32_t x, std::int32_t y) {
  CTileSheet* sheet = state_ && owner_ ? OwnerSheet() : nullptr;
  if (!sheet) return;
  state_->x = x;
  state_->y = y;
  const DrawHint hint = sheet->GetCurrentPage();
  const platform::WindowPoint at = sheet->PageToClient(hint, x, y);
  state_->clientX = at.x;
  state_->clientY = at.y;
  state_->caretPage = hint.paper;
}

void CViewCaret::ScrollToShow(CTileSheet& sheet, const platform::WindowRect& area) {
  const platform::WindowPoint origin = sheet.GetScrollPosition();
  platform::WindowPoint step = sheet.ComputeScrollToShow(area, 1);
  sheet.AccelerateLineScroll(step, 1);
  if (dynamic_cast<CVantSheet*>(&sheet)) {
    CorrectAtPageEdge(sheet, area, step);
    platform::WindowRect client;
    static_cast<void>(platform::GetClientRect(sheet.Window(), client));  // a window without a client area shows nothing
    // The area stays inside the window: its top and left win over its bottom and right.
    if (area.bottom - step.y > client.bottom) step.y = area.bottom - client.bottom;
    // With a client height of 600 and an area from 100 to 900, the bottom asks for a step of 300;
    // that would put the top at -200, so the step becomes 100 and the top sits at the window's
    // edge.
    if (area.top - step.y < client.top) step.y = area.top - client.top;
    if (area.right - step.x > client.right) step.x = area.right - client.right;
    if (area.left - step.x < client.left) step.x = area.left - client.left;
  }
  // Applied after every correction, so none of them can bring back a locked axis; a locked axis is
  // also recorded as not scrolled.
  if (scrollLock_ & kLockHorizontal) step.x = 0;
  if (scrollLock_ & kLockVertical) step.y = 0;
  // Recorded even for a zero step, which lets the next page edge correction go in either
  // direction.
  state_->lastVerticalScroll = DirectionOf(step.y);
  state_->lastHorizontalScroll = DirectionOf(step.x);
  if (step.x == 0 && step.y == 0) return;
  sheet.SetScrollPosition(ClampedAdd(origin.x, step.x), ClampedAdd(origin.y, step.y), &sheet);
  // Paints the uncovered part now, before the caret is placed on it.
  platform::UpdateWindow(sheet.Window());
}

// A caret that leaves its paper's body is brought in with the body's edge a
// margin inside the window, so that the user sees where the paper ends.
void CViewCaret::CorrectAtPageEdge(CTileSheet& sheet, const platform::WindowRect&, platform::WindowPoint& step) {
  auto* vant = dynamic_cast<CVantSheet*>(&sheet);
  CViewPositionMap* map = vant ? vant->PositionMap() : nullptr;
  // Applies only with all margins displayed and a snap mode of 0 or 1.
  if (!map || map->Parameters().marginFlags != kMarginsAll || snapMode_ < 0 || snapMode_ > 1) return;
  const std::int32_t paper = sheet.GetCurrentPage().paper;
  platform::WindowRect bodySheet;
  if (!vant->GetBodyRect(paper, bodySheet)) return;
  platform::WindowRect body = platform::NormalizeRect(sheet.ToDeviceRect(bodySheet));
  // Shifted by the planned step: the body's place as it would be after the scroll.
  body = {ClampedSub(body.left, step.x), ClampedSub(body.top, step.y), ClampedSub(body.right, step.x),
          ClampedSub(body.bottom, step.y)};
  const platform::WindowPoint margin = sheet.ToDeviceSize({kPageEdgeMargin, kPageEdgeMargin});
  platform::WindowRect client;
  static_cast<void>(platform::GetClientRect(sheet.Window(), client));  // a window without a client area shows nothing
  const bool vertical = facts_ && facts_->GetCaretScrollFacts().vertical;
  const bool samePaper = paper == state_->caretPage;
  // One axis: near/far are the body's edges, start/end the client's.
  const auto correct = [&](std::int32_t& s, std::int32_t near, std::int32_t far, std::int32_t start, std::int32_t end,
                           std::int32_t m, std::int32_t last, bool neutral) {
    if (s == 0) return;
    // The axis along the lines is neutral: its direction counts as 0, so on a new paper it is
    // corrected only if it did not scroll last time.
    const std::int32_t direction = neutral ? 0 : DirectionOf(s);
    // On a new paper a step against the previous scroll's direction is left as it is.
    if (!(samePaper || last == 0 || last == direction)) return;
    if (near < start && far <= end) {
      // The body's far edge would be in view. With far 500, end 600 and margin 20 the step changes
      // by -80, which puts the edge at 580. Scrolling back on the same paper is exempt.
      if (!(samePaper && s < 0)) s = ClampedAdd(s, ClampedSub(ClampedAdd(m, far), end));
    } else if (near >= start) {
      // The near edge would be in view. With near 50, start 0 and margin 20 the step grows by 30,
      // which puts the edge at 20. Scrolling forward on the same paper is exempt.
      if (!(samePaper && s > 0)) s = ClampedAdd(s, ClampedSub(ClampedSub(near, start), m));
    }
  };
  correct(step.y, body.top, body.bottom, client.top, client.bottom, margin.y, state_->lastVerticalScroll, vertical);
  correct(step.x, body.left, body.right, client.left, client.right, margin.x, state_->lastHorizontalScroll, !vertical);
}

void CViewCaret::MoveToArea(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  CTileSheet* sheet = OwnerSheet();
  if (!state_ || !sheet) return;
  platform::WindowRect client;
  static_cast<void>(platform::GetClientRect(sheet->Window(), client));  // a window without a client area shows nothing
  const DrawHint hint = sheet->GetCurrentPage();
  const platform::WindowPoint a = sheet->ClientToPage(hint, client.left, client.top);
  const platform::WindowPoint b = sheet->ClientToPage(hint, client.right, client.bottom);
  // The visible part of the sheet in page units, so that it can be compared with the area.
  const platform::WindowRect view = platform::NormalizeRect({a.x, a.y, b.x, b.y});
  const platform::WindowRect area{x, y, ClampedAdd(x, width), ClampedAdd(y, height)};
  const bool inside = Contains(view, {area.left, area.top}) && Contains(view, {area.right, area.top}) &&
                      Contains(view, {area.left, area.bottom}) && Contains(view, {area.right, area.bottom});
  if (inside) {
    const platform::WindowPoint origin{x, y};
    MoveTo(x, y, width, height, &origin);
    return;
  }
  const bool vertical = facts_ && facts_->GetCaretScrollFacts().vertical;
  if (vertical) {
    const platform::WindowPoint origin{ClampedAdd(ClampedSub(x, view.Width() / 2), kCentreInset), y};
    MoveTo(x, y, std::max(view.Width() - 2 * kCentreInset, 0), 0, &origin);
  } else {
    // With a view height of 4000 and y = 10000 the area runs from 8500 to 11500, with the caret's
    // line in its middle.
    const platform::WindowPoint origin{x, ClampedAdd(ClampedSub(y, view.Height() / 2), kCentreInset)};
    // A view under 1000 units high gives height 0 and an origin below y; MoveTo then falls back to
    // the caret point.
    MoveTo(x, y, 0, std::max(view.Height() - 2 * kCentreInset, 0), &origin);
  }
}

// Made again because the pixel size follows the zoom. It is placed without MoveTo, so a scroll by
// the user is not undone by scrolling back to the caret.
void CViewCaret::Relocate() {
  CTileSheet* sheet = OwnerSheet();
  if (!state_ || !sheet || !state_->created) return;
  Destroy();
  if (!CreateCaretOfKind(state_->kind, state_->requestedWidth, state_->requestedHeight)) return;
  const platform::WindowPoint at = sheet->PageToClient(sheet->GetCurrentPage(), state_->x, state_->y);
  SetCaretPosIn(*sheet, at.x, at.y);
  state_->clientX = at.x;
  state_->clientY = at.y;
  Show();
}

void CViewCaret::AttachTo(CTileChild* pane) {
  if (!state_) return;
  // Copied first because Destroy clears the created and shown flags that Restore reads.
  const ViewCaretState copy = *state_;
  // Must precede the change of owner, since hiding looks up the sheet through the old one.
  if (owner_) Destroy();
  owner_ = pane ? pane->Window() : platform::HWND();
  *state_ = ViewCaretState{};
  Restore(copy);
}

void CViewCaret::Restore(const ViewCaretState& state) {
  if (!state_ || !state.created) return;
  if (!CreateCaretOfKind(state.kind, state.requestedWidth, state.requestedHeight)) return;
  // The position is taken over under the full lock, so attaching or restoring leaves the sheet's
  // scroll position alone.
  WithoutScrolling([&] { MoveTo(state.x, state.y, kRestoreArea, kRestoreArea, nullptr); });
  if (state.shown) Show();
}

void CViewCaret::RestoreOnFocus() {
  CTileSheet* sheet = OwnerSheet();
  if (!state_ || !sheet || !SheetControlHasFocus(*sheet)) return;
  // Read before Destroy, which clears it. Unlike Relocate, this does not ask for a created caret,
  // so it also makes one that had no sheet earlier.
  const bool wasShown = state_->shown != 0;
  Destroy();
  if (!CreateCaretOfKind(state_->kind, state_->requestedWidth, state_->requestedHeight)) return;
  WithoutScrolling([&] { MoveTo(state_->x, state_->y, 0, 0, nullptr); });
  if (wasShown) Show();
}

const ViewCaretState* CViewCaret::SaveState() {
  if (!state_) return nullptr;
  try {
    // Each copy has its own allocation, so pointers handed out stay valid while the vector grows.
    saved_.push_back(std::make_unique<ViewCaretState>(*state_));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return saved_.back().get();
}

void CViewCaret::RemoveSavedState(const ViewCaretState* state) {
  // Matches by address, so null or an unknown pointer removes nothing.
  std::erase_if(saved_, [&](const auto& s) { return s.get() == state; });
}

platform::WindowPoint CViewCaret::GetScreenPosition() const {
  CTileSheet* sheet = OwnerSheet();
  if (!state_ || !sheet) return {};
  // Mapped afresh from the layout position, since the stored client point may predate a scroll.
  platform::WindowPoint at = sheet->PageToClient(sheet->GetCurrentPage(), state_->x, state_->y);
  static_cast<void>(platform::ClientToScreen(sheet->Window(), at));  // a window that is gone leaves client coordinates
  return at;
}

int CViewCaret::UseSoftCaret(platform::HWND window) {
  if (soft_ || !state_ || !owner_) return 0;
  const bool wasShown = state_->shown != 0;
  // Must come before soft_ is set: from then on Hide addresses the soft caret and the system one
  // would stay visible.
  if (wasShown) Hide();
  std::unique_ptr<CSoftCaret> soft(new (std::nothrow) CSoftCaret);
  if (!soft) {
    if (wasShown) Show();
    return 0;
  }
  // The timer belongs to the window passed in, while drawing goes to the sheet's window. Without a
  // window the caret is steady.
  if (window) soft->StartBlink(window, kBlinkTimer);
  soft_ = std::move(soft);
  if (CTileSheet* sheet = OwnerSheet()) soft_->SetWindow(sheet->Window());
  soft_->SetSize(state_->width, state_->height);
  // Size and position are set while the soft caret is still hidden, so nothing is painted until it
  // is shown in its final place.
  soft_->SetPos(state_->clientX, state_->clientY);
  if (wasShown) {
    soft_->Show();
    state_->shown = 1;
  }
  return 1;
}

void CViewCaret::UseSystemCaret() {
  // Taken out first so that RestoreOnFocus builds a system caret. If the sheet lacks the focus
  // none is made here, but the soft caret is still erased and its timer stopped.
  std::unique_ptr<CSoftCaret> soft = std::move(soft_);
  RestoreOnFocus();
  if (soft) soft->Destroy();
}

void CViewCaret::BlinkSoftCaret() {
  // The timer goes on while the caret is hidden; without this test a tick would paint it.
  if (soft_ && soft_->IsShown()) soft_->Toggle();
}

}  // namespace mavo::ovmavo
