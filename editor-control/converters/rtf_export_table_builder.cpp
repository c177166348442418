/*
 * Finds a ruled table in the text store and turns it into RTF row and cell items. AnalyseTable
 * fixes the table's lines, then reads a grid of rule flags per line and derives that line's cells
 * from the grid and its ruled-line marks. The caller next fills the cells with items and sets the
 * row heights, using CellAt to get from a mark to its cell. EmitTable comes last, once per
 * analysis, because LinkCells reads those heights and merges the items of cells chained over
 * several lines into the top cell. The chains are raw pointers between the rows' cell vectors, so
 * no cell may be added or removed once BuildRows has linked them.
 */
#include "editor-control/converters/rtf_export_table_builder.h"

#include <algorithm>
#include <limits>
#include <new>

#include "editor-control/converters/text_format_reader.h"
#include "editor-control/converters/text_item_walker.h"
#include "editor-control/rulelines/keisen_row_segments.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {

using rtf_export::RtfCellDef;
using rtf_export::RtfItem;
using rtf_export::RtfRowDef;
using rtf_export::Twips;

namespace {

constexpr std::uint16_t kGridRecord = 144;
// One grid position can carry several of these bits at once: 0x6 is a lower half standing on a
// centre line.
constexpr std::uint16_t kUpper = CKeisenRowSegments::kUpperHalf;      // 0x1
constexpr std::uint16_t kLower = CKeisenRowSegments::kLowerHalf;      // 0x2
constexpr std::uint16_t kCentre = CKeisenRowSegments::kCentreLine;    // 0x4
constexpr std::uint16_t kBoundary = CKeisenRowSegments::kBoundaryLine;  // 0x8
constexpr std::uint16_t kHalves = kUpper | kLower;
// These are indexes for SideOf, not bits: the boundary rule is flag 0x8 in a grid position but
// side 3 in its attributes.
constexpr int kUpperSide = 0;
constexpr int kLowerSide = 1;
constexpr int kCentreSide = 2;
constexpr int kBoundarySide = 3;
constexpr std::int32_t kRowGrowth = 40;
constexpr std::int32_t kCellGrowth = 20;
constexpr std::uint8_t kNoShading = 255;
// Shading values below 101 are written as a value times 100, so 50 gives 5000. From 101 on they
// select a pattern counted from 0, so 103 gives pattern 2.
constexpr std::uint8_t kFirstPattern = 101;
constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kShadingScale = 100;
// Edge-state bits of a scan beyond the halves (1, 2).
constexpr std::uint32_t kEdgeCentreBefore = 4;
constexpr std::uint32_t kEdgeCentre = 8;
constexpr std::uint32_t kEdgeBoundaryBefore = 16;
constexpr std::uint32_t kEdgeBoundary = 32;
// A gap of fewer than three positions before a mark is taken into the marked cell; a wider one
// becomes a cell of its own.
constexpr std::int32_t kWidenReach = 3;
// First columns of two neighbouring lines at most this far apart may be pulled together by
// LinkLines; the outermost left cell is pulled without this limit.
constexpr std::int32_t kLinkReach = 4;
constexpr std::uint8_t kExactSpacing = 8;

// Chooses the sides of a region cell from the halves at its two ends. Without a centre line at the
// left end only that part's three results are possible: on a line that is not the last, lower
// halves at both ends give 12, a lower half left and an upper half right give 12 without 8, that
// is 4. With a centre line the pair of halves decides, and the balance settles the pairs that are
// ambiguous.
std::uint32_t SideMask(std::uint32_t left, std::uint32_t right, std::int32_t balance, bool lastLine) {
  const std::uint32_t l = left & 3, r = right & 3;
  if (!(left & kEdgeCentre)) {
    if (lastLine) return 12;
    std::uint32_t mask = (left & 2) ? 12 : 8;
    if (!(right & 2)) mask &= ~8u;
    return mask;
  }
  if ((left & 2) && (right & 2)) return 13;
  if (l == 1 && r == 2) return 9;
  if (l == 2 && r == 1) return 5;
  if (l == 1 && r == 1) return lastLine || balance > -2 ? 14 : 1;
  if (l == 0 && r == 2) return 9;
  if (l == 0 && r == 1) return 10;
  if (l == 2 && r == 0) return 5;
  if (l == 1 && r == 0) return 6;
  if (l == 3 && r == 1) return balance < 0 ? 5 : 14;
  if (l == 3 && r == 0) return 5;
  if (l == 0 && r == 3) return 9;
  if (l == 1 && r == 3) return balance < 0 ? 9 : 14;
  if (l == 0 && r == 0) return 1;
  return 13;
}

}  // namespace

// ---- Grids ------------------------------------------------------------------

std::uint16_t CRtfExportTableBuilder::Grid::At(std::int32_t x) const {
  // Positions outside the grid read as no rule. Callers rely on this when they look one or two
  // positions beyond a cell, or at width_ itself.
  return x >= 0 && x < static_cast<std::int32_t>(flags.size()) ? flags[static_cast<std::size_t>(x)] : 0;
}

// The look of one side at a position. A look whose back value is not 0 gets kNoKind, which later
// keeps the border from being written; a position outside the attributes gives a default Border.
CRtfExportTableBuilder::Border CRtfExportTableBuilder::Grid::Rule(std::int32_t x, int side) const {
  Border out;
  if (x < 0 || x >= static_cast<std::int32_t>(attrs.size())) return out;
  const CKeisenRowSegments::Side look = CKeisenRowSegments::SideOf(attrs[static_cast<std::size_t>(x)], side);
  out.colour = static_cast<std::int32_t>(look.colour);
  out.kind = look.back != 0 ? kNoKind : static_cast<std::uint16_t>(std::clamp(look.style, 0, 0xFFFF));
  return out;
}

// When several rules meet at a position the halves win over the boundary, and the boundary over
// the centre line, so 0x6 gives the look of the lower half.
CRtfExportTableBuilder::Border CRtfExportTableBuilder::Grid::Read(std::int32_t x) const {
  const std::uint16_t f = At(x);
  if (f & kUpper) return Rule(x, kUpperSide);
  if (f & kLower) return Rule(x, kLowerSide);
  if (f & kBoundary) return Rule(x, kBoundarySide);
  if (f & kCentre) return Rule(x, kCentreSide);
  return Border{};
}

CRtfExportTableBuilder::CRtfExportTableBuilder(CStyleTable& styles, CFontTable& fonts)
    : styles_(styles), fonts_(fonts) {}

CRtfExportTableBuilder::~CRtfExportTableBuilder() = default;

// The units of the grid record are the flags themselves, one unit per position, with the attribute
// of the same index beside it. False for a block without a readable grid or with an empty one.
bool CRtfExportTableBuilder::ReadGrid(std::int32_t block, Grid& grid) const {
  CParaRecordBlock record(store_);
  if (record.AttachAt(block) == 0) return false;
  // The grid is kept in runs: its width is the expanded length.
  std::int32_t length = 0;
  if (record.GetTextLength(length) != 1 || length <= 0) return false;
  std::vector<char16_t> units(static_cast<std::size_t>(length));
  // Buffers only grow: a wider grid than any before reallocates them.
  grid.attrs.resize(std::max(grid.attrs.size(), units.size()));
  std::int32_t count = 0;
  if (record.ReadRecordWithCharAttrs(kGridRecord, units.data(), grid.attrs.data(), length, count) != 1) return false;
  // Fewer positions than announced may come back, so both vectors are cut to the count read; flags
  // and attributes must stay the same length to be indexed together.
  grid.flags.assign(units.begin(), units.begin() + count);
  grid.attrs.resize(static_cast<std::size_t>(count));
  return count > 0;
}

// ---- The table's extent -----------------------------------------------------

std::uint32_t CRtfExportTableBuilder::LineShape(const Grid& grid, bool& goesOn) const {
  // The two halves need not be at the same position: one of each anywhere makes the line a middle
  // line, with shape 0. Otherwise the shape says what is missing. The leading rule is the first
  // centre or boundary position met, and boundary wins when one position has both.
  bool upper = false, lower = false, centreFirst = false, boundaryFirst = false;
  for (const std::uint16_t f : grid.flags) {
    upper = upper || (f & kUpper);
    lower = lower || (f & kLower);
    if (!centreFirst && !boundaryFirst) {
      if (f & kBoundary) {
        boundaryFirst = true;
      } else if (f & kCentre) {
        centreFirst = true;
      }
    }
  }
  goesOn = upper && lower;
  if (goesOn) return 0;
  std::uint32_t shape = 0;
  if (!upper) shape |= kShapeNoUpper;
  if (!lower) shape |= kShapeNoLower;
  if (!upper && !lower) {
    if (boundaryFirst) shape |= kShapeRulesOnly;
    if (centreFirst) shape |= kShapeLeadingCentre;
  }
  return shape;
}

// Fills lines_ and width_, on which the row building rests. The position must be at a paragraph
// record tag with a grid; the width of that first grid is the width of the whole table.
bool CRtfExportTableBuilder::FindTableRange(std::int32_t position, TableRange& range) {
  range = TableRange{};
  lines_.clear();
  CTextItemWalker walker(*store_, nullptr);
  if (walker.SetPosition(position) == 0 || !walker.IsParaRecordTag()) return false;
  Grid grid;
  if (!ReadGrid(position, grid)) return false;
  width_ = static_cast<std::int32_t>(grid.flags.size());
  range.first = position;
  range.end = position;
  for (bool firstLine = true;; firstLine = false) {
    const std::int32_t block = walker.GetPosition();
    bool goesOn = false;
    const std::uint32_t shape = LineShape(grid, goesOn);
    if (firstLine) range.firstShape = shape;
    bool endsAfter = false;
    if (!goesOn) {
      if (firstLine) {
        // A first line without halves that leads with a boundary rule is a heading and the search
        // goes on. One that leads with a centre line, or has no lower half, is a table of one
        // line. A first line with lower halves alone is an ordinary top line and needs neither
        // case.
        if (shape & kShapeRulesOnly) {
          range.heading = true;
        } else if (shape & (kShapeLeadingCentre | kShapeNoLower)) {
          endsAfter = true;
        }
      } else if ((shape & kShapeNoLower) && !(shape & kShapeNoUpper)) {
        // Upper halves without lower ones close the table, and this line still belongs to it. A
        // later line with lower halves alone, or with none, is left out.
        endsAfter = true;
      } else {
        break;  // the table ends before this line
      }
    }
    range.lastShape = shape;
    // To the line's break unit.
    bool found = walker.IsBreakUnit();
    while (!found && walker.MoveNext() != 0) found = walker.IsBreakUnit();
    if (!found) {
      // The text ran out before a break unit, so the line ends at the store's last position and no
      // further line can follow.
      lines_.push_back({block, store_->Count() - 1});
      range.end = store_->Count() - 1;
      break;
    }
    lines_.push_back({block, walker.GetPosition()});
    range.end = walker.GetPosition() + 1;
    // Unit 12 is the form feed: a page break ends the table even where the next line would
    // continue it.
    if (walker.GetUnitCode() == 12) {
      range.pageBreak = true;
      break;
    }
    if (endsAfter) break;
    // Further break units are passed; the table goes on with a line of the same grid width.
    bool next = walker.MoveNext() != 0;
    while (next && walker.IsBreakUnit()) {
      // The extra break units count as part of the range even when no further table line follows
      // them.
      range.end = walker.GetPosition() + 1;
      next = walker.MoveNext() != 0;
    }
    // ReadGrid leaves the next line's grid in grid, and the top of the loop takes the line's shape
    // from it. A grid of another width starts a different table.
    if (!next || !walker.IsParaRecordTag() || !ReadGrid(walker.GetPosition(), grid) ||
        static_cast<std::int32_t>(grid.flags.size()) != width_) {
      break;
    }
  }
  range.rows = static_cast<std::int32_t>(lines_.size());
  return !lines_.empty();
}

// ---- Rows -------------------------------------------------------------------

CRtfExportTableBuilder::Cell CRtfExportTableBuilder::MakeMarkedCell(std::int32_t tag, std::int32_t line) {
  // Builds a cell from its mark: columns, text range, format and sides. The columns are
  // provisional, since AssignCells moves them to the rules, but the sides and borders found here
  // stay unless the mark has columns 0 and 0.
  Cell cell;
  cell.tag = tag;
  KeisenTagInfo info;
  const CKeisenTags tags(store_);
  if (tags.ReadTag(tag, info)) {
    cell.first = info.value1;
    cell.last = info.value2;
  }
  // The cell's text runs from after its mark to the next mark or the line's end.
  CTextItemWalker walker(*store_, nullptr);
  std::int32_t end = lines_[static_cast<std::size_t>(line)].end;
  if (walker.SetPosition(tag) != 0) {
    const std::int32_t start = tag + walker.GetItemLength();
    while (walker.MoveNext() != 0 && walker.GetPosition() < end) {
      if (walker.IsRuledLineTag() || walker.IsBreakUnit() || walker.IsParaRecordTag()) {
        end = walker.GetPosition();
        break;
      }
    }
    // A mark with nothing behind it gives start equal to end, which is the test for an empty cell;
    // the maximum keeps the range from running backwards.
    cell.ranges.push_back({start, std::max(start, end), lines_[static_cast<std::size_t>(line)].block});
  }
  std::uint8_t alignment = CTextFormatReader::kNoAlignment;
  std::uint32_t colour = 0;
  std::uint8_t shading = kNoShading;
  if (reader_->GetCellFormat(tag, alignment, colour, shading) == 1) {
    cell.hasAlignment = alignment != CTextFormatReader::kNoAlignment;
    cell.alignment = alignment;
    cell.hasShading = shading != kNoShading;
    cell.shading = shading;
    cell.shadingColour = colour;
  }

  // Sides from the grids: the halves a line of this place is expected to have.
  const std::int32_t last = static_cast<std::int32_t>(lines_.size()) - 1;
  // The first body line is expected to have lower halves, the last line upper ones and a middle
  // line both. The first test wins, so a table of one body line expects lower halves.
  const std::uint16_t h = line == FirstBodyRow() ? kLower : line == last ? kUpper : kHalves;
  const auto halvesHold = [&](std::uint16_t f) { return ((f & kHalves) & h) == h; };
  // Right: the position after the last column, or the one after that.
  for (const std::int32_t x : {cell.last + 1, cell.last + 2}) {
    const std::uint16_t f = current_.At(x) & (kHalves | kCentre);
    if (f == 0) continue;
    // A centre line running through without the expected halves is no side, and it also ends the
    // search. On a middle line with last 9, a 0x4 at 10 gives no right side, while 0 at 10 and 0x3
    // at 11 gives one read from 11.
    if (!(!halvesHold(f) && (f & kCentre))) {
      cell.sides |= kRightSide;
      cell.borders.right = current_.Read(x);
    }
    break;
  }
  // Left: the position before the first column, else the one before that.
  const auto leftAt = [&](std::int32_t x) {
    // With incomplete halves the rule still counts as the left side, provided no centre line
    // reaches it from the left.
    if (halvesHold(current_.At(x)) || !(current_.At(x - 1) & kCentre)) {
      cell.sides |= kLeftSide;
      cell.borders.left = current_.Read(x);
    }
  };
  if (current_.At(cell.first - 1) & kHalves) {
    leftAt(cell.first - 1);
  } else {
    const std::int32_t x = cell.first - 2;
    if (!(current_.At(x) & kCentre) && (current_.At(x) & kHalves)) leftAt(x);
  }
  // Top and bottom: the boundary rule along the cell's span.
  std::int32_t from = cell.first == 0 ? 2 : cell.first;
  // The span leaves out the outer frame's positions: with a width of 40, a cell from 0 to 40 is
  // tested from 2 to 37. A cell too narrow for that is tested over its own columns instead: 0 to 2
  // would give 2 to 1, so 0 to 1 is used.
  std::int32_t to = cell.last == width_ ? cell.last - 3 : cell.last - 1;
  if (from > to) {
    from = cell.first;
    to = cell.last - 1;
  }
  // The rule must be present at each position of the span. The look is that of the last position,
  // but a single position without a kind takes the kind from the whole border. After a false
  // result border may hold a partial look, which is harmless because the side bit stays unset.
  const auto along = [&](const Grid& grid, Border& border) {
    if (from > to) return false;
    bool ownKinds = true;
    for (std::int32_t x = from; x <= to; ++x) {
      if (!(grid.At(x) & kBoundary)) return false;
      const Border rule = grid.Rule(x, kBoundarySide);
      if (rule.kind == kNoKind) ownKinds = false;
      border = rule;
    }
    if (!ownKinds) border.kind = kNoKind;
    return true;
  };
  // The line above supplies the top rule from its own boundary, so previous_ must hold the grid
  // directly before current_.
  if (line > 0 && along(previous_, cell.borders.top)) cell.sides |= kTopSide;
  if (along(current_, cell.borders.bottom)) cell.sides |= kBottomSide;
  return cell;
}

// Finds the first half or centre line at or after from and describes it as a cell's left edge.
// When there is none the scan stops at width_, where the grid reads 0, and the state has neither
// halves nor centre.
CRtfExportTableBuilder::Scan CRtfExportTableBuilder::LeftEdgeScan(std::int32_t from) const {
  Scan scan;
  if (current_.At(from - 1) & kCentre) scan.state |= kEdgeCentreBefore;
  if (current_.At(from - 1) & kBoundary) scan.state |= kEdgeBoundaryBefore;
  std::int32_t x = from;
  while (x < width_ && !(current_.At(x) & (kHalves | kCentre))) ++x;
  scan.stop = x;
  const std::uint16_t f = current_.At(x);
  bool leftSet = false;
  if (f & kLower) {
    // The lower half takes precedence here, the reverse of the order in Read.
    scan.borders.left = current_.Rule(x, kLowerSide);
    leftSet = true;
  }
  if ((f & kUpper) && !leftSet) scan.borders.left = current_.Rule(x, kUpperSide);
  scan.state |= f & kHalves;
  if (f & kCentre) {
    // A centre line at the left edge lends its look to both top and bottom; SideMask decides later
    // which of the two is used.
    scan.borders.top = scan.borders.bottom = current_.Rule(x, kCentreSide);
    scan.state |= kEdgeCentre;
  }
  return scan;
}

// Walks right to the position that closes a cell whose left edge has the state incoming. An edge
// with a lower half looks for a rule that answers it, one with an upper half alone stops at the
// next half, and one with neither stops at a lower half, or at an upper one that is off the centre
// line or on the last line. With no such position the scan stops at width_.
CRtfExportTableBuilder::Scan CRtfExportTableBuilder::MainScan(std::int32_t from, std::uint32_t incoming,
                                                              bool lastLine) const {
  Scan scan;
  // The balance counts lower halves up and upper halves down, the left edge and the stop position
  // included. A position with both leaves it unchanged.
  scan.balance = (incoming & 2) ? 1 : (incoming & 1) ? -1 : 0;
  std::uint32_t e = 0;
  bool rightSet = false;
  const bool startedOnCentre = current_.At(from) & kCentre;
  bool unbroken = true;
  bool remembered = false;
  Scan memory;
  std::int32_t x = from;
  for (; x < width_; ++x) {
    const std::uint16_t f = current_.At(x);
    if (f & kLower) {
      ++scan.balance;
      e |= 2;
    } else {
      e &= ~2u;
    }
    if (f & kUpper) {
      --scan.balance;
      e |= 1;
    } else {
      e &= ~1u;
    }
    // The first half met gives the right border, even if the scan then runs on past it.
    if ((f & kHalves) && !rightSet) {
      scan.borders.right = current_.Read(x);
      rightSet = true;
    }
    if (f & kCentre) {
      e |= kEdgeCentre;
    } else {
      e &= ~kEdgeCentre;
    }
    unbroken = unbroken && (f & kCentre);
    if (unbroken) scan.borders.top = scan.borders.bottom = current_.Rule(x, kCentreSide);
    // A scan that began off a centre line ends where one starts. A scan that began on one ends
    // where the line breaks, and falls back to the remembered position if there is one.
    if ((f & kCentre) && !startedOnCentre) break;
    if (startedOnCentre && !unbroken) {
      if (remembered) {
        scan = memory;
        x = memory.stop;
      }
      break;
    }
    if (incoming & 2) {
      if ((e & 2) && ((e & 1) || !(e & kEdgeCentre))) break;
      // A lower half on the centre line is a possible end, kept while the walk looks for a better
      // one. With 0x4 from 1 to 20 except 0x6 at 10, the scan returns to 10 if position 16 is 0,
      // but stops at 16 if that is 0x7. A second such half also returns to the first.
      if ((e & 2) && (e & kEdgeCentre) && !(e & 1)) {
        if (remembered) {
          scan = memory;
          x = memory.stop;
          break;
        }
        remembered = true;
        memory = scan;
        memory.stop = x;
      }
      if (!(e & 2) && (e & 1) && !(incoming & kEdgeCentre)) break;
    } else if (!(incoming & 1)) {
      if ((e & 1) && (lastLine || !(e & kEdgeCentre))) break;
      if (e & 2) break;
    } else if ((e & 1) || (e & 2)) {
      break;
    }
  }
  scan.stop = std::min(x, width_);
  const std::int32_t t = scan.stop;
  scan.state = current_.At(t) & kHalves;
  if (current_.At(t - 1) & kCentre) scan.state |= kEdgeCentreBefore;
  if (current_.At(t - 1) & kBoundary) scan.state |= kEdgeBoundaryBefore;
  if (current_.At(t) & kCentre) scan.state |= kEdgeCentre;
  if (current_.At(t) & kBoundary) scan.state |= kEdgeBoundary;
  return scan;
}

// The cell for a stretch whose columns no mark gives: the left edge is found first, then the
// closing position to its right. Its sides come from the rules at both ends instead of from a
// mark.
CRtfExportTableBuilder::Cell CRtfExportTableBuilder::RegionCell(std::int32_t from, std::int32_t line,
                                                                bool& frameLine) const {
  const bool lastLine = line == static_cast<std::int32_t>(lines_.size()) - 1;
  const Scan left = LeftEdgeScan(from);
  // Starting one position further keeps the left rule from being taken as the right one too.
  const Scan right = MainScan(left.stop + 1, left.state, lastLine);
  Cell cell;
  cell.added = true;
  cell.first = from;
  // The cell ends just before the closing rule: a stop at 20 gives last 19. It never ends before
  // from, so the callers' loops advance by at least one column.
  cell.last = std::max(from, std::min(right.stop, width_) - 1);
  cell.borders.left = left.borders.left;
  cell.borders.top = left.borders.top;
  cell.borders.bottom = left.borders.bottom;
  cell.borders.right = right.borders.right;
  cell.balance = right.balance;
  cell.sides = SideMask(left.state, right.state, right.balance, lastLine);
  // Full rules at both ends give a balance of 1, so 0 means that one more upper than lower half
  // lies between them. Top and bottom of such a cell cannot be told from its own rules and are
  // left to MarkFrameRuns.
  if (right.balance == 0 && (left.state & kEdgeCentre) && (left.state & 3) == 3 && (right.state & 3) == 3) {
    cell.sides &= ~(kTopSide | kBottomSide);
    cell.frame = true;
    frameLine = true;
    return cell;
  }
  // Boundary rules with kinds of their own over the whole span close the region.
  const auto closed = [&](const Grid& grid, Border& border) {
    // Stricter than the test for marked cells: one position without a kind of its own is enough to
    // fail. The border is replaced only when the whole span passes, so a failure keeps the centre
    // line's look.
    if (cell.last - 1 < from) return false;
    Border read;
    for (std::int32_t x = from; x <= cell.last - 1; ++x) {
      if (!(grid.At(x) & kBoundary)) return false;
      read = grid.Rule(x, kBoundarySide);
      if (read.kind == kNoKind) return false;
    }
    border = read;
    return true;
  };
  if (line > 0 && closed(previous_, cell.borders.top)) cell.sides |= kTopSide;
  if (closed(current_, cell.borders.bottom)) cell.sides |= kBottomSide;
  return cell;
}

void CRtfExportTableBuilder::AssignCells(std::vector<Cell>& marked, std::int32_t line, std::vector<Cell>& out) const {
  const bool lastLine = line == static_cast<std::int32_t>(lines_.size()) - 1;
  bool frameLine = false;
  // The first column not yet covered by a cell; the cells are laid out from left to right along
  // it.
  std::int32_t s = 0;
  out.clear();
  out.reserve(marked.size() + kCellGrowth);
  const Scan lead = MainScan(0, 0, lastLine);
  // A rule at position 1 or 2 cuts off a narrow strip at the left edge. A stop at 2 gives a cell
  // from 0 to 1, and the next cell begins at 2.
  if (lead.stop > 0 && lead.stop < kWidenReach) {
    Cell cell;
    cell.added = true;
    cell.first = 0;
    cell.last = lead.stop - 1;
    cell.sides = kRightSide;
    out.push_back(cell);
    s = lead.stop;
  }
  // The layout needs the marks in column order; marks with columns 0 and 0 come to the front.
  std::sort(marked.begin(), marked.end(), [](const Cell& a, const Cell& b) { return a.first < b.first; });
  for (Cell& cell : marked) {
    // Such a mark names no columns: it takes the next region as its cell and brings its tag and
    // text along.
    if (cell.first == 0 && cell.last == 0) {
      Cell region = RegionCell(s, line, frameLine);
      region.tag = cell.tag;
      region.ranges = std::move(cell.ranges);
      s = region.last + 1;
      out.push_back(std::move(region));
      continue;
    }
    // A gap of three positions or more before the mark is a cell of its own.
    while (cell.first >= s + kWidenReach && s < width_) {
      Cell region = RegionCell(s, line, frameLine);
      s = region.last + 1;
      out.push_back(std::move(region));
    }
    // A remaining gap of one or two positions is absorbed: with s at 10, a mark at 12 starts its
    // cell at 10, while a mark at 13 first gets a region before it.
    cell.first = std::min(cell.first, s);
    const Scan right = MainScan(cell.first + 1, 0, lastLine);
    // The rules, not the mark, decide where the cell ends.
    cell.last = std::max(cell.first, right.stop - 1);
    cell.balance = right.balance;
    s = cell.last + 1;
    out.push_back(std::move(cell));
  }
  const std::int32_t lastColumn = out.empty() ? -1 : out.back().last;
  // One or two positions left over at the right edge get no cell: with a width of 40 and a last
  // column of 37 nothing is added.
  for (std::int32_t x = lastColumn + 1; width_ - x > 2 && x < width_;) {
    Cell region = RegionCell(x, line, frameLine);
    if (region.last >= width_) region.last = width_ - 1;
    x = region.last + 1;
    out.push_back(std::move(region));
  }
  if (frameLine) MarkFrameRuns(out);
}

// Neighbouring frame cells share one set of sides, so that they are ruled as one stretch.
void CRtfExportTableBuilder::MarkFrameRuns(std::vector<Cell>& cells) {
  for (std::size_t i = 0; i < cells.size();) {
    if (!cells[i].frame) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < cells.size() && cells[j].frame) ++j;
    std::uint32_t mask = 0;
    if (i >= 2 && cells[i - 1].added) mask |= cells[i - 1].sides;
    if (j < cells.size() && cells[j].added) mask |= cells[j].sides;
    // With neither top nor bottom from the neighbours the run gets its top side, because frame
    // cells have balance 0.
    if ((mask & ~(kLeftSide | kRightSide)) == 0) mask |= cells[i].balance > 0 ? kBottomSide : kTopSide;
    for (std::size_t k = i; k < j; ++k) cells[k].sides |= mask;
    i = j;
  }
}

// Walks both lines from the right and pulls nearly equal first columns together before comparing
// them. A changed first column is met again as equal in the next turn, which is where the link is
// made.
void CRtfExportTableBuilder::LinkLines(std::vector<Cell>& upper, std::vector<Cell>& lower) {
  std::int32_t i = static_cast<std::int32_t>(upper.size()) - 1;
  std::int32_t j = static_cast<std::int32_t>(lower.size()) - 1;
  while (i >= 0 && j >= 0) {
    Cell& u = upper[static_cast<std::size_t>(i)];
    Cell& w = lower[static_cast<std::size_t>(j)];
    if (u.first == w.first) {
      // Two cells form one only if both edges agree and no rule is drawn between them.
      if (u.last == w.last && !(u.sides & kBottomSide) && !(w.sides & kTopSide)) {
        u.below = &w;
        w.above = &u;
      }
      --i;
      --j;
    } else if (u.first < w.first) {
      if (j == 0) {
        w.first = u.first;
      } else if (w.first - u.first > kLinkReach) {
        --j;
      } else if (lower[static_cast<std::size_t>(j - 1)].last >= u.first) {
        // The cell to the left already reaches u's first column, so widening w would overlap it.
        // With u at 10 and w at 13, a left neighbour ending at 9 lets w move to 10; one ending at
        // 12 does not.
        --j;
      } else {
        w.first = u.first;
      }
    } else if (i == 0) {
      w.first = u.first;
    } else if (u.first - w.first > kLinkReach) {
      --i;
    } else if (upper[static_cast<std::size_t>(i - 1)].last < w.first) {
      u.first = w.first;
    } else {
      --i;
    }
  }
}

bool CRtfExportTableBuilder::BuildRows() {
  rows_.clear();
  marks_.clear();
  rows_.reserve(kRowGrowth);
  current_ = Grid{};
  previous_ = Grid{};
  for (std::size_t l = 0; l < lines_.size(); ++l) {
    // The line read in the last turn becomes the one above, and its old buffers are reused for the
    // new line.
    std::swap(previous_, current_);
    if (!ReadGrid(lines_[l].block, current_)) return false;
    std::vector<Cell> marked;
    CTextItemWalker walker(*store_, nullptr);
    if (walker.SetPosition(lines_[l].block) == 0) return false;
    while (walker.FindNextRuledLineTag() != 0 && walker.GetPosition() < lines_[l].end) {
      marked.push_back(MakeMarkedCell(walker.GetPosition(), static_cast<std::int32_t>(l)));
    }
    auto row = std::make_unique<Row>();
    AssignCells(marked, static_cast<std::int32_t>(l), row->cells);
    // The heading line is written before the table, never chained into it.
    if (l > 0 && !(range_.heading && l == 1)) LinkLines(rows_.back()->cells, row->cells);
    for (std::size_t c = 0; c < row->cells.size(); ++c) {
      if (row->cells[c].tag >= 0) {
        // The cell index is known only now, since AssignCells sorts the marked cells and puts
        // added ones between them.
        marks_.push_back({row->cells[c].tag, static_cast<std::int32_t>(l), static_cast<std::int32_t>(c)});
      }
    }
    rows_.push_back(std::move(row));
  }
  // Marks are met in text order, line by line.
  std::sort(marks_.begin(), marks_.end(), [](const MarkPlace& a, const MarkPlace& b) { return a.mark < b.mark; });
  return true;
}

// Returns 1 with range filled, or 0 with range untouched when no table starts at position, a grid
// cannot be read or memory runs out. The line pitch and text width are kept for EmitTable.
int CRtfExportTableBuilder::AnalyseTable(CTextStore& store, std::int32_t position, std::int32_t textWidth,
                                         std::int32_t linePitch, TableRange& range) {
  try {
    linePitch_ = linePitch;
    if (!reader_) reader_ = std::make_unique<CTextFormatReader>(styles_, fonts_);
    store_ = &store;
    static_cast<void>(reader_->Attach(&store));  // always 1
    textWidth_ = textWidth;
    textWidthTwips_ = Twips(textWidth);
    rows_.clear();
    if (!FindTableRange(position, range_)) return 0;
    if (!BuildRows()) return 0;
  } catch (const std::bad_alloc&) {
    rows_.clear();
    return 0;
  }
  range = range_;
  return 1;
}

// ---- Cells' items -------------------------------------------------------------

CRtfExportTableBuilder::Cell* CRtfExportTableBuilder::CellOf(std::int32_t row, std::int32_t cell) const {
  // Null for a place outside the table, including a cell of -1. The counting loops below end on
  // this at the row's last cell.
  if (row < 0 || row >= static_cast<std::int32_t>(rows_.size())) return nullptr;
  std::vector<Cell>& cells = rows_[static_cast<std::size_t>(row)]->cells;
  if (cell < 0 || cell >= static_cast<std::int32_t>(cells.size())) return nullptr;
  return &cells[static_cast<std::size_t>(cell)];
}

// A binary search, which relies on BuildRows having sorted the marks. Row and cell are left
// unchanged when the mark is unknown.
bool CRtfExportTableBuilder::CellAt(std::int32_t mark, std::int32_t& row, std::int32_t& cell) const {
  const auto at = std::lower_bound(marks_.begin(), marks_.end(), mark,
                                   [](const MarkPlace& m, std::int32_t position) { return m.mark < position; });
  if (at == marks_.end() || at->mark != mark) return false;
  row = at->row;
  cell = at->cell;
  return true;
}

bool CRtfExportTableBuilder::AddCellItem(std::int32_t row, std::int32_t cell, const RtfItem& item) {
  Cell* c = CellOf(row, cell);
  if (!c) return false;
  return InsertCellItem(static_cast<std::int32_t>(c->items.size()), row, cell, item);
}

bool CRtfExportTableBuilder::InsertCellItem(std::int32_t position, std::int32_t row, std::int32_t cell,
                                            const RtfItem& item) {
  Cell* c = CellOf(row, cell);
  if (!c || position < 0 || position > static_cast<std::int32_t>(c->items.size())) return false;
  try {
    c->items.insert(c->items.begin() + position, item);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // Text makes a marked cell worth writing even at the table's edge; text put into an added cell
  // does not.
  if (item.kind == RtfItem::kRun && !item.units.empty() && !c->added) c->emit = true;
  return true;
}

void CRtfExportTableBuilder::SetRowHeight(std::int32_t row, std::int32_t height) {
  if (row >= 0 && row < static_cast<std::int32_t>(rows_.size())) rows_[static_cast<std::size_t>(row)]->lineHeight = height;
}

// Counts the unbroken run of added cells that starts at this one; a marked cell or the row's end
// stops it.
int CRtfExportTableBuilder::CountAddedCells(std::int32_t row, std::int32_t cell, std::int32_t& count) const {
  count = 0;
  for (const Cell* c = CellOf(row, cell); c && c->added; c = CellOf(row, cell + count)) ++count;
  return count > 0 ? 1 : 0;
}

int CRtfExportTableBuilder::CountMarkedCells(std::int32_t row, std::int32_t cell, std::int32_t& count) const {
  count = 0;
  for (const Cell* c = CellOf(row, cell); c && c->frame; c = CellOf(row, cell + count)) ++count;
  return count > 0 ? 1 : 0;
}

bool CRtfExportTableBuilder::IsCellEmpty(std::int32_t row, std::int32_t cell) const {
  const Cell* c = CellOf(row, cell);
  // A place without a cell counts as empty, and only the first text range is looked at.
  return !c || c->ranges.empty() || c->ranges.front().start >= c->ranges.front().end;
}

// ---- Emitting ---------------------------------------------------------------------

void CRtfExportTableBuilder::LinkCells() {
  const std::int32_t first = FirstBodyRow();
  const std::int32_t last = static_cast<std::int32_t>(rows_.size()) - 1;
  const std::int32_t bodyRows = last - first + 1;
  const auto emptyText = [](const Cell& c) { return c.ranges.empty() || c.ranges.front().start >= c.ranges.front().end; };
  // Chains numbered from the bottom up; text-below from the first cell with text.
  for (std::int32_t r = last; r >= first; --r) {
    for (Cell& bottom : rows_[static_cast<std::size_t>(r)]->cells) {
      // A cell already reached from below keeps its number. In a chain of three the bottom cell
      // has 1 and the top cell 3, so the number says how many lines the chain covers from there
      // down.
      if (bottom.visited) continue;
      bool text = false;
      std::int32_t number = 1;
      for (Cell* c = &bottom; c; c = c->above) {
        c->visited = true;
        c->chain = number++;
        text = text || !emptyText(*c);
        c->textBelow = text;
      }
    }
  }
  for (std::int32_t r = first; r <= last; ++r) {
    const std::int32_t height = rows_[static_cast<std::size_t>(r)]->lineHeight;
    for (Cell& head : rows_[static_cast<std::size_t>(r)]->cells) {
      if (head.continuation) continue;
      head.head = &head;
      bool ended = true;
      std::int32_t length = 0;
      for (Cell* m = &head; m; m = m->below) {
        ++length;
        const bool isHead = m == &head;
        const bool blank = m->added || emptyText(*m);
        // A blank line with text still to come must not run on from the text above, so the open
        // paragraph is closed first.
        if (!isHead && m->textBelow && blank && !ended) {
          RtfItem end;
          end.kind = RtfItem::kParagraphEnd;
          head.items.push_back(end);
          ended = true;
        }
        RtfItem para;
        para.kind = RtfItem::kParagraph;
        // Lines taller than the pitch keep their height as exact spacing.
        if (const std::int32_t extra = linePitch_ - height; extra != 0) {
          para.para.lineSpacingKind = kExactSpacing;
          // The value is the pitch less the height, so a pitch of 600 and a height of 800 give
          // -200; it is clamped because the field has 16 bits.
          para.para.lineSpacing = static_cast<std::int16_t>(std::clamp(extra, -32768, 32767));
        }
        if (m->hasAlignment) para.para.alignment = m->alignment;
        if (isHead) {
          // The head's list already holds its own items, so its paragraph goes in front of them;
          // lower cells are appended paragraph first.
          head.items.insert(head.items.begin(), para);
        } else {
          head.items.push_back(para);
          head.items.insert(head.items.end(), m->items.begin(), m->items.end());
        }
        if (m->textBelow) {
          if (blank) {
            // A blank line above text becomes an empty paragraph and so keeps its place; the
            // bottom line needs no end of its own, because the cell end closes it.
            if (m->chain > 1) {
              RtfItem end;
              end.kind = RtfItem::kParagraphEnd;
              head.items.push_back(end);
            }
            ended = true;
          } else if (m->items.empty() || m->items.back().kind != RtfItem::kParagraphEnd) {
            ended = false;
          } else if (m->chain == 1 || !m->below || !m->below->textBelow) {
            // The last text in the chain loses its paragraph end: the cell end closes that
            // paragraph, and keeping both would add an empty one.
            head.items.pop_back();
            ended = false;
          } else {
            ended = true;
          }
        }
        if (!isHead) {
          // The first shaded cell from the top gives the shading of the whole merged cell.
          if (!head.hasShading && m->hasShading) {
            head.hasShading = true;
            head.shading = m->shading;
            head.shadingColour = m->shadingColour;
          }
          head.emit = head.emit || m->emit;
          m->continuation = true;
          m->head = &head;
        }
      }
      // A chain that does not run through the whole body is a real division of the table and is
      // written even without text.
      if (length != bodyRows) head.emit = true;
    }
  }
  // A table with nothing but its heading line has no first body row to look at.
  if (first > last) return;
  // A lone column along an edge over the whole table is written too.
  std::vector<Cell>& top = rows_[static_cast<std::size_t>(first)]->cells;
  const auto whole = [&](const Cell& c) { return c.chain == bodyRows; };
  if (top.size() == 1 && whole(top[0]) && (top[0].first == 0 || top[0].last == width_ - 1)) top[0].emit = true;
  if (top.size() == 2 && whole(top[0]) && top[0].first == 0 && whole(top[1]) && top[1].last == width_ - 1) {
    // The right column is written in any case, the left one only if it is at least three positions
    // wide.
    top[1].emit = true;
    if (top[0].last >= 2) top[0].emit = true;
  }
}

// Inner cells are always written. A cell at the table's edge is dropped when it is not marked for
// writing and has no side, or just a left or just a right one: that is the blank strip beside the
// rules.
bool CRtfExportTableBuilder::IsRealCell(const Cell& cell) const {
  const bool edge = cell.first == 0 || cell.last == width_ - 1;
  if (!edge) return true;
  if (cell.head && cell.head->emit) return true;
  return cell.sides != 0 && cell.sides != kLeftSide && cell.sides != kRightSide;
}

RtfRowDef CRtfExportTableBuilder::MakeRowDefinition(std::size_t row, std::int32_t lines) const {
  RtfRowDef def;
  def.gap = kCellGap;
  for (rtf_export::RtfBorderDef* b : {&def.top, &def.bottom, &def.left, &def.right, &def.insideHorizontal,
                                      &def.insideVertical}) {
    *b = rtf_export::RtfBorderDef{1, 0, -1, -1};
  }
  def.flags = 0x3F0 | RtfRowDef::kStart | RtfRowDef::kGap | RtfRowDef::kAlignment | RtfRowDef::kDirection;
  for (const Cell& cell : rows_[row]->cells) {
    if (!IsRealCell(cell)) continue;
    // Dropped edge cells move the row's start to the right: a first column of 4 in a width of 40
    // with 8000 twips of text gives 800. The product is taken in 64 bits so that it cannot
    // overflow.
    def.leftPosition = static_cast<std::int32_t>(static_cast<std::int64_t>(cell.first) * textWidthTwips_ /
                                                 std::max(width_, 1));
    def.flags |= RtfRowDef::kLeftPosition;
    break;
  }
  std::int64_t height = 0;
  for (std::int32_t k = 0; k < lines && row + static_cast<std::size_t>(k) < rows_.size(); ++k) {
    // Lines written as one row add up their heights.
    height += Twips(rows_[row + static_cast<std::size_t>(k)]->lineHeight);
  }
  def.height = static_cast<std::int32_t>(std::min<std::int64_t>(height, std::numeric_limits<std::int32_t>::max()));
  def.flags |= RtfRowDef::kHeight;
  return def;
}

RtfCellDef CRtfExportTableBuilder::MakeCellDefinition(const Cell& cell, std::int32_t lines) const {
  RtfCellDef def;
  // A chain longer than this row's lines goes on in the next row and opens a vertical merge; the
  // cells below carry it on. A chain of 2 in a row of two lines fits and needs no merge.
  if (cell.continuation) {
    def.flags |= RtfCellDef::kMerged;
  } else if (cell.chain > lines) {
    def.flags |= RtfCellDef::kMergeFirst;
  }
  const Cell* bottom = &cell;
  while (bottom->below) bottom = bottom->below;
  const auto side = [&](const Cell& from, std::uint32_t bit, const Border& border, rtf_export::RtfBorderDef& out,
                        std::uint32_t flag) {
    // Kind 0 and kNoKind write no border; other kinds are stored one lower, so kind 3 becomes 2.
    if (!(from.sides & bit) || border.kind == kNoKind || border.kind == 0) return;
    out.style = out.width = static_cast<std::uint8_t>(border.kind - 1);
    out.colour = border.colour;
    def.flags |= flag;
  };
  side(cell, kTopSide, cell.borders.top, def.top, RtfCellDef::kTop);
  side(cell, kLeftSide, cell.borders.left, def.left, RtfCellDef::kLeft);
  side(cell, kRightSide, cell.borders.right, def.right, RtfCellDef::kRight);
  // The bottom rule belongs to the lowest cell of the chain, the other three to this one.
  side(*bottom, kBottomSide, bottom->borders.bottom, def.bottom, RtfCellDef::kBottom);
  // LinkCells gathers the chain's shading in its head, so the merged cells below must read it
  // there to look the same.
  const Cell& shaded = cell.head ? *cell.head : cell;
  if (shaded.hasShading) {
    if (shaded.shading < kFirstPattern) {
      def.flags |= RtfCellDef::kShading;
      def.shading = shaded.shading * kShadingScale;
    } else {
      def.flags |= RtfCellDef::kPattern;
      def.pattern = static_cast<std::uint8_t>(shaded.shading - kFirstPattern);
    }
    def.foreground = static_cast<std::int32_t>(shaded.shadingColour);
    def.background = kWhite;
  }
  // The edge is measured from the text's left, not from the row's start: last column 19 of 40 in
  // 8000 twips gives 4000.
  def.rightEdge = static_cast<std::int32_t>(static_cast<std::int64_t>(textWidthTwips_) * (cell.last + 1) /
                                            std::max(width_, 1));
  def.flags |= RtfCellDef::kRightEdge;
  return def;
}

// Appends the table's rows to items and returns 1. When memory runs out it returns 0, and the
// items appended up to then stay in the list.
int CRtfExportTableBuilder::EmitTable(std::vector<RtfItem>& items, TableRange& range) {
  try {
    if (rows_.empty()) return 0;
    LinkCells();
    const std::size_t last = rows_.size();
    for (std::size_t r = static_cast<std::size_t>(FirstBodyRow()); r < last;) {
      std::int32_t lines = std::numeric_limits<std::int32_t>::max();
      // The shortest chain decides how many lines form one row. Chains of 2, 3 and 2 give a row of
      // two lines; the middle cell opens a merge and goes on in the row after it.
      for (const Cell& cell : rows_[r]->cells) lines = std::min(lines, std::max(cell.chain, 1));
      // Without cells the minimum would stay at its huge starting value and end the loop, so the
      // line counts as one row.
      if (rows_[r]->cells.empty()) lines = 1;
      RtfItem row;
      row.kind = RtfItem::kRowDefinition;
      row.row = MakeRowDefinition(r, lines);
      items.push_back(row);
      for (const Cell& cell : rows_[r]->cells) {
        if (!IsRealCell(cell)) continue;
        RtfItem def;
        def.kind = RtfItem::kCellDefinition;
        def.cell = MakeCellDefinition(cell, lines);
        items.push_back(def);
      }
      // RTF wants the definitions before the contents. Both loops must skip the same cells, or the
      // cell ends would no longer match the defined edges.
      for (const Cell& cell : rows_[r]->cells) {
        if (!IsRealCell(cell)) continue;
        RtfItem reset;
        reset.kind = RtfItem::kParagraphReset;
        items.push_back(reset);
        // A continued cell is written empty, since its text already stands in the head.
        if (!cell.continuation) items.insert(items.end(), cell.items.begin(), cell.items.end());
        RtfItem end;
        end.kind = RtfItem::kCellEnd;
        items.push_back(end);
      }
      RtfItem rowEnd;
      rowEnd.kind = RtfItem::kRowEnd;
      items.push_back(rowEnd);
      r += static_cast<std::size_t>(std::max(lines, 1));
    }
  } catch (const std::bad_alloc&) {
    return 0;
  }
  range = range_;
  return 1;
}

}  // namespace mavo::ovmavo
