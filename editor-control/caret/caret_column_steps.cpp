// One-column steps of the text caret and the letter moves.

#include <algorithm>

#include "editor-control/caret/caret_view.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/lines_below_text.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/editing/range_unit_code.h"
#include "editor-control/editing/standard_columns.h"
#include "editor-control/layout/text_flow.h"

namespace mavo::ovmavo {
namespace {

// Flag word bits that keep a step inside its line.
constexpr std::uint32_t kStayInLine = (1u << 17) | (1u << 26);
// Steps beyond the line's end after which the caret goes back two columns at a time.
constexpr int kOvershootLimit = 5;
// In this compatibility mode the wide step goes four columns at once.
constexpr int kWideStepMode = 3;
constexpr std::int32_t kWideStep = 4;

}  // namespace

// A text block runs on over page and column breaks; it ends where the
// character pitch, the line style or the column count changes, or where the
// lines belong to another kind of area. From the empty lines below the text
// the steps go on among them and back into the text.
bool CEditCaret::SameBlockLine(std::int32_t from, std::int32_t line) {
  if (line < 0) return false;
  if (!text_->IsTextLine(from)) {
    // A caret on the empty lines below the text steps between them and back
    // to the text's last line; the text's own steps end with the text.
    const std::uint16_t part = location_.PartNumber();
    const std::int32_t current = text_->GetCurrentLine();
    const bool may = CaretMayStandOn(*text_, view_, part, from) && CaretMayStandOn(*text_, view_, part, line);
    static_cast<void>(text_->SetLine(current));  // the line the caller stood on, as it was
    return may;
  }
  if (!text_->IsTextLine(line)) return false;
  AreaRef here, there;
  if (!text_->GetLineAreaCopy(here, from) || !text_->GetLineAreaCopy(there, line)) return false;
  if (here.kind != there.kind) return false;
  if (const CTextFlow* flow = text_->GetFlow()) {
    if (flow->GetCharPitchX2(line) != flow->GetCharPitchX2(from)) return false;
    if (flow->GetLineStyleValue(line) != flow->GetLineStyleValue(from)) return false;
  }
  if (here.kind != AreaRef::kBodyColumn || !engine_) return true;
  return engine_->Host().GetColumnCountOfLine(line) == engine_->Host().GetColumnCountOfLine(from);
}

int CEditCaret::StepLeft() {
  if (!PutBaseOnCaretLine()) return 0;
  const std::int32_t a = location_.column;
  const std::int32_t last = EndColumnOfLine();
  std::int32_t column = -1;
  if (a > last) {
    // Beyond the line's end: one column back, two once the caret has overshot a while.
    column = ++overshoot_ > kOvershootLimit ? std::max(a - 2, 0) : a - 1;
    // Two columns at once: the arrow command records the step twice.
    if (a - column > 1) placement_ |= kPendingMoveStart;
  } else if (a > 0) {
    column = text_->FindStopColumnBackward(a - 1, 0);
    if (column >= 0) column = std::min(column, std::max(text_->GetLastCell(), 0));
  }
  std::int32_t line = location_.line;
  if (column < 0) {
    if ((state_ & kStayInLine) || !SameBlockLine(line - 1)) {
      SetStatus(kStatusRefused);
      return 0;
    }
    --line;
    if (text_->SetLine(line) < 0) return 0;
    column = std::max(text_->FindStopColumnBackward(std::max(text_->GetLastColumn(false), 0), 0), 0);
  }
  if (a <= last) overshoot_ = 0;
  return SetLocation(column, line, kPlaceByMove);
}

int CEditCaret::StepLocationLeft(const CEditLocation& at, CEditLocation& out) {
  if (!engine_ || !text_) return 0;
  const auto search = [&]() -> int {
    if (!text_->SelectPart(at.PartNumber()) || text_->SetLine(at.line) < 0) return 0;
    const std::int32_t a = at.column;
    std::int32_t column = -1;
    if (a > 0 && v6Mode_ == kWideStepMode) {
      column = a <= kWideStep - 1 ? 0 : a - kWideStep;
    } else if (a > 0) {
      column = text_->FindStopColumnBackward(a - 1, 0);
    }
    if (column >= 0) column = std::min(column, std::max(text_->GetLastCell(), 0));
    std::int32_t line = at.line;
    if (column < 0) {
      if (!SameBlockLine(at.line, line - 1) || text_->SetLine(line - 1) < 0) return 0;
      --line;
      column = std::max(text_->FindStopColumnBackward(std::max(text_->GetLastColumn(false), 0), 0), 0);
    }
    out = at;
    out.line = line;
    out.column = column;
    out.unitIndex = 0;
    out.halfCell = 0;
    out.columnOffset = 0;
    out.position = text_->GetColumnPosition(column, 0, true);
    // The location's own page while the line stays on it.
    const std::int32_t page = line != at.line && at.PartNumber() == 0 ? text_->GetPageOfLine(line) : -1;
    if (page >= 0) out.page = page;
    return 1;
  };
  const int found = search();
  // The caret's own line is current again, whatever the search visited.
  if (text_->SelectPart(location_.PartNumber())) static_cast<void>(text_->SetLine(location_.line));
  return found;
}

int CEditCaret::GetFreeRangeEnd(const CRangeUnit& range, CEditLocation& out) {
  const CEditLocation& end = range.NormalizedEnd();
  const int unit = range.GetUnit();
  if (unit != kUnitCharacter && unit != kUnitWord) {
    out = end;
    return 1;
  }
  return StepLocationLeft(end, out);
}

std::int32_t CEditCaret::TabStepAt(std::uint16_t part, std::int32_t line, std::int32_t page) {
  CaretLineBox box;
  const std::int32_t pitch = view_ && view_->GetLineBox(part, line, box) ? box.charPitch : 1;
  return engine_ ? StandardTabStep(engine_->Host().GetPageStyleOfPage(page), pitch) : StandardTabStep(nullptr, pitch);
}

int CEditCaret::MoveToStandardColumn(std::int32_t standard) {
  if (!PutBaseOnCaretLine()) return 0;
  const std::int32_t line = location_.line;
  const std::int32_t column =
      StandardColumnToColumn(*text_, standard, line, TabStepAt(location_.PartNumber(), line, location_.page));
  if (column < 0) {
    SetStatus(kStatusRefused);
    return 0;
  }
  return SetLocation(column, line, kPlaceByMove);
}

int CEditCaret::StepRight() {
  if (!PutBaseOnCaretLine()) return 0;
  const std::int32_t a = location_.column;
  const std::int32_t last = EndColumnOfLine();
  std::int32_t column = -1;
  if (a > last) {
    // Beyond the line's end the line is used up only at its grid's end: one
    // column on, two once the caret has overshot a while, as a left step goes back.
    column = ++overshoot_ > kOvershootLimit ? a + 2 : a + 1;
    const std::int32_t columns = text_->Lines().GridColumnsOfLine(location_.line);
    if (columns > 0 && column <= columns) {
      if (column - a > 1) placement_ |= kPendingMoveStart;
      return SetLocation(column, location_.line, kPlaceByMove);
    }
    column = -1;
  } else if (a < last) {
    column = std::min(text_->FindStopColumn(a + 1, 0), last);
    if (column <= a) column = -1;
  }
  std::int32_t line = location_.line;
  if (column < 0) {
    if ((state_ & kStayInLine) || !SameBlockLine(line + 1)) {
      SetStatus(kStatusRefused);
      return 0;
    }
    ++line;
    column = 0;
  }
  overshoot_ = 0;
  return SetLocation(column, line, kPlaceByMove);
}

int CEditCaret::NextLetter(bool character) {
  if (!engine_ || !text_ || !text_->SelectPart(location_.PartNumber())) return 0;
  TemporaryMode saved;
  BeginTemporaryMode(kTextCaret, saved);
  int moved = 0;
  std::int32_t line = location_.line;
  std::int32_t from = location_.column + 1;
  while (!moved && text_->IsTextLine(line) && text_->SetLine(line) >= 0) {
    const std::int32_t last = text_->GetLastColumn(false);
    for (std::int32_t c = from; c <= last; ++c) {
      if (!text_->IsUnitStop(c, 0) || (character && text_->IsBlankColumn(c))) continue;
      moved = SetLocation(c, line, kPlaceByMove);
      break;
    }
    if (!moved && !SameBlockLine(line + 1)) break;
    ++line;
    from = 0;
  }
  if (!moved && character) SetStatus(kStatusNoFurther);
  EndTemporaryMode(saved, moved != 0);
  return moved;
}

int CEditCaret::PrevLetter(bool character) {
  if (!engine_ || !text_ || !text_->SelectPart(location_.PartNumber())) return 0;
  TemporaryMode saved;
  BeginTemporaryMode(kTextCaret, saved);
  int moved = 0;
  std::int32_t line = location_.line;
  if (!text_->IsTextLine(line)) {
    // Beyond the end of the text the search starts at the last line there is.
    while (line > 0 && !text_->IsTextLine(line)) --line;
    location_.column = INT32_MAX;
  }
  std::int32_t from = location_.column - 1;
  while (!moved && line >= 0 && text_->SetLine(line) >= 0) {
    for (std::int32_t c = std::min(from, text_->GetLastColumn(false)); c >= 0; --c) {
      if (!text_->IsUnitStop(c, 0) || (character && text_->IsBlankColumn(c))) continue;
      moved = SetLocation(c, line, kPlaceByMove);
      break;
    }
    if (!moved && !SameBlockLine(line - 1)) break;
    --line;
    from = INT32_MAX;
  }
  EndTemporaryMode(saved, moved != 0);
  return moved;
}

}  // namespace mavo::ovmavo
