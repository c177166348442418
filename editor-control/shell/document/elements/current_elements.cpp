/*
 * Lets macros read and change the element at the caret, such as a leader, ruby, hyperlink, memo
 * field or numbering. The character object checks that an element of the wanted kind is there and
 * hands out a child object for it. The child keeps its accessor kind, not a place: nearly all its
 * members go through Read or Change, which fetch a new accessor at the caret for each call. A put
 * fills one field of a change record and sets the matching mask bit. The tables at the top tie the
 * macro names to these members.
 */
#include "editor-control/shell/document/elements/current_elements.h"

#include <cmath>
#include <new>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/common/member_table.h"
#include "editor-control/elements/caret_element.h"
#include "editor-control/elements/element_records.h"
#include "editor-control/elements/hyperlink_accessor.h"
#include "editor-control/elements/memo_button_accessors.h"
#include "editor-control/elements/ruby_accessor.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/shell/document/children/document_child_table.h"
#include "editor-control/shell/edit_hosts/edit_command_workers.h"
#include "editor-control/shell/core/vantor_control.h"

namespace mavo::ovmavo {
namespace {

using namespace children;

// A put's value as a whole number, truncated toward zero.
std::int32_t Whole(double v) { return static_cast<std::int32_t>(std::trunc(v)); }
// The new value of a put is taken from the end of the argument list.
const automation::MacroValue& Given(automation::MacroArgList& args) { return panes::LastArg(args); }

// ---- Class tables ------------------------------------------------------------------------

template <class T, void (T::*Get)(CDocumentChild::Args&, CDocumentChild::Value&)>
inline constexpr platform::UvraEntry kGet{Fn<T, Get>, &kMin0, &kNoParams, kTypesAny};
// Like kGet, a variable template over the member pointer: each member gets a constant entry of its
// own, whose address the rows below can hold. This one takes one value.
template <class T, void (T::*Put)(CDocumentChild::Args&, CDocumentChild::Value&)>
inline constexpr platform::UvraEntry kPut{Fn<T, Put>, &kMin0, &kOneValue, kTypesPutAny};

using CL = CCurrentLeaderObject;
constexpr Row kLeaderRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kControl},
    {u"kind", &kGet<CL, &CL::MemberGetKind>, &kPut<CL, &CL::MemberPutKind>},
    {u"Color", &kGet<CL, &CL::MemberGetColor>, &kPut<CL, &CL::MemberPutColor>},
    {u"Position", &kGet<CL, &CL::MemberGetPosition>, &kPut<CL, &CL::MemberPutPosition>},
    {u"OptionCode", &kGet<CL, &CL::MemberGetOptionCode>, &kPut<CL, &CL::MemberPutOptionCode>},
};
constexpr platform::IID kLeaderIid{0x6A1D3E52, 0x8B47, 0x4C09, {0x9E, 0x21, 0x57, 0xD4, 0x0A, 0x6C, 0xB3, 0x18}};

using CV = CCurrentVariableSpaceObject;
// Width, RelWidth and AbsWidth share one stored number; they differ in scale, in mask bit and in
// the unit they ask for.
constexpr Row kVariableSpaceRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kControl},
    {u"kind", &kGet<CV, &CV::MemberGetKind>, &kPut<CV, &CV::MemberPutKind>},
    {u"Color", &kGet<CV, &CV::MemberGetColor>, &kPut<CV, &CV::MemberPutColor>},
    {u"Position", &kGet<CV, &CV::MemberGetPosition>, &kPut<CV, &CV::MemberPutPosition>},
    {u"Width", &kGet<CV, &CV::MemberGetWidth>, &kPut<CV, &CV::MemberPutWidth>},
    {u"RelWidth", &kGet<CV, &CV::MemberGetRelWidth>, &kPut<CV, &CV::MemberPutRelWidth>},
    {u"AbsWidth", &kGet<CV, &CV::MemberGetAbsWidth>, &kPut<CV, &CV::MemberPutAbsWidth>},
};
constexpr platform::IID kVariableSpaceIid{0x2F9C6B14, 0x5D30, 0x4A8E, {0xB1, 0x6F, 0x08, 0xE2, 0x93, 0x4D, 0x7C, 0x65}};

using CR = CCurrentRubyObject;
// ParentString and xovSearched have no put entry at all, unlike the read-only members further
// down, whose put is accepted without effect.
constexpr Row kRubyRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kControl},
    {u"String", &kGet<CR, &CR::MemberGetString>, &kPut<CR, &CR::MemberPutString>},
    {u"EvenlySpacing", &kGet<CR, &CR::MemberGetEvenlySpacing>, &kPut<CR, &CR::MemberPutEvenlySpacing>},
    {u"Position", &kGet<CR, &CR::MemberGetPosition>, &kPut<CR, &CR::MemberPutPosition>},
    {u"ParentString", &kGet<CR, &CR::MemberGetParentString>},
    {u"xovSearched", &kGet<CR, &CR::MemberGetSearched>},
};
constexpr platform::IID kRubyIid{0x91E4072B, 0x3C6A, 0x4F5D, {0x8A, 0x0E, 0x6D, 0x29, 0xB5, 0x71, 0xC4, 0x3F}};

// Word and Reading do nothing.
inline void Nothing(void*, platform::MacroArgFrame&, platform::MacroValueRecord&) {}
constexpr platform::UvraEntry kNothingGet{&Nothing, &kMin0, &kNoParams, kTypesAny};
// For members that take an assignment and change nothing. The entry still declares one value, as a
// working put does.
constexpr platform::UvraEntry kNothingPut{&Nothing, &kMin0, &kOneValue, kTypesPutAny};
using CI = CCurrentIndexEntryObject;
constexpr Row kIndexEntryRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kControl},
    {u"Name", &kGet<CI, &CI::MemberGetName>},
    {u"Word", &kNothingGet, &kNothingPut},
    {u"Reading", &kNothingGet, &kNothingPut},
};
constexpr platform::IID kIndexEntryIid{0x5B07A9C3, 0xE12D, 0x4864, {0xA7, 0x3B, 0xC0, 0x5E, 0x18, 0x92, 0xF6, 0x2A}};

// Every put does nothing: the members are read-only.
using CF = CCurrentFootnoteObject;
constexpr Row kFootnoteRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kControl},
    {u"Number", &kGet<CF, &CF::MemberGetNumber>, &kNothingPut},
    {u"String", &kGet<CF, &CF::MemberGetString>, &kNothingPut},
    {u"Size", &kGet<CF, &CF::MemberGetSize>, &kNothingPut},
    {u"Style", &kGet<CF, &CF::MemberGetStyle>, &kNothingPut},
};
constexpr platform::IID kFootnoteIid{0x3C8E51A7, 0x9D24, 0x4B6F, {0xA0, 0x5D, 0x72, 0x1B, 0xE6, 0x38, 0x94, 0xC1}};

using CN = CCurrentNumberingObject;
// A method rather than a property: its row carries the method kind and no put, and its entry takes
// no parameters.
constexpr platform::UvraEntry kIsRefered{Fn<CN, &CN::MemberIsRefered>, &kMin0, &kNoParams, kTypesAny};
constexpr Row kNumberingRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kControl},
    {u"IsRefered", &kIsRefered, nullptr, platform::kUvraKindMethod},
    {u"Number", &kGet<CN, &CN::MemberGetNumber>, &kNothingPut},
    {u"InitialNumber", &kGet<CN, &CN::MemberGetInitialNumber>, &kNothingPut},
    {u"formatNumber", &kGet<CN, &CN::MemberGetFormatNumber>, &kNothingPut},
};
constexpr platform::IID kNumberingIid{0x1E6F3A92, 0x47C5, 0x4B1D, {0x93, 0x0A, 0x5C, 0x27, 0xE8, 0x41, 0xB6, 0x0F}};

using CRN = CCurrentReferNumberingObject;
constexpr Row kReferNumberingRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kControl},
    {u"Number", &kGet<CRN, &CRN::MemberGetNumber>, &kNothingPut},
};
constexpr platform::IID kReferNumberingIid{0x8C2B4D71, 0x0E93, 0x4F26, {0xB5, 0x48, 0x1D, 0x6A, 0x97, 0x03, 0xE2, 0x5C}};

using CRP = CCurrentReferPageObject;
constexpr Row kReferPageRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kControl},
    {u"Number", &kGet<CRP, &CRP::MemberGetNumber>, &kNothingPut},
};
constexpr platform::IID kReferPageIid{0x5A3E91C4, 0x2B7D, 0x4C08, {0x9F, 0x61, 0x0E, 0xB4, 0x37, 0xD2, 0x85, 0x1A}};

using CH = CCurrentHyperlinkObject;
// LinkStatus comes from the stored key and cannot be set; the put entry only accepts the
// assignment.
constexpr Row kHyperlinkRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kControl},
    {u"Caption", &kGet<CH, &CH::MemberGetCaption>, &kPut<CH, &CH::MemberPutCaption>},
    {u"Address", &kGet<CH, &CH::MemberGetAddress>, &kPut<CH, &CH::MemberPutAddress>},
    {u"SubAddress", &kGet<CH, &CH::MemberGetSubAddress>, &kPut<CH, &CH::MemberPutSubAddress>},
    {u"LinkStatus", &kGet<CH, &CH::MemberGetLinkStatus>, &kNothingPut},
};
constexpr platform::IID kHyperlinkIid{0x7D52E0A6, 0x41B9, 0x4E37, {0x86, 0xC2, 0x3A, 0x90, 0x5F, 0x1E, 0xD8, 0x74}};

using CM = CCurrentMemoFieldObject;
// Application and Parent use the no-effect entry here, where the tables above answer them through
// kApplication and kControl.
constexpr Row kMemoFieldRows[] = {
    {u"Application", &panes::kNoEffectGet},
    {u"Parent", &panes::kNoEffectGet},
    {u"Caption", &kGet<CM, &CM::MemberGetCaption>, &kPut<CM, &CM::MemberPutCaption>},
    {u"kind", &kGet<CM, &CM::MemberGetKind>, &kPut<CM, &CM::MemberPutKind>},
    {u"Value", &kGet<CM, &CM::MemberGetValue>, &kPut<CM, &CM::MemberPutValue>},
};
constexpr platform::IID kMemoFieldIid{0x3E81C5A2, 0x96D4, 0x4B1F, {0xA7, 0x0C, 0x5B, 0x28, 0xE4, 0x91, 0x6D, 0x33}};

using CB = CCurrentDocumentButtonObject;
// Declared with a Boolean result, which tells the macro whether the button was deleted.
constexpr platform::UvraEntry kButtonDelete{Fn<CB, &CB::MemberDelete>, &kMin0, &kNoParams, kTypesBool};
constexpr Row kDocumentButtonRows[] = {
    {u"Application", &panes::kNoEffectGet},
    {u"Parent", &kControl},
    {u"Caption", &kGet<CB, &CB::MemberGetCaption>, &kPut<CB, &CB::MemberPutCaption>},
    {u"Width", &kGet<CB, &CB::MemberGetWidth>, &kPut<CB, &CB::MemberPutWidth>},
    {u"Tag", &kGet<CB, &CB::MemberGetTag>, &kPut<CB, &CB::MemberPutTag>},
    {u"TagType", &kGet<CB, &CB::MemberGetTagType>, &kPut<CB, &CB::MemberPutTagType>},
    {u"Variable", &kGet<CB, &CB::MemberGetVariable>, &kNothingPut},
    {u"Delete", &kButtonDelete, nullptr, platform::kUvraKindMethod},
};
constexpr platform::IID kDocumentButtonIid{0x5C07A9E3, 0x2B61, 0x4D88, {0x93, 0x4E, 0x0F, 0x72, 0xB6, 0x1A, 0xC5, 0x29}};

}  // namespace

// ---- The shared read and write -------------------------------------------------------------

CCurrentElementObject::CCurrentElementObject(const platform::UvraClassInfo& info, const CVantorControl& control,
                                             AccessorKind kind)
    : CDocumentChild(&info, control), kind_(kind) {}

// Fills a record from the element at the caret. The record comes as an untyped pointer, so the
// caller must pass the read type that belongs to kind_; the compiler cannot check it. False means
// that the control did not resolve, there was no accessor, or the read did not answer 1, and the
// record must then not be used.
bool CCurrentElementObject::Read(void* record) {
  Context c;
  if (!Resolve(c)) return false;
  // The accessor lives for this one call only, so a child a macro has kept works on the element at
  // the caret now, not on the one it was made for.
  std::unique_ptr<CElementAccessor> accessor = CommandWorkersOf(*c.control)->KindAccessorAtCaret(kind_);
  return accessor && accessor->Run(AccessorOperation::kRead, record) == 1;
}

// Same path as Read, but the record must be the change type of the kind, values together with a
// mask, and not the plain read record.
bool CCurrentElementObject::Change(void* record) {
  Context c;
  if (!Resolve(c)) return false;
  std::unique_ptr<CElementAccessor> accessor = CommandWorkersOf(*c.control)->KindAccessorAtCaret(kind_);
  return accessor && accessor->Run(AccessorOperation::kChange, record) == 1;
}

// ---- ICurrentLeader ------------------------------------------------------------------------

CCurrentLeaderObject::CCurrentLeaderObject(const CVantorControl& control)
    : CCurrentElementObject(ClassTable<kLeaderRows, kLeaderIid>::info, control, AccessorKind::kLeader) {}

// Passes one changed field on. The other fields hold the record's defaults and not the element's
// values, so the mask has to name just the field that was filled: a wrong bit would offer a
// default as the new value.
void CCurrentLeaderObject::Put(const LeaderRecord& values, std::uint32_t mask) {
  LeaderChangeRecord change{values, mask};
  static_cast<void>(Change(&change));  // a put answers nothing
}

// The pattern of most gets here: if the read fails, the result is left as the caller passed it.
void CCurrentLeaderObject::MemberGetKind(Args&, Value& result) {
  LeaderRecord r;
  if (Read(&r)) result.SetShort(r.kind);
}
void CCurrentLeaderObject::MemberPutKind(Args& args, Value&) {
  LeaderRecord r;
  // The macro's 32-bit value is narrowed to 16 bits without a range check: 70000 arrives as 4464.
  r.kind = static_cast<std::int16_t>(Given(args).ToLong());
  // Leader mask bits: 0x1 kind, 0x2 colour, 0x4 position, 0x8 option code.
  Put(r, 0x1);
}
void CCurrentLeaderObject::MemberGetColor(Args&, Value& result) {
  LeaderRecord r;
  if (Read(&r)) result.SetLong(r.lineColor);
}
void CCurrentLeaderObject::MemberPutColor(Args& args, Value&) {
  LeaderRecord r;
  r.lineColor = Given(args).ToLong();
  Put(r, 0x2);
}
void CCurrentLeaderObject::MemberGetPosition(Args&, Value& result) {
  LeaderRecord r;
  if (Read(&r)) result.SetShort(r.position);
}
void CCurrentLeaderObject::MemberPutPosition(Args& args, Value&) {
  LeaderRecord r;
  r.position = static_cast<std::int16_t>(Given(args).ToLong());
  Put(r, 0x4);
}
void CCurrentLeaderObject::MemberGetOptionCode(Args&, Value& result) {
  LeaderRecord r;
  if (Read(&r)) result.SetShort(r.optionCode);
}
void CCurrentLeaderObject::MemberPutOptionCode(Args& args, Value&) {
  LeaderRecord r;
  r.optionCode = static_cast<std::int16_t>(Given(args).ToLong());
  Put(r, 0x8);
}

// ---- ICurrentVariableSpace -----------------------------------------------------------------

CCurrentVariableSpaceObject::CCurrentVariableSpaceObject(const CVantorControl& control)
    : CCurrentElementObject(ClassTable<kVariableSpaceRows, kVariableSpaceIid>::info, control,
                            AccessorKind::kVariableSpace) {}

// Same rule as for the leader: one field filled, one mask bit set. The bits used below are 0x01,
// 0x02, 0x04, 0x08, 0x20 and 0x40.
void CCurrentVariableSpaceObject::Put(const VariableSpaceRecord& values, std::uint32_t mask) {
  VariableSpaceChangeRecord change{values, mask};
  static_cast<void>(Change(&change));  // a put answers nothing
}

void CCurrentVariableSpaceObject::MemberGetKind(Args&, Value& result) {
  VariableSpaceRecord r;
  if (Read(&r)) result.SetShort(r.kind);
}
void CCurrentVariableSpaceObject::MemberPutKind(Args& args, Value&) {
  VariableSpaceRecord r;
  r.kind = static_cast<std::int16_t>(Given(args).ToLong());
  Put(r, 0x01);
}
void CCurrentVariableSpaceObject::MemberGetColor(Args&, Value& result) {
  VariableSpaceRecord r;
  if (Read(&r)) result.SetLong(r.lineColor);
}
void CCurrentVariableSpaceObject::MemberPutColor(Args& args, Value&) {
  VariableSpaceRecord r;
  r.lineColor = Given(args).ToLong();
  Put(r, 0x02);
}
void CCurrentVariableSpaceObject::MemberGetPosition(Args&, Value& result) {
  VariableSpaceRecord r;
  // Answered as a long, while the leader's position is a short; the put below still narrows to 16
  // bits.
  if (Read(&r)) result.SetLong(r.position);
}
void CCurrentVariableSpaceObject::MemberPutPosition(Args& args, Value&) {
  VariableSpaceRecord r;
  r.position = static_cast<std::int16_t>(Given(args).ToLong());
  Put(r, 0x04);
}
// Answers the stored number in hundredths whatever the unit is: 250 reads as 2.5. RelWidth and
// AbsWidth answer for their own unit only.
void CCurrentVariableSpaceObject::MemberGetWidth(Args&, Value& result) {
  VariableSpaceRecord r;
  if (Read(&r)) result.SetDouble(r.width * 0.01);
}
void CCurrentVariableSpaceObject::MemberPutWidth(Args& args, Value&) {
  VariableSpaceRecord r;
  // Scaled to hundredths and cut toward zero, not rounded: 1.239 is stored as 123.
  r.width = Whole(Given(args).ToDouble() * 100);
  Put(r, 0x08);
}
// Answers only when the unit is 1, where the stored number counts tenths: 15 reads as 1.5. For
// another unit the result stays untouched.
void CCurrentVariableSpaceObject::MemberGetRelWidth(Args&, Value& result) {
  VariableSpaceRecord r;
  if (Read(&r) && r.unit == 1) result.SetDouble(r.width * 0.1);
}
void CCurrentVariableSpaceObject::MemberPutRelWidth(Args& args, Value&) {
  VariableSpaceRecord r;
  // Tenths, to match the get: 1.5 becomes 15. The scale and bit 0x20 belong together, since the
  // same number under 0x08 would be taken as hundredths.
  r.width = Whole(Given(args).ToDouble() * 10);
  Put(r, 0x20);
}
// The counterpart for unit 2, in hundredths: 250 reads as 2.5.
void CCurrentVariableSpaceObject::MemberGetAbsWidth(Args&, Value& result) {
  VariableSpaceRecord r;
  if (Read(&r) && r.unit == 2) result.SetDouble(r.width * 0.01);
}
void CCurrentVariableSpaceObject::MemberPutAbsWidth(Args& args, Value&) {
  VariableSpaceRecord r;
  r.width = Whole(Given(args).ToDouble() * 100);
  // The number is formed just as in MemberPutWidth; only the mask bit tells the accessor that this
  // is the absolute width.
  Put(r, 0x40);
}

// ---- ICurrentRuby ------------------------------------------------------------------------

CCurrentRubyObject::CCurrentRubyObject(const CVantorControl& control)
    : CCurrentElementObject(ClassTable<kRubyRows, kRubyIid>::info, control, AccessorKind::kRuby) {}

// The ruby record goes the same way, with its mask bits named in the ruby namespace.
void CCurrentRubyObject::Put(const RubyValues& values, std::uint32_t mask) {
  RubyChangeRecord change{values, mask};
  static_cast<void>(Change(&change));  // a put answers nothing
}

void CCurrentRubyObject::MemberGetString(Args&, Value& result) {
  RubyValues r;
  if (Read(&r)) panes::SetText(result, r.text);
}
void CCurrentRubyObject::MemberPutString(Args& args, Value&) {
  RubyValues r;
  r.text = panes::ArgText(Given(args));
  Put(r, ruby::kMaskText);
}
void CCurrentRubyObject::MemberGetEvenlySpacing(Args&, Value& result) {
  RubyValues r;
  if (Read(&r)) result.SetBool(r.evenlySpacing);
}
void CCurrentRubyObject::MemberPutEvenlySpacing(Args& args, Value&) {
  RubyValues r;
  // Stored as 1 or 0, whatever form of true the macro passed.
  r.evenlySpacing = Given(args).ToBool() ? 1 : 0;
  Put(r, ruby::kMaskEvenlySpacing);
}
void CCurrentRubyObject::MemberGetPosition(Args&, Value& result) {
  RubyValues r;
  if (Read(&r)) result.SetShort(r.position);
}
void CCurrentRubyObject::MemberPutPosition(Args& args, Value&) {
  RubyValues r;
  r.position = static_cast<std::int16_t>(Given(args).ToLong());
  Put(r, ruby::kMaskPosition);
}
// Reads the base text that the ruby belongs to; there is no put for it.
void CCurrentRubyObject::MemberGetParentString(Args&, Value& result) {
  RubyValues r;
  if (Read(&r)) panes::SetText(result, r.base);
}
void CCurrentRubyObject::MemberGetSearched(Args&, Value& result) {
  RubyValues r;
  if (Read(&r)) result.SetBool(r.searched);
}

// ---- ICurrentIndexEntry --------------------------------------------------------------------

CCurrentIndexEntryObject::CCurrentIndexEntryObject(const CVantorControl& control)
    : CCurrentElementObject(ClassTable<kIndexEntryRows, kIndexEntryIid>::info, control, AccessorKind::kIndexEntry) {}

// The one member of these children that does not use Read: it takes the element's id directly at
// the caret and builds the name from it. Id 12 answers IndexEntry12.
void CCurrentIndexEntryObject::MemberGetName(Args&, Value& result) {
  constexpr std::uint16_t kIndexEntryKind = 17;
  Context c;
  if (!Resolve(c)) return;
  CEditPublic* edit = c.control->GetEditPublic();
  CEditCaret* caret = c.control->GetEditCaret();
  // A missing engine or caret gives -1 as well, so it leaves by the same exit as a failed lookup,
  // without a result.
  const std::int64_t id = edit && caret ? caret_element::ReadIdAt(*edit, caret->GetLocation(), kIndexEntryKind) : -1;
  if (id < 0) return;
  std::u16string name;
  // Id 0 still answers a text, but one without characters; only a negative id answers nothing.
  if (id != 0) {
    name = u"IndexEntry";
    // std::to_string gives narrow characters. They are only digits here, so widening them one by
    // one is correct.
    for (char c8 : std::to_string(id)) name += static_cast<char16_t>(c8);
  }
  panes::SetText(result, name);
}

// ---- IHyperlink ---------------------------------------------------------------------------

CCurrentHyperlinkObject::CCurrentHyperlinkObject(const CVantorControl& control)
    : CCurrentElementObject(ClassTable<kHyperlinkRows, kHyperlinkIid>::info, control, AccessorKind::kHyperlink) {}

// Works from the control alone. A missing engine or caret counts as no hyperlink.
bool CCurrentHyperlinkObject::AtCaret(CVantorControl& control) {
  CEditPublic* edit = control.GetEditPublic();
  CEditCaret* caret = control.GetEditCaret();
  return edit && caret && caret_element::HasElementAt(*edit, caret->GetLocation(), hyperlink::kKind);
}

// Serves the three text puts; the bit picks the field: 1 caption, 2 address, 4 subaddress. Each
// caller passes a single bit, since with more the same text would go into several fields.
void CCurrentHyperlinkObject::Put(std::uint32_t mask, const Args& args) {
  HyperlinkValuesChange change;
  const std::u16string text = panes::ArgText(panes::LastArg(args));
  if (mask & 1) change.values.caption = text;
  if (mask & 2) change.values.address = text;
  if (mask & 4) change.values.subAddress = text;
  change.mask = mask;
  static_cast<void>(Change(&change));  // a put answers nothing
}

void CCurrentHyperlinkObject::MemberGetCaption(Args&, Value& result) {
  HyperlinkValues r;
  if (Read(&r)) panes::SetText(result, r.caption);
}
void CCurrentHyperlinkObject::MemberPutCaption(Args& args, Value&) { Put(1, args); }
void CCurrentHyperlinkObject::MemberGetAddress(Args&, Value& result) {
  HyperlinkValues r;
  if (Read(&r)) panes::SetText(result, r.address);
}
void CCurrentHyperlinkObject::MemberPutAddress(Args& args, Value&) { Put(2, args); }
void CCurrentHyperlinkObject::MemberGetSubAddress(Args&, Value& result) {
  HyperlinkValues r;
  if (Read(&r)) panes::SetText(result, r.subAddress);
}
void CCurrentHyperlinkObject::MemberPutSubAddress(Args& args, Value&) { Put(4, args); }
void CCurrentHyperlinkObject::MemberGetLinkStatus(Args&, Value& result) {
  HyperlinkValues r;
  // The stored key is reduced to a yes or no: a key other than 0 answers true.
  if (Read(&r)) result.SetBool(r.key != 0);
}

// ---- IMemoField --------------------------------------------------------------------------

CCurrentMemoFieldObject::CCurrentMemoFieldObject(const CVantorControl& control)
    : CCurrentElementObject(ClassTable<kMemoFieldRows, kMemoFieldIid>::info, control, AccessorKind::kMemoField) {}

// The same test as for the hyperlink, with the memo field's element kind.
bool CCurrentMemoFieldObject::AtCaret(CVantorControl& control) {
  CEditPublic* edit = control.GetEditPublic();
  CEditCaret* caret = control.GetEditCaret();
  return edit && caret && caret_element::HasElementAt(*edit, caret->GetLocation(), memo_button::kMemoFieldKind);
}

void CCurrentMemoFieldObject::MemberGetCaption(Args&, Value& result) {
  MemoFieldValues r;
  if (Read(&r)) panes::SetText(result, r.caption);
}
void CCurrentMemoFieldObject::MemberPutCaption(Args& args, Value&) {
  // The inner braces follow the order caption, kind, value, and the number after them is the mask.
  // Place and bit must agree: first place with 1, second with 2.
  MemoFieldChange change{{panes::ArgText(Given(args)), {}, {}}, 1};
  static_cast<void>(Change(&change));  // a put answers nothing
}
void CCurrentMemoFieldObject::MemberGetKind(Args&, Value& result) {
  MemoFieldValues r;
  // The kind of a memo field is text, where leaders and variable spaces have a number.
  if (Read(&r)) panes::SetText(result, r.kind);
}
void CCurrentMemoFieldObject::MemberPutKind(Args& args, Value&) {
  MemoFieldChange change{{{}, panes::ArgText(Given(args)), {}}, 2};
  static_cast<void>(Change(&change));  // a put answers nothing
}
// The value is stored in serialised form and turned back into a macro value here, so it can be of
// other types than text.
void CCurrentMemoFieldObject::MemberGetValue(Args&, Value& result) {
  MemoFieldValues r;
  if (Read(&r)) panes::SetDeserialised(result, r.value);
}
void CCurrentMemoFieldObject::MemberPutValue(Args& args, Value&) {
  MemoFieldChange change;
  // Bit 4 marks the value field. Setting it this early does no harm, as the record is sent only if
  // serialising succeeds.
  change.mask = 4;
  // A value the runtime cannot serialise leaves the stored one as it is.
  if (!panes::SerialisedArg(Given(args), change.values.value)) return;
  static_cast<void>(Change(&change));  // a put answers nothing
}

// ---- IDocumentButton ---------------------------------------------------------------------

CCurrentDocumentButtonObject::CCurrentDocumentButtonObject(const CVantorControl& control)
    : CCurrentElementObject(ClassTable<kDocumentButtonRows, kDocumentButtonIid>::info, control,
                            AccessorKind::kDocumentButton) {}

bool CCurrentDocumentButtonObject::AtCaret(CVantorControl& control) {
  CEditPublic* edit = control.GetEditPublic();
  CEditCaret* caret = control.GetEditCaret();
  return edit && caret && caret_element::HasElementAt(*edit, caret->GetLocation(), memo_button::kDocumentButtonKind);
}

// One put for all four changeable fields: 1 caption, 2 width, 4 tag, 8 tag type. The bit also
// decides how the macro's value is read, as text for caption and tag and as a whole number for the
// other two.
void CCurrentDocumentButtonObject::Put(std::uint32_t mask, const Args& args) {
  DocumentButtonChange change;
  change.mask = mask;
  // Only a reference into the argument list, which outlives this call, so the value itself is not
  // copied here.
  const automation::MacroValue& given = panes::LastArg(args);
  if (mask & 1) change.values.caption = panes::ArgText(given);
  if (mask & 2) change.values.width = given.ToLong();
  if (mask & 4) change.values.tag = panes::ArgText(given);
  if (mask & 8) change.values.tagType = given.ToLong();
  static_cast<void>(Change(&change));  // a put answers nothing
}

void CCurrentDocumentButtonObject::MemberGetCaption(Args&, Value& result) {
  DocumentButtonValues r;
  if (Read(&r)) panes::SetText(result, r.caption);
}
void CCurrentDocumentButtonObject::MemberPutCaption(Args& args, Value&) { Put(1, args); }
void CCurrentDocumentButtonObject::MemberGetWidth(Args&, Value& result) {
  DocumentButtonValues r;
  if (Read(&r)) result.SetLong(r.width);
}
void CCurrentDocumentButtonObject::MemberPutWidth(Args& args, Value&) { Put(2, args); }
void CCurrentDocumentButtonObject::MemberGetTag(Args&, Value& result) {
  DocumentButtonValues r;
  if (Read(&r)) panes::SetText(result, r.tag);
}
void CCurrentDocumentButtonObject::MemberPutTag(Args& args, Value&) { Put(4, args); }
void CCurrentDocumentButtonObject::MemberGetTagType(Args&, Value& result) {
  DocumentButtonValues r;
  if (Read(&r)) result.SetLong(r.tagType);
}
void CCurrentDocumentButtonObject::MemberPutTagType(Args& args, Value&) { Put(8, args); }
// Answers the flag as a Boolean; assigning to it has no effect, as its row uses the empty put.
void CCurrentDocumentButtonObject::MemberGetVariable(Args&, Value& result) {
  DocumentButtonValues r;
  if (Read(&r)) result.SetBool(r.variable ? 1 : 0);
}
// Deletion is no read or change of a record, so this fetches the accessor itself and calls the
// button's own method.
void CCurrentDocumentButtonObject::MemberDelete(Args&, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  std::unique_ptr<CElementAccessor> accessor = CommandWorkersOf(*c.control)->KindAccessorAtCaret(AccessorKind::kDocumentButton);
  // The cast gives null both when there was no accessor and when it is of another type, so the
  // next line covers both cases.
  auto* button = dynamic_cast<CDocumentButtonAccessor*>(accessor.get());
  // False covers a missing button and a failed deletion alike. Only when the control does not
  // resolve does the macro get no answer.
  result.SetBool(button && button->DeleteAtCaret() == 1 ? 1 : 0);
}

// ---- ICurrentFootnote ----------------------------------------------------------------------

CCurrentFootnoteObject::CCurrentFootnoteObject(const CVantorControl& control)
    : CCurrentElementObject(ClassTable<kFootnoteRows, kFootnoteIid>::info, control, AccessorKind::kFootnote) {}

// Answers -1 when the read fails, so the macro gets a number either way; the other footnote
// members leave the result untouched.
void CCurrentFootnoteObject::MemberGetNumber(Args&, Value& result) {
  FootnoteReadRecord r;
  result.SetLong(Read(&r) ? r.number : -1);
}
void CCurrentFootnoteObject::MemberGetString(Args&, Value& result) {
  FootnoteReadRecord r;
  if (Read(&r)) panes::SetText(result, r.mark);
}
void CCurrentFootnoteObject::MemberGetSize(Args&, Value& result) {
  FootnoteReadRecord r;
  if (Read(&r)) result.SetLong(r.size);
}
void CCurrentFootnoteObject::MemberGetStyle(Args&, Value& result) {
  FootnoteReadRecord r;
  if (Read(&r)) panes::SetText(result, r.style);
}

// ---- ICurrentNumbering and ICurrentReferNumbering ----------------------------------------

CCurrentNumberingObject::CCurrentNumberingObject(const CVantorControl& control)
    : CCurrentElementObject(ClassTable<kNumberingRows, kNumberingIid>::info, control, AccessorKind::kNumbering) {}

// False stands both for a numbering nothing refers to and for a failed read. The order of the test
// matters: the flag is looked at only after the read succeeded.
void CCurrentNumberingObject::MemberIsRefered(Args&, Value& result) {
  NumberingReadRecord r;
  result.SetBool(Read(&r) && r.referenced);
}
void CCurrentNumberingObject::MemberGetNumber(Args&, Value& result) {
  NumberingReadRecord r;
  result.SetLong(Read(&r) ? r.number : -1);
}
void CCurrentNumberingObject::MemberGetInitialNumber(Args&, Value& result) {
  NumberingReadRecord r;
  // A failed read gives -1, as for Number.
  result.SetLong(Read(&r) ? r.initial : -1);
}
void CCurrentNumberingObject::MemberGetFormatNumber(Args&, Value& result) {
  NumberingReadRecord r;
  // The stored level counts from 0 and the macro's from 1: level 0 answers 1 and level 2 answers
  // 3. A negative level answers -1, the same as a failed read.
  result.SetLong(Read(&r) && r.level >= 0 ? r.level + 1 : -1);
}

CCurrentReferNumberingObject::CCurrentReferNumberingObject(const CVantorControl& control)
    : CCurrentElementObject(ClassTable<kReferNumberingRows, kReferNumberingIid>::info, control,
                            AccessorKind::kNumberingReference) {}

void CCurrentReferNumberingObject::MemberGetNumber(Args&, Value& result) {
  NumberingReadRecord r;
  // A reference is read into the same record type as a numbering, but through the accessor kind
  // for references; -1 again stands for a failed read.
  result.SetLong(Read(&r) ? r.number : -1);
}

CCurrentReferPageObject::CCurrentReferPageObject(const CVantorControl& control)
    : CCurrentElementObject(ClassTable<kReferPageRows, kReferPageIid>::info, control, AccessorKind::kPageReference) {}

void CCurrentReferPageObject::MemberGetNumber(Args&, Value& result) {
  ReferPageReadRecord r;
  // The page number of the reference, or -1 when it could not be read.
  result.SetLong(Read(&r) ? r.page : -1);
}

// ---- ICurrentCharacter's element members ---------------------------------------------------

template <class Object>
void CCurrentCharacterObject::HandOut(std::uint16_t kind, HeldObject& slot, Value& result) {
  // Common path of the element members. The type, the element kind and the slot must belong
  // together: the kind decides whether something is handed out, and the type decides what the
  // macro can then do with it.
  Context c;
  if (!Resolve(c)) return;
  CEditPublic* edit = c.control->GetEditPublic();
  CEditCaret* caret = c.control->GetEditCaret();
  // Without an element of this kind the result stays untouched, and the slot keeps the child from
  // an earlier request.
  if (!edit || !caret || !caret_element::HasElementAt(*edit, caret->GetLocation(), kind)) return;
  // The child a macro still holds lives on; this object keeps only the newest.
  slot.Reset(new (std::nothrow) Object(*c.control));
  // When memory ran out the slot is now empty, the earlier child having been let go, and the macro
  // gets no object.
  if (slot.Get()) panes::SetObjectResult(result, *slot.Get());
}

void CCurrentCharacterObject::MemberGetLeader(Args&, Value& result) {
  // 21 is the element kind looked for at the caret. It is a different numbering from AccessorKind,
  // which the child passes on for its own reads and changes.
  HandOut<CCurrentLeaderObject>(21, leader_, result);
}
void CCurrentCharacterObject::MemberGetVariableSpace(Args&, Value& result) {
  HandOut<CCurrentVariableSpaceObject>(9, space_, result);
}
void CCurrentCharacterObject::MemberGetRuby(Args&, Value& result) { HandOut<CCurrentRubyObject>(ruby::kKind, ruby_, result); }
void CCurrentCharacterObject::MemberGetIndexEntry(Args&, Value& result) {
  // The same kind number that MemberGetName uses to find the id.
  HandOut<CCurrentIndexEntryObject>(17, index_, result);
}
void CCurrentCharacterObject::MemberGetFootnote(Args&, Value& result) {
  HandOut<CCurrentFootnoteObject>(element_type::kFootnoteMark, footnote_, result);
}

void CCurrentCharacterObject::MemberGetNumbering(Args&, Value& result) {
  // Numberings and references to them are separate element kinds with separate slots, so a macro
  // can hold one of each.
  HandOut<CCurrentNumberingObject>(element_type::kNumbering, numbering_, result);
}
void CCurrentCharacterObject::MemberGetReferNumbering(Args&, Value& result) {
  HandOut<CCurrentReferNumberingObject>(element_type::kNumberingRef, referNumbering_, result);
}

void CCurrentCharacterObject::MemberGetReferPage(Args&, Value& result) {
  HandOut<CCurrentReferPageObject>(element_type::kPageRef, referPage_, result);
}

// Makes no child and uses no slot. When an element of this kind is at the caret, the answer is
// this character object itself; otherwise the result stays untouched, and that difference is what
// a macro can test.
void CCurrentCharacterObject::MemberGetEvenlySpacing(Args&, Value& result) {
  constexpr std::uint16_t kEvenlySpacingKind = 7;
  Context c;
  if (!Resolve(c)) return;
  CEditPublic* edit = c.control->GetEditPublic();
  CEditCaret* caret = c.control->GetEditCaret();
  if (edit && caret && caret_element::HasElementAt(*edit, caret->GetLocation(), kEvenlySpacingKind)) {
    panes::SetObjectResult(result, *this);
  }
}

}  // namespace mavo::ovmavo
