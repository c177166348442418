/*
 * Turns the numbers of a page style into rectangles, each step resting on the one before.
 * PageRectOf cuts the paper into pages, and BodyRectOf starts from that page and takes the margins
 * off. ComputeColumns divides a length into equal columns. DecorationRectOf places a strip between
 * a page edge and the body, after MirrorDecorationEdge has settled which edge that is. Nothing is
 * kept between calls, so the caller must hand DecorationRectOf page and body rectangles that
 * belong to the same page.
 */
#include "editor-control/layout/page_geometry.h"

#include <algorithm>

#include "editor-control/common/checked_math.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kSideBySide = 1;
constexpr std::int32_t kStacked = 2;
constexpr std::int32_t kUnmargined = 3;
constexpr std::int32_t kSwapLeftRight = 1;
constexpr std::int32_t kSwapTopBottom = 2;
constexpr std::int32_t kColumnGiveWay = 100;
constexpr std::int32_t kSheetFormBase = 450;

// The numbers are those of DecorationValues::edge, and the range check in DecorationRectOf relies
// on kTop being the lowest and kRight the highest.
enum Edge : std::int32_t { kTop = 0, kBottom = 1, kLeft = 2, kRight = 3 };

// Page sizes and margins come from stored page styles: sums are clamped.
std::int32_t Add(std::int32_t a, std::int32_t b) { return ClampedAdd(a, b); }
std::int32_t Sub(std::int32_t a, std::int32_t b) { return ClampedSub(a, b); }

// The second page of a pair lies right in horizontal writing, left in vertical.
bool RightHalf(const PageStyleValues& s, bool second) { return second != s.vertical; }

}  // namespace

bool PageRectOf(const PageStyleValues& s, bool second, AreaRect& out) {
  switch (s.twoUp) {
    case 0:
      out = {0, 0, s.width, s.height};
      return true;
    case kSideBySide:
      out.top = 0;
      out.bottom = s.height;
      // Both halves meet at width / 2, so an odd width leaves no gap. In vertical writing the
      // first page gets the right half: of 20001 it runs from 10000 to 20001.
      out.left = RightHalf(s, second) ? s.width / 2 : 0;
      out.right = RightHalf(s, second) ? s.width : s.width / 2;
      return true;
    case kStacked:
      out.left = 0;
      out.right = s.width;
      out.top = second ? s.height / 2 : 0;
      out.bottom = second ? s.height : s.height / 2;
      return true;
    case kUnmargined:
      // No rectangle of its own: the whole paper.
      out = {0, 0, s.width, s.height};
      return true;
    default:
      return false;
  }
}

// When false comes back for an unknown twoUp, r is unwritten. Type 3 gets no margins, but the
// sheet form below still moves it.
bool BodyRectOf(const PageStyleValues& s, bool second, bool backSide, AreaRect& r) {
  if (!PageRectOf(s, second, r)) return false;
  switch (s.twoUp) {
    case kSideBySide:
      r.top = Add(r.top, s.top);
      r.bottom = Sub(r.bottom, s.bottom);
      if (RightHalf(s, second)) {
        // Each page gives half the pair gap at the inner edge and its own margin at the outer one.
        // With width 20000, gap 1000 and left margin 1500, the left page's body runs from 1500 to
        // 9500 and the right one's starts at 10500.
        r.left = Add(r.left, s.pairGap / 2);
        r.right = Sub(r.right, s.right);
      } else {
        r.left = Add(r.left, s.left);
        r.right = Sub(r.right, s.pairGap / 2);
      }
      break;
    case kStacked:
      r.left = Add(r.left, s.left);
      r.right = Sub(r.right, s.right);
      if (second) {
        r.top = Add(r.top, s.pairGap / 2);
        r.bottom = Sub(r.bottom, s.bottom);
      } else {
        r.top = Add(r.top, s.top);
        r.bottom = Sub(r.bottom, s.pairGap / 2);
      }
      break;
    case 0:
      if (s.mirrorMode == 0 || !backSide) {
        r.left = Add(r.left, s.left);
        r.top = Add(r.top, s.top);
        r.right = Sub(r.right, s.right);
        r.bottom = Sub(r.bottom, s.bottom);
      } else if (s.mirrorMode == kSwapLeftRight) {
        r.left = Add(r.left, s.right);
        r.top = Add(r.top, s.top);
        r.right = Sub(r.right, s.left);
        r.bottom = Sub(r.bottom, s.bottom);
      } else if (s.mirrorMode == kSwapTopBottom) {
        r.left = Add(r.left, s.left);
        r.top = Add(r.top, s.bottom);
        r.right = Sub(r.right, s.right);
        r.bottom = Sub(r.bottom, s.top);
      }
      break;
    default:
      break;
  }
  // Sheet forms move the body without changing its size, as both opposite edges move by the same
  // amount. Half the character size is taken off each distance, down to zero: with size 200, form
  // 11 moves a first page 350 down and 550 left.
  const std::int32_t h = s.baseCharSize / 2;
  const std::int32_t d = std::max(0, kSheetFormBase - h);
  const auto shiftLeft = [&](std::int32_t e) {
    const std::int32_t by = std::max(0, e - h);
    r.left = Sub(r.left, by);
    r.right = Sub(r.right, by);
  };
  switch (s.sheetForm) {
    case 11:
      r.top = Add(r.top, d);
      r.bottom = Add(r.bottom, d);
      shiftLeft(second ? 750 : 650);
      break;
    case 13:
      r.top = Add(r.top, d);
      r.bottom = Add(r.bottom, d);
      shiftLeft(second ? 900 : 700);
      break;
    case 12:
    case 14:
      r.left = Add(r.left, d);
      r.top = Add(r.top, d);
      r.right = Add(r.right, d);
      r.bottom = Add(r.bottom, d);
      break;
    default:
      break;
  }
  return true;
}

// Works in 64 bits because gap times n can pass 32. Length 500, gap 400 and n 2 leave -300 for
// three columns; two steps bring that to 100 and the gap to 200, giving width 33. The gap may end
// below zero.
ColumnGeometry ComputeColumns(std::int32_t length, std::int32_t gap, std::int32_t n) {
  if (n < 0) n = 0;
  std::int64_t l = static_cast<std::int64_t>(length) - static_cast<std::int64_t>(gap) * n;
  std::int64_t g = gap;
  const std::int64_t columns = static_cast<std::int64_t>(n) + 1;
  std::int64_t w = l / columns;
  // With one column nothing can give way: the width stays what it is.
  while (w < 0 && n > 0) {
    l += static_cast<std::int64_t>(n) * kColumnGiveWay;
    g -= kColumnGiveWay;
    w = l / columns;
  }
  if (w < 0) w = 0;
  return ColumnGeometry{ClampToInt32(w), ClampToInt32(g)};
}

bool IsDecorationPresent(const DecorationValues& d, std::int32_t side) {
  return d.mode == 1 || (d.mode == 2 && side == 0) || (d.mode == 3 && side == 1);
}

// Only side 1 is mirrored, and only when the decoration asks for it. An edge number outside the
// four comes back unchanged, so the caller can still refuse it.
std::int32_t MirrorDecorationEdge(std::int32_t edge, const DecorationValues& d, const DecorationGeometry& g) {
  if (g.side != 1 || !d.mirrorOnFacingPages) return edge;
  const auto swapLeftRight = [](std::int32_t e) { return e == kLeft ? kRight : e == kRight ? kLeft : e; };
  const auto swapTopBottom = [](std::int32_t e) { return e == kTop ? kBottom : e == kBottom ? kTop : e; };
  if (g.twoUp == 0) {
    if (g.mirrorMode == 0 || g.mirrorMode == kSwapLeftRight) return swapLeftRight(edge);
    if (g.mirrorMode == kSwapTopBottom) return swapTopBottom(edge);
    return edge;
  }
  if (g.twoUp == kSideBySide) return swapLeftRight(edge);
  if (g.twoUp == kStacked) return swapTopBottom(edge);
  return edge;
}

bool DecorationRectOf(int slot, const DecorationValues& given, const DecorationGeometry& g, AreaRect& r) {
  DecorationValues d = given;
  const std::int32_t edge = MirrorDecorationEdge(d.edge, d, g);
  if (edge < kTop || edge > kRight) return false;
  // The insets belong to the sides, so in slot 0 they change places together with the edge.
  if (slot == 0 && edge != d.edge && d.mirrorOnFacingPages) {
    if (g.twoUp == kSideBySide || (g.twoUp == 0 && (g.mirrorMode == 0 || g.mirrorMode == kSwapLeftRight))) {
      std::swap(d.insetLeft, d.insetRight);
    } else if (g.twoUp == kStacked || (g.twoUp == 0 && g.mirrorMode == kSwapTopBottom)) {
      std::swap(d.insetTop, d.insetBottom);
    }
  }
  const std::int32_t distTop = Sub(g.body.top, g.page.top);
  const std::int32_t distBottom = Sub(g.page.bottom, g.body.bottom);
  const std::int32_t distLeft = Sub(g.body.left, g.page.left);
  const std::int32_t distRight = Sub(g.page.right, g.body.right);
  const bool everyPage = d.mode == 1;
  // Such a decoration keeps its edge while the margins change places between pages. Taking the
  // smaller of the two distances gives it one thickness that fits both.
  const bool r0 = everyPage && !d.mirrorOnFacingPages;
  const bool sidesAcross = g.twoUp == kSideBySide || (g.twoUp == 0 && g.mirrorMode == kSwapLeftRight);
  const bool stackAcross = g.twoUp == kStacked || (g.twoUp == 0 && g.mirrorMode == kSwapTopBottom);
  std::int32_t dist = 0, opposite = 0, own = 0;
  switch (edge) {
    case kTop:
      dist = slot > 0 && r0 && stackAcross ? std::min(distTop, distBottom) : distTop;
      opposite = d.insetBottom;
      own = d.insetTop;
      break;
    case kBottom:
      dist = slot > 0 && r0 && stackAcross ? std::min(distTop, distBottom) : distBottom;
      opposite = d.insetTop;
      own = d.insetBottom;
      break;
    case kLeft:
      dist = slot > 0 && r0 && sidesAcross ? std::min(distLeft, distRight) : distLeft;
      opposite = d.insetRight;
      own = d.insetLeft;
      break;
    default:
      dist = slot > 0 && r0 && sidesAcross ? std::min(distLeft, distRight) : distRight;
      opposite = d.insetLeft;
      own = d.insetRight;
      break;
  }
  std::int32_t extent = 0;
  if (slot > 0) {
    // These slots fill the margin up to the opposite inset; an inset as large as the margin is
    // ignored. A distance of 2000 with an inset of 300 gives 1700.
    extent = opposite < dist ? Sub(dist, opposite) : dist;
  } else {
    extent = std::min(Add(d.textHeight, own), dist);
    if (edge == kTop || edge == kRight) {
      // The inset gives way before the text does. With distance 600, text height 500 and top inset
      // 300, the extent is 600 and the inset shrinks to 100, leaving 500 for the text.
      const std::int32_t cut = std::max(0, Sub(dist, d.textHeight));
      if (edge == kTop) d.insetTop = std::min(d.insetTop, cut);
      if (edge == kRight) d.insetRight = std::min(d.insetRight, cut);
    }
  }
  // The two sides not set below stay those of the body, so the strip is as long as the body.
  r = g.body;
  const bool plain = g.twoUp == 0 && g.mirrorMode == 0;
  if (plain) {
    std::int32_t across = extent;
    // A mirrored strip must fit the margin on either side, so the narrower one limits it.
    if (everyPage && d.mirrorOnFacingPages) across = std::min({extent, distLeft, distRight});
    switch (edge) {
      case kTop:
        r.top = g.page.top;
        r.bottom = Add(r.top, extent);
        r.top = Add(r.top, d.insetTop);
        break;
      case kBottom:
        r.bottom = g.page.bottom;
        r.top = Sub(r.bottom, extent);
        r.bottom = Sub(r.bottom, d.insetBottom);
        break;
      case kLeft:
        r.left = g.page.left;
        r.right = Add(r.left, across);
        r.left = Add(r.left, d.insetLeft);
        break;
      default:
        r.right = g.page.right;
        r.left = Sub(r.right, across);
        r.right = Sub(r.right, d.insetRight);
        break;
    }
  } else {
    std::int32_t x = extent;
    if (r0 && g.twoUp == kSideBySide && (edge == kLeft || edge == kRight)) x = std::min({extent, distLeft, distRight});
    if (r0 && g.twoUp == kStacked && (edge == kTop || edge == kBottom)) x = std::min({extent, distTop, distBottom});
    switch (edge) {
      case kTop:
        // Moving the body's edge out by its distance lands on the page edge, the same start as in
        // the plain case.
        r.top = Sub(r.top, distTop);
        r.bottom = Add(r.top, x);
        r.top = Add(r.top, d.insetTop);
        break;
      case kBottom:
        r.bottom = Add(r.bottom, distBottom);
        r.top = Sub(r.bottom, x);
        r.bottom = Sub(r.bottom, d.insetBottom);
        break;
      case kLeft:
        r.left = Sub(r.left, distLeft);
        r.right = Add(r.left, x);
        r.left = Add(r.left, d.insetLeft);
        break;
      default:
        r.right = Add(r.right, distRight);
        r.left = Sub(r.right, x);
        r.right = Sub(r.right, d.insetRight);
        break;
    }
  }
  if (slot == 0) {
    // Limits slot 0 to its text height, holding the edge that faces the body and moving the outer
    // one.
    const std::int32_t h = d.textHeight;
    switch (edge) {
      case kTop: r.top = std::max(r.top, Sub(r.bottom, h)); break;
      case kBottom: r.bottom = std::min(r.bottom, Add(r.top, h)); break;
      case kLeft: r.left = std::max(r.left, Sub(r.right, h)); break;
      default: r.right = std::min(r.right, Add(r.left, h)); break;
    }
  }
  return true;
}

}  // namespace mavo::ovmavo
