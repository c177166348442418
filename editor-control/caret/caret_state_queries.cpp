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

namespace mavo::ovmavo {

namespace {
constexpr int kFunctionRangeDesignation = 4;
}  // namespace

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
