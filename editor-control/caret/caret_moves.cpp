// The workers of the caret's line, paragraph, page and column moves, and
// the page-line-column jump.

#include <algorithm>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/lines_below_text.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"

namespace mavo::ovmavo {

namespace {
constexpr int kFineStep = 4;
}  // namespace

// Returns -1 for a code with no worker here, which differs from the 0 of a move that failed. Codes
// 0 and 1 have no text counterpart and give -1 unless the caret is an object caret, while 2 and 3
// fall back to text steps.
int CEditCaret::RunWorker(int code, int flag) {
  const bool point = caretKind_ == kObjectCaret;
  switch (code) {
    case 0: return point ? MovePointUp(0) : -1;
    case 1: return point ? MovePointDown(0) : -1;
    case 2: return point ? MovePointLeft(0) : StepLeft();
    case 3: return point ? MovePointRight(0) : StepRight();
    case 10: return MoveEndOfLine();
    case 12: return MoveCentreOfLine();
    case 13: return MoveEndOfParagraph(false);
    case 14: return MoveStartOfParagraph();
    case 17: return MoveJumpBack();
    case 18: return MoveStartOfNextLine();
    case 19:
    case 20: {
      if (!text_) return 0;
      // From page 3, code 19 asks for page 4 and code 20 for page 2; at page 0 code 20 asks for
      // page 0 again. The two -1 arguments let Jump keep the line's offset within the page and,
      // where it can, the column.
      const std::int32_t page = std::max(GetPage() + (code == 19 ? 1 : -1), 0);
      return Jump(page, -1, -1, JumpOptions{});
    }
    case 21: return MoveNextParagraph();
    case 22: return MovePrevParagraph();
    case 27: return MovePageEdge(false);
    case 28: return MovePageEdge(true);
    case 31: return NextLetter(false);
    case 32: return PrevLetter(false);
    case 34: return MovePointUp(kFineStep);
    case 35: return MovePointDown(kFineStep);
    case 36: return MovePointLeft(kFineStep);
    case 37: return MovePointRight(kFineStep);
    case 38: return MoveEndOfParagraph(flag != 0);
    case 39: return NextLetter(true);
    case 40: return PrevLetter(true);
    default: return -1;
  }
}

// Each worker puts the caret's text base on its line first.
bool CEditCaret::PutBaseOnCaretLine() {
  // The part is selected before the line because line numbers count within the selected part. A
  // failure sets the refused status here, so callers just return 0.
  if (!engine_ || !text_ || !text_->SelectPart(location_.PartNumber()) || text_->SetLine(location_.line) < 0) {
    SetStatus(kStatusRefused);
    return false;
  }
  return true;
}

// Measures the line text_ stands on, not location_.line, so a caller must put the base on the
// wanted line first, as MoveToLineAtGoal does with its target.
std::int32_t CEditCaret::EndColumnOfLine() {
  const std::int32_t last = std::max(text_->GetLastColumn(true), 0);
  // The caret ends a line before its closing line feed or page control, never after it.
  const std::int32_t end = GetLineEndPosition(text_->GetCurrentLine());
  if (end < 0) return last;
  const std::int32_t column = text_->FindColumnOfPosition(end, false, false);
  // With a last column of 12 and the closing position at column 11 the result is 11; a position no
  // column holds leaves the last column.
  return column >= 0 ? std::min(column, last) : last;
}

int CEditCaret::MoveEndOfLine() {
  if (!PutBaseOnCaretLine()) return 0;
  const std::int32_t end = EndColumnOfLine();
  if (end == location_.column) {
    SetStatus(kStatusRefused);
    return 0;
  }
  return SetLocation(end, location_.line, kPlaceByMove);
}

int CEditCaret::MoveCentreOfLine() {
  if (!PutBaseOnCaretLine()) return 0;
  const std::int32_t last = std::max(text_->GetLastColumn(false), 0);
  // The count of cells decides when there is no view or the line has no width to halve: a last
  // column of 9 gives 5, and a single cell gives 0.
  std::int32_t centre = (last + 1) / 2;
  if (view_) {
    // The middle of the line's text, not of its area, and never past its last cell.
    const std::uint16_t part = location_.PartNumber();
    const std::int32_t left = view_->GetColumnX(part, location_.line, 0);
    const std::int32_t right = view_->GetColumnX(part, location_.line, last);
    if (right > left) {
      // Cells may differ in width, so the middle is sought by x: a first cell at 100 and a last
      // one at 300 look up the column at 200.
      const std::int32_t middle = ClampedAdd(left, (right - left) / 2);
      centre = std::min(std::max(view_->GetColumnAtX(part, location_.line, middle, 0), 0), last);
    }
  }
  return SetLocation(centre, location_.line, kPlaceByMove);
}

int CEditCaret::MoveStartOfParagraph() {
  if (!PutBaseOnCaretLine()) return 0;
  const std::int32_t first = text_->GetParagraphFirstLine(location_.line);
  if (first < 0) {
    SetStatus(kStatusRefused);
    return 0;
  }
  return SetLocation(0, first, kPlaceByMove);
}

int CEditCaret::MoveEndOfParagraph(bool extend) {
  if (!PutBaseOnCaretLine()) return 0;
  const std::int32_t first = text_->GetParagraphFirstLine(location_.line);
  // Lines belong to one paragraph when they share the same first line, so the walk goes down until
  // that number changes or the text ends.
  std::int32_t line = location_.line;
  while (text_->IsTextLine(line + 1) && text_->GetParagraphFirstLine(line + 1) == first) ++line;
  // The base still has to follow the walk, or the last column would be that of another line.
  if (text_->SetLine(line) < 0) return 0;
  std::int32_t column = std::max(text_->GetLastColumn(true), 0);
  // Extending goes one column past the last, so a last column of 7 places the caret at 8.
  if (extend) ++column;
  return SetLocation(column, line, kPlaceByMove);
}

int CEditCaret::MoveStartOfNextLine() {
  if (!PutBaseOnCaretLine()) return 0;
  if (!CaretMayStandOn(*text_, view_, location_.PartNumber(), location_.line + 1)) {
    SetStatus(kStatusRefused);
    return 0;
  }
  return SetLocation(0, location_.line + 1, kPlaceByMove);
}

int CEditCaret::MoveNextParagraph() {
  if (!PutBaseOnCaretLine()) return 0;
  const std::int32_t first = text_->GetParagraphFirstLine(location_.line);
  std::int32_t line = location_.line + 1;
  while (text_->IsTextLine(line) && text_->GetParagraphFirstLine(line) == first) ++line;
  if (!text_->IsTextLine(line)) {
    SetStatus(kStatusRefused);
    return 0;
  }
  return SetLocation(0, line, kPlaceByMove);
}

int CEditCaret::MoveToParagraph(std::int32_t n) {
  if (!PutBaseOnCaretLine()) return 0;
  std::int32_t line = 0;
  if (text_->SetLine(line) < 0) {
    SetStatus(kStatusRefused);
    return 0;
  }
  for (std::int32_t skipped = 0; skipped < n; ++skipped) {
    const std::int32_t first = text_->GetParagraphFirstLine(line);
    std::int32_t next = line + 1;
    while (text_->IsTextLine(next) && text_->GetParagraphFirstLine(next) == first) ++next;
    if (!text_->IsTextLine(next)) break;
    line = next;
  }
  return SetLocation(0, line, kPlaceByMove);
}

// The end is reached by its text position and the start by its column and line.
int CEditCaret::MoveToRangeEnd(const CRangeUnit& range, bool end) {
  return MoveToRangeLocation(end ? range.NormalizedEnd() : range.NormalizedStart(), end);
}

int CEditCaret::MoveToRangeLocation(const CEditLocation& at, bool byPosition) {
  if (!engine_) return 0;
  // The area comes first, because the position, or the column and line, are then applied in the
  // part the caret is in.
  if (JumpToLocation(at.GetArea(*engine_), at.page) == 0) return 0;
  if (byPosition && at.position >= 0) return JumpToPosition(at.position, kPlaceAgain);
  return SetLocation(at.column, at.line, kPlaceAgain);
}

int CEditCaret::MovePrevParagraph() {
  if (!PutBaseOnCaretLine()) return 0;
  const std::int32_t first = text_->GetParagraphFirstLine(location_.line);
  const std::int32_t previous = first > 0 ? text_->GetParagraphFirstLine(first - 1) : -1;
  if (previous < 0) {
    SetStatus(kStatusRefused);
    return 0;
  }
  return SetLocation(0, previous, kPlaceByMove);
}

int CEditCaret::MovePageEdge(bool bottom) {
  if (!PutBaseOnCaretLine()) return 0;
  std::int32_t line;
  // The main text is bounded by the page of the caret's line; other parts are bounded by their
  // area.
  if (location_.PartNumber() == 0) {
    const std::int32_t page = text_->GetPageOfLine(location_.line);
    line = bottom ? text_->GetPageLastLine(page) : text_->GetPageFirstLine(page);
  } else {
    line = bottom ? text_->GetAreaLastLine() : text_->GetAreaFirstLine();
  }
  if (line < 0 || line == location_.line) {
    SetStatus(kStatusRefused);
    return 0;
  }
  return SetLocation(location_.column, line, kPlaceByMove);
}

int CEditCaret::MoveJumpBack() {
  if (!jumpBack_ || !engine_) {
    SetStatus(kStatusRefused);
    return 0;
  }
  // Works on a copy and does not clear jumpBack_, so the same record can serve again. JumpToMark
  // relies on this method to undo a jump that failed halfway.
  const CaretJumpBack record = *jumpBack_;
  // The pane the record was made in takes the caret back while it is still shown.
  if (view_ && record.window && record.window != window_ && view_->IsPaneWindowShown(record.window) &&
      view_->ActivatePaneWindow(record.window)) {
    // The pane changes hands only after its activation succeeded; otherwise the caret goes back
    // within the pane it is in.
    window_ = record.window;
  }
  if (record.location.PartNumber() != location_.PartNumber() &&
      !JumpToLocation(record.location.GetArea(*engine_), record.location.page)) {
    return 0;
  }
  // SetLocation takes just a column and a line, so the part has to be in place before it.
  location_.part = record.location.part;
  return SetLocation(record.location.column, record.location.line, kPlaceByMove);
}

// In the main text line counts from the page's first line, and a negative one keeps the caret's
// offset within its page. In other parts line is the part's own line number and page must be
// negative. A negative column keeps the caret's column if the line stays the same, else it becomes
// 0.
int CEditCaret::Jump(std::int32_t page, std::int32_t line, std::int32_t column, const JumpOptions& options) {
  if (!PutBaseOnCaretLine()) return 0;
  const bool main = location_.PartNumber() == 0;
  if (!main && page >= 0) {
    SetStatus(kStatusRefused);
    return 0;
  }
  // Taken before the caret moves, but stored only once the placement succeeded, so a failed jump
  // leaves the earlier record alone.
  const CaretJumpBack candidate = MakeJumpBack();
  std::int32_t target = line;
  if (main) {
    const std::int32_t caretPage = text_->GetPageOfLine(location_.line);
    const std::int32_t offset = line < 0 ? location_.line - std::max(text_->GetPageFirstLine(caretPage), 0) : line;
    // A page without text gives way to the next one with text, else to the last one that has text.
    std::int32_t lastLine = text_->SetLineOfPosition(text_->GetTextLength());
    while (lastLine > 0 && !text_->IsTextLine(lastLine)) --lastLine;
    // Bounds the forward walk over pages. Without any line the limit is the requested page itself,
    // so the walk does not start.
    const std::int32_t lastPage = lastLine >= 0 ? text_->GetPageOfLine(lastLine) : page;
    std::int32_t first = text_->GetPageFirstLine(page);
    // No page lies before the first: a page number below it starts the walk there, not billions of pages back.
    std::int32_t p = std::max(page, -1);
    while (first < 0 && p < lastPage) first = text_->GetPageFirstLine(++p);
    if (first < 0) {
      for (p = std::min(page, lastPage); p >= 0 && first < 0; --p) first = text_->GetPageFirstLine(p);
      // The loop steps p down once more after a hit: text found on page 2 leaves p at 1. This
      // restores 2, which the page's last line is read from below.
      ++p;
    }
    if (first < 0) {
      SetStatus(kStatusRefused);
      return 0;
    }
    target = std::min(first + std::max(offset, 0), std::max(text_->GetPageLastLine(p), first));
  }
  if (target < 0 || text_->SetLine(target) < 0) {
    SetStatus(kStatusRefused);
    return 0;
  }
  if (column < 0) column = target == location_.line ? location_.column : 0;
  // SetLine above put the base on the target, so the last cell is the target's. With last cell 9,
  // column 10 wraps to column 0 of the next line; it wraps by one line at most, and not past the
  // text.
  if (options.wrap && column > text_->GetLastCell() && text_->IsTextLine(target + 1)) {
    ++target;
    column = 0;
  }
  const int placed = SetLocation(column, target, kPlaceByMove);
  if (placed) SetJumpBack(candidate);
  return placed;
}

// Walks line by line from the caret towards the page's edge until a line lies in another area.
// Going left it meets the neighbour's last line first and takes its last column; going right it
// takes column 0 of the first line met.
int CEditCaret::MoveToColumnsBeside(bool left) {
  if (!PutBaseOnCaretLine()) return 0;
  if (IsDraft()) {
    SetStatus(kStatusNoFurther);
    return 0;
  }
  AreaRef here;
  if (!text_->GetLineAreaCopy(here, location_.line)) {
    SetStatus(kStatusNoFurther);
    return 0;
  }
  const std::int32_t page = text_->GetPageOfLine(location_.line);
  const std::int32_t first = text_->GetPageFirstLine(page);
  const std::int32_t last = text_->GetPageLastLine(page);
  const std::int32_t step = left ? -1 : 1;
  for (std::int32_t line = location_.line + step; line >= first && line <= last && line >= 0; line += step) {
    // A border line closes the block of columns, so areas beyond it are not beside the caret;
    // MoveToColumnBlock crosses it instead.
    if (text_->SetLine(line) < 0 || text_->IsPageStyleBorderLine()) break;
    AreaRef there;
    if (!text_->GetLineAreaCopy(there, line) || there == here) continue;
    // The base is set again after the jump so that the last column is read from this line,
    // wherever the jump left the base.
    if (!JumpToLocation(there, page) || text_->SetLine(line) < 0) return 0;
    const std::int32_t column = left ? std::max(text_->GetLastColumn(false), 0) : 0;
    return SetLocation(column, line, kPlaceByMove);
  }
  SetStatus(kStatusNoFurther);
  return 0;
}

int CEditCaret::LeftColumns() { return MoveToColumnsBeside(true); }
int CEditCaret::RightColumns() { return MoveToColumnsBeside(false); }

// A block is the run of lines between border lines. Returns the first text line of the
// neighbouring block on the page, or -1. The search moves the text base, so callers must set the
// line again before reading from it.
std::int32_t CEditCaret::FindColumnBlockStart(bool next, std::int32_t first, std::int32_t last) {
  const auto isBorder = [this](std::int32_t line) { return text_->SetLine(line) >= 0 && text_->IsPageStyleBorderLine(); };
  // The first text line after a border line; -1 when the lines up to the limit hold none.
  const auto textAfter = [this, &isBorder](std::int32_t line, std::int32_t limit) {
    for (; line <= limit; ++line) {
      // Stopping at the next border makes an empty block answer -1 instead of the start of the
      // block after it.
      if (isBorder(line)) return std::int32_t{-1};
      if (text_->IsTextLine(line)) return line;
    }
    return std::int32_t{-1};
  };
  if (next) {
    for (std::int32_t line = location_.line + 1; line <= last; ++line) {
      if (isBorder(line)) return textAfter(line + 1, last);
    }
    return -1;
  }
  // Backwards: past the border that opens the caret's block, to the border before it.
  std::int32_t line = location_.line;
  while (line >= first && !isBorder(line)) --line;
  // No border above the caret on this page means its block is the first one.
  if (line < first) return -1;
  const std::int32_t end = line - 1;
  for (--line; line >= first && !isBorder(line); --line) {
  }
  return textAfter(std::max(line + 1, first), end);
}

int CEditCaret::MoveToColumnBlock(bool next) {
  if (!PutBaseOnCaretLine()) return 0;
  const auto none = [this] {
    SetStatus(kStatusNoFurther);
    return 0;
  };
  if (IsDraft()) return none();
  const std::int32_t x = CaretPagePoint().x;
  const std::int32_t page = text_->GetPageOfLine(location_.line);
  const std::int32_t first = std::max(text_->GetPageFirstLine(page), 0);
  const std::int32_t last = text_->GetPageLastLine(page);
  const std::int32_t start = FindColumnBlockStart(next, first, last);
  if (start < 0) return none();
  // The block's areas: the one under the caret's x, else the nearest.
  LayoutAreaFacts best;
  std::int32_t bestDistance = -1;
  for (std::int32_t line = start; line <= last; ++line) {
    if (line > start && text_->SetLine(line) >= 0 && text_->IsPageStyleBorderLine()) break;
    LayoutAreaFacts facts;
    if (!text_->IsTextLine(line) || !text_->Parts().GetLineFacts(text_->GetFlow(), line, facts)) continue;
    // The right edge is exclusive: for an area from 100 to 300, x = 299 gives 0, x = 300 gives 1
    // and x = 60 gives 40.
    const std::int32_t distance = x < facts.left ? facts.left - x : x >= facts.right ? x - facts.right + 1 : 0;
    // The strict comparison keeps the earlier area when two are equally near.
    if (bestDistance < 0 || distance < bestDistance) {
      best = facts;
      bestDistance = distance;
    }
    if (distance == 0) break;
  }
  if (bestDistance < 0) return none();
  const std::int32_t y = best.vertical ? best.bottom - 1 : best.top;
  // An x of 350 for an area from 100 to 300 becomes 299. The inner max keeps the upper bound from
  // falling below the lower one in an area without width, which std::clamp does not allow.
  return JumpToPoint({std::clamp(x, best.left, std::max(best.right - 1, best.left)), y}, 0, page);
}

int CEditCaret::PrevColumns() { return MoveToColumnBlock(false); }
int CEditCaret::NextColumns() { return MoveToColumnBlock(true); }

namespace {
constexpr int kMainTextJump = 1;
constexpr int kFirstDecoration = 10;
constexpr int kLastDecoration = 13;
constexpr int kSecondTextJump = 20;
constexpr std::uint32_t kShowHiddenAreaQuestion = 0x010103EB;
constexpr std::int32_t kQuestionButtons = 1;
constexpr std::int32_t kAnswerShow = 5;
constexpr int kRangeCaretMode = 6;
}  // namespace

int CEditCaret::JumpText(int kind, std::int32_t page) {
  if (!engine_ || !text_ || !view_) return 0;
  const auto refuse = [this](std::int32_t status) {
    engine_->Host().Beep();
    SetStatus(status);
    return 0;
  };
  const bool decoration = kind >= kFirstDecoration && kind <= kLastDecoration;
  if (IsDraft() && (decoration || (kind > kLastDecoration && kind < kSecondTextJump) ||
                    (kind == kSecondTextJump && !view_->HasSecondText()))) {
    return refuse(kStatusRefused);
  }
  AreaRef area;
  std::int32_t line = -1;
  if (kind == kMainTextJump) {
    // A separate text object looks up the page, so the caret's own base stays in its part until
    // the jump is made.
    CEditText main(engine_);
    if (!main.SelectPart(0)) return refuse(kStatusRefused);
    line = main.GetPageFirstLine(page);
    if (line < 0) {
      page = 0;
      line = std::max(main.GetPageFirstLine(0), 0);
    }
    if (!main.GetLineAreaCopy(area, line)) return refuse(kStatusRefused);
  } else if (decoration || kind == kSecondTextJump) {
    if (!view_->FindTextArea(kind, page, area)) return refuse(kStatusRefused);
  } else {
    return refuse(kStatusRefused);
  }
  // Already being in that area counts as success: the caret keeps its line and column, and no
  // jump-back record is made.
  if (area == GetArea() && page == location_.page) return 1;
  // Checked before the question and before any range is cancelled, so this refusal changes neither
  // the display nor the range.
  if (HasRange() && caretMode_ == kRangeCaretMode) return refuse(kStatusMoveRefused);
  if (decoration && !view_->IsDecorationShown(kind)) {
    // A hidden area is entered only when the host agrees to show it.
    if (view_->InquireInstruction(kShowHiddenAreaQuestion, kQuestionButtons) != kAnswerShow) {
      SetStatus(kStatusRefused);
      return 0;
    }
    view_->ShowDecoration(kind);
  }
  // Ranges go only after the question was answered, so declining to show the area keeps them.
  if (HasRange()) CancelRanges();
  const CaretJumpBack candidate = MakeJumpBack();
  if (!JumpToLocation(area, page)) return 0;
  // The main text already has its line from the page; the other areas get theirs from the layout,
  // with 0 when none is found.
  if (line < 0) line = std::max(text_->Parts().GetAreaFirstLine(area, page), 0);
  const int placed = SetLocation(0, line, kPlaceByMove);
  if (placed) SetJumpBack(candidate);
  return placed;
}

}  // namespace mavo::ovmavo
