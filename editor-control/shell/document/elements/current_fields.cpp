#include "editor-control/shell/document/elements/current_fields.h"

#include <memory>
#include <new>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/elements/caret_element.h"
#include "editor-control/elements/fields/field_accessor.h"
#include "editor-control/shell/document/children/document_child_table.h"
#include "editor-control/shell/edit_hosts/edit_command_workers.h"
#include "editor-control/shell/core/vantor_control.h"

namespace mavo::ovmavo {
namespace {

using namespace children;

constexpr std::uint16_t kPageNumber = 53;
constexpr std::uint16_t kDocumentInfo = 54;
// The control's status flag that IDocument.xovKEB sets.
constexpr std::uint32_t kKebStatusFlag = 32;

// How an option reads in the automation form.
enum class Form { kPlusOne, kTruth, kAsStored };
struct OptionForm {
  std::uint16_t kind;
  int index;
  Form form;
};
constexpr OptionForm kForms[] = {
    {field::kNumeral, 0, Form::kPlusOne}, {field::kNumeral, 1, Form::kPlusOne}, {field::kNumeral, 2, Form::kTruth},
    {field::kNumeral, 3, Form::kPlusOne}, {field::kNumeral, 4, Form::kPlusOne}, {field::kNumeral, 5, Form::kTruth},
    {field::kNumeral, 6, Form::kAsStored}, {field::kNumeral, 7, Form::kPlusOne}, {field::kNumeral, 8, Form::kAsStored},
    {field::kNumeral, 9, Form::kAsStored}, {field::kDate, 0, Form::kPlusOne},     {field::kDate, 1, Form::kPlusOne},
    {field::kDate, 2, Form::kPlusOne},     {field::kDate, 3, Form::kPlusOne},     {field::kDate, 4, Form::kPlusOne},
    {field::kDate, 5, Form::kPlusOne},     {field::kDate, 6, Form::kPlusOne},     {field::kDate, 7, Form::kPlusOne},
    {field::kDate, 8, Form::kAsStored},    {field::kTime, 0, Form::kPlusOne},     {field::kTime, 1, Form::kPlusOne},
    {field::kTime, 2, Form::kPlusOne},     {field::kTime, 3, Form::kPlusOne},     {field::kTime, 4, Form::kPlusOne},
    {field::kTime, 5, Form::kAsStored},    {field::kTime, 6, Form::kAsStored},
};
const OptionForm* FormOf(std::uint16_t kind, int index) {
  for (const OptionForm& f : kForms) {
    if (f.kind == kind && f.index == index) return &f;
  }
  return nullptr;
}


// The field accessor of the kind attached at the caret; null when it cannot attach.
std::unique_ptr<CElementAccessor> FieldAccessorAtCaret(CVantorControl& control, std::uint16_t kind) {
  CEditPublic* edit = control.GetEditPublic();
  CEditCaret* caret = control.GetEditCaret();
  if (!edit || !caret) return nullptr;
  std::unique_ptr<CElementAccessor> accessor = MakeFieldAccessor(FieldAccessorKind(kind), *CommandWorkersOf(control), *edit);
  return accessor && accessor->AttachAt(caret->GetLocation()) ? std::move(accessor) : nullptr;
}

// ---- Class tables ------------------------------------------------------------------------

using CF = CCurrentFieldObject;
template <void (CF::*Get)(CDocumentChild::Args&, CDocumentChild::Value&)>
inline constexpr platform::UvraEntry kFieldGet{Fn<CF, Get>, &kMin0, &kNoParams, kTypesAny};
constexpr platform::UvraEntry kNothingPut{[](void*, platform::MacroArgFrame&, platform::MacroValueRecord&) {}, &kMin0,
                                          &kOneValue, kTypesPutAny};
constexpr Row kFieldRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kControl},
    {u"Character", &kFieldGet<&CF::MemberGetCharacter>},
    {u"Numeral", &kFieldGet<&CF::MemberGetNumeral>},
    {u"Date", &kFieldGet<&CF::MemberGetDate>},
    {u"Time", &kFieldGet<&CF::MemberGetTime>},
    {u"DocumentInfo", &kFieldGet<&CF::MemberGetDocumentInfo>},
    {u"PageNumber", &kFieldGet<&CF::MemberGetPageNumber>},
    {u"RelWidth", &kFieldGet<&CF::MemberGetRelWidth>, &kNothingPut},
};
constexpr platform::IID kFieldIid{0x3E6A19D4, 0x72C0, 0x4B58, {0x9F, 0x14, 0x2D, 0xB7, 0x68, 0x05, 0xE3, 0x91}};

using CK = CCurrentFieldKindObject;
template <void (CK::*Get)(CDocumentChild::Args&, CDocumentChild::Value&)>
inline constexpr platform::UvraEntry kGet{Fn<CK, Get>, &kMin0, &kNoParams, kTypesAny};
template <void (CK::*Put)(CDocumentChild::Args&, CDocumentChild::Value&)>
inline constexpr platform::UvraEntry kPut{Fn<CK, Put>, &kMin0, &kOneValue, kTypesPutAny};
#define MAVO_FIELD_HEAD                                                                                       \
  {u"Application", &kApplication}, {u"Parent", &kControl},                                                    \
      {u"KeyWord", &kGet<&CK::MemberGetKeyWord>, &kPut<&CK::MemberPutKeyWord>},                               \
      {u"Assignment", &kGet<&CK::MemberGetAssignment>, &kPut<&CK::MemberPutAssignment>},                      \
      {u"Position", &kGet<&CK::MemberGetPosition>, &kPut<&CK::MemberPutPosition>}
#define MAVO_FIELD_MERGE                                                                                      \
  {u"InsertSpecification", &kGet<&CK::MemberGetInsertSpecification>, &kPut<&CK::MemberPutInsertSpecification>}, \
      {u"InsertItem", &kGet<&CK::MemberGetInsertItem>, &kPut<&CK::MemberPutInsertItem>}
#define MAVO_FIELD_VALUE(name, i) {name, &kGet<&CK::MemberGetValue<i>>, &kPut<&CK::MemberPutValue<i>>}

constexpr Row kCharacterRows[] = {MAVO_FIELD_HEAD, MAVO_FIELD_MERGE};
constexpr Row kNumeralRows[] = {
    MAVO_FIELD_HEAD,
    MAVO_FIELD_MERGE,
    MAVO_FIELD_VALUE(u"Format", 0),
    MAVO_FIELD_VALUE(u"NumeralType", 1),
    MAVO_FIELD_VALUE(u"CommaInsertion", 2),
    MAVO_FIELD_VALUE(u"CommaPeriodSize", 3),
    MAVO_FIELD_VALUE(u"SymbolSize", 4),
    MAVO_FIELD_VALUE(u"PositiveSign", 5),
    MAVO_FIELD_VALUE(u"NativeSign", 6),
    MAVO_FIELD_VALUE(u"ZeroSuppress", 7),
    MAVO_FIELD_VALUE(u"IntegerDigit", 8),
    MAVO_FIELD_VALUE(u"DecimalDigit", 9),
};
constexpr Row kDateRows[] = {
    MAVO_FIELD_HEAD,
    MAVO_FIELD_MERGE,
    MAVO_FIELD_VALUE(u"Format", 0),
    MAVO_FIELD_VALUE(u"YearType", 1),
    MAVO_FIELD_VALUE(u"WaRekiType", 2),
    MAVO_FIELD_VALUE(u"MonthType", 3),
    MAVO_FIELD_VALUE(u"PunctualMarkType", 4),
    MAVO_FIELD_VALUE(u"PunctualMarkSize", 5),
    MAVO_FIELD_VALUE(u"NumeralType", 6),
    MAVO_FIELD_VALUE(u"NumeralSize", 7),
    MAVO_FIELD_VALUE(u"InputWay", 8),
};
constexpr Row kTimeRows[] = {
    MAVO_FIELD_HEAD,
    MAVO_FIELD_MERGE,
    MAVO_FIELD_VALUE(u"Format", 0),
    MAVO_FIELD_VALUE(u"PunctualMarkType", 1),
    MAVO_FIELD_VALUE(u"PunctualMarkSize", 2),
    MAVO_FIELD_VALUE(u"NumeralType", 3),
    MAVO_FIELD_VALUE(u"NumeralSize", 4),
    MAVO_FIELD_VALUE(u"MaxDigit", 5),
    MAVO_FIELD_VALUE(u"InputWay", 6),
};
constexpr Row kHeadOnlyRows[] = {MAVO_FIELD_HEAD};
constexpr Row kDocumentInfoRows[] = {MAVO_FIELD_HEAD, {u"IDName", &kGet<&CK::MemberGetIDName>, &kPut<&CK::MemberPutIDName>}};
#undef MAVO_FIELD_HEAD
#undef MAVO_FIELD_MERGE
#undef MAVO_FIELD_VALUE

constexpr platform::IID kCharacterIid{0x1A94C3E2, 0x5B70, 0x4D1F, {0x83, 0x2E, 0x61, 0x0C, 0x9D, 0x47, 0xB5, 0x2A}};
constexpr platform::IID kNumeralIid{0x1A94C3E3, 0x5B70, 0x4D1F, {0x83, 0x2E, 0x61, 0x0C, 0x9D, 0x47, 0xB5, 0x2A}};
constexpr platform::IID kDateIid{0x1A94C3E4, 0x5B70, 0x4D1F, {0x83, 0x2E, 0x61, 0x0C, 0x9D, 0x47, 0xB5, 0x2A}};
constexpr platform::IID kTimeIid{0x1A94C3E5, 0x5B70, 0x4D1F, {0x83, 0x2E, 0x61, 0x0C, 0x9D, 0x47, 0xB5, 0x2A}};
constexpr platform::IID kPageNumberIid{0x1A94C3E6, 0x5B70, 0x4D1F, {0x83, 0x2E, 0x61, 0x0C, 0x9D, 0x47, 0xB5, 0x2A}};
constexpr platform::IID kDocumentInfoIid{0x1A94C3E7, 0x5B70, 0x4D1F, {0x83, 0x2E, 0x61, 0x0C, 0x9D, 0x47, 0xB5, 0x2A}};

const platform::UvraClassInfo& ClassOf(std::uint16_t kind) {
  switch (kind) {
    case field::kCharacter: return ClassTable<kCharacterRows, kCharacterIid>::info;
    case field::kNumeral: return ClassTable<kNumeralRows, kNumeralIid>::info;
    case field::kDate: return ClassTable<kDateRows, kDateIid>::info;
    case field::kTime: return ClassTable<kTimeRows, kTimeIid>::info;
    case kPageNumber: return ClassTable<kHeadOnlyRows, kPageNumberIid>::info;
    default: return ClassTable<kDocumentInfoRows, kDocumentInfoIid>::info;
  }
}

}  // namespace

// ---- ICurrentField -------------------------------------------------------------------------

CCurrentFieldObject::CCurrentFieldObject(const CVantorControl& control)
    : CDocumentChild(&ClassTable<kFieldRows, kFieldIid>::info, control) {}

// A new object when the unit before the caret in its cell is a field header of the kind.
void CCurrentFieldObject::HandOut(std::uint16_t kind, HeldObject& slot, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  std::unique_ptr<CElementAccessor> accessor = FieldAccessorAtCaret(*c.control, kind);
  auto* fields = dynamic_cast<CFieldAccessorBase*>(accessor.get());
  FieldInfo info;
  if (!fields || !fields->ReadFieldAtCaret(info) || info.kind != kind) return;
  slot.Reset(new (std::nothrow) CCurrentFieldKindObject(*c.control, kind));
  if (slot.Get()) panes::SetObjectResult(result, *slot.Get());
}

void CCurrentFieldObject::MemberGetCharacter(Args&, Value& result) { HandOut(field::kCharacter, children_[0], result); }
void CCurrentFieldObject::MemberGetNumeral(Args&, Value& result) { HandOut(field::kNumeral, children_[1], result); }
void CCurrentFieldObject::MemberGetDate(Args&, Value& result) { HandOut(field::kDate, children_[2], result); }
void CCurrentFieldObject::MemberGetTime(Args&, Value& result) { HandOut(field::kTime, children_[3], result); }
void CCurrentFieldObject::MemberGetPageNumber(Args&, Value& result) { HandOut(kPageNumber, children_[4], result); }
void CCurrentFieldObject::MemberGetDocumentInfo(Args&, Value& result) { HandOut(kDocumentInfo, children_[5], result); }

void CCurrentFieldObject::MemberGetRelWidth(Args&, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  std::unique_ptr<CElementAccessor> accessor = FieldAccessorAtCaret(*c.control, field::kCharacter);
  auto* fields = dynamic_cast<CFieldAccessorBase*>(accessor.get());
  if (!fields) {
    result.SetLong(-1);
    return;
  }
  result.SetDouble(fields->FieldWidthAtCaret() * 0.1);
}

// ---- The field objects ---------------------------------------------------------------------

CCurrentFieldKindObject::CCurrentFieldKindObject(const CVantorControl& control, std::uint16_t kind)
    : CDocumentChild(&ClassOf(kind), control), kind_(kind) {}

bool CCurrentFieldKindObject::Read(FieldInfo& info) {
  Context c;
  if (!Resolve(c)) return false;
  std::unique_ptr<CElementAccessor> accessor = FieldAccessorAtCaret(*c.control, kind_);
  auto* fields = dynamic_cast<CFieldAccessorBase*>(accessor.get());
  return fields && fields->ReadFieldAtCaret(info) && info.kind == kind_;
}

void CCurrentFieldKindObject::Change(const FieldInfo& info, std::uint32_t mask) {
  Context c;
  if (!Resolve(c)) return;
  std::unique_ptr<CElementAccessor> accessor = FieldAccessorAtCaret(*c.control, kind_);
  auto* fields = dynamic_cast<CFieldAccessorBase*>(accessor.get());
  // a put answers nothing: a field gone since leaves the text as it is
  if (fields) static_cast<void>(fields->ChangeFieldAtCaret(info, mask));
}

void CCurrentFieldKindObject::GetText(std::u16string FieldInfo::*member, Value& result) {
  FieldInfo info;
  if (Read(info)) panes::SetText(result, info.*member);
}
void CCurrentFieldKindObject::PutText(std::u16string FieldInfo::*member, std::uint32_t mask, Args& args) {
  FieldInfo info;
  info.*member = panes::ArgText(panes::LastArg(args));
  Change(info, mask);
}

void CCurrentFieldKindObject::MemberGetKeyWord(Args&, Value& result) { GetText(&FieldInfo::keyWord, result); }
void CCurrentFieldKindObject::MemberPutKeyWord(Args& args, Value&) {
  PutText(&FieldInfo::keyWord, field::kMaskKeyWord, args);
}
void CCurrentFieldKindObject::MemberGetAssignment(Args&, Value& result) {
  FieldInfo info;
  if (Read(info)) result.SetShort(info.assignment);
}
void CCurrentFieldKindObject::MemberPutAssignment(Args& args, Value&) {
  FieldInfo info;
  info.assignment = static_cast<std::int16_t>(panes::LastArg(args).ToLong());
  Change(info, field::kMaskAssignment);
}
void CCurrentFieldKindObject::MemberGetPosition(Args&, Value& result) {
  FieldInfo info;
  if (Read(info)) result.SetShort(info.position);
}
void CCurrentFieldKindObject::MemberPutPosition(Args& args, Value&) {
  FieldInfo info;
  info.position = static_cast<std::int16_t>(panes::LastArg(args).ToLong());
  Change(info, field::kMaskPosition);
}
void CCurrentFieldKindObject::MemberGetInsertSpecification(Args&, Value& result) {
  FieldInfo info;
  if (Read(info)) result.SetBool(info.insertSpecification != 0);
}
void CCurrentFieldKindObject::MemberPutInsertSpecification(Args& args, Value&) {
  FieldInfo info;
  info.insertSpecification = panes::LastArg(args).ToBool() ? 1 : 0;
  Change(info, field::kMaskSpecification);
}
void CCurrentFieldKindObject::MemberGetInsertItem(Args&, Value& result) {
  FieldInfo info;
  if (Read(info)) result.SetShort(info.insertItem);
}
void CCurrentFieldKindObject::MemberPutInsertItem(Args& args, Value&) {
  FieldInfo info;
  info.insertItem = static_cast<std::int16_t>(panes::LastArg(args).ToLong());
  Change(info, field::kMaskItem);
}

void CCurrentFieldKindObject::MemberGetIDName(Args&, Value& result) { GetText(&FieldInfo::itemName, result); }
void CCurrentFieldKindObject::MemberPutIDName(Args& args, Value&) {
  PutText(&FieldInfo::itemName, field::kMaskItemName, args);
}

void CCurrentFieldKindObject::GetValue(int index, Value& result) {
  const OptionForm* form = FormOf(kind_, index);
  FieldInfo info;
  if (!form || !Read(info)) return;
  // The read gives the choices counted from 1 already.
  const std::int16_t read = info.values[static_cast<std::size_t>(index)];
  if (form->form == Form::kTruth) {
    result.SetBool(read != 0);
  } else {
    result.SetShort(read);
  }
}

void CCurrentFieldKindObject::PutValue(int index, const Args& args) {
  const OptionForm* form = FormOf(kind_, index);
  if (!form) return;
  const automation::MacroValue& given = panes::LastArg(args);
  FieldInfo info;
  std::int16_t& value = info.values[static_cast<std::size_t>(index)];
  switch (form->form) {
    case Form::kPlusOne: value = static_cast<std::int16_t>(given.ToLong() - 1); break;
    case Form::kTruth: value = given.ToBool() ? 1 : 0; break;
    case Form::kAsStored: value = static_cast<std::int16_t>(given.ToLong()); break;
  }
  Change(info, 0x20u << index);
}

template <int Index>
void CCurrentFieldKindObject::MemberGetValue(Args&, Value& result) {
  GetValue(Index, result);
}
template <int Index>
void CCurrentFieldKindObject::MemberPutValue(Args& args, Value&) {
  PutValue(Index, args);
}

// ---- ICurrentCharacter.Field ---------------------------------------------------------------

void CCurrentCharacterObject::MemberGetField(Args&, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  CEditPublic* edit = c.control->GetEditPublic();
  CEditCaret* caret = c.control->GetEditCaret();
  if (!edit || !caret) return;
  // While xovKEB is on the document-information field does not count.
  const std::uint16_t last = c.control->HasStatusFlag(kKebStatusFlag) ? kPageNumber : kDocumentInfo;
  bool found = false;
  for (std::uint16_t kind = field::kFirst; kind <= last && !found; ++kind) {
    found = caret_element::HasElementAt(*edit, caret->GetLocation(), kind);
  }
  if (!found) return;
  field_.Reset(new (std::nothrow) CCurrentFieldObject(*c.control));
  if (field_.Get()) panes::SetObjectResult(result, *field_.Get());
}

}  // namespace mavo::ovmavo
