// The cell tags of the grid view's current line: the searches, the tags of
// a table's new line and the tags following a moved column line. Every
// change is made right to left, so the layout's positions of the cells not
// yet visited stay right; the layout is told of every size change.

#include <algorithm>
#include <vector>

#include "editor-control/rulelines/keisen_cell_array.h"
#include "editor-control/rulelines/keisen_cell_fitter.h"
#include "editor-control/rulelines/keisen_grid.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {
constexpr std::uint16_t kOpenAlignment = 255;
constexpr char16_t kRowEnd = 14;
constexpr char16_t kLineFeed = 10;

// Brings a column into the 16 bits a tag value holds: -3 becomes 0 and 70000 becomes 65535 instead
// of wrapping round.
std::uint16_t Position16(std::int32_t v) { return static_cast<std::uint16_t>(std::clamp(v, 0, 0xFFFF)); }
}  // namespace

// The line's cells as the layout found them, and the changes made to them.
class CKeisenGrid::CellWalk {
 public:
  // A snapshot of one tag. first and end follow successful writes, but tag is not renumbered when
  // text to its left changes, so callers must work from the last cell to the first.
  struct Cell {
    std::int32_t tag = -1;
    std::int32_t first = 0;
    std::int32_t end = 0;
    bool alive = true;
    std::int32_t firstBefore = 0;  // the first position as the walk found it
  };

  CellWalk(CKeisenGrid& grid, KeisenLineCells& text) : grid_(grid), text_(text), tags_(text.Store()) {
    line_ = grid.CurrentLine();
    const std::int32_t n = text.Store() && line_ >= 0 ? text.CellCount(line_) : 0;
    for (std::int32_t i = 0; i < n; ++i) {
      const std::int32_t tag = text.CellTag(line_, i);
      KeisenTagInfo info;
      if (tag < 0 || !tags_.ReadTag(tag, info)) break;  // the cells after an unreadable tag are not walked
      cells_.push_back(Cell{tag, info.value1, info.value2, true, info.value1});
    }
    // The end is held one position short of text.LineEnd(), but no further left than the last tag.
    // If the line cannot be selected it stays -1.
    if (!cells_.empty() && text.SetLine(line_) == line_) lineEnd_ = std::max(text.LineEnd() - 1, cells_.back().tag);
  }

  [[nodiscard]] std::int32_t Count() const { return static_cast<std::int32_t>(cells_.size()); }
  [[nodiscard]] const Cell& operator[](std::int32_t i) const { return cells_[static_cast<std::size_t>(i)]; }
  [[nodiscard]] bool IsEmptyTag(std::int32_t i) const { return (*this)[i].first == 0 && (*this)[i].end == 0; }
  [[nodiscard]] std::int32_t LineEnd() const { return lineEnd_; }
  [[nodiscard]] CKeisenTags& Tags() { return tags_; }

  void SetFirst(std::int32_t i, std::int32_t v) {
    Cell& c = cells_[static_cast<std::size_t>(i)];
    if (tags_.SetValue1(c.tag, Position16(v))) c.first = Position16(v);
  }
  void SetEnd(std::int32_t i, std::int32_t v) {
    Cell& c = cells_[static_cast<std::size_t>(i)];
    if (tags_.SetValue2(c.tag, Position16(v))) c.end = Position16(v);
  }
  // The tag and its text up to the next cell's tag, or to the line's end.
  void Delete(std::int32_t i) {
    Cell& c = cells_[static_cast<std::size_t>(i)];
    // Still right after the cell to the right was deleted or got a tag inserted in front, since
    // what follows now begins at that same position. With tags at 10 and 20 and the end at 30,
    // deleting the second brings the end to 20, and deleting the first then removes 10 units.
    const std::int32_t to = i + 1 < Count() ? (*this)[i + 1].tag : lineEnd_;
    if (to <= c.tag) return;
    const std::int32_t deleted = text_.Store()->DeleteUnits(c.tag, to - c.tag);
    if (deleted <= 0) return;
    c.alive = false;
    // Set by deletions alone; moved edges and inserted tags leave it as it was. The column moves
    // clear it on entry, so afterwards it tells whether that move deleted a cell.
    grid_.changed_ = true;
    Moved(c.tag, -deleted);
  }
  void Insert(std::int32_t at, std::int32_t first, std::int32_t end) {
    const std::int32_t n = tags_.InsertTag(at, Position16(first), Position16(end), kOpenAlignment, 0, nullptr, 0);
    if (n <= 0) return;
    ++inserted_;
    Moved(at, n);
  }
  // A line that lost every cell keeps one empty tag where its cells began.
  void KeepOneTag() {
    if (cells_.empty() || inserted_ > 0) return;
    if (std::any_of(cells_.begin(), cells_.end(), [](const Cell& c) { return c.alive; })) return;
    Insert(cells_.front().tag, 0, 0);
  }
  [[nodiscard]] std::int32_t LastAlive() const {
    for (std::int32_t i = Count() - 1; i >= 0; --i) {
      if ((*this)[i].alive) return i;
    }
    return -1;
  }

 private:
  void Moved(std::int32_t at, std::int32_t delta) {
    text_.AdjustPositions(line_, at, delta);
    if (lineEnd_ >= at) lineEnd_ = std::max(lineEnd_ + delta, at);
  }

  CKeisenGrid& grid_;
  KeisenLineCells& text_;
  CKeisenTags tags_;
  std::int32_t line_ = -1;
  std::int32_t lineEnd_ = -1;
  std::int32_t inserted_ = 0;
  std::vector<Cell> cells_;
};

// ---- searches -------------------------------------------------------------------------------

KeisenCellRecord CKeisenGrid::FindCellAt(KeisenLineCells& text, std::int32_t x) {
  const KeisenCellRecord none{static_cast<std::int32_t>(0x80000000u), -1, kOpenAlignment, 0, 0};
  if (x < 0 || x >= Count()) return none;
  CellWalk walk(*this, text);
  for (std::int32_t i = 0; i < walk.Count(); ++i) {
    // Both edges count as inside, and a column in the gap between two cells goes to the left one.
    // With cells 2..10 and 12..20, column 11 yields 2..10, while 1 and 21 yield nothing.
    const bool holds = walk[i].first <= x && x <= walk[i].end;
    const bool gapAfter = i + 1 < walk.Count() && walk[i].end < x && x < walk[i + 1].first;
    if (!holds && !gapAfter) continue;
    KeisenTagInfo info;
    if (!walk.Tags().ReadTag(walk[i].tag, info)) return none;
    return {info.value1, info.value2, info.value3, info.flags, info.textLength};
  }
  return none;
}

KeisenCellRecord CKeisenGrid::FindCellFrom(KeisenLineCells& text, std::int32_t x) {
  const KeisenCellRecord none{Count(), 0x7FFFFFFF, kOpenAlignment, 0, 0};
  if (x < 0 || x >= Count()) return none;
  CellWalk walk(*this, text);
  for (std::int32_t i = 0; i < walk.Count(); ++i) {
    // A gap goes to the cell on its right here, unlike in FindCellAt: with 2..10 and 12..20,
    // column 11 yields 12..20.
    if (walk[i].end < x) continue;
    KeisenTagInfo info;
    if (!walk.Tags().ReadTag(walk[i].tag, info)) return none;
    return {info.value1, info.value2, info.value3, info.flags, info.textLength};
  }
  return none;
}

// ---- a table's new line -----------------------------------------------------------------------

std::int32_t CKeisenGrid::ContainingCell(KeisenLineCells& text, std::int32_t line, std::int32_t first, std::int32_t end,
                                         bool boundaryRule) {
  if (line < 0) return -1;
  CKeisenGrid row;
  const bool withRow = boundaryRule && row.LoadLine(text, line) == 1 && row.ReadRow() == 1;
  CKeisenTags tags(text.Store());
  const std::int32_t n = text.CellCount(line);
  for (std::int32_t k = 0; k < n; ++k) {
    KeisenTagInfo info;
    if (!tags.ReadTag(text.CellTag(line, k), info)) continue;
    const std::int32_t from = std::max<std::int32_t>(first, info.value1);
    const std::int32_t to = std::min<std::int32_t>(end, info.value2);
    // Sharing an edge is no overlap: 5..10 against 10..20 gives from = to = 10, and the cell is
    // passed over.
    if (from >= to) continue;
    if (withRow) {
      // An overlap wholly above the row's boundary line joins no cell below it.
      bool under = true;
      for (std::int32_t x = from; x < to && under; ++x) under = (row.Flags(x) & kSide3) != 0;
      if (under) continue;
    }
    return k;
  }
  return -1;
}

// Derives a new tag's flags from the cell that overlaps it above. lineFeed tells the caller
// whether a line feed has to follow the new tag. Besides reading, this may set the continuation
// mark on the upper cell's tag.
std::uint16_t CKeisenGrid::NewCellTagFlags(KeisenLineCells& text, std::int32_t first, std::int32_t end, int mode,
                                           bool& lineFeed) {
  lineFeed = false;
  const bool rule = mode == 2;
  const std::int32_t ref = line_ - (mode == 2 ? 2 : 1);
  const std::int32_t t = ContainingCell(text, ref, first, end, rule);
  if (t < 0) return 0;
  CKeisenTags tags(text.Store());
  const std::int32_t tag = text.CellTag(ref, t);
  KeisenTagInfo info;
  if (!tags.ReadTag(tag, info)) return 0;
  const std::uint16_t f = info.flags;
  const bool marked = (f & CKeisenTags::kContinuationMark) != 0;
  if (!text.IsLastLineOfCell(ref, t)) {
    lineFeed = marked && text.CellEndsWithLineFeed(ref, t);
    return f;
  }
  if (marked) {
    lineFeed = text.CellEndsWithLineFeed(ref, t);
    return 0;
  }
  // An unmarked cell ending on the reference line is judged by the line before it: if the cell
  // there carries the mark, the mark is passed down to the reference tag.
  const std::int32_t up = ContainingCell(text, ref - 1, info.value1, info.value2, rule);
  if (up < 0) return 0;
  if ((tags.GetFlags(text.CellTag(ref - 1, up)) & CKeisenTags::kContinuationMark) != 0) {
    // A failed write leaves the mark unset; the new tag still follows the cell above.
    static_cast<void>(tags.SetFlags(tag, static_cast<std::uint16_t>(f | CKeisenTags::kContinuationMark)));  // as above
    lineFeed = text.CellEndsWithLineFeed(ref - 1, up);
  }
  return f;
}

// The pieces go in at one fixed position, so the text reads in reverse of the insertions:
// paragraph block, then the cells' tags from left to right with their line feeds, then the row
// end. Tags on the lines above lie before that position and stay put. The result is the number of
// units added; 0 means nothing was written.
std::int32_t CKeisenGrid::WriteNewLineTags(KeisenLineCells& text, const CKeisenCellArray& cells, int mode) {
  const std::int32_t line = line_;
  CTextStore* store = text.Store();
  if (line <= 0 || !store || text.SetLine(line) != line) return 0;
  const std::int32_t at = text.LineStart();
  if (at < 0 || store->InsertUnitsDefault(at, 1, &kRowEnd) != 1) return 0;
  text.AdjustPositions(line, at, 1);
  std::int32_t total = 1;
  CKeisenTags tags(store);
  const std::int32_t above = line - 1;
  const std::int32_t aboveCount = text.CellCount(above);
  for (std::int32_t i = cells.Count() - 1; i >= 0; --i) {
    const KeisenCell& cell = cells[i];
    bool lineFeed = false;
    const auto flags =
        static_cast<std::uint16_t>(NewCellTagFlags(text, cell.first, cell.end, mode, lineFeed) & ~CKeisenTags::kHasText);
    std::int32_t source = -1;
    // Searched from the right, so at a shared edge the right cell is the model: if the line above
    // has 0..10 and 10..20, a new cell starting at 10 copies from 10..20.
    for (std::int32_t k = aboveCount - 1; k >= 0 && source < 0; --k) {
      const std::int32_t tag = text.CellTag(above, k);
      KeisenTagInfo info;
      if (tags.ReadTag(tag, info) && info.value1 <= cell.first && cell.first <= info.value2) source = tag;
    }
    if (lineFeed && store->InsertUnitsDefault(at, 1, &kLineFeed) == 1) {
      text.AdjustPositions(line, at, 1);
      ++total;
    }
    const std::int32_t n = source >= 0 ? tags.CopyTagWithoutText(source, at, cell.first, cell.end, flags)
                                       : tags.InsertTag(at, cell.first, cell.end, kOpenAlignment, flags, nullptr, 0);
    if (n <= 0) continue;  // the refit that follows finds the cell without its tag
    text.AdjustPositions(line, at, n);
    total += n;
  }
  // The new line is a paragraph of its own with the attributes of the one above.
  const std::int32_t paragraph = text.ParagraphStart(above);
  std::int32_t length = 0;
  if (paragraph >= 0 && CopyParagraphBlock(*store, paragraph, at, length, false, false) == 1 && length > 0) {
    text.AdjustPositions(line, at, length);
    total += length;
  }
  return total;
}

// ---- column moves -------------------------------------------------------------------------------

namespace {
struct Span {
  std::int32_t first = 0;
  std::int32_t end = 0;
};
}  // namespace

int CKeisenGrid::WidenBlock(KeisenLineCells& text, std::int32_t a, std::int32_t b) {
  return WidenBlockWithSpan(text, a, b, -1, -1);
}

// Moves the columns from a on by b to the right while the row's end stays. With a = 10, b = 4 and
// cells 2..10, 12..20 and 22..40, the last becomes 26..40, the middle one 16..24 and the first
// 2..14. A negative first means that no span is to be placed.
int CKeisenGrid::WidenBlockWithSpan(KeisenLineCells& text, std::int32_t a, std::int32_t b, std::int32_t first,
                                    std::int32_t end) {
  changed_ = false;
  const bool withSpan = first >= 0;
  const Span span = withSpan ? Span{first, end} : Span{0, 0};
  CellWalk w(*this, text);
  const std::int32_t n = w.Count();
  if (n == 0) return 1;
  std::int32_t leftmost = -1;
  bool spanTaken = false;
  for (std::int32_t i = n - 1; i >= 0; --i) {
    const CellWalk::Cell c = w[i];
    if (c.end < a) break;
    leftmost = i;
    const bool last = i == n - 1;
    if (c.first > a) {
      if (!last) {
        w.SetEnd(i, c.end + b);
        w.SetFirst(i, c.first + b);
      } else if (c.end - c.first - b >= 2) {
        w.SetFirst(i, c.first + b);
      } else if (n == 1) {
        // A lone cell is reused for the span rather than deleted; without a span it becomes the
        // empty 0, 0 tag.
        w.SetFirst(i, span.first);
        w.SetEnd(i, span.end);
        spanTaken = withSpan;
      } else {
        w.Delete(i);
      }
    } else {
      if (!last) w.SetEnd(i, c.end + b);
      if (withSpan && c.first == span.first) w.SetFirst(i, c.first + b);
    }
  }
  if (withSpan && !spanTaken && (span.first != 0 || span.end != 0)) {
    // Even if the leftmost visited cell was deleted, its position still marks where the span
    // belongs. With no cell visited, the span goes to the line's end.
    w.Insert(leftmost >= 0 ? w[leftmost].tag : w.LineEnd(), span.first, span.end);
  }
  w.KeepOneTag();
  return 1;
}

// Moves one line from a to a + b and touches just the cells beside it, which begin at a + width or
// end at a - width. With a = 10, b = 4 and width 1, 11..20 becomes 15..20 and 2..9 becomes 2..13;
// a cell 11..15 would have no room left and is deleted.
int CKeisenGrid::WidenSegment(KeisenLineCells& text, std::int32_t a, std::int32_t b, bool option) {
  changed_ = false;
  const std::int32_t width = LineWidth(a + b, 0);
  CellWalk w(*this, text);
  for (std::int32_t i = w.Count() - 1; i >= 0; --i) {
    const CellWalk::Cell c = w[i];
    if (c.first == a + width) {
      if (c.first + b >= c.end) {
        w.Delete(i);
      } else {
        w.SetFirst(i, c.first + b);
      }
    } else if (c.end == a - width) {
      // firstBefore is needed because the right neighbour may have been moved a step earlier. With
      // option set, the left cell grows only if that neighbour met the line too.
      const bool meets = i + 1 < w.Count() && w[i + 1].firstBefore == a + width;
      if (!option || meets) w.SetEnd(i, c.end + b);
      break;
    }
  }
  w.KeepOneTag();
  return 1;
}

int CKeisenGrid::WidenSegmentWithSpan(KeisenLineCells& text, std::int32_t a, std::int32_t b, std::int32_t first,
                                      std::int32_t end) {
  changed_ = false;
  const std::int32_t width = LineWidth(a + b, 0);
  CellWalk w(*this, text);
  std::int32_t leftmost = -1;
  bool placed = false;
  for (std::int32_t i = w.Count() - 1; i >= 0 && !placed; --i) {
    const CellWalk::Cell c = w[i];
    leftmost = i;
    if (w.IsEmptyTag(i)) {
      w.Delete(i);
    } else if (c.first == a + width) {
      if (c.first + b >= c.end) {
        w.Delete(i);
      } else {
        w.SetFirst(i, c.first + b);
      }
      // Has to follow the change to the old cell: done first, it would put the new tag at c.tag,
      // and the change would hit that one.
      w.Insert(c.tag, first, end);
      placed = true;
    }
  }
  if (!placed && w.Count() > 0) w.Insert(leftmost >= 0 ? w[leftmost].tag : w.LineEnd(), first, end);
  w.KeepOneTag();
  return 1;
}

// Takes b columns out after a; b is positive here. With a = 10 and b = 4, 16..30 becomes 12..26,
// 12..20 becomes 10..16 and 11..14 disappears. A last cell starting right of a keeps its end.
int CKeisenGrid::NarrowBlock(KeisenLineCells& text, std::int32_t a, std::int32_t b) {
  changed_ = false;
  CellWalk w(*this, text);
  const std::int32_t n = w.Count();
  if (n == 0) return 1;
  for (std::int32_t i = n - 1; i >= 0; --i) {
    const CellWalk::Cell c = w[i];
    if (c.end <= a) break;
    const bool last = i == n - 1;
    if (c.first > a) {
      if (a + b < c.end) {
        w.SetFirst(i, c.first < a + b ? a : c.first - b);
        if (!last) w.SetEnd(i, c.end - b);
      } else {
        w.Delete(i);
      }
    } else {
      // A cell ending inside the removed part is cut to a - 1: with a = 10 and b = 4, 2..12
      // becomes 2..9, while 2..20 becomes 2..16. 8..12 would shrink to 8..9 and is deleted unless
      // it is the last.
      const std::int32_t newEnd = c.end < a + b ? a - 1 : c.end - b;
      if (!last && newEnd - c.first < 2) {
        w.Delete(i);
      } else {
        w.SetEnd(i, newEnd);
      }
    }
  }
  // The room the block gave up becomes a cell of its own at the row's end.
  const std::int32_t last = w.LastAlive();
  const std::int32_t count = Count();
  if (last >= 0 && w[last].end != count) {
    // With 40 columns, b = 4 and width 1 the new cell is 37..40. An empty last tag is reused, so
    // it does not remain beside a real cell.
    const std::int32_t from = count - b + LineWidth(count - b, 0);
    if (w.IsEmptyTag(last)) {
      w.SetFirst(last, from);
      w.SetEnd(last, count);
    } else {
      w.Insert(w.LineEnd(), from, count);
    }
  }
  w.KeepOneTag();
  return 1;
}

// A move to the left has a negative b, which is added to both edges: with a = 14, b = -4 and width
// 1, 15..20 becomes 11..20 and 2..13 becomes 2..9. A left cell 10..13 has no room and is deleted.
// option leaves the right cell as it is.
int CKeisenGrid::NarrowSegment(KeisenLineCells& text, std::int32_t a, std::int32_t b, bool option) {
  changed_ = false;
  const std::int32_t width = LineWidth(a + b, 0);
  CellWalk w(*this, text);
  for (std::int32_t i = w.Count() - 1; i >= 0; --i) {
    const CellWalk::Cell c = w[i];
    if (!option && c.first == a + width) {
      w.SetFirst(i, c.first + b);
    } else if (c.end == a - width) {
      if (c.end + b > c.first) {
        w.SetEnd(i, c.end + b);
      } else {
        w.Delete(i);
      }
      break;
    }
  }
  w.KeepOneTag();
  return 1;
}

int CKeisenGrid::NarrowSegmentWithSpan(KeisenLineCells& text, std::int32_t a, std::int32_t b, std::int32_t first,
                                       std::int32_t end) {
  changed_ = false;
  const std::int32_t width = LineWidth(a + b, 0);
  CellWalk w(*this, text);
  std::int32_t leftmost = -1;
  bool placed = false;
  for (std::int32_t i = w.Count() - 1; i >= 0 && !placed; --i) {
    const CellWalk::Cell c = w[i];
    leftmost = i;
    if (w.IsEmptyTag(i)) {
      w.Delete(i);
    } else if (c.end == a - width) {
      if (c.end + b > c.first) {
        w.SetEnd(i, c.end + b);
      } else {
        w.Delete(i);
      }
      w.Insert(c.tag, first, end);
      placed = true;
    }
  }
  if (!placed && w.Count() > 0) w.Insert(leftmost >= 0 ? w[leftmost].tag : w.LineEnd(), first, end);
  w.KeepOneTag();
  return 1;
}

// ---- the line's text fitted to its cells ------------------------------------------------------

namespace {
enum class FitKind { kCells, kErasing, kNone };

// On failure error takes the fitter's code; on success it keeps its former value. refresh is
// cleared first, so a failed fit asks for none.
bool Fit(KeisenFitText& text, std::int32_t line, CKeisenCellArray* cells, FitKind kind, std::int32_t& error,
         bool& refresh) {
  refresh = false;
  CKeisenCellFitter fitter(text);
  if (fitter.Prepare(line, false) != 1) {
    error = fitter.GetError();
    return false;
  }
  const int fitted = kind == FitKind::kCells     ? fitter.Refit(*cells)
                     : kind == FitKind::kErasing ? fitter.RefitMerging(*cells)
                                                 : fitter.RefitDissolving();
  // Comes before the result is tested, so that a failed refit closes the batch as well.
  static_cast<void>(fitter.EndBatch());  // always 1
  if (fitted != 1) {
    error = fitter.GetError();
    return false;
  }
  refresh = fitter.FullRefresh();
  return true;
}
}  // namespace

bool CKeisenGrid::FitCells(KeisenFitText& text, CKeisenCellArray& cells) {
  return Fit(text, line_, &cells, FitKind::kCells, error_, refitRefresh_);
}

bool CKeisenGrid::FitCellsErasing(KeisenFitText& text, CKeisenCellArray& cells) {
  return Fit(text, line_, &cells, FitKind::kErasing, error_, refitRefresh_);
}

bool CKeisenGrid::FitNoCells(KeisenFitText& text) { return Fit(text, line_, nullptr, FitKind::kNone, error_, refitRefresh_); }

}  // namespace mavo::ovmavo
