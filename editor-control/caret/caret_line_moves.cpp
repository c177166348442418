// The text caret's line moves (up, down, to the first line, to the text's
// end, to the line's start and last cell), the paragraph moves of the range
// movement mode, the word and field moves, and the column limit of a range.

#include <algorithm>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/lines_below_text.h"
#include "editor-control/caret/word_bounds.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"

namespace mavo::ovmavo {
namespace {

constexpr int kRuledLineDrawing = 2;

bool IsWordSpace(char16_t c) { return c == u' ' || c == u'\t' || c == 0x3000; }

}  // namespace

bool CEditCaret::OutOfDocument() {
  if (!PutBaseOnCaretLine()) return false;
  int isLast = 0;
  return text_->IsBeyondLastLine(isLast) != 0;
}

std::int32_t CEditCaret::GetMaxColumn() {
  if (!PutBaseOnCaretLine()) return 0;
  const std::int32_t last = EndColumnOfLine();
  // An open range may reach one column past the line's last one.
  return HasOpenRange() ? last + 1 : last;
}

std::int32_t CEditCaret::ClampColumn(std::int32_t column) { return std::clamp(column, 0, GetMaxColumn()); }

int CEditCaret::MoveToLineAtGoal(std::int32_t target) {
  if (text_->SetLine(target) < 0) {
    SetStatus(kStatusRefused);
    return 0;
  }
  const std::int32_t goal = goalX_ >= 0 ? goalX_ : location_.column;
  std::int32_t end = EndColumnOfLine();
  if (HasOpenRange()) ++end;
  const int placed = SetLocation(std::min(goal, end), target, kPlaceByMove);
  // A run of line moves keeps the column it started from.
  if (placed) goalX_ = goal;
  return placed;
}

int CEditCaret::MoveToLineOrMargin(std::int32_t target) {
  const std::int32_t goal = goalX_ >= 0 ? goalX_ : location_.column;
  // The goal's x is taken where the caret stands at it; a shorter line
  // passed on the way keeps the x of the line it came from.
  std::int32_t offset = 0;
  if (location_.column == goal && text_->Lines().ColumnOffsetFromIndent(location_.line, goal, offset)) {
    goalOffset_ = offset;
  } else if (location_.column == goal) {
    goalOffset_ = -1;
  }
  const bool outside = goalOffset_ >= 0 && text_->Lines().GoalOutsideIndentMarks(target, goalOffset_);
  const int placed = MoveToLineAtGoal(target);
  // The caret stands at the mark's side of the line; the goal waits.
  if (placed && outside) placement_ |= kPendingColumn;
  return placed;
}

int CEditCaret::MoveLineUp() {
  if (!PutBaseOnCaretLine()) return 0;
  std::int32_t target = location_.line - 1;
  if (target < 0 || (constraint_ & kKeepLine)) {
    SetStatus(kStatusRefused);
    return 0;
  }
  placement_ &= ~kPendingColumn;
  while (target >= 0 && !CaretMayStandOn(*text_, view_, location_.PartNumber(), target)) --target;
  if (target < 0) return 0;
  return MoveToLineOrMargin(target);
}

int CEditCaret::MoveToNextAllowedLine() {
  if (!PutBaseOnCaretLine()) return 0;
  if (constraint_ & kKeepLine) {
    SetStatus(kStatusRefused);
    return 0;
  }
  placement_ &= ~kPendingColumn;
  const std::int32_t target = location_.line + 1;
  // The last line the caret may use: no move, and no status either.
  if (!CaretMayStandOn(*text_, view_, location_.PartNumber(), target)) return 0;
  return MoveToLineOrMargin(target);
}

int CEditCaret::MoveParagraphByLine(bool down) {
  if (!PutBaseOnCaretLine()) return 0;
  const std::int32_t step = down ? 1 : -1;
  std::int32_t target = location_.line + step;
  while (target >= 0 && !text_->IsTextLine(target) && !down) --target;
  if (target < 0 || !text_->IsTextLine(target)) {
    if (down) return 0;
    SetStatus(kStatusRefused);
    return 0;
  }
  return AsTextCaret([this, target, down] {
    const std::int32_t first = text_->GetParagraphFirstLine(target);
    std::int32_t line = first < 0 ? target : first;
    if (down) {
      while (text_->IsTextLine(line + 1) && text_->GetParagraphFirstLine(line + 1) == first) ++line;
    }
    return MoveToLineAtGoal(line);
  });
}

int CEditCaret::JumpToFirstLine() {
  if (!engine_ || !text_ || !text_->SelectPart(location_.PartNumber()) || text_->SetLine(0) < 0) {
    SetStatus(kStatusRefused);
    return 0;
  }
  return SetLocation(0, 0, kPlaceByMove);
}

int CEditCaret::MoveToTextEnd() {
  if (!PutBaseOnCaretLine()) return 0;
  const std::int32_t line = text_->SetLineOfPosition(text_->GetTextLength());
  if (line < 0) {
    SetStatus(kStatusRefused);
    return 0;
  }
  const std::int32_t column = caretKind_ == kTextCaret ? EndColumnOfLine() : text_->GetLastCell();
  return SetLocation(std::max(column, 0), line, kPlaceByMove);
}

int CEditCaret::MoveToLineStart(bool skipBlank) {
  if (!PutBaseOnCaretLine()) return 0;
  if ((placement_ & kPendingColumn) == 0 && location_.column == 0) {
    SetStatus(kStatusRefused);
    return 0;
  }
  std::int32_t column = 0;
  if (skipBlank && caretMode_ != kRuledLineDrawing && text_->IsKeisenLine()) {
    const std::int32_t last = text_->GetLastCell();
    std::int32_t firstFilled = 0;
    while (firstFilled <= last && text_->IsBlankColumn(firstFilled)) ++firstFilled;
    // From beyond the first filled cell the caret stops there first.
    if (firstFilled <= last && location_.column > firstFilled) column = firstFilled;
  }
  return SetLocation(column, location_.line, kPlaceByMove);
}

int CEditCaret::MoveBottomOfLine() {
  if (!PutBaseOnCaretLine()) return 0;
  std::int32_t target = HasOpenRange() ? GetMaxColumn() : std::max(text_->GetLastCell(), 0);
  if (!HasOpenRange() && text_->IsKeisenLine()) {
    std::int32_t lastFilled = target;
    while (lastFilled > 0 && text_->IsBlankColumn(lastFilled)) --lastFilled;
    if (location_.column < lastFilled) target = lastFilled;
  }
  if (target == location_.column && (placement_ & kPendingColumn) == 0) {
    SetStatus(kStatusRefused);
    return 0;
  }
  return SetLocation(target, location_.line, kPlaceByMove);
}

int CEditCaret::MoveCellRight() {
  if (!PutBaseOnCaretLine()) return 0;
  // Within the line the next tab position needs the paragraph's tab marks.
  if (location_.column < std::max(text_->GetLastCell(), 0)) {
    SetStatus(kStatusNoFurther);
    return 0;
  }
  return MoveStartOfNextLine();
}

int CEditCaret::MoveFieldEdge(bool end) {
  if (!PutBaseOnCaretLine()) return 0;
  const std::int32_t unit = location_.unitIndex;
  if (unit <= 0) {
    SetStatus(kStatusRefused);
    return 0;
  }
  if (!end) {
    const std::int32_t position = text_->GetColumnPosition(location_.column, unit - 1, false);
    if (position < 0) {
      SetStatus(kStatusRefused);
      return 0;
    }
    return JumpToPosition(position, kPlaceByMove);
  }
  const std::int32_t column = text_->FindColumnBeforeStop(location_.column, unit - 1);
  if (column < 0) {
    SetStatus(kStatusRefused);
    return 0;
  }
  return SetLocation(column + 1, location_.line, kPlaceByMove);
}

// Words run within a line; at a line's end the move goes on at the next line's start.
int CEditCaret::NextWord() {
  if (caretKind_ != kTextCaret) {
    SetStatus(kStatusRefused);
    return 0;
  }
  if (!PutBaseOnCaretLine()) return 0;
  const std::int32_t end = GetLineEndPosition(location_.line);
  const std::int32_t position = text_->GetColumnPosition(location_.column, -1, true);
  if (position < 0 || end < 0 || position >= end) {
    if (!text_->IsTextLine(location_.line + 1)) {
      SetStatus(kStatusRefused);
      return 0;
    }
    return SetLocation(0, location_.line + 1, kPlaceByMove);
  }
  std::int32_t start = position;
  std::int32_t after = position;
  if (!FindWordBounds(*text_, position, start, after)) return 0;
  // The blanks after a word belong to it.
  char16_t unit = 0;
  while (after < end && text_->ReadUnits(after, 1, &unit) == 1 && IsWordSpace(unit)) ++after;
  return JumpToPosition(std::min(after, end), kPlaceByMove);
}

int CEditCaret::PrevWord() {
  if (caretKind_ != kTextCaret) {
    SetStatus(kStatusRefused);
    return 0;
  }
  if (!PutBaseOnCaretLine()) return 0;
  const std::int32_t lineStart = text_->GetLineStart();
  const std::int32_t position = text_->GetColumnPosition(location_.column, -1, true);
  if (position < 0 || position <= lineStart) {
    std::int32_t line = location_.line - 1;
    while (line >= 0 && !text_->IsTextLine(line)) --line;
    if (line < 0) {
      SetStatus(kStatusRefused);
      return 0;
    }
    if (text_->SetLine(line) < 0) return 0;
    return SetLocation(EndColumnOfLine(), line, kPlaceByMove);
  }
  std::int32_t at = position - 1;
  char16_t unit = 0;
  while (at > lineStart && text_->ReadUnits(at, 1, &unit) == 1 && IsWordSpace(unit)) --at;
  std::int32_t start = at;
  std::int32_t after = at;
  if (!FindWordBounds(*text_, at, start, after)) return 0;
  return JumpToPosition(std::max(start, lineStart), kPlaceByMove);
}

}  // namespace mavo::ovmavo
