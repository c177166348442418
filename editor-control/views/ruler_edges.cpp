/*
 * Works out what an area edge dragged on a ruler changes in the page style, and converts between
 * that value and the edge's place. ChooseEdgeTarget names the target first, and its answer goes to
 * EdgeValueAt for a drop or to EdgePositionOf for the place a value gives. The sums run in 64 bits
 * and Narrow clamps them to 32 at the end; nothing is kept between calls.
 */
#include "editor-control/views/ruler_edges.h"

#include <algorithm>

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kTop = 0, kBottom = 1, kLeft = 2, kRight = 3;
constexpr std::int32_t kSideBySide = 1;
constexpr std::int32_t kStacked = 2;

std::int32_t Narrow(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

bool BetweenColumns(const RulerEdgePage& p) {
  if (!p.matching || p.columns < 2 || p.column < 0 || p.column >= p.columns) return false;
  return p.startEdge ? p.column > 0 : p.column < p.columns - 1;
}

bool SplitAlongAxis(const RulerEdgePage& p) {
  return p.columnType == (p.verticalRuler ? kStacked : kSideBySide);
}

// The edge of a split page that faces its other half.
bool FacesOtherHalf(const RulerEdgePage& p) {
  bool facingIsEnd = !p.secondPage;
  if (!p.verticalRuler && p.verticalWriting) facingIsEnd = !facingIsEnd;
  // True for the start edge when the other half lies before this one, and for the end edge when it
  // lies after.
  return p.startEdge != facingIsEnd;
}

}  // namespace

RulerEdgeTarget ChooseEdgeTarget(const RulerEdgePage& p) {
  RulerEdgeTarget t;
  if (BetweenColumns(p)) {
    t.kind = RulerEdgeTarget::kColumnGap;
    return t;
  }
  if (SplitAlongAxis(p) && FacesOtherHalf(p)) {
    t.kind = RulerEdgeTarget::kCentreMargin;
    return t;
  }
  t.fromEnd = !p.startEdge;
  if (p.verticalRuler) {
    t.margin = p.startEdge ? kTop : kBottom;
    // The edge facing the other half has already left as the centre margin, so both outer edges of
    // stacked halves stand for the top margin; fromEnd still makes the lower one count back.
    if (p.columnType == kStacked) t.margin = kTop;
    return t;
  }
  t.margin = p.startEdge ? kLeft : kRight;
  // A back-side paper is the mirror of the front.
  if (p.backSide) t.margin = t.margin == kLeft ? kRight : kLeft;
  if (p.columnType == kSideBySide && t.margin == kRight) t.margin = kLeft;
  return t;
}

std::int32_t EdgeValueAt(const RulerEdgePage& p, const RulerEdgeTarget& t, std::int32_t position) {
  const std::int64_t x = position, extent = p.pageExtent;
  switch (t.kind) {
    case RulerEdgeTarget::kCentreMargin: return Narrow(p.startEdge ? 2 * x - extent : extent - 2 * x);
    case RulerEdgeTarget::kColumnGap: {
      // Inverts EdgePositionOf. BetweenColumns keeps the divisors above zero. With 2 columns, a
      // body of 1000 and column 0's end dropped at 450, the gap is (1000 - 2 * 450) / 1 = 100, and
      // back again w = 450.
      const std::int64_t n = p.columns, g = p.column, e = p.bodyExtent;
      const std::int64_t h = x - p.bodyStart;
      std::int64_t gap = 0;
      if (!p.startEdge && g == 0) {
        gap = (e - n * h) / (n - 1);
      } else if (p.startEdge && g == n - 1) {
        gap = (e - n * (e - h)) / (n - 1);
      } else if (p.startEdge) {
        gap = h * n / g - e;
      } else {
        gap = (e - h) * n / (n - 1 - g) - e;
      }
      return Narrow(std::max<std::int64_t>(gap, 0));
    }
    default:
      if (!t.fromEnd) return Narrow(std::max<std::int64_t>(x, 0));
      return extent - x < 1 ? 0 : Narrow(extent - x);
  }
}

bool EdgePositionOf(const RulerEdgePage& p, const RulerEdgeTarget& t, std::int32_t value, std::int32_t& position) {
  const std::int64_t m = value, extent = p.pageExtent;
  switch (t.kind) {
    case RulerEdgeTarget::kCentreMargin:
      position = Narrow(p.startEdge ? (extent - m) / 2 + m : (extent - m) / 2);
      return true;
    case RulerEdgeTarget::kColumnGap: {
      if (!BetweenColumns(p)) return false;
      const std::int64_t n = p.columns, g = p.column;
      const std::int64_t w = (p.bodyExtent - m * (n - 1)) / n;
      position = Narrow(p.bodyStart + (p.startEdge ? g * (w + m) : g * m + (g + 1) * w));
      return true;
    }
    default:
      position = Narrow(t.fromEnd ? extent - m : m);
      return true;
  }
}

}  // namespace mavo::ovmavo
