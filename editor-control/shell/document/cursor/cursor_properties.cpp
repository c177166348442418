#include "editor-control/shell/document/cursor/cursor_properties.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/keisen_edit_controller.h"
#include "editor-control/shell/edit_hosts/element_jumps.h"
#include "editor-control/shell/core/vantor_control.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kColumnStepShift = 4;
constexpr std::uint32_t kLineStepShift = 6;

// Unit 2 steps by halves (step 1), any other unit by whole cells or lines (step 2).
int StepOfUnit(std::int32_t unit) { return unit == 2 ? 1 : 2; }
std::int32_t UnitOfStep(std::uint32_t step) { return step == 1 ? 2 : 1; }

std::uint32_t Step(const CEditCaret& caret, std::uint32_t shift) { return (caret.StateWord() >> shift) & 0x3u; }

}  // namespace

CEditCaret* CCursorObject::Caret() const {
  Context c;
  if (!Resolve(c)) return nullptr;
  CEditPublic* engine = c.control->GetEditPublic();
  return engine ? engine->GetCaret() : nullptr;
}

void CCursorObject::MemberGetFreeMode(Args&, Value& result) {
  if (CEditCaret* caret = Caret()) result.SetLong((caret->StateWord() & CEditCaret::kFreeMode) != 0 ? 1 : 0);
}

void CCursorObject::MemberPutFreeMode(Args& args, Value&) {
  if (CEditCaret* caret = Caret()) caret->SetFreeMode((panes::LastArg(args).ToLong() & 1) != 0);
}

void CCursorObject::MemberGetStopLineEdge(Args&, Value& result) {
  if (CEditCaret* caret = Caret()) result.SetLong((caret->StateWord() & CEditCaret::kStopLineEdge) != 0 ? 1 : 0);
}

void CCursorObject::MemberPutStopLineEdge(Args& args, Value&) {
  if (CEditCaret* caret = Caret()) caret->SetStopLineEdge((panes::LastArg(args).ToLong() & 1) != 0);
}

void CCursorObject::MemberGetVisible(Args&, Value& result) {
  if (CEditCaret* caret = Caret()) result.SetBool((caret->StateWord() & CEditCaret::kMarkSuppressed) == 0);
}

void CCursorObject::MemberPutVisible(Args& args, Value&) {
  if (CEditCaret* caret = Caret()) caret->SetVisible(panes::LastArg(args).ToBool());
}

void CCursorObject::MemberGetAsSelectRange(Args&, Value& result) {
  if (CEditCaret* caret = Caret()) result.SetBool(caret->HasOpenRange());
}

void CCursorObject::MemberGetKeisenLinePosition(Args&, Value& result) {
  if (CEditCaret* caret = Caret()) result.SetLong(caret->KeisenLinePosition());
}

void CCursorObject::MemberGetKeisenColumnPosition(Args&, Value& result) {
  if (CEditCaret* caret = Caret()) result.SetLong(caret->KeisenColumnPosition());
}

// Position 1 is the cell's first half or line; any other value the second.
void CCursorObject::MemberPutKeisenLinePosition(Args& args, Value& result) {
  CEditCaret* caret = Caret();
  if (!caret) return;
  CKeisenEditController* controller = caret->GetKeisenController();
  result.SetBool(controller && controller->SetLinePosition(panes::LastArg(args).ToLong() != 1));
}

void CCursorObject::MemberPutKeisenColumnPosition(Args& args, Value& result) {
  CEditCaret* caret = Caret();
  if (!caret) return;
  CKeisenEditController* controller = caret->GetKeisenController();
  result.SetBool(controller && controller->SetColumnPosition(panes::LastArg(args).ToLong() != 1));
}

void CCursorObject::MemberGetKeisenLineUnit(Args&, Value& result) {
  if (CEditCaret* caret = Caret()) result.SetLong(UnitOfStep(Step(*caret, kLineStepShift)));
}

void CCursorObject::MemberGetKeisenColumnUnit(Args&, Value& result) {
  if (CEditCaret* caret = Caret()) result.SetLong(UnitOfStep(Step(*caret, kColumnStepShift)));
}

void CCursorObject::MemberPutKeisenLineUnit(Args& args, Value&) {
  CEditCaret* caret = Caret();
  if (!caret) return;
  const CEditLocation& at = caret->GetLocation();
  caret->SetKeisenUnits(static_cast<int>(Step(*caret, kColumnStepShift)), at.halfCell,
                        StepOfUnit(panes::LastArg(args).ToLong()), at.columnOffset);
}

void CCursorObject::MemberPutKeisenColumnUnit(Args& args, Value&) {
  CEditCaret* caret = Caret();
  if (!caret) return;
  const CEditLocation& at = caret->GetLocation();
  caret->SetKeisenUnits(StepOfUnit(panes::LastArg(args).ToLong()), at.halfCell,
                        static_cast<int>(Step(*caret, kLineStepShift)), at.columnOffset);
}

void CCursorObject::MemberJumpField(Args& args, Value& result) {
  CEditCaret* caret = Caret();
  if (!caret) return;
  switch (args.GetArgNamed(0)->ToLong()) {
    case 1: static_cast<void>(caret->NextField()); break;  // the member answers 0 whether or not there was a field
    case 2: static_cast<void>(caret->PrevField()); break;  // the member answers 0 whether or not there was a field
    case 3: static_cast<void>(caret->ExecuteMove(33, 0)); break;  // the member answers 0 whether or not there was a field
    default: break;
  }
  result.SetLong(0);
}

void CCursorObject::JumpToCounterpart(AccessorKind kind, Value& result) {
  result.SetBool(false);
  Context c;
  if (!Caret() || !Resolve(c)) return;
  result.SetBool(JumpFromElementOfKind(*c.control, kind) == 1);
}

}  // namespace mavo::ovmavo
