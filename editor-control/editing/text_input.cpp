// Typed input and the control inputs at the caret.

#include "editor-control/editing/text_input.h"

#include <algorithm>
#include <new>
#include <vector>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/edit_work_text.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/redraw_plan.h"
#include "editor-control/editing/edit_guards.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_part_rules.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {
namespace {

// Turns typed characters, symbols and control inputs into text changes at the caret. TypeUnits and
// InsertControl open an edit operation, bind this object to the caret's area and line, check the
// mode, deal with a selection, and then choose an insert, overwrite or caret-move path. Plain
// insertion, overwriting and breaks capture a redraw plan, change the stored text, lay the lines
// out again, move the caret and finish the plan, in that order. Column queries depend on the
// current line left by SetLine, so the binding is repeated after a selection is replaced. Failures
// return 0 or false, usually with a reason in the shared error code, which InsertControl reads to
// decide what happens next.
constexpr std::uint32_t kDocFieldMode = 0x1;
constexpr std::uint32_t kDocCorrections = 0x2;
constexpr std::uint32_t kDocProtected = 0x20000000u;
constexpr std::uint16_t kFootnoteType = 15;
constexpr std::uint16_t kFootnoteTextPart = 1;
constexpr std::uint32_t kSummarizerMarksInput = 512;
constexpr char16_t kTabChar = 9;
constexpr char16_t kUnit4Char = 4;
constexpr char16_t kUnit16Char = 16;
constexpr int kProofreadMode = 9;
constexpr int kFieldEditMode = 14;
// Caret moves a refused control input becomes, with their recorded functions.
constexpr int kMoveDownCell = 6;
constexpr int kMoveLeftCell = 7;
constexpr int kMoveStartOfNextLine = 18;
constexpr std::int32_t kRecDownCell = 1384;
constexpr std::int32_t kRecLeftCell = 1385;
constexpr std::int32_t kRecStartOfNextLine = 1362;
constexpr char16_t kPageBreakUnit = 12;
constexpr char16_t kRowEndUnit = 14;
// The value-field tests use the range from this number to kTimeField, so 51 counts as a value
// field too, while 54 lies outside it.
constexpr std::uint16_t kNumeralField = 50;
constexpr std::uint16_t kTimeField = 52;
constexpr std::uint16_t kDocumentInfoField = 54;


// Returns 0 for a type that is not a break. kReturnSecond is among those, so callers that want it
// treated like a break test for it separately.
int BreakTypeOf(int controlType) {
  switch (controlType) {
    case CTextInput::kReturn: return CEditText::kLineFeedBreak;
    case CTextInput::kPageBreakInput: return CEditText::kPageBreak;
    case CTextInput::kColumnBreakInput: return CEditText::kColumnBreak;
    default: return 0;
  }
}

}  // namespace

// Folds error codes into a few results: 100 and 1 become 0, and the bands above 100, 200 and 300
// become 500, 501 and 502. For example, 250 fails the tests for 400 and 300, passes the one for
// 200 and gives 501. The bands must be tested from the top down, since 250 is also above 100. What
// matches no test, 0 and negative codes included, ends at 502.
std::int32_t CTextInput::MapResultCode(std::int32_t error) {
  constexpr std::int32_t kInternalFailure = 0x010101F6;
  if (error == 100 || error == 1) return 0;
  if (error > 400) return kInternalFailure;
  if (error > 300) return 502;
  if (error > 200) return 501;
  if (error > 100) return 500;
  if (error == 3) return 500;
  if (error == 4) return 501;
  return 502;
}

int CTextInput::FunctionMode() { return GetEngine() ? GetEngine()->Host().GetFunctionMode() : 0; }
std::uint32_t CTextInput::DocumentFlags() { return GetEngine() ? GetEngine()->Host().GetDocumentFlags() : 0; }
// Without an engine or a setup this is false, so input falls back to inserting.
bool CTextInput::IsOverwrite() {
  return GetEngine() && GetEngine()->GetSetup() && GetEngine()->GetSetup()->InsertMode() == CEditSetup::kOverwrite;
}

// Closes the current undo step so that the next change starts a new one. Each link from engine to
// undo manager may be null, and then nothing is done.
void CTextInput::EndUndoStep() {
  CDocumentModel* model = GetEngine() ? GetEngine()->Host().GetDocumentModel() : nullptr;
  TextStoreOwner* owner = model ? model->GetControl() : nullptr;
  CUndoManager* log = owner ? owner->GetUndoManager() : nullptr;
  if (log) static_cast<void>(log->EndStep());  // an empty step has nothing to close
}

void CTextInput::Refuse(std::int32_t code, bool beep) {
  SetError(code);
  if (beep && GetEngine()) GetEngine()->Host().Beep();
}

// ---- Checks ------------------------------------------------------------------------

bool CTextInput::CheckInputMode() {
  ClearError();
  if (!IsTextInputMode(FunctionMode())) {
    Refuse(kWrongFunctionMode, true);
    return false;
  }
  CEditMouse* mouse = GetEngine() ? GetEngine()->GetMouse() : nullptr;
  if (mouse && (mouse->IsButtonDown(1) || mouse->IsButtonDown(3))) {
    Refuse(kButtonDown, true);
    return false;
  }
  return true;
}

// Binds this object to the place the caret stands in: by part number when the caret has no area,
// otherwise by its area and page. The line is set last because lines are counted within what was
// just attached. Column and position queries made afterwards answer for this line, so call it
// again once the text or the caret has changed.
bool CTextInput::SyncWithCaret(CEditCaret& caret) {
  const AreaRef area = caret.GetArea();
  const bool attached = area.IsEmpty() ? SelectPart(caret.GetPartNumber()) != 0
                                       : AttachToArea(area, caret.GetPage()) != 0;
  if (!attached) {
    SetError(kNoAreaAtCaret);
    return false;
  }
  if (SetLine(caret.GetLine()) < 0) {
    SetError(kNoAreaAtCaret);
    return false;
  }
  return true;
}

// The checks that inserting and overwriting share. A negative column skips the unit count check,
// and a unit index equal to the count passes, since that is the place after the last unit.
bool CTextInput::CheckEditLine(std::int32_t column, std::int32_t line, std::int32_t unitIndex) {
  if (DocumentFlags() & kDocProtected) {
    SetError(kProtected);
    return false;
  }
  if (line < 0) {
    SetError(kException);
    return false;
  }
  if (DocumentFlags() & kDocCorrections) {
    // Corrections take input only in insert mode, at a column's outer level, outside ruled lines.
    if (IsOverwrite() || Lines().IsKeisenLine(line) || unitIndex > 0) {
      // This refusal carries code 0, which is not one of the codes InsertControl beeps for, so a
      // Return refused here goes on to the caret move.
      SetError(0);
      return false;
    }
  }
  if (column >= 0 && unitIndex > GetColumnUnitCount(column)) {
    SetError(kUnitIndexBeyondStop);
    return false;
  }
  return true;
}

// The strict form tests the first character typed after a field, the loose form what goes into a
// field being edited. They differ in the numeral field's comma: in "1,5" the comma is accepted
// after the digit, but a comma cannot start the input.
bool CTextInput::IsFieldInputChar(std::uint16_t fieldType, char16_t unit, bool strict) {
  if (fieldType == kDocumentInfoField) return true;
  if (unit >= u'0' && unit <= u'9') return true;
  if (fieldType == kNumeralField) return unit == u'+' || unit == u'-' || unit == u'.' || (!strict && unit == u',');
  return unit == u' ' || unit == u'/' || unit == u':' || unit == u',' || unit == u'-' || unit == u'.';
}

// True when the addressed unit in a ruled line is a page break. A column without a position, or a
// unit that cannot be read, counts as no page break.
bool CTextInput::IsRuledPageBreak(std::int32_t column, std::int32_t line, std::int32_t unitIndex) {
  if (!Lines().IsKeisenLine(line)) return false;
  const std::int32_t at = GetColumnPosition(column, unitIndex, false);
  char16_t unit = 0;
  return at >= 0 && ReadUnits(at, 1, &unit) == 1 && unit == kPageBreakUnit;
}

// Makes the given line the current one as a side effect, so a caller that still needs its earlier
// line has to set it again.
bool CTextInput::IsFootnoteAreaFirstLine(std::int32_t line) {
  if (GetPartNumber() != kFootnoteTextPart || SetLine(line) < 0) return false;
  const std::int32_t start = GetLineStart();
  return start >= 0 && GetElementTypeAt(start) == kFootnoteType;
}

// Runs the full set of tests for inserting at a column and leaves the code of the first one that
// fails. The current line must already be the given line, because the column is looked up in the
// current line while the ruled-line and border tests use the line number.
bool CTextInput::CheckInsertAt(std::int32_t column, std::int32_t line, std::int32_t unitIndex) {
  ClearError();
  if (!CheckEditLine(column, line, unitIndex)) return false;
  // Fields come with the field layer: in field mode no position lies inside one yet.
  if (DocumentFlags() & kDocFieldMode) {
    SetError(kOutsideField);
    return false;
  }
  if (Lines().IsPageStyleBorder(line)) {
    SetError(kPageControlLine);
    return false;
  }
  if (IsBlankColumn(column)) {
    SetError(kBlankCell);
    return false;
  }
  const std::int32_t position = GetColumnPosition(column, unitIndex, false);
  if (position >= 0 && GetElementTypeAt(position) == kFootnoteType) {
    SetError(kFootnoteColumn);
    return false;
  }
  if (IsRuledPageBreak(column, line, unitIndex)) {
    SetError(kPageBreakInRuledLine);
    return false;
  }
  if (GoalOutsideMarks(line)) {
    SetError(kGoalOutsideMarks);
    return false;
  }
  return true;
}

// The goal a line move kept pending, against the line's indent marks.
bool CTextInput::GoalOutsideMarks(std::int32_t line) {
  CEditPublic* engine = GetEngine();
  const CEditCaret* caret = engine ? engine->GetCaret() : nullptr;
  return caret && caret->HasPendingColumn() && caret->GoalOffset() >= 0 &&
         Lines().GoalOutsideIndentMarks(line, caret->GoalOffset());
}

// Decides whether a control may go in at the column, and picks the error code with care, because
// InsertControl beeps for some codes and moves the caret for the rest.
bool CTextInput::CheckControlInsert(std::int32_t column, std::int32_t line, std::int32_t unitIndex, int type) {
  ClearError();
  if (type == kPageBreakInput) {
    if (DocumentFlags() & kDocCorrections) {
      SetError(kPageBreakInCorrection);
      return false;
    }
    // Page breaks go into the main text's body only.
    if (GetPartNumber() != 0) {
      SetError(kNoPageBreakHere);
      return false;
    }
  }
  if (GetColumnPosition(column, unitIndex, false) < 0) {
    SetError(kNoTextPosition);
    return false;
  }
  if (IsOverwrite()) {
    // In overwrite mode only the breaks and kReturnSecond pass. A tab gets kControlInOverwrite
    // here, which InsertControl turns into a caret move.
    if (BreakTypeOf(type) == 0 && type != kReturnSecond) {
      SetError(kControlInOverwrite);
      return false;
    }
    if (!CheckEditLine(column, line, unitIndex)) return false;
  } else if (!CheckInsertAt(column, line, unitIndex)) {
    return false;
  }
  // Controls go in at a column's outer level only. A page break gets the code that beeps, while
  // the other types get one that lets the caret move instead.
  if (unitIndex > 0) {
    SetError(type == kPageBreakInput ? kNoPageBreakHere : kUnitIndexBeyondStop);
    return false;
  }
  return true;
}

// ---- Selections --------------------------------------------------------------------

int CTextInput::PrepareRangeForInput(CEditCaret& caret, bool forDelete) {
  CEditPublic* engine = GetEngine();
  if (!engine || FunctionMode() == kProofreadMode) return 0;
  if (engine->Host().GetKeyAssign() == 1) {
    const bool open = caret.GetOpenRange() != nullptr;
    // Deleting accepts an open range or finished ones. Typing needs an open range, no finished
    // ranges and the setup's ReplaceSelected option, so with that option off the selection is
    // dropped and its text stays.
    if (forDelete && (open || caret.HasRange())) return 1;
    if (!forDelete && !caret.HasRange() && engine->GetSetup() && engine->GetSetup()->ReplaceSelected() && open) {
      return 1;
    }
  }
  caret.CancelRanges();
  return 0;
}

// Removes the text of the open range so that input can take its place. A missing or rectangular
// range is refused before anything is changed.
int CTextInput::ReplaceSelection(CEditCaret& caret) {
  CEditPublic* engine = GetEngine();
  const CRangeUnit* range = caret.GetOpenRange();
  if (!range || range->GetType() == CRangeUnit::kRectangle) {
    Refuse(kBlockRange, true);
    return 0;
  }
  // The step is closed before the removal, not after it. The insertion that follows is told not to
  // close the step again, which keeps the removal and the inserted text in one step.
  EndUndoStep();
  // The open range has to be ended before the operation on the range list runs.
  caret.EndRange();
  if (engine->RunRangeListOperation(2) <= 0) {
    SetError(kRangeNotCleared);
    engine->Host().Beep();
    caret.CancelRanges();
    return 0;
  }
  caret.ShowCaret();
  return 1;
}

// ---- Insertion at a column --------------------------------------------------------------

std::int32_t CTextInput::InsertUnitsAt(std::int32_t column, std::int32_t count, const char16_t* units,
                                       const CharAttr* records, std::int32_t unitIndex, bool relayout,
                                       std::int32_t* outPosition) {
  if (count < 1 || column < 0) {
    SetError(kNoSuchPart);
    return 0;
  }
  const std::int32_t position = GetInputPosition(column, unitIndex);
  if (position < 0) return 0;
  // The position is handed out before the insertion is tried, so it may be set even when the
  // result is 0. Callers test the count first.
  if (outPosition) *outPosition = position;
  return InsertUnits(position, count, units, records, relayout);
}

// Inserts into one line and lays out that line. When the position `at` is 0 or more it is used
// directly and the column lookup is skipped; -1 means look the position up from column and unit
// index.
std::int32_t CTextInput::InsertUnitsAtLine(std::int32_t column, std::int32_t line, const char16_t* units,
                                           const CharAttr* records, std::int32_t count, std::int32_t unitIndex,
                                           std::int32_t* outPosition, std::int32_t at) {
  if (SetLine(line) < 0) return 0;
  if (at >= 0 && outPosition) *outPosition = at;
  const std::int32_t inserted = at >= 0 && count > 0 ? InsertUnits(at, count, units, records, false)
                                                     : InsertUnitsAt(column, count, units, records, unitIndex, false,
                                                                     outPosition);
  if (inserted < 1) return 0;
  // Outside ruled lines, or when the caller wants no position, the plain layout is enough and the
  // position found before it is returned as it is.
  if (!outPosition || !Lines().IsKeisenLine(line)) {
    static_cast<void>(RelayoutLineSpan(line, line));  // always 1
    return inserted;
  }
  // In a ruled cell the layout may move the typed text down into the
  // cell's next row line. The mark stands after the input, where it goes
  // with the typed text.
  std::int32_t end = -1;
  // With input at position 40 and 3 units the mark is set at 43. If the layout puts one unit in
  // front of the text, the mark reads 44 and the position becomes 44 - 3 = 41. If the sum
  // overflows or the mark cannot be set, the old position is kept.
  const bool marked = CheckedAdd(*outPosition, inserted, end) && MarkPosition(end);
  static_cast<void>(RelayoutLineSpanMarked(line, line));  // always 1
  if (marked && ReadMarkedPosition(end)) *outPosition = end - inserted;
  return inserted;
}

// Inserts breaks at a column of the current line and makes that line current again, whether or not
// anything was inserted.
std::int32_t CTextInput::InsertBreaksAtColumn(std::int32_t column, int breakType, std::int32_t unitIndex,
                                              std::int32_t count, bool relayout, std::uint32_t flags,
                                              std::int32_t* outPosition) {
  const std::int32_t saved = GetCurrentLine();
  const std::int32_t n = GetInputPosition(column, unitIndex);
  std::int32_t inserted = 0;
  if (n >= 0) {
    // The paragraph's start is read before the insertion, because the breaks divide the paragraph
    // and change its lines. -1 stands for a start that was not found.
    const std::int32_t first = GetParagraphFirstLine(saved);
    const std::int32_t a = first < 0 ? -1 : Lines().LineStart(first);
    if (outPosition) *outPosition = n;
    inserted = InsertBreaks(n, a, breakType, count, flags);
    // A break shifts the lines after it, so the layout runs on until it is stable instead of
    // covering a single line.
    if (inserted > 0 && relayout) static_cast<void>(RelayoutLineSpan(saved, kUntilStable));  // always 1
  }
  static_cast<void>(SetLine(saved));  // the line existed before the breaks
  return inserted;
}

// Returns the position the caret keeps only if it is hidden cell text that belongs to the caret's
// own column; otherwise -1, which sends the insertion through the normal column lookup. It changes
// the current line to the caret's.
std::int32_t CTextInput::HiddenCaretPosition(const CEditCaret& caret) {
  const std::int32_t kept = caret.GetPositionOfLocation();
  const std::int32_t line = caret.GetLine();
  return kept >= 0 && SetLine(line) == line && FindColumnOfHiddenCellText(kept) == caret.GetColumn() ? kept : -1;
}

// Inserts the units, then places the caret before or after them and redraws. Returns 0 with the
// caret unmoved when nothing was inserted.
int CTextInput::InsertAtColumn(CEditCaret& caret, std::int32_t column, std::int32_t line, const char16_t* units,
                               const CharAttr* records, std::int32_t count, std::int32_t unitIndex,
                               bool caretBefore) {
  CEditPublic* engine = GetEngine();
  CRedrawPlan plan(engine);
  RedrawOptions options;
  // Redrawing in place is limited to single-key input into an existing cell with the caret going
  // after it. The plan is then finished with line -1 instead of the caret's line.
  options.inPlace = !caretBefore && (engine->InputFlags() & CEditPublic::kSingleKeyInput) != 0 &&
                    Lines().GetCell(column, line) != nullptr;
  options.column = options.inPlace;
  // The plan has to capture the old state before the text and the layout change.
  plan.Capture(*this, line, column, options);
  // A caret that stands for text its full cell keeps hidden puts the input
  // where it stands, not at the column's end of the shown text.
  const std::int32_t at = caret.GetLine() == line && caret.GetColumn() == column ? HiddenCaretPosition(caret) : -1;
  std::int32_t position = -1;
  const std::int32_t inserted = InsertUnitsAtLine(column, line, units, records, count, unitIndex, &position, at);
  if (inserted < 1) return 0;
  // The input exists: the caret follows it.
  static_cast<void>(caret.JumpToPosition(caretBefore ? position : position + inserted,
                                         CEditCaret::kPlaceAgain));
  if (!caretBefore) caret.SetPendingPosition(position + inserted);
  plan.Finish(*this, options, options.inPlace ? -1 : caret.GetLine(), column);
  return 1;
}

// Insert-mode typing. It expects at least one unit, since it reads units[0], and a current line
// that matches the caret. Depending on mode and position the units go into a field's edit, through
// the corrections path or into the plain text.
int CTextInput::InsertTyped(CEditCaret& caret, const char16_t* units, std::int32_t count, bool undoStep,
                            const CharAttr* given) {
  const std::int32_t column = caret.GetColumn();
  const std::int32_t line = caret.GetLine();
  const std::int32_t unitIndex = caret.GetUnitIndex();
  if (!CheckInsertAt(column, line, unitIndex)) return 0;
  // After a value field the first unit must be one the field takes; it
  // starts the field's edit, and what is typed goes into the field.
  if (FunctionMode() == 1) {
    const std::uint16_t field = ValueFieldBeforeCaret(caret);
    if (field != 0 && !IsFieldInputChar(field, units[0], true)) {
      Refuse(kNotFieldInput, true);
      return 0;
    }
    // If the field's edit cannot be started, the units are not lost: control falls through and
    // they are inserted as ordinary text.
    if (field != 0 && EnterFieldEdit(caret)) return TypeIntoField(caret, units, count);
  } else if (FunctionMode() == kFieldEditMode) {
    return TypeIntoField(caret, units, count);
  }
  // False when a selection was just replaced, so that the insertion stays in the step that holds
  // the removal.
  if (undoStep) EndUndoStep();
  deleted_.Clear();
  std::vector<CharAttr> records;
  std::uint16_t fontEvents = 0;
  try {
    const CInputStyle* style = GetEngine()->GetSetup() ? GetEngine()->GetSetup()->GetInputStyle() : nullptr;
    // One record is built for each unit. A record given by the caller wins, then the input
    // style's, then the default; only the style's records are adjusted to the characters by
    // BuildInputRecords.
    records.assign(static_cast<std::size_t>(count), given ? *given : style ? style->Record() : kDefaultCharAttr);
    if (!given && style) {
      CDocumentModel* model = GetEngine()->Host().GetDocumentModel();
      fontEvents = style->BuildInputRecords(model ? model->GetFontTable() : nullptr, units, records.size(),
                                            records.data(), caret.Input().inputAttrs);
    }
  } catch (const std::bad_alloc&) {
    // The text has not been touched at this point, so running out of memory costs only the input.
    SetError(kNoMemory);
    return 0;
  }
  // The host is told about the style change only once all records are built.
  if (fontEvents != 0) GetEngine()->Host().FireInputStyleChanged(fontEvents);
  if (GetEngine()->SummarizerFlags() & kSummarizerMarksInput) {
    for (CharAttr& r : records) CharAttrRef(r).SetSwitch16(1);
  }
  if ((DocumentFlags() & kDocCorrections) != 0 && unitIndex == 0) {
    return InsertCorrectedAtColumn(caret, column, line, units, records.data(), count);
  }
  return InsertAtColumn(caret, column, line, units, records.data(), count, unitIndex, false);
}

// Overwrites one column per unit and stops at the first unit that is refused. If the third of
// three units fails, two stay written, the caret goes after the second, the host beeps and the
// result is still 1.
int CTextInput::OverwriteTyped(CEditCaret& caret, const char16_t* units, std::int32_t count,
                               const CharAttr* given) {
  std::int32_t column = caret.GetColumn();
  const std::int32_t line = caret.GetLine();
  const std::int32_t unitIndex = caret.GetUnitIndex();
  if (!CheckEditLine(column, line, unitIndex)) return 0;
  const CInputStyle* style = GetEngine()->GetSetup() ? GetEngine()->GetSetup()->GetInputStyle() : nullptr;
  CRedrawPlan plan(GetEngine());
  RedrawOptions options;
  plan.Capture(*this, line, column, options);
  deleted_.Clear();
  EndUndoStep();
  std::int32_t done = 0;
  std::int32_t position = -1;
  for (; done < count; ++done, ++column) {
    // Line and checks are repeated for each unit, because the layout after the previous one may
    // have changed the columns.
    if (SetLine(line) < 0 || !CheckInsertAt(column, line, unitIndex)) break;
    const std::int32_t at = GetColumnPosition(column, unitIndex, false);
    CharAttr record = given ? *given : style ? style->Record() : kDefaultCharAttr;
    if (!given && style) {
      CDocumentModel* model = GetEngine()->Host().GetDocumentModel();
      const std::uint16_t events = style->BuildInputRecords(model ? model->GetFontTable() : nullptr, &units[done], 1,
                                                            &record, caret.Input().inputAttrs);
      if (events != 0) GetEngine()->Host().FireInputStyleChanged(events);
    }
    // Without an input style the character keeps the record of the one it replaces.
    CharAttr kept;
    // A record is taken over only from a plain character; 0xFFFF is the type that stands for no
    // special element.
    if (!given && !style && at >= 0 && GetElementTypeAt(at) == 0xFFFF && GetAccess()->GetCharAttr(at, kept)) {
      record = kept;
    }
    std::int32_t p = -1;
    // Each step lays the line out again: the next column is read from the new layout.
    if (!OverwriteAtColumn(column, units[done], record, unitIndex, &p, true)) break;
    // Remembers the place after the last unit written. It stays -1 when none was, and then the
    // caret is not moved.
    position = p + 1;
  }
  if (position >= 0) static_cast<void>(caret.JumpToPosition(position, CEditCaret::kPlaceAgain));  // it exists
  plan.Finish(*this, options, caret.GetLine(), caret.GetColumn());
  if (done < count && GetEngine()) {
    GetEngine()->Host().Beep();
    GetEngine()->Host().CancelComposition();
  }
  return done > 0 ? 1 : 0;
}

// Switches the mode first and then starts the edit. When the edit does not start, the mode is set
// back to 1, the mode InsertTyped calls this from.
bool CTextInput::EnterFieldEdit(CEditCaret& caret) {
  EditEngineHost& host = GetEngine()->Host();
  if (!host.SwitchFunctionMode(kFieldEditMode)) return false;
  CEditWorkText* work = caret.GetWorkText();
  if (work && work->BeginFieldEdit(caret)) return true;
  static_cast<void>(host.SwitchFunctionMode(1));  // back to text; a refusal leaves the mode
  return false;
}

int CTextInput::TypeIntoField(CEditCaret& caret, const char16_t* units, std::int32_t count) {
  // This check also proves that the work text exists, which the call below relies on. It is all or
  // nothing: one character the field does not take refuses the whole input.
  if (!AcceptsFieldInput(caret, units, count)) {
    // No beep here, since the 0 that InsertTyped passes on makes TypeUnits beep and cancel the
    // composition.
    Refuse(kNotFieldInput, false);
    return 0;
  }
  return caret.GetWorkText()->TypeIntoField(units, count);
}

bool CTextInput::AcceptsFieldInput(CEditCaret& caret, const char16_t* units, std::int32_t count) {
  const CEditWorkText* work = caret.GetWorkText();
  if (!work || !work->IsEditingField()) return false;
  // Only the value kinds hold to their characters.
  const std::uint16_t kind = work->FieldKind();
  if (kind < kNumeralField || kind > kTimeField) return true;
  for (std::int32_t i = 0; i < count; ++i) {
    if (!IsFieldInputChar(kind, units[i], false)) return false;
  }
  return true;
}

// Returns the type of the value field just before the caret, or 0 for none. With a unit index of 3
// it looks at unit 2; at index 0 there is no unit before the caret in this column.
std::uint16_t CTextInput::ValueFieldBeforeCaret(CEditCaret& caret) {
  const std::int32_t unitIndex = caret.GetUnitIndex();
  if (unitIndex < 1 || GetColumnUnitCount(caret.GetColumn()) < 1) return 0;
  const std::int32_t position = GetColumnPosition(caret.GetColumn(), unitIndex - 1, false);
  const std::uint16_t type = position < 0 ? 0xFFFF : GetElementTypeAt(position);
  return type >= kNumeralField && type <= kTimeField ? type : 0;
}

// Moves the caret to the start of the same cell's text on the next line. It returns false when the
// cell has no text range there, and the Return is then handled like one outside a cell's inner
// lines.
bool CTextInput::MoveInRuledCell(CEditCaret& caret) {
  const std::int32_t line = caret.GetLine();
  CLineComposer* composer = GetFlow() && Lines().IsKeisenLine(line) ? GetFlow()->GetComposer() : nullptr;
  if (!composer) return false;
  const std::int32_t at = GetColumnPosition(caret.GetColumn(), caret.GetUnitIndex(), true);
  const CLineComposer::CellRef cell = composer->GetCellRefAt(line, at);
  if (at < 0 || cell.row < 0) return false;
  std::int32_t start = 0;
  std::int32_t end = 0;
  if (!composer->GetCellTextRange(cell, line + 1, start, end)) return false;
  return caret.JumpToPosition(start, CEditCaret::kPlaceAgain) != 0;
}

int CTextInput::Input(CEditCaret& caret, const char16_t* units, std::int32_t count) {
  return TypeUnits(caret, units, count, nullptr);
}

int CTextInput::InsertSymbol(CEditCaret& caret, char16_t unit, const CharAttr& record) {
  return TypeUnits(caret, &unit, 1, &record);
}

// Common path for typed text and symbols. With `given` null the records come from the input style;
// otherwise each unit gets that record. Exceptions raised inside end as kException and a result of
// 0.
int CTextInput::TypeUnits(CEditCaret& caret, const char16_t* units, std::int32_t count, const CharAttr* given) {
  CEditPublic* engine = GetEngine();
  if (!engine || !units || count < 1) return 0;
  EditOperation operation(engine);
  try {
    if (!SyncWithCaret(caret) || !CheckInputMode()) return 0;
    bool undoStep = true;
    if (PrepareRangeForInput(caret, false)) {
      if (!ReplaceSelection(caret)) return 0;
      undoStep = false;
      // The removal changed the text and may have moved the caret, so area and line are bound
      // again before any column is read.
      if (!SyncWithCaret(caret)) return 0;
    }
    int done = 0;
    if (!IsOverwrite()) {
      done = InsertTyped(caret, units, count, undoStep, given);
    } else {
      done = OverwriteTyped(caret, units, count, given);
    }
    if (!done) {
      engine->Host().Beep();
      engine->Host().CancelComposition();
    }
    return done;
  } catch (...) {
    SetError(kException);
    return 0;
  }
}

// ---- Control inputs ---------------------------------------------------------------------

int CTextInput::InsertControlAtColumn(CEditCaret& caret, int type, bool record, bool replaced) {
  const std::int32_t column = caret.GetColumn();
  const std::int32_t line = caret.GetLine();
  const std::int32_t unitIndex = caret.GetUnitIndex();
  const int breakType = BreakTypeOf(type);
  CRedrawPlan plan(GetEngine());
  RedrawOptions options;
  // Inputs that divide lines move what follows, so the redraw reaches to the end.
  options.toEnd = breakType != 0 || type == kReturnSecond;
  plan.Capture(*this, line, column, options);
  // After a replaced selection the undo step stays open and deleted_ is left as it is, so the
  // control joins the removal.
  if (!replaced) {
    EndUndoStep();
    deleted_.Clear();
  }
  std::int32_t position = -1;
  std::int32_t inserted = 0;
  if (!record) {
    inserted = InsertBreaksAtColumn(column, kLineFeedBreak, unitIndex, 1, true, kExtendLinkedIndent, &position);
  } else if (IsOverwrite()) {
    // Overwriting takes only breaks, and only at the line's end.
    const bool atEnd = column > GetLastColumn(false);
    if (atEnd && breakType != 0) {
      inserted = InsertBreaksAtColumn(column, breakType, unitIndex, 1, true, 0, &position);
    } else if (atEnd && type == kReturnSecond) {
      const CharAttr plain = kDefaultCharAttr;
      inserted = InsertUnitsAt(column, 1, &kUnit16Char, &plain, unitIndex, true, &position);
    } else {
      SetError(kControlInOverwrite);
    }
  } else if (breakType != 0) {
    inserted = InsertBreaksAtColumn(column, breakType, unitIndex, 1, true, 0, &position);
  } else {
    const CInputStyle* style = GetEngine()->GetSetup() ? GetEngine()->GetSetup()->GetInputStyle() : nullptr;
    // kReturnSecond takes the default record even when an input style is set.
    const CharAttr attributes = style && type != kReturnSecond ? style->Record() : kDefaultCharAttr;
    const char16_t unit = type == kTab ? kTabChar : type == kUnit4 ? kUnit4Char : kUnit16Char;
    inserted = InsertUnitsAt(column, 1, &unit, &attributes, unitIndex, true, &position);
  }
  if (inserted < 1) {
    // A more exact code set further down is kept; the general one fills in only when none was set.
    if (GetError() == 0) SetError(kChangeFailed);
    return 0;
  }
  static_cast<void>(caret.JumpToPosition(position + inserted, CEditCaret::kPlaceAgain));  // the input exists
  plan.Finish(*this, options, caret.GetLine(), -1);
  caret.ShowCaret();
  return 1;
}

// Inserts a control or, where it cannot go in, moves the caret. The result is 1 for an insertion
// as well as for a step inside a ruled cell.
int CTextInput::InsertControl(CEditCaret& caret, int type, CMacroRecordInfo* descriptor) {
  CEditPublic* engine = GetEngine();
  if (!engine) return 0;
  EditOperation operation(engine);
  try {
    // The composition is completed before the selection and the caret are read, so both are taken
    // from the settled text.
    engine->Host().CompleteComposition();
    if (!CheckInputMode()) return 0;
    bool replaced = false;
    if (PrepareRangeForInput(caret, false)) {
      if (!ReplaceSelection(caret)) return 0;
      replaced = true;
    }
    if (!SyncWithCaret(caret)) return 0;
    const bool ruled = Lines().IsKeisenLine(caret.GetLine());
    // In a ruled cell a Return goes on to the cell's next line, and a page
    // break changes the break that ends the row line.
    if (ruled && (type == kReturn || type == kReturnSecond) && MoveInRuledCell(caret)) return 1;
    if (ruled && type == kPageBreakInput) return SetLineEndBreak(caret, kPageBreak, false);
    if (CheckControlInsert(caret.GetColumn(), caret.GetLine(), caret.GetUnitIndex(), type)) {
      return InsertControlAtColumn(caret, type, true, replaced);
    }
    const std::int32_t code = GetError();
    // These codes end with a beep; the others go on to a move. A tab in overwrite mode gets
    // another code, so the caret makes kMoveLeftCell and a descriptor is changed to 1385.
    if (code == kOutsideField || code == kPageBreakInCorrection || code == kNoPageBreakHere) {
      engine->Host().Beep();
      return 0;
    }
    // What cannot be input moves the caret instead.
    int move = 0;
    std::int32_t function = 0;
    if (type == kReturn || type == kPageBreakInput || type == kColumnBreakInput || type == kReturnSecond) {
      move = ruled ? kMoveDownCell : kMoveStartOfNextLine;
      function = ruled ? kRecDownCell : kRecStartOfNextLine;
    } else if (type == kTab) {
      move = kMoveLeftCell;
      function = kRecLeftCell;
    } else {
      return 0;
    }
    const int moved = caret.ExecuteMove(move, 0);
    // The descriptor is changed only if the caret really moved, so that it names the move and not
    // the control that was refused.
    if (moved && descriptor) descriptor->BecomeMove(function);
    return moved;
  } catch (...) {
    SetError(kException);
    return 0;
  }
}

// Unlike InsertControl it leaves selections alone and never turns a refused control into a caret
// move. The type governs the checks and the redraw, but what goes in is a line feed break.
int CTextInput::InsertControlUnrecorded(CEditCaret& caret, int type) {
  CEditPublic* engine = GetEngine();
  if (!engine) return 0;
  EditOperation operation(engine);
  try {
    engine->Host().CompleteComposition();
    if (!CheckInputMode() || !SyncWithCaret(caret)) return 0;
    if (!CheckControlInsert(caret.GetColumn(), caret.GetLine(), caret.GetUnitIndex(), type)) return 0;
    return InsertControlAtColumn(caret, type, false, false);
  } catch (...) {
    SetError(kException);
    return 0;
  }
}

// Changes the unit that ends a line instead of adding one, apart from a page break at the first
// line. Types other than line feed and page break return 0. `record` decides only whether a new
// undo step is begun and deleted_ is cleared.
int CTextInput::SetLineEndBreak(CEditCaret& caret, int type, bool record) {
  CEditPublic* engine = GetEngine();
  if (!engine || (type != kLineFeedBreak && type != kPageBreak)) return 0;
  EditOperation operation(engine);
  try {
    if (!SyncWithCaret(caret)) return 0;
    ClearError();
    if (DocumentFlags() & kDocFieldMode) {
      Refuse(kOutsideField, true);
      return 0;
    }
    const std::int32_t caretLine = caret.GetLine();
    const std::int32_t line = type == kPageBreak ? caretLine - 1 : caretLine;
    if (record) {
      EndUndoStep();
      deleted_.Clear();
    }
    CRedrawPlan plan(engine);
    RedrawOptions options;
    options.toEnd = true;
    plan.Capture(*this, std::max(line, 0), -1, options);
    // A ruled row line ends with its own unit, never a line feed: a line
    // feed there would pull the text after the table into its cells.
    const bool ruledRow = line >= 0 && Lines().IsKeisenLine(line);
    const char16_t unit = type == kPageBreak ? 12 : ruledRow ? kRowEndUnit : 10;
    if (line < 0) {
      // No line before: the page break opens the text.
      const CharAttr plain = kDefaultCharAttr;
      if (InsertUnits(0, 1, &unit, &plain, false) != 1) return 0;
      static_cast<void>(RelayoutLineSpan(0, kUntilStable));  // always 1
      static_cast<void>(caret.SetLocation(0, caretLine + 1, CEditCaret::kPlaceAgain));  // the line exists now
      plan.Finish(*this, options, 0, -1);
      return 1;
    }
    if (SetLine(line) < 0) return 0;
    // A page break takes the place of the unit that ends the line before
    // (a ruled row line ends after its last cell, in no column of its own).
    const std::int32_t next = Lines().LineStart(line + 1);
    const std::int32_t column = type == kPageBreak ? GetLastColumn(false) : caret.GetColumn();
    const std::int32_t at = type == kPageBreak && next > 0 ? next - 1
                            : column < 0                   ? -1
                                                           : GetColumnPosition(column, -1, false);
    char16_t old = 0;
    const bool isBreak = at >= 0 && ReadUnits(at, 1, &old) == 1 && part_rules::IsBreakUnit(old);
    // A line feed replaces only a page break, or any break of a ruled line.
    if (!isBreak || (type == kLineFeedBreak && old != 12 && !Lines().IsKeisenLine(line))) return 0;
    // One unit takes the place of one, so later positions do not shift and both `at` and `at + 1`
    // can still be used for the caret.
    if (OverwriteUnits(at, 1, &unit, false) != 1) return 0;
    static_cast<void>(RelayoutLineSpan(line, kUntilStable));  // always 1
    static_cast<void>(caret.JumpToPosition(type == kPageBreak ? at + 1 : at, CEditCaret::kPlaceAgain));  // kept
    plan.Finish(*this, options, caret.GetLine(), -1);
    return 1;
  } catch (...) {
    SetError(kException);
    return 0;
  }
}

}  // namespace mavo::ovmavo
