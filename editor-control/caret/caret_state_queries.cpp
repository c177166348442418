// What the command handlers, the status callback and the engine ask of the
// caret: its re-placement, its state after a change, its line and the range
// designation it belongs to.

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/keisen_edit_controller.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/keisen_tags.h"

namespace mavo::ovmavo {

namespace {
constexpr int kFunctionRangeDesignation = 4;
constexpr int kCellQueryNoCells = 0;
constexpr int kCellQueryOutsideText = 1;
constexpr int kCellQueryInText = 2;

// The caret's place among the ruled cells of its line; value receives the
// first value of the cell tag whose text holds the caret.
int QueryCaretCell(CEditPublic* engine, const CEditLocation& at, std::int32_t& value) {
  value = -1;
  if (!engine) return kCellQueryNoCells;
  CEditText text(engine);
  if (!text.SelectPart(at.PartNumber()) || text.SetLine(at.line) != at.line) return kCellQueryNoCells;
  const CLayoutLine* record = text.Lines().GetLineRecord(at.line);
  if (!record || record->keisenCells.empty()) return kCellQueryNoCells;
  const std::int32_t position = at.position >= 0 ? at.position : text.GetColumnPosition(at.column, 0, true);
  if (position < 0) return kCellQueryOutsideText;
  for (const LineKeisenCell& c : record->keisenCells) {
    // A cell's text ends where the next tag starts; an empty cell's caret stands on its start.
    const bool inside = position >= c.textStart && (position < c.textEnd || position == c.textStart);
    if (!inside) continue;
    CKeisenTags tags(text.GetAccess() ? text.GetAccess()->GetStore() : nullptr);
    const std::uint16_t v = tags.GetValue1(c.textStart - c.headerLength);
    value = v == CKeisenTags::kNoTag ? -1 : v;
    return kCellQueryInText;
  }
  return kCellQueryOutsideText;
}
}  // namespace

int CEditCaret::CellQuery() const {
  std::int32_t value = -1;
  return QueryCaretCell(engine_, location_, value);
}

std::int32_t CEditCaret::CellValue() const {
  std::int32_t value = -1;
  return QueryCaretCell(engine_, location_, value) == kCellQueryInText ? value : -1;
}

int CEditCaret::UpdateCaretPosition() {
  placement_ &= ~kPendingColumn;
  // A location whose part or lines went with a change is found again first.
  if (placement_ & kStale) RecomputeLocation();
  const bool quiet = (state_ & kQuietPlacement) != 0;
  if (!quiet) HideCaret();
  const int placed = SetLocation(location_.column, location_.line, kPlaceAgain);
  if (!quiet) ShowCaret();
  return placed;
}

void CEditCaret::RefreshState() {
  if (!engine_ || !text_) return;
  RecomputeIfStale();
  if (text_->SelectPart(location_.PartNumber()) && text_->SetLine(location_.line) == location_.line) {
    UpdateIndicators();
  }
}

bool CEditCaret::IsCaretLineRuled() {
  if (!engine_ || !text_) return false;
  if (placement_ & kStale) RecomputeLocation();
  return text_->SelectPart(location_.PartNumber()) && text_->SetLine(location_.line) == location_.line &&
         text_->IsKeisenLine();
}

bool CEditCaret::IsRangeMode() const {
  return engine_ && engine_->Host().GetFunctionMode() == kFunctionRangeDesignation;
}

void CEditCaret::EnterRangeMode() {
  // A refused switch leaves the control where it was; the command goes on with the range.
  if (engine_ && !IsRangeMode()) static_cast<void>(engine_->Host().SwitchFunctionMode(kFunctionRangeDesignation));
}

bool CEditCaret::IsDragging() const {
  const CEditMouse* mouse = engine_ ? engine_->GetMouse() : nullptr;
  return mouse && (mouse->IsDragging(1) || mouse->IsDragging(2) || mouse->IsDragging(3));
}

int CEditCaret::FinishKeisenEdit(int mode, int confirm) {
  if (!keisen_) return 0;
  return keisen_->Finish(mode, confirm == 1 && IsDragging());
}

void CEditCaret::ReleaseMouseDrag() {
  CEditMouse* mouse = engine_ ? engine_->GetMouse() : nullptr;
  if (!mouse) return;
  for (int button = 1; button <= 3; ++button) mouse->EndDrag(button);
}

std::int32_t CEditCaret::RangeListCount() const {
  const CEditRange* list = engine_ ? engine_->GetRangeList() : nullptr;
  return list ? list->Count() : 0;
}

bool CEditCaret::FirstSelectionEnds(std::int32_t& from, std::int32_t& to) const {
  const CRangeUnit* first = HasBuiltRange() ? range_.get() : nullptr;
  CEditRange* list = engine_ ? engine_->GetRangeList() : nullptr;
  if (!first && list && list->Count() > 0) first = list->GetRange(0, false);
  from = first ? first->GetStart().position : -1;
  to = first ? first->GetEnd().position : -1;
  return from >= 0 && to >= 0;
}

}  // namespace mavo::ovmavo
