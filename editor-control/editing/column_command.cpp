/*
 * Sets or ends columns and puts in column breaks at a given location. A command first runs its
 * check, which also attaches the text to the location's area and line; the later steps work from
 * that current line. The open undo step is then closed, so that a failed column setting can be
 * rolled back without touching earlier changes. After a change the caret and view are refreshed.
 * The last function lends the text input's control check to the break check.
 */
#include "editor-control/editing/column_command.h"

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_guards.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/text_input.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/page_control_tags.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {
namespace {

constexpr char16_t kColumnBreakUnit = 11;
constexpr int kColumnBreakEnd = 3;

}  // namespace

void RollBackCommand(CEditText& text, std::int32_t fromLine) {
  CEditPublic* engine = text.GetEngine();
  CUndoManager* log = engine ? EngineUndoLog(*engine) : nullptr;
  // The step closed before the change holds only this command's records.
  if (log) static_cast<void>(log->RollbackStep(true));  // a log that cannot roll back kept nothing of it
  // The lines follow the restored text; the step before keeps no record of it.
  if (log) log->EnableUndoStorage(false);
  // A negative line means the text's start. Undo storage is switched on again below even when the
  // line cannot be set.
  if (text.SetLine(fromLine < 0 ? 0 : fromLine) >= 0) {
    static_cast<void>(text.RelayoutLineSpan(text.GetCurrentLine(), CEditText::kToTextEnd));  // always 1
  }
  if (log) log->EnableUndoStorage(true);
}

// True only when the text now stands on that very line; callers rely on this for their
// current-line tests.
bool CColumnsText::AttachTo(const CEditLocation& at, AreaRef& area) {
  area = at.GetArea(*GetEngine());
  return !area.IsEmpty() && AttachToArea(area, at.page) && SetLine(at.line) == at.line;
}

std::int32_t CColumnsText::ColumnCountOf(std::int32_t line) {
  return GetEngine() ? GetEngine()->Host().GetColumnCountOfLine(line) : -1;
}

bool CColumnsText::IsColumnSettingLine(std::int32_t line) {
  return GetPageControlKind(line) == CPageControlTags::kColumnCount;
}

// Order matters: a place past the text's end is accepted before the tests that need a real line.
// Ruled lines are refused, and a line that already carries a setting is refused only for switching
// columns on, since ending columns clears such a line.
std::int32_t CColumnsText::CheckColumnPlace(const CEditLocation& at, bool settingLineRefused) {
  AreaRef area;
  if (!GetEngine() || !AttachTo(at, area) || area.kind != AreaRef::kBodyColumn) return kNotHere;
  if (IsOutOfText(nullptr)) return kDone;
  if (IsKeisenLine()) return kNotHere;
  if (settingLineRefused && IsColumnSettingLine(at.line)) return kNotHere;
  return IsUnitStop(0, GetColumnUnitCount(0)) ? kDone : kNotHere;
}

std::int32_t CColumnsText::CheckColumnsOn(const CEditLocation& at) { return CheckColumnPlace(at, true); }
std::int32_t CColumnsText::CheckColumnsOff(const CEditLocation& at) { return CheckColumnPlace(at, false); }

int CColumnsText::InsertColumns(const CEditLocation& at, std::int16_t type, std::int32_t& result) {
  // Stands for all failures below; only a refusal by the check or a full success replaces it.
  result = kFailed;
  CEditPublic* engine = GetEngine();
  if (!engine || type < 0 || type > kMaxColumns) return 0;
  WholeCells whole(engine);
  const std::int32_t check = type != 0 ? CheckColumnsOn(at) : CheckColumnsOff(at);
  if (check != kDone) {
    result = check;
    return 0;
  }
  CUndoManager* log = EngineUndoLog(*engine);
  if (log) static_cast<void>(log->EndStep());  // an empty step has nothing to close
  const std::int32_t line = at.line;
  bool ok = true;
  // The tag is written at a line start, so the text is either extended to the line or its
  // paragraph is broken there. The line is set again afterwards, as the steps that follow work on
  // the current line.
  if (IsOutOfText(nullptr)) {
    ok = ExtendTextToLine() != 0;
  } else {
    ok = BreakParagraphAtLine(true, 0) != 0;
  }
  bool moved = true;
  if (ok) ok = SetLine(line) == line;
  // Type 3 is stored as 2 and type 1 as 0.
  if (ok && type != 0) {
    std::int32_t count = 0;
    // The layout reads the value as the columns beside the first.
    ok = InsertPageControl(CPageControlTags::kColumnCount, static_cast<std::uint32_t>(type - 1), 0, nullptr, 0,
                           count) != 0;
  } else if (ok) {
    ok = EndColumns(moved);
  }
  if (!ok) {
    RollBackCommand(*this, line);
    return 0;
  }
  static_cast<void>(SetLine(line));  // the line stood before the change
  static_cast<void>(RelayoutFromLine(kToTextEnd));  // always 1
  // A new setting line pushes the text down, so the caret follows to line + 1; it stays on the
  // line when EndColumns put nothing in.
  if (CEditCaret* caret = engine->GetCaret()) {
    static_cast<void>(caret->SetLocation(0, moved ? line + 1 : line, CEditCaret::kPlaceByMove));  // placed anew below
  }
  static_cast<void>(engine->RefreshAfterChange(0));  // nothing of the change depends on it
  if (log) static_cast<void>(log->Record(undo::kFullRepaint));  // a failed record clears the whole log
  result = kDone;
  return 1;
}

// Three outcomes: a setting line is cleared; in a multi-column area a single-column tag goes in;
// in a single column nothing needs ending, which is a success. Only the tag moves the caret on.
bool CColumnsText::EndColumns(bool& moved) {
  const std::int32_t line = GetCurrentLine();
  if (!IsColumnSettingLine(line)) {
    moved = InMultiColumnArea(line);
    if (!moved) return true;
    std::int32_t count = 0;
    return InsertPageControl(CPageControlTags::kSingleColumn, 0, 0, nullptr, 0, count) != 0;
  }
  moved = false;
  // The layout learns of the changed columns from the relayout that follows.
  return ClearCurrentLine(false) != 0;
}

std::int32_t CColumnsText::CheckColumnBreak(const CEditLocation& at) {
  AreaRef area;
  CEditPublic* engine = GetEngine();
  if (!engine || !AttachTo(at, area) || area.kind != AreaRef::kBodyColumn) return kBreakInCell;
  if (!InMultiColumnArea(at.line)) return kBreakInSingleColumn;
  CTextInput* input = engine->GetTextInput();
  if (!input) return kBreakRefused;
  if (input->CheckControlAtArea(area, at.page, at.column, at.line, at.unitIndex, CTextInput::kColumnBreakInput)) {
    return kDone;
  }
  // Only this one error is reported as a place in a cell; any other becomes the general refusal.
  return input->GetError() == CTextInput::kUnitIndexBeyondStop ? kBreakInCell : kBreakRefused;
}

int CColumnsText::InsertColumnBreak(const CEditLocation& at, std::int32_t& result) {
  CEditPublic* engine = GetEngine();
  if (!engine) {
    result = kFailed;
    return 0;
  }
  WholeCells whole(engine);
  result = CheckColumnBreak(at);
  if (result != kDone) return 0;
  if (CUndoManager* log = EngineUndoLog(*engine)) static_cast<void>(log->EndStep());  // an empty step has nothing to close
  AreaRef area;
  if (!AttachTo(at, area)) {
    result = kFailed;
    return 0;
  }
  const std::int32_t position = GetColumnPosition(at.column, at.unitIndex, false);
  char16_t unit = 0;
  // A break already at this place is enough: the command succeeds without a second one, and result
  // keeps kDone from the check.
  if (position >= 0 && ReadUnits(position, 1, &unit) == 1 && unit == kColumnBreakUnit) return 1;
  if (!PutColumnBreak(at)) {
    result = kFailed;
    return 0;
  }
  if (CEditCaret* caret = engine->GetCaret()) caret->UpdateCaretPosition();
  static_cast<void>(engine->RefreshAfterChange(0));  // nothing of the change depends on it
  return 1;
}

int CColumnsText::PutColumnBreak(const CEditLocation& at) {
  const std::int32_t position = GetColumnPosition(at.column, at.unitIndex, false);
  const bool beyond = IsOutOfText(nullptr);
  // No position on an ordinary line: the break replaces the line's last unit. A start of 40 and a
  // length of 12 give unit 51.
  if (position < 0 && !beyond && !IsKeisenLine()) {
    const std::int32_t end = GetLineStart() + GetLineLength() - 1;
    return end >= 0 && OverwriteUnits(end, 1, &kColumnBreakUnit, true) == 1;
  }
  // No position on a ruled line: the break becomes the end unit of the line above or, when that is
  // a page-style border line, goes in front of the ruled line itself.
  if (position < 0 && IsKeisenLine() && at.line > 0) {
    const std::int32_t line = at.line;
    if (SetLine(line - 1) != line - 1) return 0;
    if (IsKeisenLine()) return SetLineEndUnit(kColumnBreakEnd);
    if (IsPageStyleBorderLine()) {
      if (SetLine(line) != line) return 0;
      return InsertPlainUnits(GetLineStart(), 1, &kColumnBreakUnit, true) == 1;
    }
    const std::int32_t end = GetLineStart() + GetLineLength() - 1;
    return end >= 0 && OverwriteUnits(end, 1, &kColumnBreakUnit, true) == 1;
  }
  CTextInput* input = GetEngine()->GetTextInput();
  if (!input) return 0;
  if (!input->AttachToArea(at.GetArea(*GetEngine()), at.page) || input->SetLine(at.line) != at.line) return 0;
  std::int32_t unitIndex = at.unitIndex;
  // If the preceding index is a stop too, the break goes in there, one unit earlier.
  if (unitIndex > 0 && input->IsUnitStop(at.column, unitIndex - 1)) --unitIndex;
  std::int32_t placed = -1;
  return input->InsertBreaksAtColumn(at.column, kColumnBreak, unitIndex, 1, true, 0, &placed) > 0;
}

std::int32_t CColumnsText::GetColumns(const CEditLocation& at, std::int16_t& count) {
  AreaRef area;
  if (!GetEngine() || !AttachTo(at, area) || area.kind != AreaRef::kBodyColumn) return kNotHere;
  const std::int32_t columns = ColumnCountOf(at.line);
  if (columns < 0) return kFailed;
  count = static_cast<std::int16_t>(columns);
  return kDone;
}

bool CTextInput::CheckControlAtArea(const AreaRef& area, std::int32_t page, std::int32_t column,
                                    std::int32_t line, std::int32_t unitIndex, int type) {
  // Cleared first so that GetError afterwards speaks of this check alone.
  ClearError();
  if (!AttachToArea(area, page) || SetLine(line) != line) {
    SetError(kException);
    return false;
  }
  return CheckControlInsert(column, line, unitIndex, type);
}

}  // namespace mavo::ovmavo
