// The Cursor object's settings kept in the caret: its shape, the range
// selection switch, the disabled placement stages, the compatibility mode
// word and the flag bits of jump-back and macro calls.

#include <cstdint>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/range_unit_code.h"
#include "editor-control/shell/document/cursor/cursor_properties.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/views/view_caret.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kCalledByMacro = 0x2;
// Caret types of Type.
constexpr std::int32_t kSystemCaret = 1;
constexpr std::int32_t kBlockCaret = 2;
constexpr std::int32_t kSoftCaret = 3;
constexpr std::int32_t kRangeEventType = 1;
constexpr std::int32_t kRangeEventOpened = 1;
// Stage n of the placement, 1-3, and the constraint bit that disables it.
constexpr std::uint16_t kStageBits[] = {CEditCaret::kNoStage1, CEditCaret::kNoStage2, CEditCaret::kNoStage3};

// Range selection on starts a range at the caret when none is there.
void SwitchRangeSelection(CVantorControl& control, CEditCaret& caret, bool on) {
  if (!on) {
    caret.ClearRangePick();
  } else {
    caret.SetRangePick(true);
    if (!caret.HasRange() && caret.StartRange(kUnitFromCaret) && control.QueryHostSession14() == 0) {
      control.FireRangeStatusChanged(kRangeEventType, kRangeEventOpened);
    }
  }
  caret.UpdateRangeCommands();
}

}  // namespace

void CCursorObject::MemberGetShape(Args&, Value& result) {
  if (CEditCaret* caret = Caret()) result.SetLong(caret->GetShape());
}

void CCursorObject::MemberPutShape(Args& args, Value&) {
  CEditCaret* caret = Caret();
  if (!caret) return;
  caret->SetShape(panes::LastArg(args).ToLong());
  caret->DrawMark();
}

void CCursorObject::MemberGetType(Args&, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  const CEditCaret* caret = Caret();
  const CViewCaret* holder = c.control->GetViewCaret();
  if (caret && caret->PointFlag()) {
    result.SetLong(kBlockCaret);
    return;
  }
  result.SetLong(holder && holder->SoftCaret() ? kSoftCaret : kSystemCaret);
}

void CCursorObject::MemberPutType(Args& args, Value&) {
  Context c;
  CEditCaret* caret = Caret();
  CViewCaret* holder = Resolve(c) ? c.control->GetViewCaret() : nullptr;
  if (!caret || !holder) return;
  switch (panes::LastArg(args).ToLong()) {
    case kSystemCaret:
      caret->ChooseBlockCaret(false);
      if (!holder->SoftCaret()) return;
      holder->UseSystemCaret();
      caret->ShowCaret();
      return;
    case kBlockCaret: caret->ChooseBlockCaret(true); return;
    case kSoftCaret:
      // Without memory or a pane the caret stays the system's.
      if (!holder->SoftCaret()) static_cast<void>(holder->UseSoftCaret(c.control->Window()));
      return;
    default: return;
  }
}

void CCursorObject::MemberGetOnSelectRange(Args&, Value& result) {
  if (CEditCaret* caret = Caret()) result.SetLong(caret->RangePick() ? 1 : 0);
}

void CCursorObject::MemberPutOnSelectRange(Args& args, Value&) {
  Context c;
  CEditCaret* caret = Caret();
  if (caret && Resolve(c)) SwitchRangeSelection(*c.control, *caret, panes::LastArg(args).ToLong() != 0);
}

// The macro form differs only by the range-start reason it gives, which no range reads yet.
void CCursorObject::MemberPutXovOnSelectRange(Args& args, Value& result) { MemberPutOnSelectRange(args, result); }

// The disabled stages in the order 1, 2, 3.
void CCursorObject::MemberGetDisableStage(Args&, Value& result) {
  CEditCaret* caret = Caret();
  if (!caret) return;
  result.MakeArray();
  std::int32_t index = platform::MacroArrayLowerBound(result);
  for (std::int32_t stage = 1; stage <= 3; ++stage) {
    if ((caret->Constraint() & kStageBits[stage - 1]) == 0) continue;
    Value v;
    v.SetLong(stage);
    automation::MacroArray::SetByIndex(result, index++, v);
  }
}

// Every stage is enabled again, then each element 1-3 of the array disables its stage.
void CCursorObject::MemberPutDisableStage(Args& args, Value&) {
  CEditCaret* caret = Caret();
  if (!caret) return;
  std::uint16_t flags = caret->Constraint() & ~(CEditCaret::kNoStage1 | CEditCaret::kNoStage2 | CEditCaret::kNoStage3);
  Value list;
  list.CopyViewDeref(panes::LastArg(args));
  const std::uint32_t n = list.Type() == platform::kMacroArray ? platform::MacroArrayCount(list) : 0;
  for (std::uint32_t i = 0; i < n; ++i) {
    Value v;
    v.CopyViewDeref(automation::MacroArray::InOrder(list, i));
    const std::int32_t stage = v.ToLong();
    if (stage >= 1 && stage <= 3) flags |= kStageBits[stage - 1];
  }
  caret->SetConstraint(flags);
}

void CCursorObject::MemberGetV6Mode(Args&, Value& result) {
  if (CEditCaret* caret = Caret()) result.SetLong(caret->CompatibilityMode());
}

void CCursorObject::MemberPutV6Mode(Args& args, Value&) {
  if (CEditCaret* caret = Caret()) caret->SetCompatibilityMode(panes::LastArg(args).ToLong());
}

void CCursorObject::MemberGetDisableJumpBack(Args&, Value& result) {
  if (CEditCaret* caret = Caret()) result.SetLong((caret->StateWord() & CEditCaret::kFlagJumpBackOff) != 0 ? 1 : 0);
}

void CCursorObject::MemberPutDisableJumpBack(Args& args, Value&) {
  if (CEditCaret* caret = Caret()) caret->SetStateBits(CEditCaret::kFlagJumpBackOff, panes::LastArg(args).ToLong() != 0);
}

void CCursorObject::MemberGetEdgeCaret(Args&, Value& result) { result.SetBool(false); }

void CCursorObject::MemberGetCallByMacro(Args&, Value& result) {
  if (CEditCaret* caret = Caret()) result.SetBool((caret->StateWord() & kCalledByMacro) != 0);
}

void CCursorObject::MemberPutCallByMacro(Args& args, Value&) {
  if (CEditCaret* caret = Caret()) caret->SetStateBits(kCalledByMacro, panes::LastArg(args).ToBool());
}

}  // namespace mavo::ovmavo
