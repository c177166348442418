// The live caret's side of a ruled-line pen.

#include "editor-control/caret/caret_keisen_pen.h"

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/keisen_edit_controller.h"

namespace mavo::ovmavo {

int CCaretKeisenPen::GetPen() { return control_ ? control_->GetPen() : 0; }

void CCaretKeisenPen::ResetPen() {
  if (control_) control_->ResetPen();
}

int CCaretKeisenPen::GetCaretMode() { return caret_.GetCaretMode(); }

void CCaretKeisenPen::CancelRanges() { caret_.CancelRanges(false, 0); }

void CCaretKeisenPen::SetStartOption(int option) { caret_.KeisenState().startOption = option; }

bool CCaretKeisenPen::SetFunctionMode(int mode) {
  if (!control_) return false;
  const PagePoint point = caret_.GetPagePoint();
  const std::int32_t page = caret_.GetLocation().page;
  if (!control_->SetFunctionMode(mode)) return false;
  // The grid counts half columns where the text counted characters: the
  // press's point is taken again in the new mode.
  if (mode == 2) static_cast<void>(caret_.JumpToPoint(point, 0, page));  // a refused point keeps the caret's column
  return true;
}

CKeisenEditController* CCaretKeisenPen::GetController() { return caret_.GetKeisenController(); }

void CCaretKeisenPen::RedisplayCaret() { caret_.Redisplay(); }

void CCaretKeisenPen::RefreshBars() {
  if (control_) control_->RefreshBars();
}

void CCaretKeisenPen::ClearStatusFlag(std::uint32_t n) {
  if (control_) control_->ClearStatusFlag(n);
}

// The caret engine's own polyline follow-up is not part of the caret yet;
// its controller side declines it the same way.
void CCaretKeisenPen::FollowUpOperationTwo() {}

}  // namespace mavo::ovmavo

namespace mavo::ovmavo {

int CEditCaret::KeisenPress(std::uint32_t modifiers) {
  CCaretKeisenPen pen(*this, engine_ ? engine_->GetKeisenControl() : nullptr);
  return ::mavo::ovmavo::KeisenPress(pen, modifiers);
}

int CEditCaret::KeisenMove() {
  if (!keisen_ || !keisen_->IsActive()) return 0;
  return keisen_->Move();
}

int CEditCaret::KeisenRelease(int kind, std::uint32_t modifiers) {
  CCaretKeisenPen pen(*this, engine_ ? engine_->GetKeisenControl() : nullptr);
  return ::mavo::ovmavo::KeisenRelease(pen, kind, modifiers);
}

int CEditCaret::KeisenAddPoint(int kind) { return keisen_ ? keisen_->AddPoint(kind) : 0; }

int CEditCaret::KeisenEndStep() { return keisen_ ? keisen_->Continue() : 0; }

// The keys act on the caret's place; the pen belongs to the pointer alone.
bool CEditCaret::IsRuledLineOperationActive() const { return keisen_ && keisen_->IsActive(); }

int CEditCaret::StartRuledLineOperation(int flags) {
  if (!keisen_) return 0;
  const auto bits = static_cast<std::uint32_t>(flags);
  return keisen_->Press((bits & kKeisenModifierFlag1) != 0, (bits & kKeisenModifierFlag2) != 0,
                        (bits & kKeisenModifierFlag3) != 0);
}

int CEditCaret::ContinueRuledLineOperation(int flags) {
  if (!keisen_) return 0;
  const auto bits = static_cast<std::uint32_t>(flags);
  // A key's release has no pointer place for a polyline to follow (kind 0).
  return keisen_->Release((bits & kKeisenModifierFlag1) != 0, (bits & kKeisenModifierFlag2) != 0,
                          (bits & kKeisenModifierFlag3) != 0, 0);
}

void CEditCaret::EndRuledLineOperation() {
  if (IsRuledLineOperationActive()) static_cast<void>(ContinueRuledLineOperation(0));  // a refusal is shown by the controller
}

void CEditCaret::EndRuledLineStep() {
  if (keisen_) static_cast<void>(keisen_->Finish(1, false));  // nothing under way is fine too
}

}  // namespace mavo::ovmavo
