/*
 * Answers questions about the lines and columns of one text part, held as a flow (its layout) and
 * an access (its text store). SelectPart or AttachToArea puts both in place and hands them to the
 * line table. SetLine then picks the line the column methods work on, so part and line have to be
 * set before those are called. Line and column queries go on to the line table, page and area
 * queries to the parts object.
 */
#include "editor-control/editing/edit_text.h"

#include "editor-control/common/checked_math.h"

#include <algorithm>

#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_guards.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/line_box.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kCellMarked = 0x80000000u;
constexpr std::uint32_t kCellBound = 0x40000000u;
constexpr std::uint32_t kCellBlank = 0x400;
constexpr std::uint32_t kCellElement = 0x40000;
// This bit and the next belong to the store's element flags, the four above to LayoutCell::flags;
// the two sets must not be mixed.
constexpr std::uint32_t kShownThroughFirstPart = 0x100000;
constexpr std::uint32_t kStopBehind = 0x200;

}  // namespace

// parts_ is declared before lines_, so it is already built when lines_ takes its address. line_
// stays -1 until a line is set.
CEditText::CEditText(CEditPublic* engine) : parts_(engine), lines_(engine, &parts_), engine_(engine) {
  static_cast<void>(SelectPart(0));  // an engine without a laid-out main text starts on no part
}

CEditText::~CEditText() = default;

std::uint16_t CEditText::GetPartNumber() const {
  CTextStore* store = accessView_ ? accessView_->GetStore() : nullptr;
  return store ? store->Number() : 0xFFFF;
}

// Everything is checked before anything is stored, so a refusal leaves the earlier part in place.
// accessView_ points into the object access_ holds, so the two change together. line_ is not reset
// and still carries the number used in the earlier part.
bool CEditText::SetCurrent(CTextFlow* flow, ModelObjectPtr access) {
  auto* view = dynamic_cast<CTextStoreAccess*>(access.get());
  if (!flow || !view) return false;
  flow_ = flow;
  access_ = std::move(access);
  accessView_ = view;
  lines_.SetCurrent(flow_, accessView_);
  lines_.InvalidateLineCache();
  return true;
}

// The access stays, so GetPartNumber still names the part and the caller can select it again.
void CEditText::ForgetFlow() {
  flow_ = nullptr;
  lines_.SetCurrent(nullptr, accessView_);
  lines_.InvalidateLineCache();
}

int CEditText::SelectPart(std::uint16_t part) {
  CTextFlow* flow = parts_.GetPart(part);
  ModelObjectPtr access = flow ? parts_.GetPartAccess(part) : ModelObjectPtr();
  return SetCurrent(flow, std::move(access)) ? 1 : 0;
}

int CEditText::AttachToArea(const AreaRef& area, std::int32_t page) {
  if (area.IsEmpty()) return Refuse(kNoSuchPart);
  CTextFlow* flow = parts_.GetAreaFlow(area, page);
  ModelObjectPtr access = parts_.GetFlowAccess(flow);
  if (!flow || !access) return Refuse(kNoSuchPart);
  // The same store keeps the access already held.
  auto* fresh = dynamic_cast<CTextStoreAccess*>(access.get());
  // Only the flow changes here; the access just fetched is dropped and the line table goes on with
  // the held one.
  if (accessView_ && fresh && accessView_->GetStore() == fresh->GetStore()) {
    flow_ = flow;
    lines_.SetCurrent(flow_, accessView_);
    lines_.InvalidateLineCache();
  } else if (!SetCurrent(flow, std::move(access))) {
    return Refuse(kNoSuchPart);
  }
  if (engine_ && engine_->GetPagePosition()) engine_->GetPagePosition()->Position(page, area);
  line_ = parts_.GetAreaFirstLine(area, page);
  return 1;
}

// SetLine steps back over missing lines, so an answer other than line means that line is not laid
// out. A refusal after the attach still leaves this object on the new area.
int CEditText::CanInsertAt(const AreaRef& area, std::int32_t page, std::int32_t position, std::int32_t line) {
  constexpr std::uint16_t kNoteTextHead = 15;
  if (!AttachToArea(area, page) || position < 0 || SetLine(line) != line) return 0;
  // A page-control line holds its tag alone; a note's text starts with its head.
  if (IsPageStyleBorderLine() || GetElementTypeAt(position) == kNoteTextHead) return 0;
  const std::int32_t column = FindColumnOfPosition(position, true, false);
  return column >= 0 && IsBlankColumn(column) ? 0 : 1;
}

// Falls back to the nearest earlier line that exists: with 12 and 11 missing, asking for 12 gives
// 10. On failure line_ keeps its value; a negative argument gives -1 without setting the error
// word.
std::int32_t CEditText::SetLine(std::int32_t line) {
  if (line < 0) return -1;
  while (lines_.IsLineMissing(line)) {
    if (--line < 0) {
      SetError(kNoUsableLine);
      return -1;
    }
  }
  line_ = line;
  return line_;
}

std::int32_t CEditText::LineOf(std::int32_t position) { return lines_.FindLineOfPosition(position, line_); }

// The line made current can lie before the position's own line, since SetLine skips missing ones.
std::int32_t CEditText::SetLineOfPosition(std::int32_t position) {
  const std::int32_t line = LineOf(position);
  return line < 0 ? -1 : SetLine(line);
}

std::int32_t CEditText::GetLineStart() { return lines_.LineStart(line_); }
std::int32_t CEditText::GetLineLength() { return lines_.LineLength(line_); }

int CEditText::GetLineAreaCopy(AreaRef& out, std::int32_t line) { return parts_.GetLineArea(flow_, line, out); }

std::int32_t CEditText::GetPageOfLine(std::int32_t line) { return parts_.GetPageOfLine(flow_, line); }

std::int32_t CEditText::GetAreaFirstLine() {
  LayoutAreaFacts facts;
  return parts_.GetLineFacts(flow_, line_, facts) ? facts.firstLine : -1;
}

std::int32_t CEditText::GetAreaLastLine() {
  LayoutAreaFacts facts;
  return parts_.GetLineFacts(flow_, line_, facts) ? facts.lastLine : -1;
}

int CEditText::IsBeyondLastLine(int& isLast) { return lines_.IsBeyondLastLine(line_, isLast); }
bool CEditText::IsKeisenLine() { return lines_.IsKeisenLine(line_); }
bool CEditText::IsPageStyleBorderLine() { return lines_.IsPageStyleBorder(line_); }
bool CEditText::IsTextLine(std::int32_t line) {
  int isLast = 0;
  return !lines_.IsBeyondLastLine(line, isLast) && !lines_.IsPageStyleBorder(line);
}

// ---- Pages ------------------------------------------------------------------------

std::int32_t CEditText::GetPageFirstLine(std::int32_t page) { return parts_.GetPageFirstLine(flow_, page); }
std::int32_t CEditText::GetPageLastLine(std::int32_t page) { return parts_.GetPageLastLine(flow_, page); }
std::int32_t CEditText::GetCurrentPageFirstLine() { return GetPageFirstLine(GetPageOfLine(line_)); }
std::int32_t CEditText::GetCurrentPageLastLine() { return GetPageLastLine(GetPageOfLine(line_)); }

std::int32_t CEditText::ClampLineOnPage(std::int32_t relativeLine, std::int32_t page) {
  const std::int32_t first = GetPageFirstLine(page);
  const std::int32_t last = GetPageLastLine(page);
  if (first < 0) return -1;
  return std::min(ClampedAdd(first, relativeLine), last);  // a script's line may be any number
}

// ---- Columns ------------------------------------------------------------------------

std::int32_t CEditText::GetLastColumn(bool countEnd) { return lines_.LastColumnOfLine(line_, countEnd); }
std::int32_t CEditText::GetLastCell() { return lines_.LastCellIndex(line_); }

std::int32_t CEditText::GetColumnPosition(std::int32_t column, std::int32_t unitIndex, bool countEnd) {
  return lines_.ColumnToPosition(column, unitIndex, line_, countEnd);
}

// Gives the first column that starts at or after the position. With columns starting at 100, 101
// and 105, position 103 gives column 2. The position just behind the line's last unit still counts
// as in the line.
std::int32_t CEditText::FindColumnOfPosition(std::int32_t position, bool nearest, bool caretColumnsOnly) {
  WholeCells whole(engine_);
  std::int32_t hi = GetLastColumn(true);
  const std::int32_t start = GetLineStart();
  if (hi == -1 || start < 0 || position < start || position > start + GetLineLength()) return -1;
  const auto positionOf = [&](std::int32_t column) {
    // Columns the caret may not stand in count as holding no text.
    if (caretColumnsOnly && !IsUnitStop(column, GetColumnUnitCount(column))) return -1;
    return GetColumnPosition(column, -1, true);
  };
  std::int32_t lo = 0;
  while (hi - lo > 2) {
    const std::int32_t mid = (lo + hi) / 2;
    const std::int32_t p = positionOf(mid);
    // A column without text gives no direction to halve in, so the scan below takes over; there -1
    // is below any valid position and the column is passed over.
    if (p == -1) break;
    if (p == position) return mid;
    if (position < p) {
      hi = mid;
    } else {
      lo = mid;
    }
  }
  for (std::int32_t column = lo; column <= hi; ++column) {
    if (positionOf(column) >= position) return column;
  }
  // A hi lowered by the search starts behind the position and would have matched above, so hi is
  // still the last column here.
  return nearest ? hi + 1 : -1;
}

std::int32_t CEditText::GetColumnUnitCount(std::int32_t column) { return lines_.UnitCountOfColumn(column, line_); }

// Finds the first unit shown through its first part. Of 3 units with only the second flagged it
// gives 1 and atEnd 0; with none flagged, 3 and atEnd 1.
std::int32_t CEditText::GetCaretUnitIndex(std::int32_t column, int& atEnd) {
  const std::int32_t n = GetColumnUnitCount(column);
  if (n <= 0) {
    atEnd = 1;
    return 0;
  }
  std::int32_t i = 0;
  while (i < n && (GetElementFlagsAtColumn(column, i) & kShownThroughFirstPart) == 0) ++i;
  atEnd = i == n ? 1 : 0;
  return i;
}

// A column without a cell answers false, as in the other flag tests below.
bool CEditText::IsColumnMarked(std::int32_t column) {
  const LayoutCell* cell = lines_.GetCell(column, line_);
  return cell && (cell->flags & kCellMarked) != 0;
}

bool CEditText::IsBlankColumn(std::int32_t column) {
  const LayoutCell* cell = lines_.GetCell(column, line_);
  return cell && (cell->flags & kCellBlank) != 0;
}

bool CEditText::IsBoundColumn(std::int32_t column) {
  const LayoutCell* cell = lines_.GetCell(column, line_);
  return cell && (cell->flags & kCellBound) != 0;
}

// 0 also stands for a column without a cell.
std::int16_t CEditText::GetColumnElementKind(std::int32_t column) {
  const LayoutCell* cell = lines_.GetCell(column, line_);
  return cell ? cell->elementKind : 0;
}

bool CEditText::IsElementColumn(std::int32_t column) {
  const LayoutCell* cell = lines_.GetCell(column, line_);
  return cell && (cell->flags & kCellElement) != 0;
}

// An empty column is a stop for every unitIndex. Behind the last unit the caret may stop unless
// the column's text is a plain control unit; before an earlier unit it may stop only in an element
// column.
bool CEditText::IsUnitStop(std::int32_t column, std::int32_t unitIndex) {
  const std::int32_t units = GetColumnUnitCount(column);
  if (units == 0) return true;
  if (unitIndex == units) {
    const std::int32_t position = GetColumnPosition(column, -1, false);
    std::int32_t length = 0;
    int unitClass = kCharacterUnit;
    return !(GetElementAt(position, length, unitClass) == kPlainItem && unitClass == kControlUnit);
  }
  return IsElementColumn(column) && unitIndex <= units;
}

// If 3 and 4 are no stops but 5 is, the search from 3 ends at 4 and the answer is 5. Without a
// later stop the answer is one past the last cell, so callers must expect a column without a cell.
std::int32_t CEditText::FindStopColumn(std::int32_t column, std::int32_t unitIndex) {
  return IsUnitStop(column, unitIndex) ? column : 1 + FindColumnBeforeStop(column, unitIndex);
}

std::int32_t CEditText::FindColumnBeforeStop(std::int32_t column, std::int32_t unitIndex) {
  if (column < 0) return column;
  const std::int32_t last = GetLastCell();
  while (column < last && !IsUnitStop(column + 1, unitIndex)) ++column;
  return column;
}

// A negative unitIndex gives the column back untested.
std::int32_t CEditText::FindStopColumnBackward(std::int32_t column, std::int32_t unitIndex) {
  if (unitIndex < 0) return column;
  for (; column >= 0; --column) {
    if (IsUnitStop(column, unitIndex)) return column;
  }
  return -1;
}

std::uint32_t CEditText::GetElementFlagsAt(std::int32_t position) {
  CTextElements* elements = accessView_ ? accessView_->GetElements() : nullptr;
  std::uint32_t flags = 0;
  if (!elements || !elements->GetElementFlags(position, flags)) return 0;
  const std::uint16_t type = elements->GetElementType(position);
  // A field printed as its result is measured by its first part on the print screen.
  if (engine_ && engine_->IsPrintScreen() && type >= 49 && type <= 52) {
    char16_t payload[32] = {};
    // Only the answer changes, not the stored flags: 0x200 comes back as 0x100000, which
    // GetCaretUnitIndex then takes as a place to stop at. The length test makes sure payload[0]
    // was really read.
    if (elements->ReadElementPayload(position, payload, 32) > 0 && (payload[0] & 1) != 0) {
      flags = (flags & ~kStopBehind) | kShownThroughFirstPart;
    }
  }
  return flags;
}

// 0 means either no flags or no text at the column.
std::uint32_t CEditText::GetElementFlagsAtColumn(std::int32_t column, std::int32_t unitIndex) {
  const std::int32_t position = GetColumnPosition(column, unitIndex, false);
  return position < 0 ? 0 : GetElementFlagsAt(position);
}

}  // namespace mavo::ovmavo
