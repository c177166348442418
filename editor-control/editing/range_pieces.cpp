// The walk over a range's pieces: the stretches of consecutive text on the
// lines the range keeps. A comment line splits a text range; a block gives
// one piece per line, cut at its left and right columns.

#include <algorithm>
#include <new>

#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/line_table.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/model/text_part_rules.h"

namespace mavo::ovmavo {

bool CRangeUnit::IsMemberLine(std::int32_t line) const {
  return line >= 0 && !(text_ && text_->Lines().IsCommentLine(line));
}

std::int32_t CRangeUnit::GetNextPiece(std::int32_t previous, CEditLocation& start, CEditLocation& end,
                                      std::uint32_t flags) {
  if (!text_ || !text_->SelectPart(normStart_.PartNumber())) return -1;
  try {
    return unit_ == kUnitBlock ? NextBlockPiece(previous, start, end, flags)
                               : NextTextPiece(previous, start, end, flags);
  } catch (const std::bad_alloc&) {
    return -1;  // a text read that could not allocate ends the walk
  }
}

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
  out = normStart_;
  out.line = line;
  out.page = text_->GetPageOfLine(line);
  out.position = position;
  out.column = std::max(column, 0);
  out.halfCell = out.columnOffset = out.unitIndex = 0;
  return true;
}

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
  CEditLocation from = s;
  CEditLocation to = e;
  if (first != s.line && !LineEdge(first, false, from)) return -1;
  if (last != e.line && !LineEdge(last, true, to)) return -1;
  if ((unit_ == kUnitCharacter || unit_ == kUnitWord) && (flags & kPieceKeepUnitIndex) == 0) {
    if (first == s.line) TrimUnitIndex(from, false);
    if (last == e.line) TrimUnitIndex(to, true);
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
      return GetPieceOfLine(line, start, end, flags) ? index : -1;
    }
  }
  return -1;
}

// The block keeps its corners as columns, so no flag changes how they round.
int CRangeUnit::GetPieceOfLine(std::int32_t line, CEditLocation& start, CEditLocation& end,
                               [[maybe_unused]] std::uint32_t flags) {
  if (unit_ != kUnitBlock || !text_ || !text_->SelectPart(normStart_.PartNumber())) return 0;
  if (line < std::min(normStart_.line, normEnd_.line) || line > std::max(normStart_.line, normEnd_.line)) return 0;
  if (!IsMemberLine(line) || text_->SetLine(line) != line) return 0;
  // A block ends a line's piece before its break, so the piece stays on its line.
  CEditLocation lineEnd;
  if (!LineEdge(line, true, lineEnd, true)) return 0;
  const std::int32_t left = std::min({normStart_.column, normEnd_.column, lineEnd.column});
  const std::int32_t right = std::max(normStart_.column, normEnd_.column);
  start = lineEnd;
  start.column = left;
  // A column without text (past a short line) starts at the line's end.
  const std::int32_t from = text_->GetColumnPosition(left, 0, false);
  if (from >= 0) start.position = from;
  end = lineEnd;
  if (right < lineEnd.column) {
    const std::int32_t to = text_->GetColumnPosition(right, 0, true);
    end.column = right;
    if (to >= 0) end.position = to;
  }
  if (end.position <= start.position) end = start;  // an end on or past the line's end collapses
  return 1;
}

}  // namespace mavo::ovmavo
