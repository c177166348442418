/*
 * Collects the ruled lines of one line row at a time and draws them so that joints between rows
 * come out right. Draw takes over what the last row left in the collector, reads the new row's
 * borders through the accessor and lets ConnectBorders settle the joints of both rows. It then
 * paints the older row with the new row's upper columns and stores the rest. Rows must therefore
 * arrive in order, and Flush must follow the last one, since its row borders and lower columns are
 * still waiting.
 */
#include "editor-control/rendering/view_keisen.h"

#include <algorithm>

#include "editor-control/common/checked_math.h"
#include "editor-control/layout/layout_interface.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/rendering/ext_pen.h"

namespace mavo::ovmavo {

namespace {

BorderLook LookOf(const KeisenSegment& s, const RowContext& row, const PaintSettings& settings, bool& hidden) {
  BorderLook look;
  // The product is formed in 64 bits so that it cannot overflow before the division, which drops
  // the fraction: width 15 at rate 150 gives 2250 / 100, so 22.
  look.width = static_cast<std::int32_t>(static_cast<std::int64_t>(row.lineWidth) * row.widthRate / 100);
  hidden = false;
  if (s.nullLine) {
    look.style = 1;
    if (settings.DisplayNullKeisen()) {
      look.colour = settings.nullKeisenColour;
    } else {
      // An invisible rule is drawn in the paper's colour, so it still covers what lies under it.
      look.colour = settings.paperColour;
    }
    return look;
  }
  look.style = settings.KeisenDisplayType() ? 1 : s.style;
  // Colour 0 means that the segment has none of its own, so a stored 0 takes the character colour.
  look.colour = s.colour != 0 ? s.colour : settings.charColour;
  return look;
}

void FillCells(CGciCanvas& canvas, const std::vector<KeisenCellFill>& fills, const RowContext& row,
               const RowMapping& map) {
  for (const KeisenCellFill& f : fills) {
    const GciPoint a = map(f.left, row.firstEdge);
    const GciPoint b = map(f.right, row.secondEdge);
    // In vertical writing a larger across value gives a smaller x, so the mapped corners can come
    // out swapped; normalizing puts them in order before the fill.
    const GciRect box = platform::NormalizeRect({a.x, a.y, b.x, b.y});
    canvas.FillRect(&box, f.colour, 0, 0, 1);
  }
}

}  // namespace

std::int32_t RowRecordPosition(const CALayoutInterface& cursor) {
  const CLayoutLine* l = cursor.GetLineRecord();
  return l ? l->StartPosition() : -1;
}

// Captures grid and origin by value, so the result outlives the cursor's stay on this line.
// Without a line record the grid values are all 0.
RowMapping MakeRowMapping(const CALayoutInterface& cursor) {
  const CLayoutLine* l = cursor.GetLineRecord();
  const std::int32_t pitch = l ? l->columnWidth : 0;
  const std::int32_t ratioChar = l ? l->ratioChar : 0;
  const std::int32_t ratioSpace = l ? l->ratioSpace : 0;
  // The collector draws a row after the cursor moved on: the mapping keeps
  // the row's own grid and origin instead of asking the cursor again.
  const bool vertical = cursor.IsVertical();
  std::int32_t ox = 0, oy = 0;
  cursor.MapPoint(0, 0, ox, oy);
  return [=](std::int32_t along, std::int32_t across) {
    const std::int32_t x = CLineComposer::HalfColumnToX(pitch, ratioChar, ratioSpace, along);
    // With origin (1000, 200), x 50 and across 30, horizontal writing gives (1050, 230) and
    // vertical writing gives (970, 250): there the line runs down and across goes left.
    return vertical ? GciPoint{ClampedSub(ox, across), ClampedAdd(oy, x)} : GciPoint{ClampedAdd(ox, x), ClampedAdd(oy, across)};
  };
}

bool CanJoin(std::int32_t style) { return style == 1 || style == 2 || style == 3 || style == 7; }

// Both column lists must be in ascending position, because the end lookup and the pairing walk at
// the bottom rely on it. List a holds the pieces before the row borders, list b those after them;
// either may be empty. Rows are handled in turn, and a block set by one row border still counts
// for the later ones.
void ConnectBorders(std::vector<RowBorder>& rows, std::vector<ColumnBorder>& a, std::vector<ColumnBorder>& b) {
  for (RowBorder& r : rows) {
    // Meetings at the row border's two ends: list A faces its second side, list B its first.
    for (int e = 0; e < 2; ++e) {
      for (int side = 0; side < 2; ++side) {
        std::vector<ColumnBorder>& list = side == 0 ? a : b;
        // Finds the first column at or beyond the end; it is a meeting only if the positions are
        // equal. Of several columns at one position, just the first is considered.
        const auto it = std::find_if(list.begin(), list.end(),
                                     [&](const ColumnBorder& c) { return c.position >= r.ends[e].position; });
        if (it == list.end() || it->position != r.ends[e].position) continue;
        const int facing = side == 0 ? 1 : 0;
        // A blocked end hands its block to the column border as well, which later keeps the two
        // column pieces there from being merged.
        if (r.ends[e].code[facing] == kEndBlocked) {
          (side == 0 ? it->blockedEnd : it->blockedStart) = true;
          r.ends[e].neighbour[facing] = it->look;
          r.ends[e].taken[facing] = true;
        } else if (!(side == 0 ? it->blockedEnd : it->blockedStart)) {
          // A joint: the end takes the column border's look and joins it when both styles can.
          r.ends[e].neighbour[facing] = it->look;
          r.ends[e].taken[facing] = true;
          if (CanJoin(r.look.style) && CanJoin(it->look.style)) r.ends[e].code[facing] = kEndJoined;
        }
      }
    }
    // Reach: the column borders meet the row border across the line.
    for (ColumnBorder& c : a) {
      // The ends count here but not for crossings: with a row border from 4 to 10, a column at 4
      // is stretched to reach it, while one at 7 is stretched and also marked as crossed.
      if (c.position >= r.ends[0].position && c.position <= r.ends[1].position) c.end = std::max(c.end, r.position);
    }
    for (ColumnBorder& c : b) {
      if (c.position >= r.ends[0].position && c.position <= r.ends[1].position) {
        c.start = std::min(c.start, r.position);
      }
    }
    // Crossings between the ends.
    for (ColumnBorder& c : a) {
      if (c.position > r.ends[0].position && c.position < r.ends[1].position) c.crossed[0] = r.look;
    }
    for (ColumnBorder& c : b) {
      if (c.position > r.ends[0].position && c.position < r.ends[1].position) c.crossed[1] = r.look;
    }
  }
  // A column border whose two pieces look alike is drawn once.
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (a[i].position < b[j].position) {
      ++i;
    } else if (b[j].position < a[i].position) {
      ++j;
    } else {
      // Pieces at the same position pair up unless either is blocked at the meeting.
      if (!a[i].blockedEnd && !b[j].blockedStart) {
        a[i].markEnd = false;
        b[j].markStart = false;
        // The earlier piece is hidden and the later one takes over its start: 0 to 100 and 100 to
        // 180 become one line from 0 to 180. As the later piece may wait for the next row, a
        // column can grow this way over many rows before it is drawn.
        if (a[i].look == b[j].look && !a[i].hidden && !b[j].hidden) {
          a[i].hidden = true;
          b[j].start = std::min(b[j].start, a[i].start);
        }
      }
      ++i;
      ++j;
    }
  }
}

void DrawRowBorders(CGciCanvas& canvas, const std::vector<RowBorder>& rows, const RowMapping& map) {
  for (const RowBorder& r : rows) {
    CGciExtPen pen(r.look.style, r.look.colour, r.look.width);
    // The pen's joins come from code[0], the side facing list b. An end with drawEnd off gets no
    // join, since the neighbouring border carries on from there.
    pen.startJoin = r.ends[0].drawEnd ? r.ends[0].code[0] : kJoinNone;
    pen.endJoin = r.ends[1].drawEnd ? r.ends[1].code[0] : kJoinNone;
    canvas.SelectExtPen(&pen, 1);
    const GciPoint p = map(r.ends[0].position, r.position);
    const GciPoint q = map(r.ends[1].position, r.position);
    canvas.DrawExtLine(p.x, p.y, q.x, q.y, 1);
    canvas.RestoreExtPen(1);
  }
}

void DrawColumnBorders(CGciCanvas& canvas, const std::vector<ColumnBorder>& columns, const RowMapping& map) {
  for (const ColumnBorder& c : columns) {
    if (c.hidden) continue;
    const CGciExtPen pen(c.look.style, c.look.colour, c.look.width);
    canvas.SelectExtPen(&pen, 1);
    const GciPoint p = map(c.position, c.start);
    const GciPoint q = map(c.position, c.end);
    canvas.DrawExtLine(p.x, p.y, q.x, q.y, 1);
    canvas.RestoreExtPen(1);
  }
}

// Draws the waiting row as the last of its run. Its rows1 were already connected in Draw, but
// rows2 still need their joints, here against an empty list because no row follows. If no mapping
// was ever stored, the lists are emptied undrawn.
void CBorderCollector::Flush(CGciCanvas& canvas, const PaintSettings& settings) {
  if (Empty() && previousFills.empty()) return;
  const CGciMode mode{kRopCopy, 0, 0, settings.paperColour};
  canvas.SetMode(&mode, 1);
  if (mapping) {
    FillCells(canvas, fills, row, mapping);
    FillCells(canvas, previousFills, row, mapping);
    DrawRowBorders(canvas, rows1, mapping);
    std::vector<ColumnBorder> none;
    ConnectBorders(rows2, pendingColumns, none);
    DrawRowBorders(canvas, rows2, mapping);
    DrawColumnBorders(canvas, pendingColumns, mapping);
  }
  Free();
  canvas.RestoreMode(1);
}

// Empties the lists but leaves mapping and row as they are.
void CBorderCollector::Free() {
  rows1.clear();
  rows2.clear();
  fills.clear();
  previousFills.clear();
  pendingColumns.clear();
}

int CAViewKeisen::Draw(const RowContext& row, const RowMapping& mapping) {
  const CGciMode mode{kRopCopy, 0, 0, settings_.paperColour};
  canvas_.SetMode(&mode, 1);
  std::vector<RowBorder> prevRows1, prevRows2;
  std::vector<ColumnBorder> prevPending;
  std::vector<KeisenCellFill> prevFills;
  RowMapping prevMapping = mapping;
  if (collector_) {
    prevRows1 = std::move(collector_->rows1);
    prevRows2 = std::move(collector_->rows2);
    prevPending = std::move(collector_->pendingColumns);
    prevFills = std::move(collector_->fills);
    // The waiting pieces are drawn with the mapping of the row they came from, which may have
    // another grid than the current one.
    if (collector_->mapping) prevMapping = collector_->mapping;
    collector_->Free();
  }
  std::vector<ColumnBorder> cols1, cols2;
  std::vector<RowBorder> rows1, rows2;
  std::vector<KeisenCellFill> fills;
  // If there is no accessor or nothing can be attached, the new row adds no borders, yet the
  // previous row is still finished below.
  if (accessor_ && accessor_->Attach(row.rowPosition)) {
    std::vector<KeisenSegment> segments;
    accessor_->ReadColumnBorders(segments);
    for (const KeisenSegment& s : segments) {
      ColumnBorder c;
      c.look = LookOf(s, row, settings_, c.hidden);
      c.position = s.position;
      // With edges 0, 40 and 100, a kind 1 column runs from 0 to 40 and another from 40 to 100;
      // likewise a kind 1 row border lies at 40 and another at 100.
      if (s.kind == 1) {
        c.start = row.firstEdge;
        c.end = row.borderPosition;
        cols1.push_back(c);
      } else {
        c.start = row.borderPosition;
        c.end = row.secondEdge;
        cols2.push_back(c);
      }
    }
    accessor_->ReadRowBorders(segments);
    for (const KeisenSegment& s : segments) {
      RowBorder r;
      r.look = LookOf(s, row, settings_, r.hidden);
      r.position = s.kind == 1 ? row.borderPosition : row.secondEdge;
      r.ends[0].position = s.start;
      r.ends[1].position = s.end;
      // Index 1 faces the columns before the border and index 0 those after it, the same indexing
      // ConnectBorders uses.
      if (s.flags & KeisenSegment::kStartBlocksSecond) r.ends[0].code[1] = kEndBlocked;
      if (s.flags & KeisenSegment::kStartBlocksFirst) r.ends[0].code[0] = kEndBlocked;
      if (s.flags & KeisenSegment::kEndBlocksSecond) r.ends[1].code[1] = kEndBlocked;
      if (s.flags & KeisenSegment::kEndBlocksFirst) r.ends[1].code[0] = kEndBlocked;
      (s.kind == 1 ? rows1 : rows2).push_back(r);
    }
    accessor_->ReadFilledCells(fills);
    accessor_->Detach();
    const auto sortColumns = [](std::vector<ColumnBorder>& v) {
      std::stable_sort(v.begin(), v.end(), [](const auto& x, const auto& y) { return x.position < y.position; });
    };
    // ConnectBorders needs this order; the stable sort keeps columns at equal positions as they
    // were read.
    sortColumns(cols1);
    sortColumns(cols2);
    // Consecutive row borders meeting end to start without a block draw as one line.
    for (auto* list : {&rows1, &rows2}) {
      // Compares neighbours in the order read: borders 0 to 4 and 4 to 9 both lose their end at 4.
      for (std::size_t i = 1; i < list->size(); ++i) {
        RowBorderEnd& endOfPrev = (*list)[i - 1].ends[1];
        RowBorderEnd& startOfNext = (*list)[i].ends[0];
        const bool blocked = endOfPrev.code[0] == kEndBlocked || endOfPrev.code[1] == kEndBlocked ||
                             startOfNext.code[0] == kEndBlocked || startOfNext.code[1] == kEndBlocked;
        if (endOfPrev.position == startOfNext.position && !blocked) {
          endOfPrev.drawEnd = false;
          startOfNext.drawEnd = false;
        }
      }
    }
  }
  // This call must come first: it can extend cols1 back over the previous row's columns, and the
  // next call can pass that longer start on to cols2.
  ConnectBorders(prevRows2, prevPending, cols1);
  ConnectBorders(rows1, cols1, cols2);
  // Fills go down before any border, otherwise they would cover the lines.
  FillCells(canvas_, prevFills, row, prevMapping);
  FillCells(canvas_, fills, row, mapping);
  DrawRowBorders(canvas_, prevRows1, prevMapping);
  DrawRowBorders(canvas_, prevRows2, prevMapping);
  DrawColumnBorders(canvas_, prevPending, prevMapping);
  DrawColumnBorders(canvas_, cols1, mapping);
  if (collector_) {
    // The cols1 pieces are already drawn, so just the lower columns wait, together with the row
    // borders and fills.
    collector_->pendingColumns = std::move(cols2);
    collector_->rows1 = std::move(rows1);
    collector_->rows2 = std::move(rows2);
    collector_->fills = std::move(fills);
    collector_->mapping = mapping;
    collector_->row = row;
  } else {
    std::vector<ColumnBorder> none;
    ConnectBorders(rows2, cols2, none);
    DrawRowBorders(canvas_, rows1, mapping);
    DrawRowBorders(canvas_, rows2, mapping);
    DrawColumnBorders(canvas_, cols2, mapping);
  }
  return canvas_.RestoreMode(1);
}

}  // namespace mavo::ovmavo
