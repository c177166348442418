#include "editor-control/elements/fields/value_field_accessors.h"

#include <algorithm>
#include <new>

#include "editor-control/elements/doc_info_field_accessor.h"
#include "editor-control/elements/fields/field_value_formatter.h"
#include "editor-control/elements/fields/page_number_field_accessor.h"
#include "editor-control/elements/fields/value_field_payload.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"

namespace mavo::ovmavo {
namespace {

using namespace field;
using namespace value_field;

constexpr std::size_t kHeadUnits = 2;
constexpr std::size_t kKeptUnits = 5;  // the head, a zero and the options
constexpr char16_t kMergeBit = 0x1;

// The options a macro counts from 1, by their index in the setup.
constexpr std::uint32_t kNumeralChoices = 0b0010011011;
constexpr std::uint32_t kDateChoices = 0b011111111;
constexpr std::uint32_t kTimeChoices = 0b0011111;

constexpr std::uint32_t OptionBit(std::size_t index) { return 0x20u << index; }

FieldInfo InfoFromSetup(std::uint16_t kind, const FieldSetup& setup) {
  FieldInfo info;
  info.kind = kind;
  info.assignment = setup.assignment;
  info.position = setup.position;
  info.insertSpecification = setup.insertSpecification != 0 ? 1 : 0;
  info.insertItem = setup.insertItem;
  info.keyWord = setup.keyWord;
  info.values = setup.values;
  return info;
}

std::u16string Head(const FieldSetup& setup, std::size_t units) {
  std::u16string payload(units, u'\0');
  payload[0] = setup.insertSpecification != 0 ? kMergeBit : 0;
  payload[1] = static_cast<char16_t>(setup.insertSpecification != 0 ? setup.insertItem : std::int16_t{-1});
  return payload;
}

std::int16_t Clamp(std::int16_t v, std::int16_t low, std::int16_t high) { return std::clamp(v, low, high); }

}  // namespace

// ---- Character fields -----------------------------------------------------------------------

CFieldAccessor::CFieldAccessor(WorkJournal& journal, CEditPublic& edit)
    : CFieldAccessorBase(AccessorKind::kCharacterField, kCharacter, journal, edit) {}

bool CFieldAccessor::Make(const FieldSetup& setup, Making& out) {
  out.payload = Head(setup, kHeadUnits);
  out.flags = kCharacterFlags;
  out.result = setup.insertSpecification != 0 ? u"%%" : u"";
  return true;
}

std::int32_t CFieldAccessor::ResetPayload(CElementEditor& editor, std::int32_t position, const FieldSetup&) {
  std::u16string payload = ReadPayload(editor, position);
  payload.resize(kHeadUnits, 0);
  const std::int32_t change = WritePayload(editor, position, payload);
  return change + ReplaceResult(editor, position, u"", false);
}

std::int32_t CFieldAccessor::ApplySetup(CElementEditor& editor, std::int32_t position, const FieldSetup& setup) {
  return ChangeFieldAt(editor, position, InfoFromSetup(kCharacter, setup), kMaskAll);
}

std::int32_t CFieldAccessor::RenderResult(CElementEditor& editor, std::int32_t position, const FieldSetup& setup) {
  if (setup.insertSpecification == 0) return 0;
  std::u16string shown;
  if (editor.GetPartText(position, 0, shown) < 0) return 0;
  return ReplaceResult(editor, position, shown, true);
}

std::int32_t CFieldAccessor::ChangeFieldAt(CElementEditor& editor, std::int32_t position, const FieldInfo& info,
                                           std::uint32_t mask) {
  if (!editor.IsElementAt(position) || editor.GetElementType(position) != kCharacter) return 0;
  std::u16string payload = ReadPayload(editor, position);
  bool changed = false;
  const std::int32_t change = ChangeHead(editor, position, info, mask, payload, changed);
  payload.resize(kHeadUnits, 0);
  if (changed) static_cast<void>(WritePayload(editor, position, payload));  // a head of the same length
  return change;
}

bool CFieldAccessor::ReadFieldAt(CElementEditor& editor, std::int32_t position, FieldInfo& info) {
  return editor.IsElementAt(position) && editor.GetElementType(position) == kCharacter &&
         ReadHead(editor, position, info);
}

// ---- Numeral, date and time fields: what they share ---------------------------------------------

bool CValueFieldAccessor::Make(const FieldSetup& setup, Making& out) {
  const int way = InputWayIndex();
  const std::int16_t inputWay = way < 0 ? kTypedValue : setup.values[static_cast<std::size_t>(way)];
  if (inputWay < kTypedValue || inputWay > kLastPrintValue) return false;
  out.payload = Head(setup, static_cast<std::size_t>(PayloadUnits(Kind())));
  if (way >= 0) SetInputWay(out.payload, inputWay);
  WriteOptions(out.payload, InfoFromSetup(Kind(), setup), kMaskAll);
  PutValue(out.payload, inputWay);
  const bool merge = setup.insertSpecification != 0;
  out.flags = inputWay == kTypedValue && !merge ? kValueFlags : kMergeValueFlags;
  out.result = Format(out.payload);
  if (merge) out.result = u"%" + out.result + u"%";
  return true;
}

std::int32_t CValueFieldAccessor::ResetPayload(CElementEditor& editor, std::int32_t position,
                                               const FieldSetup& setup) {
  std::u16string payload = ReadPayload(editor, position);
  payload.resize(kKeptUnits, 0);
  payload.resize(static_cast<std::size_t>(PayloadUnits(Kind())), 0);
  const int way = InputWayIndex();
  PutValue(payload, way < 0 ? kTypedValue : setup.values[static_cast<std::size_t>(way)]);
  return WritePayload(editor, position, payload);
}

std::int32_t CValueFieldAccessor::ApplySetup(CElementEditor& editor, std::int32_t position, const FieldSetup& setup) {
  return ChangeFieldAt(editor, position, InfoFromSetup(Kind(), setup), kMaskAll);
}

std::int32_t CValueFieldAccessor::RenderResult(CElementEditor& editor, std::int32_t position,
                                               const FieldSetup& setup) {
  if (!editor.IsElementAt(position) || editor.GetElementType(position) != Kind()) return 0;
  return ReplaceResult(editor, position, Format(ReadPayload(editor, position)), setup.insertSpecification != 0);
}

std::int32_t CValueFieldAccessor::ChangeFieldAt(CElementEditor& editor, std::int32_t position, const FieldInfo& info,
                                                std::uint32_t mask) {
  if (!editor.IsElementAt(position) || editor.GetElementType(position) != Kind()) return 0;
  std::u16string payload = ReadPayload(editor, position);
  if (static_cast<std::int32_t>(payload.size()) < PayloadUnits(Kind())) return 0;
  bool changed = false;
  const std::int32_t change = ChangeHead(editor, position, info, mask, payload, changed);
  WriteOptions(payload, info, mask);
  const int way = InputWayIndex();
  if (way >= 0 && (mask & InputWayMask())) {
    const std::int16_t inputWay = info.values[static_cast<std::size_t>(way)];
    if (inputWay >= kTypedValue && inputWay <= kLastPrintValue) SetInputWay(payload, inputWay);
  }
  std::uint32_t flags = 0;
  if (editor.GetElementFlags(position, flags)) {
    const bool merge = IsMergeTarget(payload);
    const bool typed = way < 0 || InputWay(payload) == kTypedValue;
    std::uint32_t next = flags;
    if ((mask & kMaskSpecification) || (way >= 0 && (mask & InputWayMask()))) {
      next = merge || !typed ? (next & ~kTyped) | kComputed : (next | kTyped) & ~kComputed;
    }
    if (next != flags) static_cast<void>(editor.SetElementFlags(position, next));  // the header is there
  }
  if (way >= 0 && (mask & InputWayMask()) && InputWay(payload) == kCurrentValue) MarkForRenewal();
  static_cast<void>(WritePayload(editor, position, payload));  // the same length: it only fails on a damaged element
  return change;
}

bool CValueFieldAccessor::ReadFieldAt(CElementEditor& editor, std::int32_t position, FieldInfo& info) {
  if (!editor.IsElementAt(position) || editor.GetElementType(position) != Kind()) return false;
  if (!ReadHead(editor, position, info)) return false;
  const std::u16string payload = ReadPayload(editor, position);
  ReadOptions(payload, info);
  const std::uint32_t choices = Kind() == kNumeral ? kNumeralChoices : Kind() == kDate ? kDateChoices : kTimeChoices;
  for (std::size_t i = 0; i < info.values.size(); ++i) {
    if ((choices >> i) & 1u) ++info.values[i];
  }
  return true;
}

int CValueFieldAccessor::SetFieldValue(CElementEditor& editor, std::int32_t position, std::u16string_view value) {
  if (!editor.IsElementAt(position) || editor.GetElementType(position) != Kind()) return 0;
  std::u16string payload = ReadPayload(editor, position);
  if (static_cast<std::int32_t>(payload.size()) < PayloadUnits(Kind())) return 0;
  ParseValue(payload, value);
  if (!WritePayload(editor, position, payload) && ReadPayload(editor, position) != payload) return 0;
  std::u16string shown;
  // A typed value is shown as typed, whatever way the field takes its value.
  if (Kind() == kDate) shown = FormatDate(payload, ReadDate(payload));
  else if (Kind() == kTime) shown = FormatTime(payload, ReadTime(payload));
  else shown = FormatNumeral(payload);
  static_cast<void>(ReplaceResult(editor, position, shown, false));  // the value is stored either way
  return 1;
}

bool CValueFieldAccessor::ReadValueText(CElementEditor& editor, std::int32_t position, std::u16string& text) {
  if (!editor.IsElementAt(position) || editor.GetElementType(position) != kNumeral) return false;
  text = NumeralValueText(ReadPayload(editor, position));
  return true;
}

// ---- Numeral fields --------------------------------------------------------------------------

CNumeralFieldAccessor::CNumeralFieldAccessor(WorkJournal& journal, CEditPublic& edit)
    : CValueFieldAccessor(AccessorKind::kNumeralField, kNumeral, journal, edit) {}

void CNumeralFieldAccessor::ReadOptions(const std::u16string& payload, FieldInfo& info) const {
  const NumeralFormatOptions o = ReadNumeralOptions(payload);
  info.values = {o.format,     o.numeralType, o.commaInsertion, o.commaPeriodSize, o.symbolSize,
                 o.positiveSign, o.nativeSign, o.zeroSuppress,  o.integerDigit,   o.decimalDigit};
}

void CNumeralFieldAccessor::WriteOptions(std::u16string& payload, const FieldInfo& info, std::uint32_t mask) const {
  FieldInfo old;
  ReadOptions(payload, old);
  std::array<std::int16_t, 10> v = old.values;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (mask & OptionBit(i)) v[i] = info.values[i];
  }
  // The payload holds 13 integer digits and 5 decimal places: larger counts would run into the next units.
  v[8] = Clamp(v[8], 0, kMaxIntegerDigits);
  v[9] = Clamp(v[9], 0, kMaxDecimalDigits);
  constexpr std::size_t kDigits = 6;
  if (mask & OptionBit(8)) {
    const std::int16_t from = old.values[8];
    const std::int16_t to = v[8];
    std::array<char16_t, kMaxIntegerDigits> digits{};
    // The last digits stay; new leading places are zeros.
    if (from > 0 && to > 0) {
      for (std::int16_t i = 0; i < std::min(from, to); ++i) {
        digits[static_cast<std::size_t>(to - 1 - i)] = payload[kDigits + static_cast<std::size_t>(from - 1 - i)];
      }
    }
    std::copy(digits.begin(), digits.end(), payload.begin() + kDigits);
  }
  WriteNumeralOptions(payload, {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]});
}

void CNumeralFieldAccessor::PutValue(std::u16string&, std::int16_t) {}

std::u16string CNumeralFieldAccessor::Format(const std::u16string& payload) { return FormatNumeral(payload); }

void CNumeralFieldAccessor::ParseValue(std::u16string& payload, std::u16string_view value) const {
  StoreNumeralValue(payload, value);
}

// ---- Date fields -----------------------------------------------------------------------------

namespace {

// The date and time the document's fields take now; none without a formatter.
const CFieldValueFormatter::Now* DocumentNow(CDocumentModel* model) {
  auto* formatter = model ? dynamic_cast<CFieldValueFormatter*>(model->GetFieldFormatting()) : nullptr;
  return formatter ? &formatter->DocumentNow() : nullptr;
}

}  // namespace

CDateFieldAccessor::CDateFieldAccessor(WorkJournal& journal, CEditPublic& edit)
    : CValueFieldAccessor(AccessorKind::kDateField, kDate, journal, edit) {}

void CDateFieldAccessor::ReadOptions(const std::u16string& payload, FieldInfo& info) const {
  const DateFormatOptions o = ReadDateOptions(payload);
  info.values = {o.format,           o.yearType,          o.waRekiType,  o.monthType, o.punctualMarkType,
                 o.punctualMarkSize, o.numeralType,       o.numeralSize, InputWay(payload), 0};
}

void CDateFieldAccessor::WriteOptions(std::u16string& payload, const FieldInfo& info, std::uint32_t mask) const {
  FieldInfo old;
  ReadOptions(payload, old);
  std::array<std::int16_t, 10> v = old.values;
  for (std::size_t i = 0; i < 8; ++i) {
    if (mask & OptionBit(i)) v[i] = info.values[i];
  }
  WriteDateOptions(payload, {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
}

void CDateFieldAccessor::PutValue(std::u16string& payload, std::int16_t inputWay) {
  const CFieldValueFormatter::Now* now = inputWay == kCurrentValue ? DocumentNow(Model()) : nullptr;
  // The last print date is not found until the document information is read: 0, 0, 0.
  WriteDate(payload, now ? now->date : DateValue{});
}

std::u16string CDateFieldAccessor::Format(const std::u16string& payload) {
  const CFieldValueFormatter::Now* now = InputWay(payload) == kCurrentValue ? DocumentNow(Model()) : nullptr;
  const bool typed = InputWay(payload) == kTypedValue;
  return FormatDate(payload, typed ? ReadDate(payload) : now ? now->date : DateValue{});
}

void CDateFieldAccessor::ParseValue(std::u16string& payload, std::u16string_view value) const {
  CDateFieldFormatter f;
  DateFormatOptions o = ReadDateOptions(payload);
  f.SetFormat(o);
  f.ParseValue(value);
  WriteDate(payload, {f.Year(), f.Month(), f.Day()});
}

// ---- Time fields ----------------------------------------------------------------------------

CTimeFieldAccessor::CTimeFieldAccessor(WorkJournal& journal, CEditPublic& edit)
    : CValueFieldAccessor(AccessorKind::kTimeField, kTime, journal, edit) {}

void CTimeFieldAccessor::ReadOptions(const std::u16string& payload, FieldInfo& info) const {
  const TimeFormatOptions o = ReadTimeOptions(payload);
  info.values = {o.format, o.punctualMarkType, o.punctualMarkSize, o.numeralType, o.numeralSize, o.maxDigit,
                 InputWay(payload), 0, 0, 0};
}

void CTimeFieldAccessor::WriteOptions(std::u16string& payload, const FieldInfo& info, std::uint32_t mask) const {
  FieldInfo old;
  ReadOptions(payload, old);
  std::array<std::int16_t, 10> v = old.values;
  for (std::size_t i = 0; i < 6; ++i) {
    if (mask & OptionBit(i)) v[i] = info.values[i];
  }
  WriteTimeOptions(payload, {v[0], v[1], v[2], v[3], v[4], v[5]});
}

void CTimeFieldAccessor::PutValue(std::u16string& payload, std::int16_t inputWay) {
  const CFieldValueFormatter::Now* now = inputWay == kCurrentValue ? DocumentNow(Model()) : nullptr;
  WriteTime(payload, now ? now->time : TimeValue{});
}

std::u16string CTimeFieldAccessor::Format(const std::u16string& payload) {
  const CFieldValueFormatter::Now* now = InputWay(payload) == kCurrentValue ? DocumentNow(Model()) : nullptr;
  const bool typed = InputWay(payload) == kTypedValue;
  return FormatTime(payload, typed ? ReadTime(payload) : now ? now->time : TimeValue{});
}

void CTimeFieldAccessor::ParseValue(std::u16string& payload, std::u16string_view value) const {
  // The text is read hour first: the layouts without hours get the missing units in front.
  const TimeFormatOptions o = ReadTimeOptions(payload);
  std::u16string text(value);
  if (o.format == 2 || o.format == 4) text = u"0 " + text;
  if (o.format == 5) text = u"0 0 " + text;
  CTimeFieldFormatter f;
  f.SetFormat(o);
  f.ParseValue(text);
  WriteTime(payload, {f.Hour(), f.Minute(), f.Second()});
}

// ---- Older records ---------------------------------------------------------------------------------

int InsertInStore(CTextStore& store, std::int32_t position, int recordKind, const CFieldValueFormatter::Now& now,
                  std::int32_t& length, bool& followsClock, const CharAttr* record) {
  length = 0;
  followsClock = false;
  if (recordKind < 1 || recordKind > 4) return 0;
  const bool date = recordKind <= 2;
  const std::int16_t way = recordKind == 2 || recordKind == 4 ? kCurrentValue : kLastPrintValue;
  const std::uint16_t kind = date ? kDate : kTime;
  std::u16string payload(static_cast<std::size_t>(PayloadUnits(kind)), u'\0');
  payload[1] = 0xFFFF;  // no merge item
  SetInputWay(payload, way);
  std::u16string result;
  // The last print date is not found until the document information is read: 0, 0, 0.
  if (date) {
    WriteDateOptions(payload, {0, 0, 0, 0, 0, 0, 1, 0});
    WriteDate(payload, way == kCurrentValue ? now.date : DateValue{});
    result = FormatDate(payload, ReadDate(payload));
  } else {
    WriteTimeOptions(payload, {1, 0, 0, 1, 0, 2});
    WriteTime(payload, way == kCurrentValue ? now.time : TimeValue{});
    result = FormatTime(payload, ReadTime(payload));
  }
  const std::u16string keyWord = date ? u"%D" : u"%T";
  constexpr std::uint32_t kOlderFlags = (kMergeValueFlags & ~kCaretCleared) | kCaretSet;
  CElementEditor editor(&store, nullptr);
  const std::int32_t inserted =
      editor.InsertElement(position, kind, kOlderFlags, 0, payload.data(), static_cast<std::int32_t>(payload.size()),
                           0, kShownPart, static_cast<std::int32_t>(result.size()), result.data(), record, nullptr);
  if (inserted <= 0) return 0;
  const std::int32_t part = editor.ReplacePart(position, 1, 0, static_cast<std::int32_t>(keyWord.size()),
                                               keyWord.data(), nullptr, nullptr);
  length = inserted + std::max(part, 0);
  followsClock = way == kCurrentValue;
  return 1;
}

// ---- Making the accessors ------------------------------------------------------------------------

bool IsFieldAccessorKind(AccessorKind kind) {
  switch (kind) {
    case AccessorKind::kCharacterField:
    case AccessorKind::kNumeralField:
    case AccessorKind::kDateField:
    case AccessorKind::kTimeField:
    case AccessorKind::kPageNumberField:
    case AccessorKind::kDocumentInfoField:
    case AccessorKind::kField: return true;
    default: return false;
  }
}

std::unique_ptr<CElementAccessor> MakeFieldAccessor(AccessorKind kind, WorkJournal& journal, CEditPublic& edit) {
  switch (kind) {
    case AccessorKind::kCharacterField: return std::unique_ptr<CElementAccessor>(new (std::nothrow) CFieldAccessor(journal, edit));
    case AccessorKind::kNumeralField:
      return std::unique_ptr<CElementAccessor>(new (std::nothrow) CNumeralFieldAccessor(journal, edit));
    case AccessorKind::kDateField: return std::unique_ptr<CElementAccessor>(new (std::nothrow) CDateFieldAccessor(journal, edit));
    case AccessorKind::kTimeField: return std::unique_ptr<CElementAccessor>(new (std::nothrow) CTimeFieldAccessor(journal, edit));
    case AccessorKind::kPageNumberField:
      return std::unique_ptr<CElementAccessor>(new (std::nothrow) CPageNumberFieldAccessor(journal, edit));
    case AccessorKind::kDocumentInfoField:
      return std::unique_ptr<CElementAccessor>(new (std::nothrow) CDocInfoFieldAccessor(journal, edit));
    case AccessorKind::kField:
      return std::unique_ptr<CElementAccessor>(new (std::nothrow) CFieldAccessorBase(AccessorKind::kField, 0, journal, edit));
    default: return nullptr;
  }
}

}  // namespace mavo::ovmavo
