#include "editor-control/shell/document/page_deco_setup.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/document/document_child_table.h"
#include "editor-control/common/member_helpers.h"

namespace mavo::ovmavo {

CPageDecoMan::CPageDecoMan(const CVantorControl& control) : CDocumentChild(&PageDecoSetupClassInfo(), control) {}

template <std::uint32_t Bit>
void CPageDecoMan::MemberGetFlag(Args&, Value& result) {
  result.SetBool((flags_ & Bit) != 0);
}

template <std::uint32_t Bit>
void CPageDecoMan::MemberPutFlag(Args& args, Value&) {
  panes::LastArg(args).ToLong() != 0 ? flags_ |= Bit : flags_ &= ~Bit;
}

template <int Shift>
void CPageDecoMan::MemberGetUnit(Args&, Value& result) {
  result.SetLong(static_cast<std::int32_t>((flags_ >> Shift) & kUnitMask));
}

template <int Shift>
void CPageDecoMan::MemberPutUnit(Args& args, Value&) {
  const auto unit = static_cast<std::uint32_t>(panes::LastArg(args).ToLong()) & kUnitMask;
  flags_ = (flags_ & ~(kUnitMask << Shift)) | (unit << Shift);
}

void CPageDecoMan::MemberNotLoaded(Args&, Value&) {}

namespace {

using namespace platform;
using namespace children;
using PD = CPageDecoMan;

constexpr UvraEntry kGetOddEven{Fn<PD, &PD::MemberGetFlag<PD::kOddEven>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kPutOddEven{Fn<PD, &PD::MemberPutFlag<PD::kOddEven>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kGetDeal{Fn<PD, &PD::MemberGetFlag<PD::kDeal>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kPutDeal{Fn<PD, &PD::MemberPutFlag<PD::kDeal>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kGetMarginUnit{Fn<PD, &PD::MemberGetUnit<PD::kMarginUnitShift>>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kPutMarginUnit{Fn<PD, &PD::MemberPutUnit<PD::kMarginUnitShift>>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kGetSizeUnit{Fn<PD, &PD::MemberGetUnit<PD::kCharSizeUnitShift>>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kPutSizeUnit{Fn<PD, &PD::MemberPutUnit<PD::kCharSizeUnitShift>>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kNotLoaded{Fn<PD, &PD::MemberNotLoaded>, &kMin0, &kNoParams, kTypesObject};

// Get, GetDocPageDeco, Reflect and RegSystem wait for the side decoration
// objects and the page-layout transfer.
constexpr std::uint32_t M = kUvraKindMethod;
constexpr Row kRows[] = {
    {u"Head", &kNotLoaded},
    {u"Foot", &kNotLoaded},
    {u"Left", &kNotLoaded},
    {u"Right", &kNotLoaded},
    {u"FontSize", &kNotLoaded},
    {u"Deal", &kGetDeal, &kPutDeal},
    {u"OddEven", &kGetOddEven, &kPutOddEven},
    {u"MarginUnit", &kGetMarginUnit, &kPutMarginUnit},
    {u"CharSizeUnit", &kGetSizeUnit, &kPutSizeUnit},
    {u"Get", nullptr, nullptr, M},
    {u"GetDocPageDeco", nullptr, nullptr, M},
    {u"Reflect", nullptr, nullptr, M},
    {u"RegSystem", nullptr, nullptr, M},
};
constexpr IID kIid{0xF1A7C358, 0x6D92, 0x4B04, {0x9E, 0x31, 0x47, 0xBA, 0x0C, 0x85, 0xD2, 0x6E}};

}  // namespace

const UvraClassInfo& PageDecoSetupClassInfo() { return ClassTable<kRows, kIid>::info; }

}  // namespace mavo::ovmavo
