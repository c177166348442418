#include "editor-control/shell/document/styles/font_setup.h"

#include <algorithm>
#include <cmath>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/document/children/document_child_table.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/styles/page_fonts.h"

namespace mavo::ovmavo {

namespace {
constexpr double kHundredthsPerPoint = 2540.0 / 72.0;
constexpr double kPointsPerHundredth = 72.0 / 2540.0;
}  // namespace

CFontSetup::CFontSetup(const CVantorControl& control, automation::CAutomationTarget* owner)
    : CDocumentChild(&FontSetupClassInfo(), control), owner_(owner) {}

void CFontSetup::Initialize(const std::uint16_t (&ids)[kFontSlots]) {
  hasFontTable_ = true;
  std::copy(std::begin(ids), std::end(ids), fonts);
}

CFontTable* CFontSetup::FontTable() const {
  Context c;
  if (!hasFontTable_ || !Resolve(c)) return nullptr;
  CDocumentModel* model = c.control->GetDocumentModel();
  return model ? model->GetFontTable() : nullptr;
}

bool CFontSetup::Lookup(std::u16string_view name, int kind, std::uint16_t& out) {
  CFontTable* table = FontTable();
  return table && LookupPageFont(*table, name, kind, out);
}

void CFontSetup::MemberGetParent(Args&, Value& result) {
  if (owner_) panes::SetObjectResult(result, *owner_);
}

template <int Slot>
void CFontSetup::MemberGetFontName(Args&, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  CDocumentModel* model = c.control->GetDocumentModel();
  panes::SetText(result, PageFontName(model ? model->GetFontTable() : nullptr, fonts[Slot]));
}

// A name that finds no suitable font changes nothing and says nothing.
template <int Slot>
void CFontSetup::MemberPutFontName(Args& args, Value&) {
  std::uint16_t id = 0;
  if (Lookup(panes::ArgText(panes::LastArg(args)), Slot + 1, id)) fonts[Slot] = id;
}

void CFontSetup::MemberGetSize(Args&, Value& result) {
  result.SetDouble(size == kSizeUnset ? 0.0 : size * kPointsPerHundredth);
}

// Points to hundredths of a millimetre, half up.
void CFontSetup::MemberPutSize(Args& args, Value&) {
  const double points = panes::LastArg(args).ToDouble();
  if (points == 0.0 || !std::isfinite(points)) {
    size = kSizeUnset;
    return;
  }
  size = ClampDoubleToInt32(std::floor(points * kHundredthsPerPoint + 0.5));
}

template <bool Vertical>
void CFontSetup::MemberGetRatio(Args&, Value& result) {
  const std::int32_t ratio = Vertical ? verticalRatio : horizontalRatio;
  result.SetLong(ratio == kRatioUnset ? 0 : ratio);
}

template <bool Vertical>
void CFontSetup::MemberPutRatio(Args& args, Value&) {
  const std::int32_t v = panes::LastArg(args).ToLong();
  (Vertical ? verticalRatio : horizontalRatio) = v == 0 ? kRatioUnset : v;
}

namespace {

using namespace platform;
using namespace children;
using FS = CFontSetup;

constexpr UvraEntry kParent{Fn<FS, &FS::MemberGetParent>, &kMin0, &kNoParams, kTypesObject};
template <int S>
constexpr UvraEntry kGetName{Fn<FS, &FS::MemberGetFontName<S>>, &kMin0, &kNoParams, kTypesAny};
template <int S>
constexpr UvraEntry kPutName{Fn<FS, &FS::MemberPutFontName<S>>, &kMin0, &kOneValue, kTypesPutAny};
constexpr UvraEntry kGetSize{Fn<FS, &FS::MemberGetSize>, &kMin0, &kNoParams, kTypesDouble};
constexpr UvraEntry kPutSize{Fn<FS, &FS::MemberPutSize>, &kMin0, &kOneValue, kTypesPutAny};
template <bool V>
constexpr UvraEntry kGetRatio{Fn<FS, &FS::MemberGetRatio<V>>, &kMin0, &kNoParams, kTypesLong};
template <bool V>
constexpr UvraEntry kPutRatio{Fn<FS, &FS::MemberPutRatio<V>>, &kMin0, &kOneValue, kTypesPutLong};

constexpr Row kRows[] = {
    {u"Parent", &kParent},
    {u"__JapaneseFontName", &kGetName<0>, &kPutName<0>},
    {u"__KanaFontName", &kGetName<1>, &kPutName<1>},
    {u"__RomanFontName", &kGetName<2>, &kPutName<2>},
    {u"__NumericFontName", &kGetName<3>, &kPutName<3>},
    {u"__Size", &kGetSize, &kPutSize},
    {u"__VerticalRatio", &kGetRatio<true>, &kPutRatio<true>},
    {u"__HorizontalRatio", &kGetRatio<false>, &kPutRatio<false>},
};
constexpr IID kIid{0x5C2E81A4, 0x7B13, 0x4E6F, {0x9A, 0x02, 0x3D, 0x61, 0xF4, 0x8B, 0x27, 0xC5}};

}  // namespace

const UvraClassInfo& FontSetupClassInfo() { return children::ClassTable<kRows, kIid>::info; }

}  // namespace mavo::ovmavo
