/*
 * Gives macros the caret's rectangle unit through a table that binds member names to the methods
 * below. The methods keep no pointer to the unit: they ask Unit for it anew on each call, so an
 * object a macro still holds goes quiet once the unit is gone. Without a unit the getters leave
 * their result untouched, puts and calls do nothing, and a step answers false. Fractional widths
 * are kept as whole numbers, relative ones in tenths and absolute ones in hundredths; Scaled
 * converts on the way in, the getters on the way out.
 */
#include "editor-control/shell/document/frames/rectangle_unit_object.h"

#include <cmath>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/rect_unit.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/shell/document/children/document_child_table.h"
#include "editor-control/shell/core/vantor_control.h"

namespace mavo::ovmavo {
namespace {

using namespace children;
using CU = CRectangleUnitObject;
constexpr std::uint32_t M = platform::kUvraKindMethod;
constexpr std::int32_t kNormalMode = 1;
constexpr std::int32_t kWidthDesignation = 13;
// Caret steps: the fine step and the normal one.
constexpr int kFineStep = 4;
constexpr int kNormalStep = 0;
enum { kLeft, kRight };
constexpr platform::UvraParams kTwoArgs{0, 2, nullptr};

template <void (CU::*Get)(CDocumentChild::Args&, CDocumentChild::Value&)>
inline constexpr platform::UvraEntry kGet{Fn<CU, Get>, &kMin0, &kNoParams, kTypesAny};
template <void (CU::*Put)(CDocumentChild::Args&, CDocumentChild::Value&)>
inline constexpr platform::UvraEntry kPut{Fn<CU, Put>, &kMin0, &kOneValue, kTypesPutAny};
template <void (CU::*Call)(CDocumentChild::Args&, CDocumentChild::Value&)>
inline constexpr platform::UvraEntry kCall{Fn<CU, Call>, &kMin0, &kNoParams, kTypesNone};

template <int Direction>
inline constexpr platform::UvraEntry kStep{Fn<CU, &CU::MemberStep<Direction>>, &kMin0, &kTwoArgs,
                                           automation::kTypesBool};

// The third column is the put, so MinWidth and Height can only be read. Methods fill that column
// with nullptr so that M lands in the fourth.
constexpr Row kRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kDocument},
    {u"Width", &kGet<&CU::MemberGetWidth>, &kPut<&CU::MemberPutWidth>},
    {u"RelWidth", &kGet<&CU::MemberGetRelWidth>, &kPut<&CU::MemberPutRelWidth>},
    {u"AbsWidth", &kGet<&CU::MemberGetAbsWidth>, &kPut<&CU::MemberPutAbsWidth>},
    {u"MinWidth", &kGet<&CU::MemberGetMinWidth>},
    {u"Height", &kGet<&CU::MemberGetHeight>},
    {u"Reflect", &kCall<&CU::MemberReflect>, nullptr, M},
    {u"Delete", &kCall<&CU::MemberDelete>, nullptr, M},
    {u"xovDelete", &kCall<&CU::MemberXovDelete>, nullptr, M},
    {u"Right", &kStep<kRight>, nullptr, M},
    {u"Left", &kStep<kLeft>, nullptr, M},
};
constexpr platform::IID kIid{0x3C8E51A7, 0x06D4, 0x4B9F, {0x92, 0x1A, 0x7E, 0x35, 0xC8, 0x0B, 0x64, 0xD2}};

// The put's value scaled and truncated toward zero.
std::int32_t Scaled(CDocumentChild::Args& args, double scale) {
  const double v = panes::LastArg(args).ToDouble() * scale;
  // This test must come before the cast, because converting a NaN to an integer is undefined in
  // C++. An infinite product also becomes 0 and is not clamped.
  if (!std::isfinite(v)) return 0;
  // Clamping first keeps the cast in range: 12.39 at scale 10 gives 123, -12.39 gives -123, and
  // 3e9 at scale 1 gives 2147483647.
  return static_cast<std::int32_t>(std::trunc(std::fmax(std::fmin(v, 2147483647.0), -2147483648.0)));
}

}  // namespace

CRectangleUnitObject::CRectangleUnitObject(const CVantorControl& control)
    : CDocumentChild(&ClassTable<kRows, kIid>::info, control) {}

// Null when the control does not resolve, has no caret, or the caret keeps no unit. Callers may
// use c.control only after a non-null answer, which also proves that the caret exists.
CRectUnit* CRectangleUnitObject::Unit(Context& c) const {
  if (!Resolve(c)) return nullptr;
  CEditCaret* caret = c.control->GetEditCaret();
  return caret ? caret->GetRectUnit() : nullptr;
}

void CRectangleUnitObject::MemberGetWidth(Args&, Value& result) {
  Context c;
  if (CRectUnit* u = Unit(c)) result.SetLong(u->Width());
}
void CRectangleUnitObject::MemberPutWidth(Args& args, Value&) {
  Context c;
  if (CRectUnit* u = Unit(c)) static_cast<void>(u->SetWidth(Scaled(args, 1)));  // a put answers nothing
}
void CRectangleUnitObject::MemberGetRelWidth(Args&, Value& result) {
  Context c;
  CRectUnit* u = Unit(c);
  // An unset width leaves the result as it came instead of scaling the marker value; a stored 125
  // reads as 12.5.
  if (u && u->RelativeWidth() != CRectUnit::kUnset) result.SetDouble(u->RelativeWidth() * 0.1);
}
void CRectangleUnitObject::MemberPutRelWidth(Args& args, Value&) {
  Context c;
  if (CRectUnit* u = Unit(c)) static_cast<void>(u->SetRelativeWidth(Scaled(args, 10)));  // a put answers nothing
}
void CRectangleUnitObject::MemberGetAbsWidth(Args&, Value& result) {
  Context c;
  CRectUnit* u = Unit(c);
  if (u && u->AbsoluteWidth() != CRectUnit::kUnset) result.SetDouble(u->AbsoluteWidth() * 0.01);
}
void CRectangleUnitObject::MemberPutAbsWidth(Args& args, Value&) {
  Context c;
  if (CRectUnit* u = Unit(c)) static_cast<void>(u->SetAbsoluteWidth(Scaled(args, 100)));  // a put answers nothing
}
void CRectangleUnitObject::MemberGetMinWidth(Args&, Value& result) {
  Context c;
  if (CRectUnit* u = Unit(c)) result.SetLong(u->MinWidth());
}
void CRectangleUnitObject::MemberGetHeight(Args&, Value& result) {
  Context c;
  if (CRectUnit* u = Unit(c)) result.SetLong(u->Height());
}
void CRectangleUnitObject::MemberReflect(Args&, Value&) {
  Context c;
  if (CRectUnit* u = Unit(c)) static_cast<void>(u->Reflect());  // the member reports nothing
}
void CRectangleUnitObject::MemberDelete(Args&, Value&) {
  Context c;
  CRectUnit* u = Unit(c);
  if (!u) return;
  // The unit is abandoned while the pointer is still good; the mode change below may drop it, so u
  // must not be used after that.
  u->Abandon();
  // Leaving the designation lets the caret drop the unit and show itself where it is.
  static_cast<void>(c.control->SetEditMode(kNormalMode));
}

void CRectangleUnitObject::MemberXovDelete(Args&, Value&) {
  Context c;
  CRectUnit* u = Unit(c);
  if (!u) return;
  // The start and the state are copied out now, since the unit may be gone after the mode change.
  const CEditLocation start = u->StartLocation();
  const bool shown = u->UnitState() != 0;
  u->Abandon();
  static_cast<void>(c.control->SetEditMode(kNormalMode));  // as above
  // The caret goes back into the text where the box began.
  CEditCaret* caret = c.control->GetEditCaret();
  if (shown && caret) static_cast<void>(caret->SetLocation(start.column, start.line, CEditCaret::kPlaceAgain));  // a place gone keeps the caret
}

// The header only declares this template, and the table above takes both directions from it, so
// the body has to stay in this file.
template <int Direction>
void CRectangleUnitObject::MemberStep(Args& args, Value& result) {
  // Set first, so that each early return below answers false.
  result.SetBool(false);
  Context c;
  CRectUnit* u = Unit(c);
  if (!u || c.control->EditMode() != kWidthDesignation) return;
  const automation::MacroValue* count = args.GetArg(0);
  // A missing count becomes 0, which the next line refuses like any number other than 1 and 2.
  const std::int32_t n = count ? count->ToLong() : 0;
  if (n != 1 && n != 2) return;
  CEditCaret& caret = *c.control->GetEditCaret();
  const PagePoint before = caret.GetPagePoint();
  const int kind = n == 1 ? kFineStep : kNormalStep;
  const int moved = Direction == kRight ? caret.MovePointRight(kind) : caret.MovePointLeft(kind);
  if (moved) {
    // The box's far edge follows the caret along the line.
    const PagePoint after = caret.GetPagePoint();
    // Only the distance along the writing line counts, with its sign: in horizontal text a caret
    // going from x 500 to x 380 passes -120.
    u->FollowAlong(caret.IsVerticalWriting() ? after.y - before.y : after.x - before.x);
  }
  result.SetBool(moved != 0);
}

}  // namespace mavo::ovmavo
