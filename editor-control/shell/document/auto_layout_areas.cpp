/*
 * Keeps a card type, a status with its enable switch and a record number for macros, and mirrors
 * the status into two flags of the control. Getters answer from the stored fields, not from the
 * control's flags. Writing the status or the switch stores the value first and then looks the
 * control up through Resolve, so the field changes even when the control is gone. The row table
 * near the end ties the macro names to these methods, and AutoLayoutAreasClassInfo hands that
 * table to the base class.
 */
#include "editor-control/shell/document/auto_layout_areas.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/document/document_child_table.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/shell/vantor_control.h"
#include "platform/macro/macro_records.h"

namespace mavo::ovmavo {

namespace {

bool IsNumber(const automation::MacroValue& v) {
  switch (v.Type()) {
    case platform::kMacroByte:
    case platform::kMacroShort:
    case platform::kMacroLong:
    case platform::kMacroDouble:
      return true;
    default:
      return false;
  }
}

}  // namespace

CAlAreas::CAlAreas(const CVantorControl& control) : CDocumentChild(&AutoLayoutAreasClassInfo(), control) {}

// The two flags exclude each other and the first pass wins: a value of 0x30 sets flag 134 and
// clears 135.
void CAlAreas::ApplyStatus(std::int32_t value) {
  status_ = value;
  Context c;
  if (!Resolve(c)) return;
  if (value & kStatusFirstPass) {
    c.control->ClearStatusFlag(kFlagSecondPass);
    c.control->SetStatusFlag(kFlagFirstPass);
    return;
  }
  // With the first pass bit absent, 0x20 leaves just flag 135 set, and a value with neither bit
  // clears both.
  c.control->ClearStatusFlag(kFlagFirstPass);
  (value & kStatusSecondPass) ? c.control->SetStatusFlag(kFlagSecondPass) : c.control->ClearStatusFlag(kFlagSecondPass);
}

// The area list grows through Add, which waits for the area records and their frames.
void CAlAreas::MemberGetCount(Args&, Value& result) {
  Context c;
  if (Resolve(c)) result.SetLong(0);
}

// Macros see the card types as 1 to 7: the default 302 answers 2, and a stored value outside 301
// to 307 answers -1.
void CAlAreas::MemberGetType(Args&, Value& result) {
  const bool known = cardType_ >= kFirstCardType && cardType_ <= kLastCardType;
  result.SetShort(static_cast<std::int16_t>(known ? cardType_ - (kFirstCardType - 1) : kNoCardType));
}

// A name of the area name table selects its kind once that table is built;
// until then a text changes nothing.
void CAlAreas::MemberPutType(Args& args, Value&) {
  const automation::MacroValue& v = panes::LastArg(args);
  if (v.Type() == platform::kMacroString) return;
  // Neither text nor a number: the card type is dropped instead of being converted.
  if (!IsNumber(v)) {
    cardType_ = kNoCardType;
    return;
  }
  // The inverse of MemberGetType: 2 stores 302, while 0 and 8 give 300 and 308 and store -1. The
  // checked addition keeps a huge number from wrapping round into the valid range.
  std::int32_t type = 0;
  const bool fits = CheckedAdd(v.ToLong(), kFirstCardType - 1, type);
  cardType_ = (fits && type >= kFirstCardType && type <= kLastCardType) ? type : kNoCardType;
}

// A disabled status reads as 0, but the stored bits stay and RawStatus still returns them.
void CAlAreas::MemberGetStatus(Args&, Value& result) {
  result.SetShort(static_cast<std::int16_t>(statusEnable_ ? status_ : 0));
}

void CAlAreas::MemberPutStatus(Args& args, Value&) { ApplyStatus(panes::LastArg(args).ToLong()); }

void CAlAreas::MemberGetStatusEnable(Args&, Value& result) {
  result.SetShort(static_cast<std::int16_t>(statusEnable_));
}

// The switch decides whether the stored status shows in the control. With status 0x20, writing 0
// clears both flags, and writing 1 later sets flag 135 again without a new Status.
void CAlAreas::MemberPutStatusEnable(Args& args, Value&) {
  statusEnable_ = panes::LastArg(args).ToLong();
  Context c;
  if (!Resolve(c)) return;
  if (statusEnable_ && (status_ & kStatusFirstPass)) {
    c.control->ClearStatusFlag(kFlagSecondPass);
    c.control->SetStatusFlag(kFlagFirstPass);
  } else if (statusEnable_ && (status_ & kStatusSecondPass)) {
    c.control->ClearStatusFlag(kFlagFirstPass);
    c.control->SetStatusFlag(kFlagSecondPass);
  } else {
    c.control->ClearStatusFlag(kFlagFirstPass);
    c.control->ClearStatusFlag(kFlagSecondPass);
  }
}

void CAlAreas::MemberGetCurrentRecord(Args&, Value& result) { result.SetLong(currentRecord_); }

void CAlAreas::MemberPutCurrentRecord(Args& args, Value&) { currentRecord_ = panes::LastArg(args).ToLong(); }

// Leaves the result as it came in; several rows of the table below share this body.
void CAlAreas::MemberNoEffect(Args&, Value&) {}

namespace {

using namespace platform;
using namespace children;
using A = CAlAreas;

constexpr UvraEntry kCount{Fn<A, &A::MemberGetCount>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kGetType{Fn<A, &A::MemberGetType>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kPutType{Fn<A, &A::MemberPutType>, &kMin0, &kOneValue, kTypesPutAny};
constexpr UvraEntry kGetStatus{Fn<A, &A::MemberGetStatus>, &kMin0, &kNoParams, kTypesShort};
constexpr UvraEntry kPutStatus{Fn<A, &A::MemberPutStatus>, &kMin0, &kOneValue, kTypesPutShort};
constexpr UvraEntry kGetEnable{Fn<A, &A::MemberGetStatusEnable>, &kMin0, &kNoParams, kTypesShort};
constexpr UvraEntry kPutEnable{Fn<A, &A::MemberPutStatusEnable>, &kMin0, &kOneValue, kTypesPutShort};
constexpr UvraEntry kGetRecord{Fn<A, &A::MemberGetCurrentRecord>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kPutRecord{Fn<A, &A::MemberPutCurrentRecord>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kNoEffect{Fn<A, &A::MemberNoEffect>, &kMin0, &kOptional<6>, kTypesAny};

// Item and Add wait for the area records with their frames.
constexpr std::uint32_t M = kUvraKindMethod;
constexpr Row kRows[] = {
    {u"Count", &kCount},
    {u"Item", nullptr, nullptr, M},
    {u"Add", nullptr, nullptr, M},
    {u"Type", &kGetType, &kPutType},
    {u"Status", &kGetStatus, &kPutStatus},
    {u"StatusEnable", &kGetEnable, &kPutEnable},
    {u"CurrentRecord", &kGetRecord, &kPutRecord},
    {u"Delete", &kNoEffect, nullptr, M},
    {u"_NewEnum", &kNoEffect, nullptr, M},
    {u"Application", &kNoEffect},
    {u"Parent", &kNoEffect},
};
constexpr IID kIid{0xB6E14C27, 0x8A3D, 0x4F61, {0x92, 0x0B, 0x3C, 0xD8, 0x57, 0x1E, 0xA4, 0x09}};

}  // namespace

const UvraClassInfo& AutoLayoutAreasClassInfo() { return children::ClassTable<kRows, kIid>::info; }

}  // namespace mavo::ovmavo
