/*
 * Checks a place in the text as the target of a coming reference and keeps it as the document's
 * refer point, whose members then report it to macros. PointRefer comes first: an element accessor
 * picked by the kind attaches at the place, and only after a passing check is the document asked
 * for the object and its location and kind filled in. The page, row and column members turn those
 * stored zero-based numbers into one-based answers, and the delete member hands the release to the
 * document.
 */
#include "editor-control/shell/document/cursor/edit_refer.h"

#include <algorithm>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/elements/element_accessor.h"
#include "editor-control/shell/document/children/document_child_table.h"
#include "editor-control/shell/edit_hosts/edit_command_workers.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"

namespace mavo::ovmavo {
namespace {

using namespace children;
using platform::UvraEntry;
constexpr std::uint32_t M = platform::kUvraKindMethod;

// Application and Parent of the refer point answer nothing, as IRange's Parent.
void EmptyMember(void*, platform::MacroArgFrame&, platform::MacroValueRecord&) {}
constexpr UvraEntry kEmpty{&EmptyMember, &kMin0, &kNoParams, kTypesAny};

using E = CEditRefer;
constexpr UvraEntry kPage{Fn<E, &E::MemberGetPage>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kRow{Fn<E, &E::MemberGetRow>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kColumn{Fn<E, &E::MemberGetColumn>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kDelete{Fn<E, &E::MemberDelete>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kGetNumbering{Fn<E, &E::MemberGetNumbering>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kPutNumbering{Fn<E, &E::MemberPutNumbering>, &kMin0, &kOneValue, kTypesPutLong};

constexpr Row kReferPointRows[] = {
    {u"Application", &kEmpty},
    {u"Parent", &kEmpty},
    {u"Page", &kPage},
    {u"Row", &kRow},
    {u"Column", &kColumn},
    {u"Delete", &kDelete, nullptr, M},
    {u"Numbering", &kGetNumbering, &kPutNumbering},
};
constexpr platform::IID kReferPointIid{0x36D689AC, 0x8454, 0x4A6D, {0xB8, 0x16, 0x5D, 0x63, 0xF1, 0x4C, 0x32, 0xF4}};

const platform::UvraClassInfo& ReferPointClassInfo() {
  return ClassTable<kReferPointRows, kReferPointIid>::info;
}

// The default branch stands for the variable space alone, because PointRefer turns away other
// kinds before it calls this.
AccessorKind CheckerOf(int kind) {
  switch (kind) {
    case CEditRefer::kNumbering: return AccessorKind::kNumberingReference;
    case CEditRefer::kPage: return AccessorKind::kPageReference;
    default: return AccessorKind::kVariableSpace;
  }
}

}  // namespace

CEditRefer::CEditRefer(const CVantorControl& control) : CDocumentChild(&ReferPointClassInfo(), control) {}

// Nothing is stored until the place has passed, so a refused place leaves the fields of an earlier
// refer point as they were.
std::int32_t CEditRefer::PointRefer(CVantorControl& control, int kind, const CEditLocation& at) {
  if (kind != kNumbering && kind != kPage && kind != kVariableSpace) return kCannotPoint;
  CControlCommandWorkers* workers = CommandWorkersOf(control);
  CEditPublic* engine = control.GetEditPublic();
  CVantorDocument* document = DocumentOf(control);
  if (!workers || !engine || !document) return kCannotPoint;
  CElementAccessor checker(CheckerOf(kind), *workers, *engine);
  if (!checker.AttachAt(at)) return kCannotPoint;
  // A variable space needs only to attach; references check their target.
  const std::int32_t code = kind == kVariableSpace ? 0 : checker.CheckMarkedPoint();
  if (code != 0) return code;
  auto* refer = static_cast<CEditRefer*>(document->GetReferPoint());
  // The cast relies on the document handing out a CEditRefer here; null means that there is no
  // object to fill.
  if (!refer) return kCannotPoint;
  refer->location_ = at;
  refer->kind_ = kind;
  // Only a numbering check with a positive value replaces the number. After a page or variable
  // space designation numbering_ keeps what it held.
  if (kind == kNumbering && checker.Value() > 0) refer->numbering_ = checker.Value();
  return 0;
}

void CEditRefer::MemberGetPage(Args&, Value& result) { result.SetLong(ClampedAdd(location_.page, 1)); }

void CEditRefer::MemberGetRow(Args&, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  // The line counts from the first line of the page that shows it.
  std::int32_t first = 0;
  if (CEditPublic* engine = c.control->GetEditPublic()) {
    CEditText text(engine);
    if (text.SelectPart(location_.PartNumber()) && text.SetLine(location_.line) >= 0) {
      // A negative first line counts as 0, and so does a failed part or line selection, so the row
      // then counts from the start of the text.
      first = std::max(text.GetCurrentPageFirstLine(), 0);
    }
  }
  result.SetLong(ClampedAdd(location_.line - std::min(first, location_.line), 1));
}

void CEditRefer::MemberGetColumn(Args&, Value& result) { result.SetLong(ClampedAdd(location_.column, 1)); }

void CEditRefer::MemberDelete(Args&, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  // Only a return of 1 from the document counts as released; another code answers false.
  result.SetBool(c.document->ReleaseReferPoint() == 1);
}

void CEditRefer::MemberGetNumbering(Args&, Value& result) { result.SetLong(numbering_); }

void CEditRefer::MemberPutNumbering(Args& args, Value&) { numbering_ = panes::LastArg(args).ToLong(); }

}  // namespace mavo::ovmavo
