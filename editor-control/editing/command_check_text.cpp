/*
 * Tells whether the caret or the current range touches a ruled cell. Both checks find the
 * location's area, reject kinds that hold no text, attach to it and then test columns on its
 * lines; one hit settles a range. CheckCommand turns the inner state into the code of the asked
 * command.
 */
#include "editor-control/editing/command_check_text.h"

#include <algorithm>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/area_ref.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/editing/range_unit_code.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kInRuledCell = 0;
constexpr std::int32_t kNoTextArea = 1;
constexpr std::int32_t kNoRuledCell = 2;

bool IsTextArea(std::int32_t kind) { return kind == 2 || kind == 3 || kind == 4 || kind == 17; }

}  // namespace

std::int32_t CCommandCheckText::CheckCommand(std::int32_t command) {
  switch (command) {
    // Hands out the raw state, 0 to 2; the other commands reduce it to 0 or their own refusal.
    case 400: return CheckCaret();
    case 401: return CheckCaret() == kInRuledCell ? 0 : kNotInRuledCell;
    case 402: return CheckCaret() == kInRuledCell ? 0 : kNotInRuledCellText;
    case 450: return CheckRange() == kInRuledCell ? 0 : kRangeNotInRuledCell;
    default: return kNotChecked;
  }
}

std::int32_t CCommandCheckText::CheckCaret() {
  CEditPublic* engine = GetEngine();
  CEditCaret* caret = engine ? engine->GetCaret() : nullptr;
  if (!caret) return kNoTextArea;
  const CEditLocation& at = caret->GetLocation();
  const AreaRef area = at.GetArea(*engine);
  if (!IsTextArea(area.kind)) return kNoTextArea;
  // An area or line that cannot be reached is answered as no ruled cell, not as an error of its
  // own.
  if (!AttachToArea(area, at.page) || SetLine(at.line) != at.line) return kNoRuledCell;
  return CheckColumn(at.column);
}

// Reads the current line, so SetLine must have succeeded before.
std::int32_t CCommandCheckText::CheckColumn(std::int32_t column) {
  return IsKeisenLine() && !IsBlankColumn(column) ? kInRuledCell : kNoRuledCell;
}

std::int32_t CCommandCheckText::CheckLineColumns(std::int32_t line, std::int32_t first, std::int32_t last) {
  if (SetLine(line) != line || !IsKeisenLine()) return kNoRuledCell;
  // A negative last asks for the columns up to the line's last cell.
  if (last < 0) last = GetLastCell();
  for (std::int32_t column = std::max(first, 0); column <= last; ++column) {
    if (CheckColumn(column) == kInRuledCell) return kInRuledCell;
  }
  return kNoRuledCell;
}

std::int32_t CCommandCheckText::CheckRange() {
  CEditPublic* engine = GetEngine();
  if (!range_ || !engine) return kNotChecked;
  const CEditLocation& start = range_->NormalizedStart();
  const AreaRef area = start.GetArea(*engine);
  if (!IsTextArea(area.kind)) return kNoTextArea;
  if (!AttachToArea(area, start.page)) return kNoRuledCell;
  std::int32_t result = kNoRuledCell;
  if (range_->GetUnit() == kUnitBlock) {
    // A block: each piece on its own line, with its own columns.
    CEditLocation from;
    CEditLocation to;
    for (std::int32_t i = range_->GetNextPiece(-1, from, to, 0); i >= 0; i = range_->GetNextPiece(i, from, to, 0)) {
      // to.column is exclusive: a piece from 2 to 5 tests columns 2 to 4, and one with equal
      // columns holds none.
      if (to.column <= from.column) continue;
      result = CheckLineColumns(from.line, from.column, to.column - 1);
      if (result == kInRuledCell) return result;
    }
    return result;
  }
  const CEditLocation& end = range_->NormalizedEnd();
  for (std::int32_t line = start.line; line <= end.line; ++line) {
    const std::int32_t first = line == start.line ? start.column : 0;
    // The end is the place after the range's last column.
    if (line == end.line && end.column <= first) break;
    const std::int32_t last = line == end.line ? end.column - 1 : -1;
    result = CheckLineColumns(line, first, last);
    if (result == kInRuledCell) return result;
  }
  return result;
}

}  // namespace mavo::ovmavo
