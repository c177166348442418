/*
 * Keeps a page setup's decorations as editable copies, converts them from and to the record's
 * entries, and gives macros named access to them. LoadFromRecord fills the copies, the put members
 * change them, and WriteIntoRecord rebuilds the entries. Loading has to come first, because each
 * copy also keeps its raw entry, which writing consults for codes that were never set. The
 * collection owns its decorations and is the parent they report; it clears that link before it
 * goes away. Odd-numbered decorations and the even one after them form pairs, and one odd/even
 * flag on the collection covers them all.
 */
#include "editor-control/shell/document/page_setup/page_decos.h"

#include <cmath>
#include <new>

#include "editor-control/attributes/page_style_fields.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/shell/document/children/document_child_table.h"

namespace mavo::ovmavo {

namespace {

// A record code of 255 is unset. Macros see it as 0, and WriteIntoRecord puts the 255 back if the
// value is still 0.
constexpr std::uint8_t kUnsetByte = 255;
// These sides count from 0, while a decoration's position is the side plus one so that 0 can mean
// off: kLeft is 2 here and reads as position 3.
enum DecoSide : std::uint8_t { kHead = 0, kFoot = 1, kLeft = 2, kRight = 3 };
// The fixed side of decorations 1-8 (decoration 0 keeps its record's).
constexpr std::uint8_t kSideOf[kDecorationCount] = {kFoot, kHead, kHead, kRight, kRight, kFoot, kFoot, kLeft, kLeft};
// On-flags of a pair: the odd one alone, the odd one with an even one, the even one.
constexpr std::uint8_t kOddOnly = 1;
constexpr std::uint8_t kOddOfPair = 2;
constexpr std::uint8_t kEvenOfPair = 3;
// Loading folds both non-zero codes into deal = 1. Writing chooses the code again from the side,
// so a left or right decoration gets 1 and a head or foot one gets 2.
enum DealCode : std::uint8_t { kDealNone = 0, kDealSides = 1, kDealHeadFoot = 2 };
constexpr double kPerMillimetre = 100.0;
constexpr double kHundredths = 0.01;

enum ShortField { kPosition, kAlignment, kDeal, kNumeralType, kOddEven };

}  // namespace

// ---- IPageDeco -------------------------------------------------------------------------

CPageDeco::CPageDeco(const CVantorControl& control, automation::CAutomationTarget* owner)
    : CDocumentChild(&PageDecoClassInfo(), control), owner_(owner) {}

void CPageDeco::MemberGetParent(Args&, Value& result) {
  if (owner_) panes::SetObjectResult(result, *owner_);
}

// The value type depends on Field: deal answers a boolean, oddEven a long and the others a short.
// That is why kGetShort is declared with kTypesAny.
template <int Field>
void CPageDeco::MemberGetShort(Args&, Value& result) {
  switch (Field) {
    case kPosition: return result.SetShort(position);
    case kAlignment: return result.SetShort(alignment);
    case kDeal: result.SetBool(deal != 0); return;
    case kNumeralType: return result.SetShort(numeralType);
    default: return result.SetLong(oddEven);
  }
}

// Deal and odd/even are taken as truth values and kept as 0 or 1, the form WriteIntoRecord tests
// for; the other fields keep the number.
template <int Field>
void CPageDeco::MemberPutShort(Args& args, Value&) {
  const Value& v = panes::LastArg(args);
  const auto whole = static_cast<std::int16_t>(v.ToLong());
  switch (Field) {
    case kPosition: position = whole; return;
    case kAlignment: alignment = whole; return;
    case kDeal: deal = v.ToBool() ? 1 : 0; return;
    case kNumeralType: numeralType = whole; return;
    default: oddEven = v.ToBool() ? 1 : 0; return;
  }
}

void CPageDeco::MemberGetMargin(Args&, Value& result) { result.SetDouble(margin * kHundredths); }

// Millimetres to hundredths, the rest cut off.
void CPageDeco::MemberPutMargin(Args& args, Value&) {
  // 12.349 gives 1234.9 and is kept as 1234. NaN and infinity have no integer form and are kept as
  // 0.
  const double x = panes::LastArg(args).ToDouble();
  margin = std::isfinite(x) ? ClampDoubleToInt32(std::trunc(x * kPerMillimetre)) : 0;
}

void CPageDeco::MemberGetInitNumber(Args&, Value& result) { result.SetLong(initNumber); }
void CPageDeco::MemberPutInitNumber(Args& args, Value&) { initNumber = panes::LastArg(args).ToLong(); }

// ---- IPageDecos ------------------------------------------------------------------------

CPageDecos::CPageDecos(const CVantorControl& control, automation::CAutomationTarget* owner)
    : CDocumentChild(&PageDecosClassInfo(), control), owner_(owner) {
  // decos_ starts out all null, so after a failed allocation the slots not yet reached are skipped
  // and the finished ones released. It must happen here, as a destructor does not run for an
  // object whose constructor throws.
  try {
    for (CPageDeco*& d : decos_) d = new CPageDeco(control, this);
  } catch (const std::bad_alloc&) {
    for (CPageDeco*& d : decos_) {
      if (d) d->ExternalRelease();
      d = nullptr;
    }
    throw;
  }
}

CPageDecos::~CPageDecos() {
  for (CPageDeco* d : decos_) {
    if (!d) continue;
    // MemberItem hands these objects out, so one may outlive the collection. Its owner pointer is
    // cleared before the release, and Parent then leaves its result unset.
    d->DetachOwner();
    d->ExternalRelease();
  }
}

// Head and right margins are taken as stored, and so is decoration 0's on any side. Foot and left
// ones are worked out from the page margin: with bottom 2000 and an offset of 500 the decoration's
// margin is 1500.
void CPageDecos::LoadFromRecord(const PageDecorationEntry (&entries)[kDecorationCount], std::int32_t,
                                std::int32_t bottom, std::int32_t left) {
  for (int i = 0; i < kDecorationCount; ++i) {
    const PageDecorationEntry& e = entries[i];
    CPageDeco& d = Deco(i);
    const std::uint8_t side = i == 0 ? Side(e) : kSideOf[i];
    // Flags 1, 2 and 3 all read as on; how a pair is combined is worked out again on writing.
    d.position = e.OnFlag != 0 ? static_cast<std::int16_t>(side + 1) : 0;
    d.alignment = e.Alignment == kUnsetByte ? 0 : e.Alignment;
    d.deal = Deal(e) != 0 ? 1 : 0;
    d.numeralType = NumeralType(e) == kUnsetByte ? 0 : NumeralType(e);
    d.oddEven = OddEven(e) == 1 ? 1 : 0;
    if (i == 0 || side == kHead || side == kRight) {
      d.margin = Margin(e);
    } else {
      d.margin = ClampedSub(side == kFoot ? bottom : left, Offset(e));
    }
    // The raw entry is kept so that WriteIntoRecord can tell an unset code from a real 0.
    d.entry = e;
  }
  // The shared flag is taken from decoration 1 alone.
  oddEven = OddEven(entries[1]) != 0 ? 1 : 0;
}

void CPageDecos::WriteIntoRecord(PageDecorationEntry (&entries)[kDecorationCount], int first, int last,
                                 std::int32_t leastBottom, std::int32_t leastLeft, std::int32_t bottom,
                                 std::int32_t left) const {
  // A last beyond the array is cut off at decoration 8; first must not be negative.
  for (int k = first; k <= last && k < kDecorationCount; ++k) {
    const CPageDeco& d = Deco(k);
    PageDecorationEntry& e = entries[k];
    std::uint8_t side = kSideOf[k];
    if (k == 0) {
      // A page number that is off is stored with the foot side; otherwise position 4, for example,
      // becomes side 3.
      side = d.position == 0 ? std::uint8_t{kFoot} : static_cast<std::uint8_t>(d.position - 1);
      e.OnFlag = d.position != 0 ? 1 : 0;
    } else if (k % 2 == 1) {
      // k is at most 7 here, so k + 1 stays inside the array. With 1 and 2 both on the flags are 2
      // and 3, with only 1 on they are 1 and 0, with only 2 on 0 and 3.
      e.OnFlag = d.position == 0 ? 0 : (Deco(k + 1).position != 0 ? kOddOfPair : kOddOnly);
    } else {
      e.OnFlag = d.position != 0 ? kEvenOfPair : 0;
    }
    Side(e) = side;
    // The collection's flag is written, not the decoration's own, and decoration 0 gets 0.
    OddEven(e) = k >= 1 && oddEven != 0 ? 1 : 0;
    // An unset code reads 0; left at 0 it stays unset.
    const auto code = [](std::int16_t value, std::uint8_t loaded) {
      return value == 0 && loaded == kUnsetByte ? kUnsetByte : static_cast<std::uint8_t>(value);
    };
    e.Alignment = code(d.alignment, d.entry.Alignment);
    NumeralType(e) = code(d.numeralType, NumeralType(d.entry));
    Deal(e) = d.deal != 1 ? kDealNone : (side == kLeft || side == kRight ? kDealSides : kDealHeadFoot);
    Margin(e) = d.margin;
    Offset(e) = 0;
    // This reverses the subtraction done on loading: a new bottom of 2500 and a margin of 1500
    // store an offset of 1000, which loads as 1500 again against the same bottom.
    if (k >= 1 && side == kFoot) {
      Margin(e) = leastBottom;
      Offset(e) = ClampedSub(bottom, d.margin);
    } else if (k >= 1 && side == kLeft) {
      Margin(e) = leastLeft;
      Offset(e) = ClampedSub(left, d.margin);
    }
    // A decoration margin larger than the page margin would give a negative offset. It is stored
    // as 0 and so loads back as the page margin itself.
    if (Offset(e) < 0) Offset(e) = 0;
  }
}

void CPageDecos::MemberGetParent(Args&, Value& result) {
  if (owner_) panes::SetObjectResult(result, *owner_);
}

void CPageDecos::MemberGetCount(Args&, Value& result) { result.SetShort(kCount); }

// Counted from 0; an index that names no decoration answers Empty.
void CPageDecos::MemberItem(Args& args, Value& result) {
  const std::int32_t index = panes::LastArg(args).ToLong();
  if (index < 0 || index >= kCount) return;
  panes::SetObjectResult(result, Deco(index));
}

void CPageDecos::MemberGetOddEven(Args&, Value& result) { result.SetBool(oddEven != 0); }
void CPageDecos::MemberPutOddEven(Args& args, Value&) { oddEven = panes::LastArg(args).ToBool() ? 1 : 0; }

namespace {

using namespace platform;
using namespace children;
using PD = CPageDeco;
using PDS = CPageDecos;

constexpr UvraEntry kDecoParent{Fn<PD, &PD::MemberGetParent>, &kMin0, &kNoParams, kTypesObject};
template <int F>
constexpr UvraEntry kGetShort{Fn<PD, &PD::MemberGetShort<F>>, &kMin0, &kNoParams, kTypesAny};
template <int F>
constexpr UvraEntry kPutShort{Fn<PD, &PD::MemberPutShort<F>>, &kMin0, &kOneValue, kTypesPutAny};
constexpr UvraEntry kGetMargin{Fn<PD, &PD::MemberGetMargin>, &kMin0, &kNoParams, kTypesDouble};
constexpr UvraEntry kPutMargin{Fn<PD, &PD::MemberPutMargin>, &kMin0, &kOneValue, kTypesPutAny};
constexpr UvraEntry kGetInit{Fn<PD, &PD::MemberGetInitNumber>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kPutInit{Fn<PD, &PD::MemberPutInitNumber>, &kMin0, &kOneValue, kTypesPutLong};

// Each row pairs a macro name with its get entry and, where the value can be set, its put entry;
// Parent has none.
constexpr Row kDecoRows[] = {
    {u"Parent", &kDecoParent},
    {u"__Position", &kGetShort<kPosition>, &kPutShort<kPosition>},
    {u"__Alignment", &kGetShort<kAlignment>, &kPutShort<kAlignment>},
    {u"__Margin", &kGetMargin, &kPutMargin},
    {u"__Deal", &kGetShort<kDeal>, &kPutShort<kDeal>},
    {u"__NumeralType", &kGetShort<kNumeralType>, &kPutShort<kNumeralType>},
    {u"__InitNumber", &kGetInit, &kPutInit},
    {u"__OddEven", &kGetShort<kOddEven>, &kPutShort<kOddEven>},
};
constexpr IID kDecoIid{0x2A9F64D1, 0x3C58, 0x4B07, {0xB1, 0x6E, 0x48, 0x0D, 0x95, 0xC3, 0x7A, 0x12}};

constexpr UvraEntry kDecosParent{Fn<PDS, &PDS::MemberGetParent>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kCount{Fn<PDS, &PDS::MemberGetCount>, &kMin0, &kNoParams, kTypesShort};
// The result type stands first, the type of the index argument after it.
constexpr std::uint8_t kTypesItem[] = {kUvraTypeObject, kUvraTypeAnyValue};
constexpr UvraEntry kItem{Fn<PDS, &PDS::MemberItem>, &kMin1, &kOneArg, kTypesItem};
constexpr UvraEntry kGetOddEven{Fn<PDS, &PDS::MemberGetOddEven>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kPutOddEven{Fn<PDS, &PDS::MemberPutOddEven>, &kMin0, &kOneValue, kTypesPutBool};

constexpr Row kDecosRows[] = {
    {u"Parent", &kDecosParent},
    {u"Count", &kCount},
    {u"Item", &kItem, nullptr, kUvraKindMethod},
    {u"OddEven", &kGetOddEven, &kPutOddEven},
};
constexpr IID kDecosIid{0x7E0B3C95, 0x61A2, 0x4F48, {0x8D, 0x37, 0xC2, 0x5A, 0x19, 0xE6, 0x04, 0xBB}};

}  // namespace

const UvraClassInfo& PageDecoClassInfo() { return children::ClassTable<kDecoRows, kDecoIid>::info; }
const UvraClassInfo& PageDecosClassInfo() { return children::ClassTable<kDecosRows, kDecosIid>::info; }

}  // namespace mavo::ovmavo
