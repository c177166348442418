#include "editor-control/shell/document/page_setup/header_setup.h"

#include <algorithm>
#include <cmath>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/docfile/page_deco_parts.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/files/decoration_fields.h"
#include "editor-control/shell/document/children/document_child_table.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"

namespace mavo::ovmavo {

namespace {

constexpr char16_t kTab = u'\t';
constexpr char16_t kIdeographicSpace = u'\u3000';

bool Insert(CTextStore& store, const std::u16string& text) {
  const auto n = static_cast<std::int32_t>(text.size());
  return store.InsertUnitsDefault(0, n, text.data()) == n;
}

}  // namespace

CHeaderSetup::CHeaderSetup(const CVantorControl& control) : CDocumentChild(&HeaderSetupClassInfo(), control) {}

CTextStore* CHeaderSetup::StoreOf(std::uint16_t number) const {
  Context c;
  if (!Resolve(c)) return nullptr;
  CTextStoreTable* stores = c.control->GetTextStoreTable();
  CTextStore* store = nullptr;
  if (!stores || !stores->GetStore(number, store)) return nullptr;
  return store;
}

// Parts apart by separators keep their places; a single part stands where
// the decoration's alignment puts it. A tab becomes an ideographic space.
bool CHeaderSetup::LoadText(std::uint16_t storeNumber, std::int32_t storedAlignment) {
  for (auto& t : texts) t.reset();
  CTextStore* store = StoreOf(storeNumber);
  if (!store) return false;
  if (store->Count() <= 1) return true;
  DecoTextParts split;
  SplitDecoText(*store, split);
  int present = 0;
  for (const std::u16string& p : split.parts) present += p.empty() ? 0 : 1;
  alignment = split.separators != 0 && present > 1 ? kAlignLeft : storedAlignment;
  // Two parts are a left and a right one.
  const Part places[2][kPartCount] = {{kLeft, kRight, kRight}, {kLeft, kCenter, kRight}};
  const int layout = split.count == 2 ? 0 : 1;
  for (int i = 0; i < split.count && i < kPartCount; ++i) {
    std::u16string p = split.parts[i];
    std::replace(p.begin(), p.end(), kTab, kIdeographicSpace);
    if (!p.empty()) texts[places[layout][i]] = std::move(p);
  }
  if (alignment == kAlignCenter && texts[kLeft]) texts[kCenter] = std::move(texts[kLeft]);
  if (alignment == kAlignRight && texts[kLeft]) texts[kRight] = std::move(texts[kLeft]);
  if (alignment != kAlignLeft) texts[kLeft].reset();
  return true;
}

int CHeaderSetup::PartCount() const {
  return static_cast<int>(std::count_if(std::begin(texts), std::end(texts), [](const auto& t) { return t.has_value(); }));
}

bool CHeaderSetup::Store(std::uint16_t storeNumber, const DecoAttributes& attributes) {
  CTextStore* store = StoreOf(storeNumber);
  if (!store) return false;
  const std::int32_t old = store->Count() - 1;
  if (old > 0 && store->DeleteUnits(0, old) != old) return false;
  const int n = PartCount();
  const bool wasLeft = alignment == kAlignLeft;
  alignment = kAlignLeft;
  bool ok = true;
  if (texts[kRight]) {
    ok = Insert(*store, *texts[kRight]);
    if (n == 1 && !wasLeft) alignment = kAlignRight;
  }
  if (ok && texts[kCenter]) {
    if (n > 1 || wasLeft) ok = InsertDecoSeparator(*store, 0) > 0;
    ok = ok && Insert(*store, *texts[kCenter]);
    if (n == 1 && !wasLeft) alignment = kAlignCenter;
  }
  const bool leftAlone = n == 1 && texts[kLeft].has_value();
  if (ok && n != 0 && !(n == 1 && (!wasLeft || leftAlone))) ok = InsertDecoSeparator(*store, 0) > 0;
  if (ok && texts[kLeft]) ok = Insert(*store, *texts[kLeft]);
  if (ok && !attributes.IsPlain()) ok = ApplyDecoAttributes(*store, store->Count() - 1, attributes);
  if (!ok) return false;
  Context c;
  if (!Resolve(c)) return ConvertDecoFieldCodes(*store, nullptr) >= 0;
  return MakeDecorationFields(*c.control, *store) >= 0;
}

void CHeaderSetup::CopyFrom(const CHeaderSetup& other) {
  for (int i = 0; i < kPartCount; ++i) texts[i] = other.texts[i];
  visible = other.visible;
  margin = other.margin;
  alignment = other.alignment;
}

double CHeaderSetup::WholeMillimetresUp(std::int32_t b) {
  const std::int32_t rest = b % 100;
  return rest != 0 ? (b - rest + 100) / 100 : b / 100;
}

void CHeaderSetup::MemberGetVisible(Args&, Value& result) { result.SetBool(visible != 0); }
void CHeaderSetup::MemberPutVisible(Args& args, Value&) { visible = panes::LastArg(args).ToShort(); }
void CHeaderSetup::MemberGetMargin(Args&, Value& result) { result.SetDouble(margin * 0.01); }

void CHeaderSetup::MemberPutMargin(Args& args, Value&) {
  const double x = panes::LastArg(args).ToDouble();
  if (std::isfinite(x)) margin = static_cast<std::int32_t>(std::clamp(std::trunc(x * 100.0), -2147483647.0, 2147483647.0));
}

template <int P>
void CHeaderSetup::MemberGetText(Args&, Value& result) {
  if (texts[P]) panes::SetText(result, *texts[P]);
}

template <int P>
void CHeaderSetup::MemberPutText(Args& args, Value&) {
  const std::u16string text = panes::ArgText(panes::LastArg(args));
  if (text.empty()) {
    texts[P].reset();
  } else {
    texts[P] = text;
  }
}

void CHeaderSetup::MemberGetMarginMax(Args& args, Value& result) {
  const bool second = args.GetCount() > 0 && !args.IsArgEmpty(0) && args.GetArg(0)->ToLong() != 0;
  result.SetDouble(WholeMillimetresUp(maximum[second ? 1 : 0]));
}

void CHeaderSetup::MemberGetMarginMin(Args& args, Value& result) {
  const bool second = args.GetCount() > 0 && !args.IsArgEmpty(0) && args.GetArg(0)->ToLong() != 0;
  result.SetDouble(WholeMillimetresUp(minimum[second ? 1 : 0]));
}

namespace {

using namespace platform;
using namespace children;
using HS = CHeaderSetup;

constexpr std::uint8_t kTypesOneAny[] = {kUvraTypeAnyValue, kUvraTypeAnyValue};
constexpr std::uint32_t M = kUvraKindMethod;

constexpr UvraEntry kGetVisible{Fn<HS, &HS::MemberGetVisible>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kPutVisible{Fn<HS, &HS::MemberPutVisible>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kGetMargin{Fn<HS, &HS::MemberGetMargin>, &kMin0, &kNoParams, kTypesDouble};
constexpr UvraEntry kPutMargin{Fn<HS, &HS::MemberPutMargin>, &kMin0, &kOneValue, kTypesPutAny};
template <int P>
constexpr UvraEntry kGetText{Fn<HS, &HS::MemberGetText<P>>, &kMin0, &kNoParams, kTypesAny};
template <int P>
constexpr UvraEntry kPutText{Fn<HS, &HS::MemberPutText<P>>, &kMin0, &kOneValue, kTypesPutString};
constexpr UvraEntry kMax{Fn<HS, &HS::MemberGetMarginMax>, &kMin0, &kOptional<1>, kTypesOneAny};
constexpr UvraEntry kMin{Fn<HS, &HS::MemberGetMarginMin>, &kMin0, &kOptional<1>, kTypesOneAny};

constexpr Row kRows[] = {
    {u"Visible", &kGetVisible, &kPutVisible},
    {u"Margin", &kGetMargin, &kPutMargin},
    {u"LeftText", &kGetText<HS::kLeft>, &kPutText<HS::kLeft>},
    {u"CenterText", &kGetText<HS::kCenter>, &kPutText<HS::kCenter>},
    {u"RightText", &kGetText<HS::kRight>, &kPutText<HS::kRight>},
    {u"GetMarginMax", &kMax, nullptr, M},
    {u"GetMarginMin", &kMin, nullptr, M},
};
constexpr IID kIid{0x0E93B7C4, 0x2A51, 0x4F6D, {0x8B, 0x07, 0xC3, 0x5E, 0x91, 0x2D, 0x44, 0xA8}};

}  // namespace

const UvraClassInfo& HeaderSetupClassInfo() { return children::ClassTable<kRows, kIid>::info; }

}  // namespace mavo::ovmavo
