#include "editor-control/shell/document/frames/frame_unit_object.h"

#include <cmath>
#include <new>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/frame_unit.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/shell/document/children/document_child_table.h"
#include "editor-control/shell/document/frames/frame_objects.h"
#include "editor-control/shell/core/vantor_control.h"

namespace mavo::ovmavo {
namespace {

using namespace children;
using FU = CFrameUnitObject;
constexpr std::uint32_t M = platform::kUvraKindMethod;
constexpr std::int32_t kFrameEditMode = 6;
constexpr std::int32_t kTextMode = 1;
constexpr std::int32_t kModeRefused = 0x101140A;
// Caret step kinds: the fine step and the normal one.
constexpr int kFineStep = 4;
constexpr int kNormalStep = 0;
// Placements of the caret's page point.
constexpr int kPlaceSnapped = 2;
constexpr int kPlaceAtPoint = 1;
enum { kUp, kDown, kLeft, kRight };

constexpr platform::UvraParams kTwoArgs{0, 2, nullptr};
constexpr platform::UvraParams kThreeArgs{0, 3, nullptr};
constexpr platform::UvraParams kOptionalOne{0, 1, nullptr};

template <void (FU::*Call)(CDocumentChild::Args&, CDocumentChild::Value&), const platform::UvraParams* Params>
inline constexpr platform::UvraEntry kBoolCall{Fn<FU, Call>, &kMin0, Params, automation::kTypesBool};

constexpr platform::UvraEntry kCornerGet{Fn<FU, &FU::MemberGetActiveCorner>, &kMin0, &kNoParams, kTypesAny};
constexpr platform::UvraEntry kCornerPut{Fn<FU, &FU::MemberPutActiveCorner>, &kMin0, &kOneValue, kTypesPutAny};
constexpr platform::UvraEntry kDelete{Fn<FU, &FU::MemberDelete>, &kMin0, &kNoParams, kTypesNone};

constexpr Row kRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kDocument},
    {u"ActiveCorner", &kCornerGet, &kCornerPut},
    {u"Reflect", &kBoolCall<&FU::MemberReflect, &kOptionalOne>, nullptr, M},
    {u"Delete", &kDelete, nullptr, M},
    {u"Right", &kBoolCall<&FU::MemberStep<kRight>, &kTwoArgs>, nullptr, M},
    {u"Left", &kBoolCall<&FU::MemberStep<kLeft>, &kTwoArgs>, nullptr, M},
    {u"Up", &kBoolCall<&FU::MemberStep<kUp>, &kTwoArgs>, nullptr, M},
    {u"Down", &kBoolCall<&FU::MemberStep<kDown>, &kTwoArgs>, nullptr, M},
    {u"Resize", &kBoolCall<&FU::MemberResize, &kThreeArgs>, nullptr, M},
    {u"Zoom", &kBoolCall<&FU::MemberZoom, &kThreeArgs>, nullptr, M},
    {u"Duplicate", &kBoolCall<&FU::MemberDuplicate, &kNoParams>, nullptr, M},
    {u"Start", &kBoolCall<&FU::MemberStart, &kNoParams>, nullptr, M},
};
constexpr platform::IID kIid{0x5B0E7C31, 0x92D4, 0x4F6A, {0x8E, 0x17, 0x3D, 0x60, 0xA9, 0x4C, 0x21, 0xB8}};

std::int32_t ArgLong(CDocumentChild::Args& args, std::uint32_t i) {
  const automation::MacroValue* v = args.GetArg(i);
  return v ? v->ToLong() : 0;
}

CFrameController* ControllerOf(const CVantorControl& control) {
  CEditPublic* edit = const_cast<CVantorControl&>(control).GetEditPublic();
  return edit ? CFrameController::Of(edit->GetFrameController()) : nullptr;
}

void Answer(const CVantorControl& control, CDocumentChild::Value& result) {
  auto* object = new (std::nothrow) CFrameUnitObject(control);
  if (object) result.SetObject(object->GetDispatch(), automation::kObjectHandOver);
}

}  // namespace

CFrameUnitObject::CFrameUnitObject(const CVantorControl& control)
    : CDocumentChild(&ClassTable<kRows, kIid>::info, control) {}

void CFrameUnitObject::StartOperation(const CVantorControl& constControl, int operation, std::int32_t first,
                                      std::int32_t second, Value& result) {
  auto& control = const_cast<CVantorControl&>(constControl);
  CFrameController* frames = ControllerOf(control);
  if (!frames || frames->GetSelection().GetCount() == 0) return;
  if (control.EditMode() != kFrameEditMode) static_cast<void>(control.SetEditMode(kFrameEditMode));  // checked below
  CEditCaret* caret = control.GetEditCaret();
  CFrameUnit* unit = caret ? caret->GetFrameUnit() : nullptr;
  if (!unit) return;
  unit->SetDuplicateCounts(first, second);
  unit->SetOperation(operation);
  static_cast<void>(unit->Enter(CFrameUnit::kOperation));  // always entered
  Answer(control, result);
}

void CFrameUnitObject::AnswerRunning(const CVantorControl& control, Value& result) {
  CEditCaret* caret = const_cast<CVantorControl&>(control).GetEditCaret();
  CFrameUnit* unit = caret ? caret->GetFrameUnit() : nullptr;
  if (unit && unit->GetState() == CFrameUnit::kOperation) Answer(control, result);
}

CFrameUnit* CFrameUnitObject::Unit(Context& c) const {
  if (!Resolve(c)) return nullptr;
  CEditCaret* caret = c.control->GetEditCaret();
  return caret ? caret->GetFrameUnit() : nullptr;
}

void CFrameUnitObject::AfterChange(Context& c, CFrameUnit& unit, CFrameController& frames) {
  if (frames.GetSelection().GetCount() > 0) {
    static_cast<void>(unit.Cancel());  // always 1
    static_cast<void>(unit.Enter(CFrameUnit::kPointerEdit));  // always 1
    return;
  }
  static_cast<void>(c.control->SetEditMode(kTextMode));  // with an engine the switch is taken
}

void CFrameUnitObject::MemberGetActiveCorner(Args&, Value& result) {
  Context c;
  CFrameUnit* unit = Unit(c);
  if (!unit) return;
  if (const int corner = CFrameUnit::CornerOfHandle(unit->GetActiveHandle())) result.SetLong(corner);
}

void CFrameUnitObject::MemberPutActiveCorner(Args& args, Value&) {
  Context c;
  CFrameUnit* unit = Unit(c);
  const int bit = CFrameUnit::HandleOfCorner(panes::LastArg(args).ToLong());
  if (!unit || !bit) return;
  unit->SetActiveHandle(bit);
  static_cast<void>(c.control->GetEditCaret()->MoveToPagePoint(unit->GetHandlePoint(), kPlaceSnapped, 0));  // a refused point keeps the caret
}

void CFrameUnitObject::MemberReflect(Args& args, Value& result) {
  result.SetBool(false);
  Context c;
  CFrameUnit* unit = Unit(c);
  CFrameController* frames = unit ? ControllerOf(*c.control) : nullptr;
  if (!frames) return;
  const std::int32_t mode = ArgLong(args, 0);
  const int op = unit->GetOperation();
  const bool operating = unit->GetState() == CFrameUnit::kOperation;
  if (mode != 0) {
    unit->ClearPendingMessage();
    const bool accepted = operating && ((mode == 1 && op == CFrameUnit::kMove) ||
                                        (mode == 2 && (op == CFrameUnit::kMove || op == CFrameUnit::kDuplicate ||
                                                       op == CFrameUnit::kDuplicateSeveral)) ||
                                        (mode == 3 && op == CFrameUnit::kResize) ||
                                        (mode == 4 && op == CFrameUnit::kZoom) || mode > 4);
    if (!accepted) {
      c.control->SetLastError(kModeRefused);
      return;
    }
  }
  const bool ctrl =
      mode == 2 || (operating && (op == CFrameUnit::kDuplicate || op == CFrameUnit::kDuplicateSeveral));
  const int applied = unit->Reflect(false, ctrl, mode == 0);
  AfterChange(c, *unit, *frames);
  if (mode != 0 && unit->PendingMessage() != 0) {
    c.control->SetLastError(unit->PendingMessage());
    return;
  }
  result.SetBool(applied != 0);
}

void CFrameUnitObject::MemberDelete(Args&, Value&) {}

template <int Direction>
void CFrameUnitObject::MemberStep(Args& args, Value& result) {
  result.SetBool(false);
  Context c;
  CFrameUnit* unit = Unit(c);
  if (!unit) return;
  const std::int32_t count = ArgLong(args, 0);
  if (count < 1 || count > 3) return;
  const int kind = count == 1 ? kFineStep : kNormalStep;
  CEditCaret& caret = *c.control->GetEditCaret();
  int moved = 0;
  switch (Direction) {
    case kUp: moved = caret.MovePointUp(kind); break;
    case kDown: moved = caret.MovePointDown(kind); break;
    case kLeft: moved = caret.MovePointLeft(kind); break;
    default: moved = caret.MovePointRight(kind); break;
  }
  if (moved && unit->IsActive()) {
    static_cast<void>(unit->Track(caret.GetPagePoint(), caret.GetLocation().page, false, false));  // a refused point keeps the frames
  }
  result.SetBool(moved != 0);
}

void CFrameUnitObject::MemberResize(Args& args, Value& result) {
  result.SetBool(false);
  Context c;
  CFrameUnit* unit = Unit(c);
  CFrameController* frames = unit ? ControllerOf(*c.control) : nullptr;
  if (!frames) return;
  std::int32_t width = 0, height = 0;
  const automation::MacroValue* w = args.GetArg(0);
  const automation::MacroValue* h = args.GetArg(1);
  const automation::MacroValue* symmetry = args.GetArg(2);
  // Millimetres to hundredths, truncated; a size out of range is no size.
  if (!w || !h || !CheckedDoubleToInt32(std::trunc(w->ToDouble() * 100.0), width) ||
      !CheckedDoubleToInt32(std::trunc(h->ToDouble() * 100.0), height)) {
    return;
  }
  result.SetBool(ApplySize(c, *unit, *frames, width, height, symmetry && symmetry->ToLong() != 0));
}

bool CFrameUnitObject::ApplySize(Context& c, CFrameUnit& unit, CFrameController& frames, std::int32_t width,
                                 std::int32_t height, bool symmetric) {
  CEditCaret& caret = *c.control->GetEditCaret();
  // A refusal an earlier call left is not this call's answer.
  unit.ClearPendingMessage();
  if (!unit.IsActive() &&
      (!unit.Begin(caret.GetPagePoint(), caret.GetLocation().page, false, false, false) || !unit.IsActive())) {
    return false;
  }
  if (const std::int32_t message = unit.ResizeTo(width, height, symmetric)) {
    // An operation not in a state to act is never shown.
    if (message != CFrameUnit::kNotNow) c.control->SetLastError(message);
    return false;
  }
  const int applied = unit.Reflect(symmetric, false, true);
  AfterChange(c, unit, frames);
  if (!applied || unit.PendingMessage() != 0) {
    if (unit.PendingMessage() != 0) c.control->SetLastError(unit.PendingMessage());
    return false;
  }
  return true;
}

void CFrameUnitObject::MemberZoom(Args& args, Value& result) {
  result.SetBool(false);
  Context c;
  CFrameUnit* unit = Unit(c);
  CFrameController* frames = unit ? ControllerOf(*c.control) : nullptr;
  if (!frames || frames->GetSelection().GetCount() == 0) return;
  std::int32_t frame = unit->GetCurrentFrame();
  if (frame < 0) frame = frames->GetSelection().Indices().front();
  // Only an embedded object has an extent of its own to zoom from.
  std::int32_t width = 0, height = 0;
  if (!frames->PercentToSize(frame, width, height, ArgLong(args, 0), ArgLong(args, 1))) return;
  const automation::MacroValue* symmetry = args.GetArg(2);
  result.SetBool(ApplySize(c, *unit, *frames, width, height, symmetry && symmetry->ToLong() != 0));
}

void CFrameUnitObject::MemberDuplicate(Args&, Value& result) {
  result.SetBool(false);
  Context c;
  CFrameUnit* unit = Unit(c);
  CFrameController* frames = unit ? ControllerOf(*c.control) : nullptr;
  if (!frames) return;
  const int applied = unit->Reflect(false, true, false);
  AfterChange(c, *unit, *frames);
  if (!applied && unit->PendingMessage() != 0) c.control->SetLastError(unit->PendingMessage());
  result.SetBool(applied != 0);
}

void CFrameUnitObject::MemberStart(Args&, Value& result) {
  result.SetBool(false);
  Context c;
  CFrameUnit* unit = Unit(c);
  if (!unit) return;
  CEditCaret& caret = *c.control->GetEditCaret();
  const int op = unit->GetOperation();
  PageRect bounds;
  if ((op == CFrameUnit::kMove || op == CFrameUnit::kDuplicate || op == CFrameUnit::kDuplicateSeveral) &&
      unit->SelectionBounds(bounds)) {
    static_cast<void>(caret.MoveToPagePoint({bounds.left, bounds.top}, kPlaceAtPoint, 0));  // a refused point keeps the caret
  }
  if (unit->IsActive()) return;
  const int began = unit->Begin(caret.GetPagePoint(), caret.GetLocation().page, false, false, false);
  result.SetBool(began != 0 && unit->IsActive());
}

}  // namespace mavo::ovmavo
