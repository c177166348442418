// Deleting at the caret and restoring what Delete and BackSpace removed.

#include <algorithm>
#include <vector>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/redraw_plan.h"
#include "editor-control/editing/text_input.h"
#include "editor-control/editing/edit_guards.h"
#include "editor-control/editing/keisen_edit_controller.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/line_box.h"
#include "editor-control/model/text_part_rules.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/rulelines/keisen_commands.h"
#include "editor-control/textstore/text_elements.h"

namespace mavo::ovmavo {
namespace {

// Both bits are tested against DocumentFlags(). Under kDocFieldMode the delete checks below
// refuse. Under kDocCorrections, Delete at unit index 0 marks text instead of removing it, and
// DeleteRight and DeleteLeft refuse outright.
constexpr std::uint32_t kDocFieldMode = 0x1;
constexpr std::uint32_t kDocCorrections = 0x2;
// These two bits sit together in LayoutCell::flags. BackSpace steps over a cell that has either
// one, while kCellMarked also blocks a delete placed after the cell's last unit.
constexpr std::uint32_t kCellMarked = 0x80000000u;
constexpr std::uint32_t kCellBound = 0x40000000u;
constexpr std::uint32_t kCellKeepBreak = 0x2000;
constexpr std::uint32_t kElementKept = 0x400;
// An indent record counts as one only when exactly kIndentRecordUnits units come back;
// ReadParagraphMarks treats another length as no indent.
constexpr std::uint16_t kIndentRecord = 38;
constexpr std::int32_t kIndentRecordUnits = 5;
constexpr std::uint16_t kTabRecord = 42;
constexpr char16_t kSpace = 32;
constexpr char16_t kKeptBreak = 13;
constexpr char16_t kColumnBreakUnit = 11;
constexpr char16_t kPageBreakUnit = 12;
constexpr int kFrameSelectionMode = 6;
constexpr int kRuledLineMode = 2;


// Units that cannot stand inside a cell: they become spaces there.
bool IsCellUnsafe(char16_t u) { return u == 9 || u < 32 || u == 0xFFFF || part_rules::IsBreakUnit(u); }

// One text line of a ruled table put in or taken out by the table's own
// rows, which carry its lines along; 0 when the table refuses.
int ChangeTableLines(CEditPublic& engine, const CEditLocation& at, bool insert, std::int32_t line, bool boundary) {
  // A missing control and a part that cannot be opened both end in 0, so callers see them as a
  // refusal by the table.
  KeisenControlSide* control = engine.GetKeisenControl();
  CKeisenCommands* rows = control ? control->OpenRuledLinePart() : nullptr;
  if (!rows) return 0;
  const int done = insert ? rows->InsertRows(at.part, at.page, line, boundary, 1)
                          : rows->DeleteRows(at.part, at.page, line, boundary, 1);
  // The part is handed back whether or not the rows changed, so a refused change does not keep it
  // open.
  control->ReleaseRuledLinePart(rows);
  return done;
}

}  // namespace

// Answers 0 to stop with failure, 1 to go on, and 2 when replacing the selection was the whole
// job, which callers report as success. The replaced selection uses up one of the count: with
// count 3 it returns 1 and leaves 2 still to delete, with count 1 it returns 2.
int CTextInput::CommonStart(CEditCaret& caret, bool forDelete, std::int32_t& count) {
  if (!CheckInputMode()) return 0;
  if (PrepareRangeForInput(caret, forDelete)) {
    if (!ReplaceSelection(caret)) return 0;
    if (count <= 1) return 2;
    --count;
  }
  return 1;
}

// Answers 1 when the item may go and 0 when it may not, without changing the text. A non-negative
// at names the text position directly, for text a cell keeps hidden; otherwise the position comes
// from column and unitIndex. The order of the tests decides which error remains. Callers that scan
// a line use a refusal as the end of the scan and clear the error afterwards.
int CTextInput::CheckDeleteAt(std::int32_t column, std::int32_t line, std::int32_t unitIndex, std::int32_t at) {
  if (!CheckEditLine(column, line, unitIndex)) return 0;
  const LayoutCell* cell = Lines().GetCell(column, line);
  const std::int32_t units = GetColumnUnitCount(column);
  // This is the place after the cell's last unit: in a marked cell of 3 units, index 3 is refused
  // here, while 0 to 2 go on to the later tests.
  if (cell && (cell->flags & kCellMarked) && unitIndex == units) {
    SetError(kMarkedColumnEnd);
    return 0;
  }
  if (Lines().IsPageStyleBorder(line)) {
    SetError(kPageControlLine);
    return 0;
  }
  if (IsBlankColumn(column)) {
    SetError(kBlankCell);
    return 0;
  }
  if (DocumentFlags() & kDocFieldMode) {
    SetError(kOutsideField);
    return 0;
  }
  // A position that is not found passes both tests below and the answer is 1; DeleteItemAt repeats
  // the lookup and reports kPositionNotFound.
  const std::int32_t position = at >= 0 ? at : GetColumnPosition(column, unitIndex, false);
  char16_t unit = 0;
  if (position >= 0 && ReadUnits(position, 1, &unit) == 1 && part_rules::IsBreakUnit(unit)) {
    // Overwrite mode blanks a character with a space and leaves the text length alone, so a break
    // cannot be taken out there, whatever its kind.
    if ((cell && (cell->flags & kCellKeepBreak)) || IsOverwrite() || unit == kKeptBreak) {
      SetError(kBreakMustStay);
      return 0;
    }
    const bool ruled = Lines().IsKeisenLine(line);
    if (ruled && unit == kPageBreakUnit) {
      SetError(kPageBreakInRuledLine);
      return 0;
    }
    // Joining pulls the next line up: never a page-control line, nor a ruled line into a plain one.
    if (column == 0 || (!Lines().IsPageStyleBorder(line + 1) && (ruled || !Lines().IsKeisenLine(line + 1)))) {
      return 1;
    }
    SetError(kNoJoin);
    return 0;
  }
  // The element test comes after the break test, which has already returned for every break unit.
  if (position >= 0 && GetElementTypeAt(position) != 0xFFFF && (GetElementFlagsAt(position) & kElementKept)) {
    SetError(kNotDeletable);
    return 0;
  }
  return 1;
}

// Takes out one item and returns the position where the caret belongs, or -1 with nothing more to
// do for the caller. In insert mode the text goes into deleted_ for Undelete and DeleteAtColumn
// works out the position. In overwrite mode the unit stays as a space, so the position is worked
// out here.
std::int32_t CTextInput::DeleteItemAt(std::int32_t column, std::int32_t unitIndex, std::int32_t direction,
                                      std::int32_t at) {
  const std::int32_t position = at >= 0 ? at : GetColumnPosition(column, unitIndex, false);
  if (position < 0) {
    SetError(kPositionNotFound);
    return -1;
  }
  std::int32_t length = 0;
  int unitClass = kCharacterUnit;
  const int item = GetElementAt(position, length, unitClass);
  // A position can be valid and still have nothing to take, as at the end of the text.
  if (length < 1 || unitClass == kEndOfText) {
    SetError(kNoUsableLine);
    return -1;
  }
  const bool isBreak = item == kPlainItem && unitClass == kBreakUnit;
  if (!IsOverwrite()) {
    // A run of Delete and BackSpace keeps adding to the buffer.
    std::int32_t after = position;
    // The direction goes along with the buffer because Undelete later asks for the last one.
    if (!DeleteAtColumn(column, unitIndex, &deleted_, true, direction, &after, true, at)) return -1;
    return after;
  }
  // Overwrite mode blanks the character and keeps its record.
  if (isBreak || item != kPlainItem) {
    SetError(kBreakMustStay);
    return -1;
  }
  if (OverwriteUnits(position, 1, &kSpace, false) != 1) return -1;
  static_cast<void>(RelayoutLineSpan(GetCurrentLine(), GetCurrentLine()));  // always 1
  // Nothing moved up, so a forward delete has to step over the blank: from position 10 it gives
  // 11, while a backward one gives 10.
  return direction == CDeletedTextBuffer::kForward ? position + 1 : position;
}

// Returns the position after the last item that went, or -1 when none did. A run cut short still
// counts: with count 5 and the third item refused, the result is the position left by the second,
// and Delete reports success.
std::int32_t CTextInput::DeleteUnitsForward(std::int32_t column, std::int32_t line, std::int32_t unitIndex,
                                            std::int32_t count, std::int32_t at) {
  std::int32_t result = -1;
  for (std::int32_t i = 0; i < count; ++i) {
    // The column lookups below take no line and work on the current one, so it is set again before
    // each item, as the deletion before may have changed it.
    if (SetLine(line) < 0) break;
    std::int32_t before = -1;
    std::int32_t length = 0;
    std::int32_t end = -1;
    // A kept position deletes within the hidden text, up to the cell's end.
    if (at >= 0 && (!FindHiddenCellItems(at, before, length, end) || length < 1)) break;
    if (at < 0 && GetColumnPosition(column, unitIndex, false) < 0) {
      // Past the line's text: the next line of the same paragraph continues it.
      const CLayoutLine* next = Lines().GetLineRecord(line + 1);
      if (column <= GetLastColumn(false) || !next || next->Has(CLayoutLine::kParagraphStart)) break;
      ++line;
      column = 0;
      if (SetLine(line) != line) break;
    }
    const int check = CheckDeleteAt(column, line, unitIndex, at);
    if (check < 0) break;
    if (check == 0) {
      if (GetEngine()) GetEngine()->Host().Beep();
      break;
    }
    // Result is still -1 before the first removal, so the step is closed once for the run, and a
    // run refused at its first item leaves the earlier step as it was.
    if (result < 0) EndUndoStep();
    const std::int32_t after = DeleteItemAt(column, unitIndex, CDeletedTextBuffer::kForward, at);
    if (after < 0) break;
    result = after;
    // In insert mode the following text slides into the same column, so column stays put.
    // Overwrite leaves a space behind and has to move on, and hidden text has no columns of its
    // own, so there the returned position carries the run.
    if (at >= 0) {
      at = after;
    } else if (IsOverwrite()) {
      ++column;
    }
  }
  return result;
}

// Works through the cases from broad to narrow: a selection, a selected frame, correction marking,
// a break that ends a ruled line, and last the plain run in DeleteUnitsForward. Each earlier case
// returns by itself, so the redraw plan is captured for the plain run alone.
int CTextInput::Delete(CEditCaret& caret, std::int32_t count) {
  CEditPublic* engine = GetEngine();
  if (!engine) return 0;
  EditOperation operation(engine);
  try {
    const int start = CommonStart(caret, true, count);
    if (start != 1) return start == 2 ? 1 : 0;
    // This comes before SyncWithCaret, since a frame is selected rather than a place in the text.
    if (FunctionMode() == kFrameSelectionMode) return engine->DeleteFrameSelection(0) ? 1 : 0;
    if (!SyncWithCaret(caret)) return 0;
    // Inside a cell, where the unit index is above 0, text is removed for real even in this mode.
    if ((DocumentFlags() & kDocCorrections) != 0 && caret.GetUnitIndex() == 0) {
      return MarkDeletedRepeated(caret, count, true);
    }
    const std::int32_t line = caret.GetLine();
    const std::int32_t column = caret.GetColumn();
    char16_t unit = 0;
    const std::int32_t kept = HiddenCaretPosition(caret);
    const std::int32_t at = kept >= 0 ? kept : GetColumnPosition(column, caret.GetUnitIndex(), false);
    // The page or column break that ends a ruled row line becomes a line feed.
    if (Lines().IsKeisenLine(line) && at >= 0 && ReadUnits(at, 1, &unit) == 1 &&
        (unit == kPageBreakUnit || unit == kColumnBreakUnit)) {
      // Swapping the break instead of removing it keeps the ruled line from being joined with the
      // line below.
      return SetLineEndBreak(caret, kLineFeedBreak, true);
    }
    CRedrawPlan plan(engine);
    RedrawOptions options;
    // The cheaper redraw holds for one ordinary unit in insert mode. A break would join lines, and
    // a longer run may go on into the next line.
    options.inPlace = !IsOverwrite() && count == 1 && at >= 0 && ReadUnits(at, 1, &unit) == 1 &&
                      !part_rules::IsBreakUnit(unit);
    // Capture has to come before the text changes and Finish after the caret has moved, because
    // Finish is given the caret's new line.
    plan.Capture(*this, line, column, options);
    const std::int32_t position = DeleteUnitsForward(column, line, caret.GetUnitIndex(), count, kept);
    if (position < 0) return 0;
    static_cast<void>(caret.JumpToPosition(position, CEditCaret::kPlaceAgain));  // within the text
    plan.Finish(*this, options, options.inPlace ? -1 : caret.GetLine(), column);
    return 1;
  } catch (...) {
    SetError(kException);
    return 0;
  }
}

// Gives the marks of the paragraph starting at this line; what cannot be read keeps the defaults
// of ParagraphMarks. Callers pass a paragraph's first line, as the records are looked up at that
// line's start.
CTextInput::ParagraphMarks CTextInput::ReadParagraphMarks(std::int32_t line) {
  ParagraphMarks marks;
  const std::int32_t start = Lines().LineStart(line);
  CTextStoreAccess* access = GetAccess();
  if (start < 0 || !access) return marks;
  char16_t indent[kIndentRecordUnits] = {};
  std::int32_t count = 0;
  if (access->ReadParagraphRecord(start, kIndentRecord, indent, kIndentRecordUnits, count) &&
      count == kIndentRecordUnits) {
    // Units 1-4: head, end, head shift, end shift; the first line starts at head + head shift.
    marks.indent = true;
    // The units are unsigned but the values may be negative, hence the casts: 0xFFFF reads as -1.
    // A head of 4 with a head shift of -1 gives 3 for the first line and 4 for the others.
    marks.first = static_cast<std::int16_t>(indent[1]) + static_cast<std::int16_t>(indent[3]);
    marks.second = static_cast<std::int16_t>(indent[1]);
  }
  char16_t tabs[2] = {};
  if (access->ReadParagraphRecord(start, kTabRecord, tabs, 2, count) && count == 2) {
    marks.tabs = static_cast<std::int16_t>(tabs[1]);
  }
  return marks;
}

// Tells whether BackSpace at the start of this line may reach into the line before. A line inside
// its paragraph may, and so may one without marks. A paragraph with marks needs the same ones
// before it: 3 and 4 after 3 and 4 joins, but 3 and 4 after an unmarked paragraph does not.
bool CTextInput::CanJoinParagraphMarks(std::int32_t line) {
  const std::int32_t first = GetParagraphFirstLine(line);
  if (first != line || line < 1) return true;
  if (Lines().IsKeisenLine(line) && Lines().IsKeisenLine(line - 1)) return true;
  const ParagraphMarks here = ReadParagraphMarks(line);
  if (!here.indent && here.tabs == 0) return true;
  // The line before may be deep inside its paragraph, so the marks are compared from that
  // paragraph's first line.
  const std::int32_t previous = GetParagraphFirstLine(line - 1);
  if (previous < 0) return false;
  const ParagraphMarks before = ReadParagraphMarks(previous);
  return here.indent == before.indent && here.first == before.first && here.second == before.second &&
         here.tabs == before.tabs;
}

// Moves column and line to the nearest item before them; on false both keep their values. The
// caller must have made line the current one. On success the found line is current, which
// DeleteItemAt relies on when it looks up the column.
bool CTextInput::FindUnitBefore(std::int32_t& column, std::int32_t& line) {
  // A caret beyond the text starts at the last column: with columns 0 to 9 and the caret at 14,
  // the search begins at 9.
  for (std::int32_t c = std::min(column, GetLastColumn(false) + 1) - 1; c >= 0; --c) {
    const LayoutCell* cell = Lines().GetCell(c, line);
    if (cell && (cell->flags & (kCellMarked | kCellBound))) continue;
    if (GetColumnPosition(c, -1, false) >= 0) {
      column = c;
      return true;
    }
  }
  // At the line's start: the end of the line before.
  if (line < 1 || Lines().IsPageStyleBorder(line - 1) || !CanJoinParagraphMarks(line) || SetLine(line - 1) < 0) {
    return false;
  }
  const std::int32_t last = GetLastColumn(false);
  if (last < 0) {
    static_cast<void>(SetLine(line));  // back to the caret's line, which exists
    return false;
  }
  --line;
  column = last;
  return true;
}

// Each round finds the item before the caret, checks it, removes it and moves the caret, so the
// next round starts from the new place. Unlike Delete, it returns 1 only when the full count went;
// a run cut short gives 0 although some text is gone.
int CTextInput::BackSpace(CEditCaret& caret, std::int32_t count) {
  CEditPublic* engine = GetEngine();
  if (!engine) return 0;
  if (count < 1) {
    engine->Host().Beep();
    return 0;
  }
  EditOperation operation(engine);
  try {
    const int start = CommonStart(caret, true, count);
    if (start != 1) return start == 2 ? 1 : 0;
    if (!SyncWithCaret(caret)) return 0;
    CRedrawPlan plan(engine);
    RedrawOptions options;
    options.inPlace = true;
    const std::int32_t firstColumn = caret.GetColumn();
    plan.Capture(*this, caret.GetLine(), firstColumn, options);
    int all = 1;
    bool any = false;
    for (std::int32_t i = 0; i < count; ++i) {
      std::int32_t column = caret.GetColumn();
      std::int32_t line = caret.GetLine();
      // A caret in the text its full cell keeps hidden takes the unit before
      // the position it keeps; its column stands for the whole hidden text.
      std::int32_t before = -1;
      std::int32_t length = 0;
      std::int32_t end = -1;
      // For hidden text, before receives the position of the item to take and is handed on to the
      // check and the deletion. For shown text it stays -1, and both work from column.
      const std::int32_t kept = HiddenCaretPosition(caret);
      if (kept >= 0 ? !FindHiddenCellItems(kept, before, length, end)
                    : SetLine(line) < 0 || !FindUnitBefore(column, line)) {
        SetError(kNothingBefore);
        all = 0;
        break;
      }
      const int check = CheckDeleteAt(column, line, 0, before);
      if (check <= 0) {
        const std::int32_t code = GetError();
        // The test is a range over the error codes, so their order matters: moving a code into or
        // out of this range changes whether BackSpace beeps for it.
        if (code >= kWrongFunctionMode && code <= kOutsideField) engine->Host().Beep();
        all = 0;
        break;
      }
      // One close before the first removal keeps the items of this call from being split by
      // further closes here.
      if (!any) EndUndoStep();
      const std::int32_t position = DeleteItemAt(column, 0, CDeletedTextBuffer::kBackward, before);
      if (position < 0) {
        all = 0;
        break;
      }
      any = true;
      if (!caret.JumpToPosition(position, CEditCaret::kPlaceAgain)) {
        static_cast<void>(caret.SetLocation(column, line, CEditCaret::kPlaceAgain));  // the found place exists
      }
    }
    // A run that stopped early still needs its redraw, so this depends on any and not on all.
    if (any) plan.Finish(*this, options, -1, std::min(firstColumn, caret.GetColumn() + 1));
    caret.ShowCaret();
    return all;
  } catch (...) {
    SetError(kException);
    return 0;
  }
}

// Checks the starting place for DeleteRight and DeleteLeft before anything is cancelled or
// cleared. Old errors are dropped first, so the one left behind belongs to this call. Single items
// are checked later with CheckDeleteAt.
bool CTextInput::CheckDeleteRange(std::int32_t column, std::int32_t line, std::int32_t unitIndex) {
  ClearError();
  if (!CheckEditLine(column, line, unitIndex)) return false;
  int isLast = 0;
  if (Lines().IsBeyondLastLine(line, isLast)) {
    SetError(kNoTextPosition);
  } else if (Lines().IsPageStyleBorder(line)) {
    SetError(kPageControlLine);
  } else if (IsBlankColumn(column)) {
    SetError(kBlankCell);
  } else if (DocumentFlags() & kDocFieldMode) {
    SetError(kFieldModeOutsideField);
  } else if (DocumentFlags() & kDocCorrections) {
    SetError(kPageBreakInCorrection);
  } else {
    return true;
  }
  return false;
}

// Both columns are included, and the end is where column to + 1 begins: if columns 2 to 4 start at
// 12, 13 and 14 and column 5 at 15, three units go. A non-negative endAt replaces that end, for a
// caret inside hidden text.
int CTextInput::DeleteColumnSpan(std::int32_t line, std::int32_t from, std::int32_t to, std::int32_t endAt) {
  const std::int32_t start = GetColumnPosition(from, -1, false);
  const std::int32_t end = endAt >= 0 ? endAt : GetColumnPosition(to + 1, -1, true);
  if (start < 0 || end <= start) {
    SetError(kNothingToDelete);
    return 0;
  }
  if (DeleteSpan(start, end - start, false) < 1) return 0;
  static_cast<void>(RelayoutLineSpan(line, line));  // always 1
  return 1;
}

int CTextInput::DeleteRight(CEditCaret& caret) { return DeleteWithinLine(caret, true); }
int CTextInput::DeleteLeft(CEditCaret& caret) { return DeleteWithinLine(caret, false); }

// Up to the first break, bound column or column that may not go.
std::int32_t CTextInput::DeleteToLineEnd(std::int32_t line, std::int32_t column, std::int32_t kept) {
  if (kept >= 0) {
    // What the cell keeps hidden after the caret's place, to the cell's end.
    std::int32_t before = -1;
    std::int32_t length = 0;
    std::int32_t end = -1;
    // The last value is the end of the cell's hidden text; a caret already there has nothing after
    // it to take.
    if (!FindHiddenCellItems(kept, before, length, end) || end <= kept) {
      SetError(kNothingToDelete);
      return -1;
    }
    // Item by item, as on the shown columns: a break or an item that may not
    // go ends what is taken.
    std::int32_t to = kept;
    while (to < end) {
      char16_t unit = 0;
      if (ReadUnits(to, 1, &unit) == 1 && part_rules::IsBreakUnit(unit)) break;
      if (CheckDeleteAt(column, line, 0, to) != 1) break;
      std::int32_t itemBefore = -1;
      std::int32_t itemLength = 0;
      std::int32_t itemsEnd = -1;
      if (!FindHiddenCellItems(to, itemBefore, itemLength, itemsEnd) || itemLength < 1) break;
      to += itemLength;
    }
    // The refusal that stopped the loop is a normal end, so its error must not outlive the call.
    ClearError();
    if (to <= kept) {
      SetError(kNothingToDelete);
      return -1;
    }
    // The last item may reach past the cell's end, so the span is capped there.
    if (DeleteSpan(kept, std::min(to, end) - kept, false) < 1) return -1;
    static_cast<void>(RelayoutLineSpan(line, line));  // always 1
    return column;
  }
  // Starting one before column makes an empty result easy to tell. From column 3 with a break at
  // column 6, to ends at 5 and columns 3 to 5 go; with a break at 3 it stays 2.
  std::int32_t to = column - 1;
  for (std::int32_t c = column; c <= GetLastColumn(false); ++c) {
    const std::int32_t at = GetColumnPosition(c, -1, false);
    char16_t unit = 0;
    if (at < 0 || IsBoundColumn(c) || (ReadUnits(at, 1, &unit) == 1 && part_rules::IsBreakUnit(unit))) break;
    if (CheckDeleteAt(c, line, 0) != 1) break;
    to = c;
  }
  ClearError();
  if (to < column) {
    SetError(kNothingToDelete);
    return -1;
  }
  return DeleteColumnSpan(line, column, to) ? column : -1;
}

// Back to the line's start, or at the start the paragraph's indent.
std::int32_t CTextInput::DeleteToLineStart(std::int32_t line, std::int32_t column, std::int32_t& kept) {
  if (kept >= 0) {
    // What the cell keeps hidden before the caret's place goes item by item,
    // as the shown columns do: a break or an item that may not go ends it.
    std::int32_t from = kept;
    // Stays true when the walk reaches the start of the hidden text without being stopped; the
    // shown columns before it are then taken as well, in one span ending at the caret's place.
    bool whole = true;
    for (;;) {
      std::int32_t before = -1;
      std::int32_t length = 0;
      std::int32_t end = -1;
      if (!FindHiddenCellItems(from, before, length, end)) break;
      char16_t unit = 0;
      if ((ReadUnits(before, 1, &unit) == 1 && part_rules::IsBreakUnit(unit)) ||
          CheckDeleteAt(column, line, 0, before) != 1) {
        whole = false;
        break;
      }
      from = before;
    }
    ClearError();
    if (!whole) {
      if (from >= kept) {
        SetError(kNothingToDelete);
        return -1;
      }
      if (DeleteSpan(from, kept - from, false) < 1) return -1;
      static_cast<void>(RelayoutLineSpan(line, line));  // always 1
      // The caret's new place goes back through kept. With kept at 40, items at 38 and 39 and a
      // break at 37, two units go and kept becomes 38.
      kept = from;
      return column;
    }
  }
  if (column == 0) {
    if (IsOverwrite()) {
      SetError(kMarkInOverwrite);
      return -1;
    }
    // The paragraph's first mark goes: its indent, or without one its tab stops.
    const ParagraphMarks marks = GetParagraphFirstLine(line) == line ? ReadParagraphMarks(line) : ParagraphMarks{};
    // One call takes one mark: a paragraph with both an indent and tab stops loses the indent
    // first and the tab stops on the next call.
    const std::uint16_t record = marks.indent ? kIndentRecord : kTabRecord;
    if ((!marks.indent && marks.tabs == 0) || SetLine(line) < 0 || DeleteParagraphRecord(record) <= 0) {
      SetError(kNothingToDelete);
      return -1;
    }
    return 0;
  }
  // A caret beyond the text counts as standing right after the last column, so the backward scan
  // starts on a column that exists.
  const std::int32_t end = std::min(column, GetLastColumn(false) + 1);
  std::int32_t from = end;
  while (from > 0 && CheckDeleteAt(from - 1, line, 0) == 1) --from;
  ClearError();
  if (from >= end) {
    SetError(kNothingToDelete);
    return -1;
  }
  const std::int32_t endAt = kept;
  // The old position lies at the end of the deleted span and means nothing afterwards; -1 makes
  // DeleteWithinLine place the caret by column instead.
  kept = -1;
  return DeleteColumnSpan(line, from, end - 1, endAt) ? from : -1;
}

int CTextInput::DeleteWithinLine(CEditCaret& caret, bool toEnd) {
  CEditPublic* engine = GetEngine();
  if (!engine) return 0;
  EditOperation operation(engine);
  try {
    if (!SyncWithCaret(caret)) return 0;
    const std::int32_t line = caret.GetLine();
    const std::int32_t column = caret.GetColumn();
    if (!CheckDeleteRange(column, line, caret.GetUnitIndex())) {
      engine->Host().Beep();
      return 0;
    }
    // Cancelling the ranges and emptying the buffer wait until the check has passed, so a refused
    // call leaves both alone. Afterwards Undelete has nothing to restore, as the spans removed
    // below are not put into deleted_.
    caret.CancelRanges();
    deleted_.Clear();
    EndUndoStep();
    CRedrawPlan plan(engine);
    RedrawOptions options;
    options.wholeLines = !toEnd;
    plan.Capture(*this, line, column, options);
    // A caret in the text its full cell keeps hidden deletes from or up to its place.
    std::int32_t kept = HiddenCaretPosition(caret);
    // DeleteToLineEnd leaves kept as it is, since the caret does not move, while DeleteToLineStart
    // may change it. The placing below therefore has to read kept after this call.
    const std::int32_t at = toEnd ? DeleteToLineEnd(line, column, kept) : DeleteToLineStart(line, column, kept);
    if (at < 0) return 0;
    if (kept < 0 || !caret.JumpToPosition(kept, CEditCaret::kPlaceAgain)) {
      static_cast<void>(caret.SetLocation(at, line, CEditCaret::kPlaceAgain));  // the line stays
    }
    plan.Finish(*this, options, line, toEnd ? column : -1);
    return 1;
  } catch (...) {
    SetError(kException);
    return 0;
  }
}

// Refuses first, then captures, then deletes: up to the capture nothing has been changed, so the
// early returns need no redraw. A ruled table in its own mode takes the line out itself; elsewhere
// the line's units are removed as one span.
int CTextInput::DeleteLine(CEditCaret& caret) {
  CEditPublic* engine = GetEngine();
  if (!engine) return 0;
  WholeCells whole(engine);
  EditOperation operation(engine);
  try {
    if (!SyncWithCaret(caret)) return 0;
    const std::int32_t line = caret.GetLine();
    ClearError();
    if (!CheckEditLine(caret.GetColumn(), line, 0)) {
      engine->Host().Beep();
      return 0;
    }
    if (Lines().IsPageStyleBorder(line)) {
      Refuse(kPageControlLine, true);
      return 0;
    }
    if (IsOutOfText(nullptr) || GetLineStart() < 0) {
      Refuse(kNoTextPosition, true);
      return 0;
    }
    // A line whose break must stay is not deleted whole.
    const CLayoutLine* record = Lines().GetLineRecord(line);
    if (record && record->Has(CLayoutLine::kBreak13)) {
      Refuse(kFlaggedLine, true);
      return 0;
    }
    if (IsFootnoteAreaFirstLine(line)) {
      Refuse(kFootnoteAreaLine, true);
      return 0;
    }
    CRedrawPlan plan(engine);
    RedrawOptions options;
    options.wholeLines = true;
    options.toEnd = true;
    plan.Capture(*this, line, -1, options);
    // Read before the ranges are cancelled and the text changes, so the caret can be put back by
    // the goal it had at the start.
    const std::int32_t goal = caret.GoalX();
    caret.CancelRanges();
    deleted_.Clear();
    EndUndoStep();
    if (FunctionMode() == kRuledLineMode) {
      // The caret on a line's lower boundary takes the line below it.
      const std::int32_t target = caret.GetLocation().columnOffset == 1 ? line + 1 : line;
      if (!ChangeTableLines(*engine, caret.GetLocation(), false, target, false)) {
        SetError(kRangeNotCleared);
        return 0;
      }
      int beyond = 0;
      const bool gone = Lines().IsBeyondLastLine(line, beyond) != 0;
      static_cast<void>(caret.SetLocation(gone ? 0 : std::max(goal, 0), line, CEditCaret::kPlaceAgain));  // kept
      plan.Finish(*this, options, line, -1);
      return 1;
    }
    const std::int32_t start = GetLineStart();
    std::int32_t length = GetLineLength();
    if (length < 1 || DeleteSpan(start, length, false) < 1) {
      SetError(kRangeNotCleared);
      return 0;
    }
    // The lines below move up, so relaying out this line alone would not be enough.
    static_cast<void>(RelayoutLineSpan(line, kUntilStable));  // always 1
    int isLast = 0;
    // The line that followed now has this number. If the last line went, there is none, and the
    // goal is dropped for 0.
    const bool gone = Lines().IsBeyondLastLine(line, isLast) != 0;
    static_cast<void>(caret.SetLocation(gone ? 0 : std::max(goal, 0), line, CEditCaret::kPlaceAgain));  // kept
    plan.Finish(*this, options, line, -1);
    return 1;
  } catch (...) {
    SetError(kException);
    return 0;
  }
}

// Puts an empty line at the caret's line, through the table for ruled lines and with breaks in the
// text otherwise. Setting plain skips the table even on a ruled line.
int CTextInput::InsertLine(CEditCaret& caret, bool plain) {
  CEditPublic* engine = GetEngine();
  if (!engine) return 0;
  // An unfinished composition is completed before the caret is read, as doing so may change the
  // text and the caret.
  engine->Host().CompleteComposition();
  WholeCells whole(engine);
  EditOperation operation(engine);
  try {
    if (!SyncWithCaret(caret)) return 0;
    const std::int32_t line = caret.GetLine();
    ClearError();
    if (!CheckEditLine(caret.GetColumn(), line, 0)) {
      engine->Host().Beep();
      return 0;
    }
    if (DocumentFlags() & kDocFieldMode) {
      Refuse(kFieldModeOutsideField, true);
      return 0;
    }
    // A new line before a note's head would leave the head off its first line.
    if (IsFootnoteAreaFirstLine(line)) return 0;
    caret.CancelRanges();
    deleted_.Clear();
    EndUndoStep();
    CRedrawPlan plan(engine);
    RedrawOptions options;
    options.wholeLines = true;
    options.toEnd = true;
    plan.Capture(*this, line, -1, options);
    if (!plain && (FunctionMode() == kRuledLineMode || Lines().IsKeisenLine(line))) {
      // The table puts the line in with its verticals: in the ruled-line
      // mode below the caret's half of its line, else above the caret's line
      // (on the boundary of the one before; the first line takes one below it).
      const CEditLocation at = caret.GetLocation();
      const bool grid = FunctionMode() == kRuledLineMode;
      const std::int32_t after = grid || line == 0 ? line : line - 1;
      const bool boundary = grid ? at.columnOffset == 1 : line > 0;
      if (!ChangeTableLines(*engine, at, true, after, boundary)) {
        SetError(kChangeFailed);
        return 0;
      }
      if (!grid) static_cast<void>(caret.SetLocation(0, line, CEditCaret::kPlaceAgain));  // the line is there
      plan.Finish(*this, options, line, -1);
      return 1;
    }
    if (IsOutOfText(nullptr) && !ExtendTextToLine()) return 0;
    if (SetLine(line) < 0) return 0;
    // Extending the text can create the line, so its start is read after that and after SetLine.
    const std::int32_t start = GetLineStart();
    const std::int32_t first = GetParagraphFirstLine(line);
    // A line that continues its paragraph needs a break before it too.
    const CLayoutLine* before = line > 0 ? Lines().GetLineRecord(line - 1) : nullptr;
    char16_t last = 0;
    // If the unit before the line is no break, two breaks go in: one ends the text before, the
    // other makes the empty line. If a break is already there, one is enough. The test on start
    // keeps the read from going below position 0.
    const bool continues = first != line && before && start > 0 && ReadUnits(start - 1, 1, &last) == 1 &&
                           !part_rules::IsBreakUnit(last);
    const std::int32_t paragraph = first < 0 ? start : Lines().LineStart(first);
    const std::int32_t inserted = InsertBreaks(start, paragraph, kLineFeedBreak, continues ? 2 : 1,
                                               plain ? kExtendNoBlockCopy : 0);
    if (inserted < 1) return 0;
    static_cast<void>(RelayoutLineSpan(line, kUntilStable));  // always 1
    static_cast<void>(caret.SetLocation(0, continues ? line + 1 : line, CEditCaret::kPlaceAgain));  // made
    plan.Finish(*this, options, line, -1);
    return 1;
  } catch (...) {
    SetError(kException);
    return 0;
  }
}

// Restores the last piece, or with all everything in the buffer, at the caret. The empty buffer is
// tested before CommonStart, so a call with nothing to restore does not replace a selection.
int CTextInput::Undelete(CEditCaret& caret, bool all) {
  CEditPublic* engine = GetEngine();
  if (!engine) return 0;
  if (deleted_.IsEmpty()) {
    SetError(kNothingDeleted);
    return 0;
  }
  EditOperation operation(engine);
  try {
    // With a count of 1, a replaced selection makes CommonStart return 2, and the call ends before
    // a piece is taken.
    std::int32_t count = 1;
    const int start = CommonStart(caret, false, count);
    if (start != 1) return start == 2 ? 1 : 0;
    if (!SyncWithCaret(caret)) return 0;
    const std::int32_t column = caret.GetColumn();
    const std::int32_t line = caret.GetLine();
    const std::int32_t unitIndex = caret.GetUnitIndex();
    if (IsOverwrite()) {
      Refuse(kUndeleteInOverwrite, true);
      return 0;
    }
    if (!CheckInsertAt(column, line, unitIndex)) {
      engine->Host().Beep();
      return 0;
    }
    // Read before the buffer is taken from or cleared, since that may change it.
    const bool forward = deleted_.LastDirection() == CDeletedTextBuffer::kForward;
    EndUndoStep();
    CDeletedTextBuffer::Piece piece;
    const bool inCell = unitIndex > 0 || (DocumentFlags() & kDocCorrections) != 0;
    if (all) {
      if (!deleted_.TakeAll(piece)) {
        SetError(kNoMemory);
        return 0;
      }
      deleted_.Clear();
      // Each unsafe unit is replaced one for one, so the length stays the same: a tab between two
      // letters becomes a space between them.
      if (inCell) std::replace_if(piece.units.begin(), piece.units.end(), IsCellUnsafe, kSpace);
    } else {
      if (!deleted_.TakeLast(piece)) {
        SetError(kNoMemory);
        return 0;
      }
      // A single piece is judged by its first unit and is not altered: a removed break is not put
      // back inside a cell, where the branch above would have made it a space.
      if (inCell && !piece.units.empty() && IsCellUnsafe(piece.units.front())) return 0;
    }
    if (piece.units.empty()) return 0;
    return InsertAtColumn(caret, column, line, piece.units.data(), piece.records.data(),
                          static_cast<std::int32_t>(piece.units.size()), unitIndex, forward);
  } catch (...) {
    SetError(kException);
    return 0;
  }
}

}  // namespace mavo::ovmavo
