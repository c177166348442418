// The walk over a range's pieces: the stretches of consecutive text on the
// lines the range keeps. A comment line splits a text range; a block gives
// one piece per line, cut at its left and right columns. Also the forms a
// range is copied, saved and checked in.

#include <algorithm>
#include <new>

#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/line_table.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/model/text_part_rules.h"

namespace mavo::ovmavo {

// Without a text there is no comment line to rule out, so a line number from 0 up counts as a
// member.
bool CRangeUnit::IsMemberLine(std::int32_t line) const {
  return line >= 0 && !(text_ && text_->Lines().IsCommentLine(line));
}

namespace {

// The engine's operation bracket around one step of a walk, opened only when
// the caller has none open, so that the lines' page areas are looked up once.
class WalkBracket {
 public:
  // Does nothing for a null engine or when a bracket is already open. GetNextPiece opens one and
  // then reaches GetPieceOfLine, whose own bracket finds it open and stays idle, so the inner one
  // cannot close the outer one early.
  explicit WalkBracket(CEditPublic* engine)
      : engine_(engine && !engine->PageAreas().IsOpen() ? engine : nullptr) {
    if (engine_) engine_->BeginEditOperation();
  }
  ~WalkBracket() {
    if (engine_) engine_->EndEditOperation();
  }
  // A copy would end the same operation twice.
  WalkBracket(const WalkBracket&) = delete;
  WalkBracket& operator=(const WalkBracket&) = delete;

 private:
  // Null when this object opened nothing and so has nothing to close.
  CEditPublic* engine_;
};

}  // namespace

// The first call passes a negative previous, later calls the index last returned, until -1 comes
// back. Progress is kept in walkLine_ or walkCount_ on the range itself, so two walks over one
// range must not be interleaved, and the flags should stay the same throughout a walk.
std::int32_t CRangeUnit::GetNextPiece(std::int32_t previous, CEditLocation& start, CEditLocation& end,
                                      std::uint32_t flags) {
  if (!text_ || !text_->SelectPart(normStart_.PartNumber())) return -1;
  const WalkBracket bracket(engine_);
  try {
    return unit_ == kUnitBlock ? NextBlockPiece(previous, start, end, flags)
                               : NextTextPiece(previous, start, end, flags);
  } catch (const std::bad_alloc&) {
    return -1;  // a text read that could not allocate ends the walk
  }
}

// Gives the location of a line's start or end. With beforeBreak the end steps back over a closing
// break unit, which keeps the location on this line; without it the break belongs to the line's
// stretch.
bool CRangeUnit::LineEdge(std::int32_t line, bool atEnd, CEditLocation& out, bool beforeBreak) const {
  CLineTable& lines = text_->Lines();
  std::int32_t position = atEnd ? lines.LineEnd(line) : lines.LineStart(line);
  if (position < 0) return false;
  std::int32_t column = atEnd ? lines.LastColumnOfLine(line, true) : 0;
  char16_t last = 0;
  if (atEnd && beforeBreak && position > 0 && text_->ReadUnits(position - 1, 1, &last) == 1 &&
      part_rules::IsBreakUnit(last)) {
    --position;
    column = lines.LastColumnOfLine(line, false);
  }
  // The text's last line ends on the text's end mark, which no piece takes.
  const std::int32_t textEnd = text_->GetTextLength();
  if (atEnd && position > textEnd) {
    position = textEnd;
    column = lines.LastColumnOfLine(line, false);
  }
  // Copied from the range's start so that what is not set below, the part number among it, carries
  // over.
  out = normStart_;
  out.line = line;
  out.page = text_->GetPageOfLine(line);
  out.position = position;
  out.column = std::max(column, 0);
  out.halfCell = out.columnOffset = out.unitIndex = 0;
  return true;
}

// Moves an end that lies some units into its column to the position the text gives for that
// column. If the line or the column cannot be resolved, the location stays as it was.
void CRangeUnit::TrimUnitIndex(CEditLocation& at, bool isEnd) const {
  if (at.unitIndex <= 0 || text_->SetLine(at.line) != at.line) return;
  const std::int32_t position = text_->GetColumnPosition(at.column, 0, isEnd);
  if (position < 0) return;
  at.position = position;
  at.unitIndex = 0;
}

std::int32_t CRangeUnit::NextTextPiece(std::int32_t previous, CEditLocation& start, CEditLocation& end,
                                       std::uint32_t flags) {
  const CEditLocation& s = normStart_;
  const CEditLocation& e = normEnd_;
  const bool backward = (flags & kPieceBackward) != 0;
  const bool single = s.line == e.line;
  if (previous < 0) {
    walkLine_ = backward ? e.line : s.line;
  } else if (single || (backward ? walkLine_ < s.line : walkLine_ > e.line)) {
    return -1;
  }
  const auto member = [this](std::int32_t line) { return IsMemberLine(line) && text_->Lines().LineStart(line) >= 0; };
  std::int32_t first = -1;
  std::int32_t last = -1;
  if (single) {
    first = last = s.line;
  } else if (!backward) {
    for (std::int32_t line = walkLine_; line <= e.line && first < 0; ++line) {
      if (member(line)) first = line;
    }
    if (first < 0) return -1;
    for (last = first; last < e.line && member(last + 1);) ++last;
    walkLine_ = last + 1;
  } else {
    for (std::int32_t line = walkLine_; line >= s.line && last < 0; --line) {
      if (member(line)) last = line;
    }
    if (last < 0) return -1;
    for (first = last; first > s.line && member(first - 1);) --first;
    walkLine_ = first - 1;
  }
  // The outermost pieces keep the range's exact ends. An edge made by a comment line in between is
  // replaced by the start or end of its line.
  CEditLocation from = s;
  CEditLocation to = e;
  if (first != s.line && !LineEdge(first, false, from)) return -1;
  if (last != e.line && !LineEdge(last, true, to)) return -1;
  // Snapping and trimming touch the range's own ends alone, as LineEdge already gives line edges
  // with a unit index of 0.
  if (unit_ == kUnitCharacter || unit_ == kUnitWord) {
    if ((flags & kPieceSnapElements) != 0) {
      if (first == s.line) SnapToElement(from, false, false);
      if (last == e.line) SnapToElement(to, true, false);
    }
    if ((flags & kPieceKeepUnitIndex) == 0) {
      if (first == s.line) TrimUnitIndex(from, false);
      if (last == e.line) TrimUnitIndex(to, true);
    }
  }
  // Must come last: it replaces the column with a half-width grid number, which the column lookups
  // above could no longer use.
  if ((flags & kPieceGridColumns) != 0) {
    ToGridColumn(from, (flags & kPieceRoundStartUp) != 0);
    ToGridColumn(to, (flags & kPieceRoundStartUp) != 0);
  }
  start = from;
  end = to;
  return previous < 0 ? 0 : previous + 1;
}

std::int32_t CRangeUnit::NextBlockPiece(std::int32_t previous, CEditLocation& start, CEditLocation& end,
                                        std::uint32_t flags) {
  const std::int32_t first = std::min(normStart_.line, normEnd_.line);
  const std::int32_t last = std::max(normStart_.line, normEnd_.line);
  if (previous < 0) {
    walkCount_ = 0;
    for (std::int32_t line = first; line <= last; ++line) walkCount_ += IsMemberLine(line) ? 1 : 0;
  }
  const std::int32_t index = previous < 0 ? 0 : previous + 1;
  if (index >= walkCount_) return -1;
  // The index-th member line from the walk's side.
  const std::int32_t wanted = (flags & kPieceForward) != 0 ? index : walkCount_ - 1 - index;
  std::int32_t seen = -1;
  for (std::int32_t line = first; line <= last; ++line) {
    if (IsMemberLine(line) && ++seen == wanted) {
      // A line whose piece cannot be made ends the whole walk; it is not skipped.
      return GetPieceOfLine(line, start, end, flags) ? index : -1;
    }
  }
  return -1;
}

// Moves a location inside an element to the element's edge. For an element at 40 with a length of
// 5, position 42 becomes 40 as a start and 45 as an end. Plain text and unresolved columns are
// left alone.
void CRangeUnit::SnapToElement(CEditLocation& at, bool isEnd, bool always) const {
  if (text_->SetLine(at.line) != at.line || !text_->IsElementColumn(at.column)) return;
  const std::int32_t head = text_->GetColumnPosition(at.column, 0, false);
  std::int32_t length = 0;
  int unitClass = 0;
  if (head < 0 || text_->GetElementAt(head, length, unitClass) == CEditText::kPlainItem || length <= 0) return;
  const bool inside = at.position > head && at.position < head + length;
  // An end exactly on the element's head normally leaves the element out; always takes it in
  // whole.
  if (!inside && !(always && isEnd && at.position == head)) return;
  at.position = isEnd ? head + length : head;
  at.unitIndex = 0;
  // The end now lies behind the element, so its column moves past the element's column as well.
  if (isEnd) ++at.column;
}

// Turns a column into a count of half-width cells from its x. With a pitch of 100 the half is 50,
// and an x of 120 gives 2 rounded down or 3 rounded up. The minimum of 1 keeps a tiny pitch from
// dividing by zero.
void CRangeUnit::ToGridColumn(CEditLocation& at, bool up) const {
  CLineTable& lines = text_->Lines();
  const std::int32_t half = std::max(lines.GetCharPitch(at.line) / 2, 1);
  const std::int32_t x = lines.ColumnX(at.line, at.column);
  at.column = up ? (x + half - 1) / half : x / half;
  at.halfCell = 0;
}

// A corner's column, taken as a half-width position: a corner within a cell
// rounds down to it, or up past it; again rounds a column past the line down.
std::int32_t CRangeUnit::RoundBlockColumn(const CEditLocation& corner, bool up, bool again,
                                          std::int32_t lineEndColumn) const {
  // A corner at column 6 with a half cell set rounds up to 7. If again is set and the line ends at
  // column 6, the 7 is taken back to 6.
  const std::int32_t column = up && corner.halfCell != 0 ? corner.column + 1 : corner.column;
  if (again && column > lineEndColumn) return corner.column;
  return column;
}

// Can be called outside a walk, so it selects the part and opens a bracket itself. Returns 0 for a
// range that is not a block and for a line outside it or not a member.
int CRangeUnit::GetPieceOfLine(std::int32_t line, CEditLocation& start, CEditLocation& end, std::uint32_t flags) {
  if (unit_ != kUnitBlock || !text_ || !text_->SelectPart(normStart_.PartNumber())) return 0;
  const WalkBracket bracket(engine_);
  if (line < std::min(normStart_.line, normEnd_.line) || line > std::max(normStart_.line, normEnd_.line)) return 0;
  if (!IsMemberLine(line) || text_->SetLine(line) != line) return 0;
  // A block ends a line's piece before its break, so the piece stays on its line.
  CEditLocation lineEnd;
  if (!LineEdge(line, true, lineEnd, true)) return 0;
  const bool gridBoth = (flags & kPieceGridColumns) != 0 && (flags & kPieceRoundStartUp) != 0;
  const bool again = (flags & kPieceRoundAgain) != 0;
  std::int32_t a = RoundBlockColumn(normStart_, (flags & kPieceRoundStartUp) != 0, again, lineEnd.column);
  std::int32_t b = RoundBlockColumn(normEnd_, (flags & kPieceRoundEndUp) != 0 || gridBoth, again, lineEnd.column);
  // The corners are ordered by line, not by column, so the lower corner may lie further left:
  // columns 12 and 4 become 4 and 12.
  if (a > b) std::swap(a, b);
  const std::int32_t left = std::min(a, lineEnd.column);
  const std::int32_t right = b;
  // Starts out as the line's end, so a line too short to reach the block yields an empty piece
  // there instead of a failure.
  start = lineEnd;
  start.column = left;
  // A column without text (past a short line) starts at the line's end.
  const std::int32_t from = text_->GetColumnPosition(left, 0, false);
  if (from >= 0) start.position = from;
  if ((flags & kPieceSnapElements) != 0) SnapToElement(start, false, false);
  end = lineEnd;
  // A right edge at or past the line's end keeps the line end's position, which already excludes
  // the break.
  if (right < lineEnd.column) {
    const std::int32_t to = text_->GetColumnPosition(right, 0, true);
    end.column = right;
    if (to >= 0) end.position = to;
    if ((flags & (kPieceSnapElements | kPieceWholeEndElement)) != 0) {
      SnapToElement(end, true, (flags & kPieceWholeEndElement) != 0);
    }
  }
  if (end.position <= start.position) end = start;  // an end on or past the line's end collapses
  // The end is rounded up here when kPieceRoundStartUp is set; kPieceRoundEndUp by itself affects
  // the block column above, not this step.
  if ((flags & kPieceGridColumns) != 0) {
    ToGridColumn(start, (flags & kPieceRoundStartUp) != 0);
    ToGridColumn(end, gridBoth);
  }
  return 1;
}

// ---- Transfer, saved and stale forms ----------------------------------------------------

int CRangeUnit::MakeTransferForm(int kind) {
  // A range is converted once; after that even a request for the same kind returns 0. A unit that
  // already fits returns 1 and leaves transfer_ alone.
  if (transfer_.converted) return 0;
  const bool fromLineUnit = kind == kUnitLine || kind == kUnitParagraph;
  if (fromLineUnit) {
    if (unit_ == kind) return 1;
    if (unit_ == kUnitBlock) return 0;  // columns cut out of lines are no lines
    transfer_ = {kind, normStart_, normEnd_, true};
    return 1;
  }
  if (kind != kUnitBlock) return 0;
  if (unit_ == kUnitBlock) return 1;
  // A block form needs both ends on one line, since text running over several lines is no
  // rectangle.
  if ((unit_ != kUnitCharacter && unit_ != kUnitWord) || normStart_.line != normEnd_.line || !text_) return 0;
  CEditLocation a = normStart_;
  CEditLocation b = normEnd_;
  // Each end covers its column's whole width.
  a.unitIndex = b.unitIndex = 0;
  a.halfCell = b.halfCell = 0;
  CLineTable& lines = text_->Lines();
  // Ordered by x and not by column number, so the first corner is the left one on the line.
  if (lines.ColumnX(b.line, b.column) < lines.ColumnX(a.line, a.column)) std::swap(a, b);
  transfer_ = {kUnitBlock, a, b, true};
  return 1;
}

// A word range is saved with its normalized ends, other units with the ends that GetStart and
// GetEnd report.
void CRangeUnit::GetSavedForm(SavedForm& out) const {
  const bool word = GetUnit() == kUnitWord;
  out.unit = GetUnit();
  out.flags = flags_;
  out.start = word ? normStart_ : GetStart();
  out.end = word ? normEnd_ : GetEnd();
}

// A position from 0 up decides the line by lookup; the line passed in stands by itself when the
// position is negative.
bool CRangeUnit::IsPositionLineMember(std::int32_t position, std::int32_t line) const {
  if (position >= 0) line = text_->Lines().FindLineOfPosition(position, line);
  return IsMemberLine(line);
}

// Returns 1 when an end no longer lies on a member line. A block always counts as stale, a
// whole-text range never does, and a range to the end of the text has just its start checked.
int CRangeUnit::IsStale() {
  if (unit_ == kUnitBlock) return 1;
  if (unit_ == kUnitWholeText) return 0;
  if (!text_ || !text_->SelectPart(normStart_.PartNumber())) return 1;
  if (!IsPositionLineMember(normStart_.position, normStart_.line)) return 1;
  if (unit_ == kUnitToEnd) return 0;
  // The end is exclusive, so the unit before it is tested: an end at 50 may already be the next
  // line's start, while 49 is still inside the range. An end at 0 is tested as it is.
  const std::int32_t beforeEnd = normEnd_.position > 0 ? normEnd_.position - 1 : normEnd_.position;
  return IsPositionLineMember(beforeEnd, normEnd_.line) ? 0 : 1;
}

}  // namespace mavo::ovmavo
