// The grid view's share of the ruled-line operations: segments laid into and
// cleared from a row, lines restyled, the row's cells, and the row written
// back to or removed from its line.

#include <new>

#include "editor-control/rulelines/keisen_cell_array.h"
#include "editor-control/rulelines/keisen_grid.h"
#include "editor-control/rulelines/keisen_segment.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"

namespace mavo::ovmavo {
namespace {

// In halves, 1 stands for kSide0 and 2 for kSide1, so 3 gives both and 0 gives no side.
std::uint16_t VerticalOf(int halves) {
  return static_cast<std::uint16_t>(((halves & 1) ? CKeisenGrid::kSide0 : 0) | ((halves & 2) ? CKeisenGrid::kSide1 : 0));
}
std::uint16_t HorizontalOf(int halves) {
  return static_cast<std::uint16_t>(((halves & 1) ? CKeisenGrid::kSide2 : 0) | ((halves & 2) ? CKeisenGrid::kSide3 : 0));
}

}  // namespace

// Changes lines already there and draws none: a column without the wanted side is passed over.
// style and colour select which part of the look is replaced; the rest is read and written back
// unchanged.
void CKeisenGrid::RestyleRun(std::int32_t first, std::int32_t last, std::uint16_t sides, const KeisenStyle& look,
                             bool style, bool colour) {
  if (!ClampRange(first, last)) return;
  for (std::int32_t x = first; x <= last; ++x) {
    for (int index = 0; index < 4; ++index) {
      // Relies on the four side bits being adjacent and in the order of the look indexes.
      const auto side = static_cast<std::uint16_t>(kSide0 << index);
      if ((sides & side) == 0 || (Flags(x) & side) == 0) continue;
      KeisenStyle now = StyleOf(x, index);
      if (style) now.style = look.style;
      if (colour) {
        now.colour = look.colour;
        now.back = look.back;
      }
      SetLook(x, index, now);
    }
  }
}

void CKeisenGrid::RestyleVerticalRun(std::int32_t first, std::int32_t last, int halves, const KeisenStyle& look,
                                     bool style, bool colour) {
  RestyleRun(first, last, VerticalOf(halves), look, style, colour);
}

void CKeisenGrid::RestyleHorizontalRun(std::int32_t first, std::int32_t last, int halves, const KeisenStyle& look,
                                       bool style, bool colour) {
  RestyleRun(first, last, HorizontalOf(halves), look, style, colour);
}

// The halves of the current row a segment fills: a vertical one crossing
// grid row y (from above y down to y or further) the half between y - 1 and
// y; a horizontal one the line lying on y.
namespace {
template <typename Apply>
void ForSegmentsOnRow(std::int32_t line, int halves, const CKeisenSegmentList& verticals,
                      const CKeisenSegmentList& horizontals, Apply apply) {
  for (const auto& row : {std::pair{1, 2 * line}, std::pair{2, 2 * line + 1}}) {
    // Plain names, not a structured binding: older compilers cannot capture one.
    const int half = row.first;
    const std::int32_t y = row.second;
    if ((halves & half) == 0) continue;
    for (const CKeisenSegment& s : verticals.Segments()) {
      if (s.x0 == s.x1 && s.y0 < y && y <= s.y1) apply(s, half, true);
    }
    horizontals.ForEachAlongRow(y, [&](const CKeisenSegment& s) { apply(s, half, false); });
  }
}
}  // namespace

void CKeisenGrid::DrawSegments(const CKeisenSegmentList& verticals, const CKeisenSegmentList& horizontals) {
  ForSegmentsOnRow(line_, halves_, verticals, horizontals, [this](const CKeisenSegment& s, int half, bool vertical) {
    const KeisenStyle look{s.style, s.colour, static_cast<std::uint8_t>(s.back)};
    if (vertical) {
      SetVerticalAt(s.x0, half, look, s.placement);
    } else {
      // The boundary line leaves the room to the lines that cross the text.
      SetHorizontalRun(s.x0, s.x1 - 1, half, look, half == 1 ? s.placement : 0);
    }
  });
}

// Clears by place alone; the segments' style, colour and placement are not compared with the
// row's.
void CKeisenGrid::EraseSegments(const CKeisenSegmentList& verticals, const CKeisenSegmentList& horizontals) {
  ForSegmentsOnRow(line_, halves_, verticals, horizontals, [this](const CKeisenSegment& s, int half, bool vertical) {
    if (vertical) {
      ClearLineBit(s.x0, VerticalOf(half), true);
    } else {
      ClearHorizontalRun(s.x0, s.x1 - 1, half);
    }
  });
}

void CKeisenGrid::ComputeCells(CKeisenCellArray& out) const {
  out.Clear();
  const std::int32_t count = Count();
  const auto centre = [this](std::int32_t x) { return (Flags(x) & kSide2) != 0; };
  const auto vertical = [this](std::int32_t x) { return (Flags(x) & (kSide0 | kSide1)) != 0; };
  // With 12 columns, verticals at 0, 5 and 11, width 1 and no centre line, the passes yield 1..4
  // and 6..10. The scan can also ask Flags about columns -1 and Count(), so that call has to
  // accept both.
  std::int32_t a = 0;
  while (a < count) {
    std::int32_t b = a;
    while (b < count && (centre(b) || vertical(b + 1))) ++b;
    std::int32_t first = b;
    if (vertical(b)) {
      first = b + LineWidth(b, 0);
    } else if (centre(b - 1)) {
      first = b + LineWidth(b - 1, +1);
    }
    a = b;
    // stepped lets a pass start on the vertical that opens the cell without stopping there at
    // once, which also makes sure that a moves forward.
    for (bool stepped = false; a < count; ++a, stepped = true) {
      if (centre(a) || (stepped && vertical(a))) break;
    }
    std::int32_t end = a;
    if (vertical(a)) {
      end = a - LineWidth(a, 0);
    } else if (centre(a)) {
      end = a - LineWidth(a, -1);
    }
    if (first < end) out.Add(static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(end));
  }
  // A row without room for a cell yields one 0, 0 entry, so the caller gets at least one cell.
  if (out.Empty()) out.Add(0, 0);
}

int CKeisenGrid::Store(KeisenLineCells& text) {
  std::int32_t delta = 0;
  if (!WriteRowRaw(delta)) return 0;
  // The row may have grown or shrunk in the text, and the layout's positions have to follow.
  if (delta != 0) text.AdjustPositions(line_, firstPosition_, delta);
  read_ = true;
  return 1;
}

int CKeisenGrid::RemoveElement(KeisenLineCells& text, std::uint16_t code) {
  std::int32_t delta = 0;
  if (!store_ || firstPosition_ < 0 || !DeleteParagraphRecord(*store_, firstPosition_, code, delta)) {
    error_ = kErrorLine;
    return 0;
  }
  if (delta != 0) text.AdjustPositions(line_, firstPosition_, delta);
  return 1;
}

void CKeisenGrid::CopyFrom(const CKeisenGrid& other) {
  // Another view of the same line in the same store is not copied, so this grid keeps its own row.
  // A grid without a line, at -1, does take the copy.
  if (&other == this || (other.line_ == line_ && line_ >= 0 && other.store_ == store_)) return;
  store_ = other.store_;
  firstPosition_ = other.firstPosition_;
  line_ = other.line_;
  y_ = other.y_;
  halves_ = other.halves_;
  beyond_ = other.beyond_;
  read_ = other.read_;
  flags_ = other.flags_;
  records_ = other.records_;
}

}  // namespace mavo::ovmavo
