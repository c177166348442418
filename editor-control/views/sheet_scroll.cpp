// The sheets' scroll bars: the ranges they report, the steps of each scroll
// code, held line scrolling that speeds up, paper-by-paper steps and the
// page number shown while a thumb is dragged.

#include <algorithm>
#include <cstdlib>
#include <string>

#include "editor-control/common/checked_math.h"
#include "editor-control/views/ime_context.h"
#include "editor-control/views/paper_layout.h"
#include "editor-control/views/position_map.h"
#include "editor-control/views/sheet_zoom_host.h"
#include "editor-control/views/tile_bars.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/view_caret.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;
using platform::WindowRect;

// Steps along one axis past the paper: whole papers, forward or back.
constexpr std::uint16_t kScrollPaperBack = 256;
// Both paper codes lie outside the standard SB_ range of 0 to 8, so one switch can take them
// beside the system's own codes.
constexpr std::uint16_t kScrollPaperForward = 257;
// A line scroll moves four line scroll units.
constexpr std::int32_t kUnitsPerLineScroll = 4;
// Repeats counted before the step grows again; the count stops at its limit.
constexpr std::int32_t kRepeatsPerStage = 20;
// At the limit the stage is 1000 / 20 = 50, which without keepCaret gives a multiplier of 104; the
// half-window cut then decides the step.
constexpr std::int32_t kRepeatLimit = 1000;
// What the caret's rules keep between a ruled line and the window's edge.
constexpr std::int32_t kRuledLineGap = 50;
// Given in sheet units and converted by ToDeviceSize before use, while kRuledLineGap is compared
// directly with distances in the client rectangle.
constexpr std::int32_t kFirstLineRoom = 700;

// One bit for each sign, so a reversal always changes the code: {0, 30} gives 2 and {0, -30} gives
// 1. AccelerateLineScroll compares these codes to tell whether a run goes on.
std::int32_t DirectionCode(WindowPoint d) {
  return (d.x > 0 ? 0x8 : 0) | (d.x < 0 ? 0x4 : 0) | (d.y > 0 ? 0x2 : 0) | (d.y < 0 ? 0x1 : 0);
}

// The whole-line rule: a start before the window goes back, an end past it
// forward, in whole line steps.
std::int32_t WholeSteps(std::int32_t start, std::int32_t end, std::int32_t clientStart, std::int32_t clientEnd,
                        std::int32_t step) {
  // GetScrollSteps gives a step of 0 for a very small window, and the divisions below need at
  // least 1.
  if (step <= 0) step = 1;
  // A range longer than the window cannot fit, so its start is lined up with the window's start,
  // without rounding to steps.
  if (end - start > clientEnd - clientStart) return start - clientStart;
  // Division cuts towards zero, so one more step is needed to cover the rest. With the window at
  // 0, a start of -25 and a step of 10, this is (-2 - 1) * 10 = -30. An exact multiple also gets
  // the extra step: -20 gives -30.
  if (start < clientStart) return ((start - clientStart) / step - 1) * step;
  // The mirror case: an end of 125 against a window end of 100 with step 10 gives (2 + 1) * 10 =
  // 30.
  if (end > clientEnd) return ((end - clientEnd) / step + 1) * step;
  return 0;
}

WindowRect ClientOf(platform::HWND window) {
  WindowRect client;
  static_cast<void>(platform::GetClientRect(window, client));  // a window without a client rectangle gives 0 by 0
  return client;
}

// Looks at the window itself and then at its parent, so both a bar's own window and a control
// placed directly in it lead to the bar. A null window or a pane of another type gives null.
template <typename Bar>
Bar* BarOf(platform::HWND window) {
  for (int up = 0; window && up < 2; ++up, window = platform::GetParent(window)) {
    if (auto* bar = dynamic_cast<Bar*>(CTilePane::FromWindow(window))) return bar;
  }
  return nullptr;
}

}  // namespace

// ---- Page number tip --------------------------------------------------------------------

void CPageNumberTip::OnThumbTrack(platform::HWND bar, std::int32_t code, std::int32_t page) {
  // The end of the drag puts every field back to its default, so the next drag starts without an
  // old page or text.
  if (code == platform::SB_ENDSCROLL) {
    *this = CPageNumberTip{};
    return;
  }
  if (code != platform::SB_THUMBPOSITION && code != platform::SB_THUMBTRACK) return;
  made_ = true;
  WindowPoint cursor = platform::GetCursorPos();
  const WindowRect area = ClientOf(bar);
  // Outside the bar's client area the tip is only hidden. The text and the last page stay, so
  // coming back on the same page needs no new text. The right and bottom edges count as outside.
  if (!platform::ScreenToClient(bar, cursor) || cursor.x < area.left || cursor.x >= area.right ||
      cursor.y < area.top || cursor.y >= area.bottom) {
    shown_ = false;
    return;
  }
  // While tracking, the text is rebuilt only when the page changes, as track codes arrive for each
  // small move of the thumb.
  if (!(code == platform::SB_THUMBTRACK && page == lastPage_)) {
    // Pages count from 0 and are shown from 1, so page 4 reads "5". The sum is made in 64 bits so
    // that the largest page number cannot overflow.
    const std::string number = std::to_string(static_cast<std::int64_t>(page) + 1);
    text_.assign(number.begin(), number.end());
    lastPage_ = page;
  }
  shown_ = true;
}

// ---- Ranges and steps ---------------------------------------------------------------------

void CTileSheet::GetScrollSteps(WindowPoint& line, WindowPoint& page) {
  // A page is the whole client area and a line is a fixed fraction of it, so both change with the
  // window's size. The line step can come out as 0 in a tiny window.
  const WindowRect client = ClientOf(Window());
  page = {client.Width(), client.Height()};
  line = {page.x / kLineStepDivisor, page.y / kLineStepDivisor};
}

void CTileSheet::GetVScrollInfo(std::int32_t& min, std::int32_t& max, std::int32_t& pos, std::int32_t& page) {
  const WindowPoint extent = ToDeviceSize(GetScrollExtent());
  page = ClientOf(Window()).Height();
  min = 0;
  max = std::max(extent.y, 0);
  // The range includes both ends, so it holds max - min + 1 positions. An extent of 300 with a
  // page of 500 would hold 301, and max becomes 499 so that the range is exactly one page.
  if (ClampedAdd(ClampedSub(max, min), 1) < page) max = min + page - 1;
  pos = std::min(GetScrollPosition().y, max);
}

void CTileSheet::GetHScrollInfo(std::int32_t& min, std::int32_t& max, std::int32_t& pos, std::int32_t& page) {
  const WindowPoint extent = ToDeviceSize(GetScrollExtent());
  page = ClientOf(Window()).Width();
  // On the right-to-left layout positions run from minus the extent up to 0. An extent of 300 with
  // a page of 500 therefore widens min to -499, and the position is held at min from below instead
  // of at max from above.
  if (IsRightToLeft()) {
    max = 0;
    min = std::min(-extent.x, 0);
    if (ClampedAdd(ClampedSub(max, min), 1) < page) min = max - page + 1;
    pos = std::max(GetScrollPosition().x, min);
    return;
  }
  min = 0;
  max = std::max(extent.x, 0);
  if (ClampedAdd(ClampedSub(max, min), 1) < page) max = min + page - 1;
  pos = std::min(GetScrollPosition().x, max);
}

// The base rule ignores its second argument and treats both axes alike. The result is a distance
// to scroll, not a position, and is 0 on an axis where the rectangle is already inside the window.
WindowPoint CTileSheet::ComputeScrollToShow(const WindowRect& rect, int) {
  const WindowRect client = ClientOf(Window());
  WindowPoint line, page;
  GetScrollSteps(line, page);
  return {WholeSteps(rect.left, rect.right, client.left, client.right, line.x),
          WholeSteps(rect.top, rect.bottom, client.top, client.bottom, line.y)};
}

// The direction is not reset here: a repeat count of 0 makes the next step record its own
// direction before any comparison.
void CTileSheet::EndLineScroll() {
  lineScrollRepeat_ = 0;
  lineScrollCaretPage_ = -1;
  lineScrollCaretMoved_ = 0;
}

// Changes delta in place for a run of line scrolls in one direction. The first step passes
// unchanged and opens the run; later ones are replaced by a multiple that grows with the repeat
// count. With keepCaret the growth starts later and stops at 12.
void CTileSheet::AccelerateLineScroll(WindowPoint& delta, int keepCaret) {
  // A unit of -1 means that no line scroll unit is set, and speeding up is then off. An empty
  // delta is not counted as a repeat.
  if (lineScrollUnit_ == -1 || (delta.x == 0 && delta.y == 0)) return;
  const CVantViewPacket* packet = Packet();
  const CViewCaret* caret = packet ? packet->GetCaret() : nullptr;
  const std::int32_t caretPage = caret && caret->State() ? caret->State()->caretPage : -1;
  const std::int32_t code = DirectionCode(delta);
  if (lineScrollRepeat_ == 0) {
    lineScrollRepeat_ = 1;
    lineScrollDirection_ = code;
    if (keepCaret) {
      lineScrollCaretPage_ = caretPage;
    } else {
      lineScrollCaretMoved_ = 1;
    }
    return;
  }
  // A reversed step keeps its plain size and only ends the run, so the step after it is the one
  // that opens a new run.
  if (code != lineScrollDirection_) {
    EndLineScroll();
    return;
  }
  const std::int32_t stage = lineScrollRepeat_ / kRepeatsPerStage;
  // Repeats 1 to 19 give 4, 20 to 39 give 6, 40 to 59 give 8, and so on up to the repeat limit.
  std::int32_t m = 2 * stage + 4;
  // With the caret kept, the multiplier is 1 below 20 repeats, then 2, 4, 6, 8 and 10 for stages 1
  // to 5, and 12 from 120 repeats on.
  if (keepCaret) m = stage < 1 ? 1 : (stage > 5 ? 12 : 2 * stage);
  WindowPoint unit{std::abs(delta.x), std::abs(delta.y)};
  // At multiplier 1 with keepCaret the caller's own delta remains the unit. Otherwise the line
  // scroll unit takes its place, converted to device size, with 0 on an axis that does not move.
  if (!(keepCaret && m <= 1)) {
    const WindowPoint u = ToDeviceSize({lineScrollUnit_, lineScrollUnit_});
    unit = {delta.x != 0 ? std::abs(u.x) : 0, delta.y != 0 ? std::abs(u.y) : 0};
  }
  const WindowRect client = ClientOf(Window());
  // Never more than half the window, in whole units.
  const auto cut = [m](std::int32_t v, std::int32_t u, std::int32_t size) {
    // With a unit of 20, multiplier 6 and a window of 200, v is 120 and half is 100, so (20 / 20 +
    // 1) * 20 = 40 is taken off and 80 remains.
    if (m > 1 && u > 0 && v > size / 2) v -= ((v - size / 2) / u + 1) * u;
    return v;
  };
  // The cut can go down to 0: a unit of 60 with multiplier 4 in a window of 100 loses all 240.
  // Taking the larger of this and the caller's delta keeps each step at least as long as it was
  // asked to be.
  const std::int32_t x = std::max(cut(ClampToInt32(std::int64_t{m} * unit.x), unit.x, client.Width()), std::abs(delta.x));
  const std::int32_t y = std::max(cut(ClampToInt32(std::int64_t{m} * unit.y), unit.y, client.Height()), std::abs(delta.y));
  delta = {delta.x < 0 ? -x : x, delta.y < 0 ? -y : y};
  if (lineScrollRepeat_ < kRepeatLimit) ++lineScrollRepeat_;
  // Notes that the caret has left the page it was on when the run began; the mark stays until
  // EndLineScroll.
  if (keepCaret && caretPage != lineScrollCaretPage_) lineScrollCaretMoved_ = 1;
}

void CTileSheet::CompleteComposition() {
  const CVantViewPacket* packet = Packet();
  if (CImeContext* ime = packet ? packet->GetInputMethod() : nullptr) static_cast<void>(ime->CompleteComposition());  // none open is fine
}

// True means that the input method has used the message. Without one, or for a message not listed
// here, the answer is false and the message is left to the caller.
bool CTileSheet::OfferToComposition(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam) {
  const CVantViewPacket* packet = Packet();
  CImeContext* ime = packet ? packet->GetInputMethod() : nullptr;
  if (!ime) return false;
  // These macros read signed halves, so points left of or above the client area keep their
  // negative coordinates.
  const WindowPoint point{platform::GET_X_LPARAM(lParam), platform::GET_Y_LPARAM(lParam)};
  const auto keys = static_cast<std::uint32_t>(wParam);
  const bool captured = platform::GetCapture() == Window();
  switch (message) {
    case platform::WM_LBUTTONDOWN: return ime->OnCompositionLButtonDown(*this, point, keys) != 0;
    case platform::WM_LBUTTONDBLCLK: return ime->OnCompositionLButtonDblClk(*this, point, keys) != 0;
    case platform::WM_LBUTTONUP:
    case platform::WM_MOUSEMOVE:
      // A drag of this sheet's own ends any composition instead of feeding it.
      if (captured) {
        static_cast<void>(ime->CompleteComposition());  // none open is fine
        return false;
      }
      if (message == platform::WM_LBUTTONUP) return ime->OnCompositionLButtonUp(*this, point, keys) != 0;
      return ime->OnCompositionMouseMove(*this, point, keys) != 0;
    case platform::WM_RBUTTONDOWN:
      // TakesRightButtons is asked first, so the input method does not hear of right buttons on a
      // sheet that does not take them.
      return TakesRightButtons() && ime->OnCompositionRButtonDown(*this, point, keys) != 0;
    case platform::WM_RBUTTONUP: return TakesRightButtons() && ime->OnCompositionRButtonUp(*this, point, keys) != 0;
    case platform::WM_RBUTTONDBLCLK:
      return TakesRightButtons() && ime->OnCompositionRButtonDblClk(*this, point, keys) != 0;
    default: return false;
  }
}

// ---- Scroll messages ----------------------------------------------------------------------

void CTileSheet::OnScroll(bool vertical, std::int32_t code, std::int32_t pos, platform::HWND bar) {
  // Done before the position is read, so that a scroll caused by finishing the composition would
  // be part of the starting point.
  CompleteComposition();
  WindowPoint at = GetScrollPosition();
  WindowPoint line, page;
  GetScrollSteps(line, page);
  // For a bar of a ruler pane its own thumb position replaces pos, since the standard scroll
  // messages carry just 16 bits of it.
  if (const auto* right = BarOf<CTileRightRuler>(bar); right && vertical) pos = right->ThumbPosition();
  if (const auto* bottom = BarOf<CTileBottomRuler>(bar); bottom && !vertical) pos = bottom->ThumbPosition();
  std::int32_t min = 0, max = 0, current = 0, size = 0;
  if (!vertical) {
    switch (code) {
      case platform::SB_LINEUP: at.x = ClampedSub(at.x, line.x); break;
      case platform::SB_LINEDOWN: at.x = ClampedAdd(at.x, line.x); break;
      case platform::SB_PAGEUP: at.x = ClampedSub(at.x, page.x); break;
      case platform::SB_PAGEDOWN: at.x = ClampedAdd(at.x, page.x); break;
      case platform::SB_THUMBPOSITION: at.x = pos; break;
      case platform::SB_TOP: GetHScrollInfo(min, max, current, size); at.x = min; break;
      case platform::SB_BOTTOM: GetHScrollInfo(min, max, current, size); at.x = max; break;
      case platform::SB_ENDSCROLL: EndLineScroll(); break;
      default: break;
    }
  } else {
    switch (code) {
      case platform::SB_LINEUP:
      case platform::SB_LINEDOWN: {
        const bool down = code == platform::SB_LINEDOWN;
        // Without a unit the step is a fraction of the window's height and does not speed up.
        if (lineScrollUnit_ == -1) {
          at.y = down ? ClampedAdd(at.y, line.y) : ClampedSub(at.y, line.y);
          break;
        }
        // With a unit of 100 this is 400 sheet units, then converted to device size. The product
        // is made in 64 bits and clamped.
        const std::int32_t d = ToDeviceSize({0, ClampToInt32(std::int64_t{kUnitsPerLineScroll} * lineScrollUnit_)}).y;
        WindowPoint delta{0, down ? d : -d};
        AccelerateLineScroll(delta, 0);
        at.y = ClampedAdd(at.y, delta.y);
        break;
      }
      case platform::SB_PAGEUP:
      // Here the paper codes move by one window page. CVantSheet handles them itself along its
      // stacking axis and passes them on only for the other one.
      case kScrollPaperBack: at.y = ClampedSub(at.y, page.y); break;
      case platform::SB_PAGEDOWN:
      case kScrollPaperForward: at.y = ClampedAdd(at.y, page.y); break;
      case platform::SB_THUMBPOSITION: at.y = pos; break;
      case platform::SB_TOP: at.y = 0; break;
      // One page before the end of the range, so the last page fills the window: a max of 2000 and
      // a page of 500 give 1500.
      case platform::SB_BOTTOM: GetVScrollInfo(min, max, current, size); at.y = ClampedSub(max, size); break;
      case platform::SB_ENDSCROLL: EndLineScroll(); break;
      default: break;
    }
  }
  SetScrollPosition(at.x, at.y, this);
}

// Length is measured along the stacked papers and breadth across them, so the two swap places on
// the right-to-left layout. The breadth is at least the row length limit, even when every row is
// shorter.
WindowPoint CVantSheet::GetScrollExtent() {
  CViewPositionMap* map = PositionMap();
  if (!map) return CTileSheet::GetScrollExtent();
  const std::int32_t length = map->GetEndExtent();
  const std::int32_t breadth = std::max(map->WidestRow(), map->Parameters().rowLengthLimit);
  return IsRightToLeft() ? WindowPoint{length, breadth} : WindowPoint{breadth, length};
}

// The distance from the current paper to its neighbour: its size plus the gap, in device units.
// Without a map or a page rectangle it is 0, and a paper scroll then leaves the position as it
// was.
std::int32_t CVantSheet::PaperStep(bool vertical) {
  CViewPositionMap* map = PositionMap();
  WindowRect rect;
  if (!map || !map->GetPageRect(GetCurrentPage().paper, rect, nullptr)) return 0;
  const PositionMapParameters& p = map->Parameters();
  const WindowPoint step =
      ToDeviceSize({ClampedAdd(rect.Width(), p.xGap), ClampedAdd(rect.Height(), p.yGap)});
  return vertical ? step.y : step.x;
}

// Finds the page a thumb position would bring into view without scrolling there: the visible
// rectangle is shifted by the distance between thumb and present position, and the map is asked
// which papers it meets.
std::int32_t CVantSheet::PageAtThumb(bool vertical, std::int32_t pos) {
  CViewPositionMap* map = PositionMap();
  if (!map) return 0;
  const WindowPoint at = GetScrollPosition();
  const WindowPoint shift = ToSheetSize({vertical ? 0 : ClampedSub(pos, at.x), vertical ? ClampedSub(pos, at.y) : 0});
  WindowRect view = ClientSheetRect(0);
  view = {ClampedAdd(view.left, shift.x), ClampedAdd(view.top, shift.y), ClampedAdd(view.right, shift.x),
          ClampedAdd(view.bottom, shift.y)};
  std::vector<std::int32_t> papers;
  map->GetPagesInRect(view, papers);
  if (papers.empty()) return 0;
  PaperLayout* layout = map->Layout();
  // The map answers with papers, and a paper may hold several pages, so the first page of the
  // first paper is taken. Without a layout the paper's number serves as the page.
  const std::int32_t page = layout ? layout->GetPaperFirstPage(papers.front()) : papers.front();
  return std::max(page, 0);
}

// Without a host, or when it answers 0, the earlier unit stays, so a sheet that never got one
// keeps the plain line step.
void CVantSheet::UpdateLineScrollUnit() {
  SheetZoomHost* host = ZoomHost();
  const std::int32_t unit = host ? host->MainTextLineScrollUnit() : 0;
  if (unit != 0) SetLineScrollUnit(unit);
}

void CVantSheet::OnScroll(bool vertical, std::int32_t code, std::int32_t pos, platform::HWND bar) {
  // Papers are stacked down the plane, or leftwards on the right-to-left layout.
  const bool stackingAxis = vertical != IsRightToLeft();
  const bool thumb = code == platform::SB_THUMBPOSITION || code == platform::SB_THUMBTRACK ||
                     code == platform::SB_ENDSCROLL;
  // Thumb codes only update the tip here and then go on to the base method, which does the
  // scrolling; the paper codes below are finished in this method.
  if (stackingAxis && thumb) {
    CPageNumberTip* tip = nullptr;
    std::int32_t thumbPos = pos;
    if (auto* right = vertical ? BarOf<CTileRightRuler>(bar) : nullptr) {
      tip = &right->PageTip();
      thumbPos = right->ThumbPosition();
    } else if (auto* bottom = vertical ? nullptr : BarOf<CTileBottomRuler>(bar)) {
      tip = &bottom->PageTip();
      thumbPos = bottom->ThumbPosition();
    }
    if (tip) tip->OnThumbTrack(bar, code, code == platform::SB_THUMBTRACK ? PageAtThumb(vertical, thumbPos) : 0);
  }
  if (stackingAxis && (code == kScrollPaperBack || code == kScrollPaperForward)) {
    if (SheetZoomHost* host = ZoomHost()) host->BeforePaperScroll();
    CompleteComposition();
    // Read after the host and the composition have had their turn, because the step depends on the
    // current page.
    const std::int32_t step = PaperStep(vertical);
    WindowPoint at = GetScrollPosition();
    // A reference into at, so the other coordinate goes back to SetScrollPosition unchanged.
    std::int32_t& along = vertical ? at.y : at.x;
    along = code == kScrollPaperForward ? ClampedAdd(along, step) : ClampedSub(along, step);
    SetScrollPosition(at.x, at.y, this);
    return;
  }
  CTileSheet::OnScroll(vertical, code, pos, bar);
}

// Adds the caret's rules to the base rule: look-ahead on ruled lines, room beside a first line,
// and exact distances instead of whole steps across the lines. Without keepCaret, or while a frame
// or cell is edited, the base rule alone applies.
WindowPoint CVantSheet::ComputeScrollToShow(const WindowRect& rect, int keepCaret) {
  const CVantViewPacket* packet = Packet();
  const CViewCaret* caret = packet ? packet->GetCaret() : nullptr;
  CaretScrollSource* source = caret ? caret->Facts() : nullptr;
  const CaretScrollFacts facts = source ? source->GetCaretScrollFacts() : CaretScrollFacts{};
  if (!keepCaret || facts.frameOrCellEdit) return CTileSheet::ComputeScrollToShow(rect, keepCaret);
  const WindowRect client = ClientOf(Window());
  WindowPoint line, page;
  GetScrollSteps(line, page);
  const std::int32_t look = 3 * rect.Height();
  const bool ruled = facts.present && facts.ruledLine;
  const bool vertical = facts.vertical;
  const WindowPoint firstLineRoom = ToDeviceSize({kFirstLineRoom, kFirstLineRoom});
  WindowPoint delta;
  // Across the window.
  if (rect.Width() > client.Width()) {
    delta.x = rect.left - client.left;
  } else if (rect.left < client.left) {
    if (vertical) {
      std::int32_t left = rect.left;
      if (client.left - rect.left <= kRuledLineGap && ruled) left -= 3 * rect.Width();
      delta.x = left - client.left;
    } else {
      delta.x = WholeSteps(rect.left, rect.right, client.left, client.right, line.x);
    }
  } else if (rect.right > client.right) {
    if (vertical) {
      std::int32_t right = rect.right;
      if (rect.right - client.right <= kRuledLineGap && ruled) right += 3 * rect.Width();
      delta.x = right - client.right;
    } else {
      delta.x = WholeSteps(rect.left, rect.right, client.left, client.right, line.x);
    }
    // Applied to vertical and horizontal text alike, on top of the distance found above.
    if (facts.present && facts.firstLine) delta.x = ClampedAdd(delta.x, firstLineRoom.x);
  }
  // Down the window.
  if (rect.Height() > client.Height()) {
    delta.y = rect.top - client.top;
  } else if (rect.bottom > client.bottom) {
    if (vertical) {
      delta.y = WholeSteps(rect.top, rect.bottom, client.top, client.bottom, line.y);
    } else {
      std::int32_t bottom = rect.bottom;
      if (rect.bottom - client.bottom <= kRuledLineGap && ruled) bottom += look;
      delta.y = bottom - client.bottom;
    }
  } else if (rect.top < client.top) {
    if (vertical) {
      delta.y = WholeSteps(rect.top, rect.bottom, client.top, client.bottom, line.y);
    } else {
      std::int32_t top = rect.top;
      if (client.top - rect.top <= kRuledLineGap && ruled) top -= look;
      delta.y = top - client.top;
      const ViewSettings* settings = packet ? packet->Settings() : nullptr;
      const bool rules = settings && (settings->Current().flags2 & kShowBetweenLine);
      // The two extra units are added only while line scrolling is still below its first stage of
      // 20 repeats, and only when the line spacing is more than two device units.
      if (rules && LineScrollRepeats() < kRepeatsPerStage && ToDeviceSize({0, facts.lineSpacing}).y > 2) delta.y -= 2;
      if (facts.present && facts.firstLine) delta.y = ClampedSub(delta.y, firstLineRoom.y);
    }
  }
  return delta;
}

}  // namespace mavo::ovmavo
