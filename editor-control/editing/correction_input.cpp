// Typing and deleting at the caret while the document records corrections.

#include <new>
#include <string_view>
#include <vector>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/correction_marks.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_guards.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/redraw_plan.h"
#include "editor-control/editing/text_input.h"
#include "editor-control/textstore/char_attr.h"

namespace mavo::ovmavo {

// Puts typed units in as a marked insertion and returns 1 with the caret behind the mark, or 0
// with the error set. The caller's records are changed, since the insertion look is applied to
// them.
int CTextInput::InsertCorrectedAtColumn(CEditCaret& caret, std::int32_t column, std::int32_t line,
                                        const char16_t* units, CharAttr* records, std::int32_t count) {
  CRedrawPlan plan(GetEngine());
  RedrawOptions options;
  // Captured before the text changes, so that Finish has the earlier state to work from.
  plan.Capture(*this, line, column, options);
  CCorrectionMarks marks(*this);
  // Without settings the text keeps the input style's look.
  static_cast<void>(marks.ApplyLook(records, count, correction::kInsertionLook));
  std::int32_t position = -1;
  std::int32_t markEnd = -1;
  // Fewer units than asked for is a failure, including a negative answer.
  if (marks.InsertTypedText(column, 0, units, records, count, position, markEnd) < count) {
    SetError(kException);
    return 0;
  }
  static_cast<void>(caret.JumpToPosition(markEnd, CEditCaret::kPlaceAgain));  // the mark exists: the caret follows it
  caret.SetPendingPosition(markEnd);
  plan.Finish(*this, options, caret.GetLine(), column);
  return 1;
}

// Marks units as deleted one after another, starting each pass where the last one left the caret.
// A count of 0 marks nothing and returns 1.
int CTextInput::MarkDeletedRepeated(CEditCaret& caret, std::int32_t count, bool forward) {
  CRedrawPlan plan(GetEngine());
  RedrawOptions options;
  const std::int32_t firstLine = caret.GetLine();
  plan.Capture(*this, firstLine, caret.GetColumn(), options);
  // Called once ahead of the loop, not for each unit.
  EndUndoStep();
  for (std::int32_t i = 0; i < count; ++i) {
    // The jump at the end of a pass can take the caret to another line, so the line is set anew
    // each time.
    if (SetLine(caret.GetLine()) < 0) return 0;
    CCorrectionMarks marks(*this);
    const std::int32_t after = marks.MarkDeletedAtColumn(caret.GetColumn(), caret.GetUnitIndex(), forward);
    // Passes already done are not taken back here: with count 3 and a failure in the third, two
    // units stay marked.
    if (after < 0) {
      GetEngine()->Host().Beep();
      return 0;
    }
    static_cast<void>(caret.JumpToPosition(after, CEditCaret::kPlaceAgain));  // behind the marked unit
  }
  plan.Finish(*this, options, caret.GetLine(), caret.GetColumn());
  return 1;
}

}  // namespace mavo::ovmavo

namespace mavo::ovmavo {

// Returns 1 when a correction was accepted or rejected, and 0 when the place is unsuitable, no
// mark is there or the change fails.
int ResolveCorrectionAtCaret(CEditPublic& engine, bool accept) {
  CEditCaret* caret = engine.GetCaret();
  if (!caret) return 0;
  EditOperation operation(&engine);
  CEditText text(&engine);
  const std::int32_t line = caret->GetLine();
  if (!text.SelectPart(caret->GetPartNumber()) || text.SetLine(line) != line || text.IsKeisenLine()) return 0;
  const std::int32_t column = caret->GetColumn();
  // Unit 0 of the column is used, whatever unit index the caret has.
  const std::int32_t position = text.GetColumnPosition(column, 0, false);
  CCorrectionMarks marks(text);
  const std::uint16_t type = marks.MarkTypeAt(position);
  // Type 0 means no mark at this position.
  if (type == 0) return 0;
  const int done = accept ? marks.AcceptCorrectionAt(position, column) : marks.RejectCorrectionAt(position);
  if (!done) return 0;
  if (text.SetLine(line) == line) static_cast<void>(text.RelayoutFromLine(CEditText::kToTextEnd));  // always 1
  // Follows the relayout, so that the caret is placed on the new lines.
  static_cast<void>(caret->JumpToPosition(position, CEditCaret::kPlaceAgain));  // the place still exists
  return 1;
}

std::int32_t CorrectionInsertAtCaret(CEditPublic& engine, std::u16string_view input) {
  using namespace correction_member;
  // Tested before anything else; it also keeps the later cast of the size to a 32-bit count in
  // range.
  if (input.size() > static_cast<std::size_t>(kMaxInsert)) return kStringTooLong;
  CEditCaret* caret = engine.GetCaret();
  if (!caret) return kFailed;
  EditOperation operation(&engine);
  try {
    CEditText text(&engine);
    const std::int32_t line = caret->GetLine();
    if (!text.SelectPart(caret->GetPartNumber()) || text.SetLine(line) != line) return kFailed;
    const std::int32_t column = caret->GetColumn();
    const std::int32_t unitIndex = caret->GetUnitIndex();
    // Comes before the test for empty input, so an empty string at an unsuitable place gives
    // kRefused, not kFailed.
    if (text.IsKeisenLine() || !text.IsUnitStop(column, unitIndex)) return kRefused;
    if (input.empty()) return kFailed;
    const auto count = static_cast<std::int32_t>(input.size());
    // One record per unit, as ApplyLook and the insertion share a single count.
    std::vector<CharAttr> records(input.size(), kDefaultCharAttr);
    CCorrectionMarks marks(text);
    static_cast<void>(marks.ApplyLook(records.data(), count, correction::kInsertionLook));  // none without settings
    const std::int32_t position = text.GetInputPosition(column, unitIndex);
    if (position < 0) return kRefused;
    const std::int32_t inserted = marks.InsertCorrectedUnits(position, count, input.data(), records.data(), false);
    if (inserted <= 0) return kFailed;
    if (text.SetLine(line) == line) static_cast<void>(text.RelayoutFromLine(CEditText::kToTextEnd));  // always 1
    // Uses the number of units reported as inserted, not the input's length: position 20 with 7
    // inserted puts the caret at 27.
    static_cast<void>(caret->JumpToPosition(position + inserted, CEditCaret::kPlaceAgain));  // behind the new mark
    return 0;
  } catch (const std::bad_alloc&) {
    // The operation guard stands outside the try block, so it is still closed on this way out.
    return kNoMemory;
  }
}

}  // namespace mavo::ovmavo
