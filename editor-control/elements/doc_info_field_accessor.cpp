/*
 * Makes, reads, changes and renews the fields that show a document property such as the file name,
 * the author or the last printing. A field carries the name of its item in a part of its own; that
 * name is looked up in kDocInfoItems, which leads to the property and to the way its value is
 * written. GetDocInfoValue is the common way to a value, taken from the document-management
 * library when a handle is given and from the stored properties otherwise. The store-level
 * functions work on a bare CTextStore, the accessor's methods through the CElementEditor handed to
 * them.
 */
#include "editor-control/elements/doc_info_field_accessor.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/elements/element_scan_cursor.h"
#include "editor-control/elements/fields/date_field_formatter.h"
#include "editor-control/elements/fields/time_field_formatter.h"
#include "editor-control/elements/fields/field_accessor.h"
#include "editor-control/elements/fields/field_value_formatter.h"
#include "editor-control/elements/fields/value_field_payload.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/element_header.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"

#include <ctime>

namespace mavo::ovmavo {
namespace {

constexpr std::int16_t kDateField = 51;
constexpr std::int16_t kTimeField = 52;
constexpr std::int16_t kDocInfoField = 54;
constexpr std::int32_t kPayloadOffset = 8;
constexpr int kFirstSideDecoration = 1;
constexpr int kLastSideDecoration = 8;

// The units of the element at position, its parts included; empty when none is there.
std::u16string ElementUnits(CTextStore& store, std::int32_t at) {
  ElementHeader element(&store);
  const std::int32_t end = element.ReadAt(at) ? element.GetEnd() : -1;
  if (end <= at) return {};
  std::u16string units(static_cast<std::size_t>(end - at), u'\0');
  // A short read counts as no units at all, so a comparison never runs on half an element.
  return store.ReadUnits(at, end - at, units.data()) == end - at ? units : std::u16string();
}

// The items an older record names, with the property flag word they are
// made with: the heading may be edited through the field.
struct RecordItem {
  int recordKind;
  std::u16string_view name;
  std::u16string_view keyWord;
  std::uint32_t propertyFlags;
};
// The same bit serves in the property flag word of the payload and in a property record's flags.
// It also selects kEditableFlags over kFixedFlags for the element itself.
constexpr std::uint32_t kEditableItem = 0x400;
constexpr RecordItem kRecordItems[] = {
    {CDocInfoFieldAccessor::kFileNameRecord, u"ﾌｧｲﾙ名", u"%F", 0},
    {CDocInfoFieldAccessor::kHeadingRecord, u"見出し", u"%M", kEditableItem},
};
constexpr std::int32_t kPayloadUnits = 10;
// The 32-bit property flag word takes two payload units, the low half here and the high half in
// the next unit.
constexpr int kPropertyFlagsUnit = 4;
constexpr std::uint16_t kKeyWordPart = 1;
constexpr std::uint16_t kItemNamePart = 2;
// A value not found shows as one blank.
constexpr char16_t kNoValue[] = u" ";

// The items a field may show: the name it carries, the property read, and
// what the document-management library answers for it.
enum class ItemValue { kText, kDate, kTime, kNumber, kEditingTime };
using platform::ManagedItem;
// One row ties the name written in the field to the property list and to the library's own item
// number. The property name differs from the field's name where one stored moment serves two
// items.
struct DocInfoItem {
  std::u16string_view name;
  std::u16string_view property;  // empty: the item's own name
  bool editable;
  ItemValue value;
  ManagedItem managed;  // not read for the editing time, which has a getter of its own
};
// Names are compared unit for unit, so the half-width kana spelling matters. Date and time items
// come in pairs over one property: 作成日付 and 作成時刻 both read 作成日時, and only the value kind tells
// which half is shown.
constexpr DocInfoItem kDocInfoItems[] = {
    {u"ﾌｧｲﾙ名", u"FileName", false, ItemValue::kText, ManagedItem::kFileName},
    {u"ﾌｫﾙﾀﾞ名", u"FolderName", false, ItemValue::kText, ManagedItem::kFolderName},
    {u"作成者", u"", false, ItemValue::kText, ManagedItem::kAuthor},
    {u"作成日付", u"作成日時", false, ItemValue::kDate, ManagedItem::kCreated},
    {u"作成時刻", u"作成日時", false, ItemValue::kTime, ManagedItem::kCreated},
    {u"見出し", u"Subject", true, ItemValue::kText, ManagedItem::kSubject},
    {u"ｷｰﾜｰﾄﾞ", u"キーワード", true, ItemValue::kText, ManagedItem::kKeywords},
    {u"前回更新者", u"", false, ItemValue::kText, ManagedItem::kModifier},
    {u"前回更新日付", u"前回更新日時", false, ItemValue::kDate, ManagedItem::kUpdated},
    {u"前回更新時刻", u"前回更新日時", false, ItemValue::kTime, ManagedItem::kUpdated},
    {u"更新回数", u"", false, ItemValue::kNumber, ManagedItem::kRevision},
    {u"総編集時間", u"", false, ItemValue::kEditingTime, ManagedItem::kEditor},
    {u"前回印刷日付", u"前回印刷日時", false, ItemValue::kDate, ManagedItem::kPrinted},
    {u"前回印刷時刻", u"前回印刷日時", false, ItemValue::kTime, ManagedItem::kPrinted},
    {u"用紙ｻｲｽﾞ", u"用紙サイズ", false, ItemValue::kText, ManagedItem::kPaperSize},
    {u"総ﾍﾟｰｼﾞ数", u"ページ数", false, ItemValue::kNumber, ManagedItem::kPageCount},
    {u"現在編集者", u"最終アクセス者", true, ItemValue::kText, ManagedItem::kEditor},
};

// Widens char by char, which is right only for ASCII; the callers here pass digits and separators.
std::u16string Ascii(std::string_view s) { return {s.begin(), s.end()}; }

// How a library's dates and times are written: the storage library's
// "1998/1/5" and "9:5:3", the document-management library's "98/01/05" and
// "09:05:03".
enum class MomentForm { kStorage, kManaged };

// Joins the numbers into plain text first and leaves digits and filling to the field formatters.
// For 1998, 1, 5 the text handed over is "1998/1/5"; the managed form then shows two year digits
// and fills with zeros.
std::u16string FormatMoment(std::int32_t a, std::int32_t b, std::int32_t c, bool date, MomentForm form) {
  constexpr std::int16_t kPlainDigits = 2;
  constexpr std::int16_t kZeroFilled = 1;
  const std::int16_t numeralType = form == MomentForm::kStorage ? kPlainDigits : kZeroFilled;
  const std::u16string value =
      Ascii(std::to_string(a) + (date ? "/" : ":") + std::to_string(b) + (date ? "/" : ":") + std::to_string(c));
  if (date) {
    DateFormatOptions o;
    o.yearType = form == MomentForm::kStorage ? 1 : 0;  // four digits, or two
    o.numeralType = numeralType;
    return CDateFieldFormatter().Format(o, value);
  }
  TimeFormatOptions o;
  o.numeralType = numeralType;
  o.maxDigit = 2;
  return CTimeFieldFormatter().Format(o, value);
}

// The stored type picks the form, and the item's kind matters only for a date-time, where
// everything but kDate is shown as a time. An unlisted type gives an empty text, which
// GetDocInfoValue takes as no value; an empty property text gives the blank instead.
std::u16string ValueText(const platform::DocumentPropertyValue& v, ItemValue kind) {
  using namespace platform;
  switch (v.type) {
    case kPropertyAnsiText:
    case kPropertyText: return v.text.empty() ? std::u16string(kNoValue) : v.text;
    case kPropertyShort:
    case kPropertyLong:
    case kPropertyUnsigned: return Ascii(std::to_string(v.number));
    case kPropertyDateTime: {
      std::tm t{};
      const std::time_t when = v.time;
      if (!localtime_r(&when, &t)) return std::u16string(kNoValue);
      // The C library counts years from 1900 and months from 0, hence the two additions.
      return kind == ItemValue::kDate ? FormatMoment(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, true, MomentForm::kStorage)
                                      : FormatMoment(t.tm_hour, t.tm_min, t.tm_sec, false, MomentForm::kStorage);
    }
    case kPropertyDuration: {
      // The fraction of a second is dropped, and hours are not wrapped into days: 3725 seconds are
      // 1, 2 and 5, shown as "1:2:5", and 90000 seconds start with 25 hours.
      const auto s = static_cast<std::int64_t>(v.seconds);
      return FormatMoment(static_cast<std::int32_t>(s / 3600), static_cast<std::int32_t>(s / 60 % 60),
                          static_cast<std::int32_t>(s % 60), false, MomentForm::kStorage);
    }
    default: return {};
  }
}

// "h:m:s.f" in whole minutes, a half minute and more counting as one.
std::u16string EditingMinutes(std::u16string_view text) {
  // Parts that are missing stay 0. "1:30:29.9" gives 90 and "1:30:30" gives 91; the fraction is
  // never read, because the third number ends at the point.
  std::int64_t parts[3] = {};
  std::size_t i = 0;
  for (std::int64_t& part : parts) {
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
      // Held at the 32-bit maximum after each digit, so a long run of digits cannot overflow the
      // 64-bit product or the minutes added up later.
      part = std::min<std::int64_t>(part * 10 + (text[i] - u'0'), std::numeric_limits<std::int32_t>::max());
    }
    if (i >= text.size() || text[i] != u':') break;
    ++i;
  }
  constexpr std::int64_t kHalfMinute = 29;
  const std::int64_t minutes = parts[0] * 60 + parts[1] + (parts[2] > kHalfMinute ? 1 : 0);
  return Ascii(std::to_string(minutes));
}

// The item's value as the document-management library answers it; a getter
// that fails shows one blank.
std::u16string ManagedValueText(platform::ManagedDocument& managed, const DocInfoItem& row) {
  // Every failed getter ends in this blank rather than in an empty text, because GetDocInfoValue
  // would treat an empty one as an item without a value.
  const std::u16string none(kNoValue);
  switch (row.value) {
    case ItemValue::kText: {
      std::u16string text;
      return managed.GetText(row.managed, text) == platform::kManagedOk && !text.empty() ? text : none;
    }
    case ItemValue::kNumber: {
      std::int64_t number = 0;
      // The answer code is kept, since a page count not made yet has to be told apart from a
      // failure: it shows "0", a failure the blank.
      const int got = managed.GetNumber(row.managed, number);
      // A page count the library has not made yet is none.
      if (got == platform::kManagedNotCounted && row.managed == ManagedItem::kPageCount) return u"0";
      return got == platform::kManagedOk ? Ascii(std::to_string(number)) : none;
    }
    case ItemValue::kDate:
    case ItemValue::kTime: {
      platform::ManagedMoment m;
      if (managed.GetMoment(row.managed, m) != platform::kManagedOk) return none;
      // Year, month and day are used as they come, while hour, minute and second each lose one:
      // 10, 6, 4 is shown as 09:05:03.
      return row.value == ItemValue::kDate ? FormatMoment(m.year, m.month, m.day, true, MomentForm::kManaged)
                                           : FormatMoment(m.hour - 1, m.minute - 1, m.second - 1, false,
                                                          MomentForm::kManaged);
    }
    case ItemValue::kEditingTime: {
      std::u16string text;
      return managed.GetEditingTime(text) == platform::kManagedOk ? EditingMinutes(text) : none;
    }
  }
  return none;
}

}  // namespace

// Two lookups must both succeed: the item among the known ones, then its property in the list
// given. On 0 neither text nor record has been touched, so callers may keep a default in them.
int CDocInfoFieldAccessor::GetDocInfoValue(const std::vector<platform::DocumentProperty>& properties,
                                           std::u16string_view item, std::u16string& text,
                                           platform::DocumentPropertyRecord* record,
                                           platform::ManagedDocument* managed) {
  const auto row = std::find_if(std::begin(kDocInfoItems), std::end(kDocInfoItems),
                                [item](const DocInfoItem& r) { return r.name == item; });
  if (row == std::end(kDocInfoItems)) return 0;
  const std::u16string_view property = row->property.empty() ? row->name : row->property;
  const auto found = std::find_if(properties.begin(), properties.end(), [property](const platform::DocumentProperty& p) {
    return p.record.Name() == property;
  });
  if (found == properties.end()) return 0;
  // With a library handle the listed property only decides whether the item exists and supplies
  // the record; the text comes from the library.
  std::u16string value = managed ? ManagedValueText(*managed, *row) : ValueText(found->value, row->value);
  if (value.empty()) return 0;  // a kind of value no item shows
  text = std::move(value);
  if (record) {
    *record = found->record;
    // The table decides whether the item may be edited, overriding whatever the stored record says
    // in that bit; its other flags are kept.
    record->flags = row->editable ? (record->flags | kEditableItem) : (record->flags & ~kEditableItem);
  }
  return 1;
}

namespace {

// Up to three runs of ASCII digits, one unit apart; the missing ones 0.
std::array<std::int32_t, 3> ThreeNumbers(std::u16string_view text) {
  // Takes back apart what FormatMoment wrote: "98/01/05" gives 98, 1 and 5. A text that does not
  // start with a digit, such as the blank for no value, leaves all three at 0.
  std::array<std::int32_t, 3> n{};
  std::size_t i = 0;
  for (std::int32_t& number : n) {
    if (i >= text.size() || text[i] < u'0' || text[i] > u'9') break;
    std::int64_t v = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
      // Capped at each digit, so the cast below always fits.
      v = std::min<std::int64_t>(v * 10 + (text[i] - u'0'), std::numeric_limits<std::int32_t>::max());
    }
    number = static_cast<std::int32_t>(v);
    ++i;  // the separator
  }
  return n;
}

}  // namespace

value_field::DateValue CDocInfoFieldAccessor::GetLastPrintDate(
    const std::vector<platform::DocumentProperty>& properties, platform::ManagedDocument* managed) {
  // A file never printed keeps no such item: its numbers are all 0.
  std::u16string text;
  // a missing item leaves the text empty
  static_cast<void>(GetDocInfoValue(properties, u"前回印刷日付", text, nullptr, managed));
  auto n = ThreeNumbers(text);
  // A two-digit year is of this century up to 88, of the last from 89.
  constexpr std::int32_t kLastOfTheCentury = 88;
  constexpr std::int32_t kLastTwoDigitYear = 1899;
  // All zeros mean no printing and must be kept out of the century rule, which would turn year 0
  // into 2000. Otherwise 5 becomes 2005 and 98 becomes 1998, while a four-digit 1998 is above both
  // limits and stays.
  if (n[0] != 0 || n[1] != 0 || n[2] != 0) {
    if (n[0] >= 0 && n[0] <= kLastOfTheCentury) {
      n[0] += 2000;
    } else if (n[0] <= kLastTwoDigitYear) {
      n[0] += 1900;
    }
  }
  // The numbers may be as large as 32 bits allow; they are held at 32767 so that narrowing cannot
  // wrap them to a negative value.
  const auto unit = [](std::int32_t v) { return static_cast<std::int16_t>(std::min<std::int32_t>(v, std::numeric_limits<std::int16_t>::max())); };
  return {unit(n[0]), unit(n[1]), unit(n[2])};
}

value_field::TimeValue CDocInfoFieldAccessor::GetLastPrintTime(
    const std::vector<platform::DocumentProperty>& properties, platform::ManagedDocument* managed) {
  std::u16string text;
  static_cast<void>(GetDocInfoValue(properties, u"前回印刷時刻", text, nullptr, managed));  // none: 0:0:0
  // A blank or empty text has no leading digit, so it too ends as 0:0:0.
  const auto n = ThreeNumbers(text);
  return {n[0], n[1], n[2]};
}

// Builds the field for one of the kinds in kRecordItems, showing a blank: no value is looked up
// here. An unknown kind or a failed insertion answers 0 with length 0. Otherwise length is the
// number of units the text grew by, which a caller needs to go on behind the field.
int CDocInfoFieldAccessor::InsertInStore(CTextStore& store, std::int32_t position, int recordKind,
                                         const CharAttr* record, std::int32_t& length) {
  length = 0;
  const auto item = std::find_if(std::begin(kRecordItems), std::end(kRecordItems),
                                 [recordKind](const RecordItem& r) { return r.recordKind == recordKind; });
  if (item == std::end(kRecordItems)) return 0;
  std::u16string payload(static_cast<std::size_t>(kPayloadUnits), u'\0');
  // For the heading the word is 0x400, so this unit becomes 0x0400 and the next one 0; for the
  // file name both are 0.
  payload[kPropertyFlagsUnit] = static_cast<char16_t>(item->propertyFlags & 0xFFFF);
  payload[kPropertyFlagsUnit + 1] = static_cast<char16_t>(item->propertyFlags >> 16);
  const std::uint32_t rangeFlags = (item->propertyFlags & kEditableItem) ? CDocInfoFieldAccessor::kEditableFlags
                                                                          : CDocInfoFieldAccessor::kFixedFlags;
  // The caret bits are cleared before they are set, so the field starts from one known caret state
  // whichever range flags were chosen.
  const std::uint32_t flags = (rangeFlags & ~field::kCaretCleared) | field::kCaretSet;
  CElementEditor editor(&store, nullptr);
  const std::int32_t inserted = editor.InsertElement(position, kDocInfoField, flags, 0, payload.data(), kPayloadUnits,
                                                     0, field::kShownPart, 1, kNoValue, record, nullptr);
  if (inserted <= 0) return 0;
  const auto addPart = [&](std::uint16_t id, std::u16string_view text) {
    return editor.ReplacePart(position, id, 0, static_cast<std::int32_t>(text.size()), text.data(), nullptr, nullptr);
  };
  // The parts can be added only once the element stands at position, since ReplacePart addresses
  // it there.
  const std::int32_t name = addPart(kItemNamePart, item->name);
  const std::int32_t keyWord = addPart(kKeyWordPart, item->keyWord);
  // The new element had neither part, so what each call inserted is pure growth. A part that could
  // not be added counts as 0 and does not undo the field.
  length = inserted + std::max(name, 0) + std::max(keyWord, 0);
  return 1;
}

// Goes through one text element by element and refreshes those the kinds ask for. Document
// information fields are renewed by their type alone; date and time fields qualify only if their
// payload says they take the current or the last print value. changed is added to, not set, so one
// counter can run over several texts.
int CDocInfoFieldAccessor::DocumentBound::RenewInText(CTextStore& store, std::uint32_t kinds, std::int32_t& changed) {
  std::vector<std::int16_t> wanted;
  if (kinds & kDocumentInformation) wanted.push_back(kDocInfoField);
  if (kinds & (kCurrentDateTime | kLastPrintDateTime)) {
    wanted.push_back(kDateField);
    wanted.push_back(kTimeField);
  }
  // Nothing asked for is a success, not a failure.
  if (wanted.empty()) return 1;
  CElementScanCursor cursor(std::move(wanted), 0);
  cursor.Attach(&store);
  CElementEditor elements(&store, model_);
  while (cursor.FindNextElement() == 1) {
    const std::int32_t at = cursor.GetPosition();
    bool renew = cursor.FoundKind() == kDocInfoField;
    if (!renew) {
      const std::int32_t n = elements.GetElementPayloadLength(at);
      std::u16string payload(static_cast<std::size_t>(std::max(n, 0)), u'\0');
      // A payload that is missing or cannot be read in full gives -1, meant to match neither way
      // below, so that the field keeps its text.
      const std::int16_t way =
          n > 0 && elements.ReadUnits(at + kPayloadOffset, payload.data(), n) == n ? value_field::InputWay(payload) : -1;
      renew = ((kinds & kCurrentDateTime) && way == value_field::kCurrentValue) ||
              ((kinds & kLastPrintDateTime) && way == value_field::kLastPrintValue);
    }
    // A field whose value cannot be had keeps its text.
    const std::u16string before = renew ? ElementUnits(store, at) : std::u16string();
    if (renew) {
      static_cast<void>(elements.RefreshDateTimeField(at));  // the change shows in the units
      // Counted by comparing the units before and after, so a field refreshed to the value it
      // already showed is no change.
      if (ElementUnits(store, at) != before) ++changed;
    }
    ElementHeader element(&store);
    // The end is read again after the refresh, because a new value may be longer or shorter than
    // the old one.
    const std::int32_t end = element.ReadAt(at) ? element.GetEnd() : -1;
    // The window is moved behind the element so the search cannot find it again. Failing to move
    // it is normal at the end of the text and answers 1 there; anywhere else it answers 0.
    if (end <= at || !cursor.SetWindow(end)) return end > at && end >= store.Count() - 1 ? 1 : 0;
    cursor.SetPosition(end);
  }
  return 1;
}

// Renews the fields in the texts selected by the texts bits: main text, footnotes and the page
// decorations of the document style and of each page style. The count sums the changed fields of
// all texts visited, and changed may be null.
int CDocInfoFieldAccessor::DocumentBound::RenewFields(std::uint32_t kinds, std::uint32_t texts, std::int32_t* changed) {
  CTextStoreTable* stores = model_ ? model_->GetTextStoreTable() : nullptr;
  if (!stores) return 0;
  std::int32_t count = 0;
  int result = 1;
  const auto renew = [&](std::uint16_t number) {
    CTextStore* store = nullptr;
    // A text that does not exist is passed over.
    if (stores->FindStore(number, store) && store) result = RenewInText(*store, kinds, count);
  };
  if (texts & kMainText) renew(CTextStoreTable::kMainText);
  if (texts & kFootnoteText) renew(CTextStoreTable::kFootnoteText);
  // model_ cannot be null here, since the store table was reached through it.
  const CStyleTable* styles = model_->GetStyleTable();
  if ((texts & kPageDecorations) && styles) {
    const auto decorations = [&](const PageDecorationEntry* entries) {
      // Entry 0 is passed over; only entries 1 to 8 are visited, and those without a text store
      // are skipped.
      for (int i = kFirstSideDecoration; i <= kLastSideDecoration; ++i) {
        if (entries[i].StoreNumber != kNoTextStore) renew(entries[i].StoreNumber);
      }
    };
    decorations(styles->DocumentPageStyle().Decorations);
    for (std::size_t i = 0; i < styles->PageStyleCount(); ++i) {
      if (const CPageStyleBuffer* style = styles->PageStyleAt(i)) decorations(style->record.Decorations);
    }
  }
  if (changed) *changed = count;
  return result;
}

// ---- The edit-context form ---------------------------------------------------------------

namespace {

constexpr std::uint32_t kRangeWidthBit = 0x10;
constexpr std::uint32_t kChangeMask =
    field::kMaskAssignment | field::kMaskPosition | field::kMaskKeyWord | field::kMaskItemName;

// Keeps the element's own flags in step with the record's editable bit, so both must come from the
// same lookup.
std::uint32_t ItemFlags(const platform::DocumentPropertyRecord& record) {
  return (record.flags & kEditableItem) ? CDocInfoFieldAccessor::kEditableFlags : CDocInfoFieldAccessor::kFixedFlags;
}

// The item names the field's records hold: longer ones are cut.
constexpr std::size_t kMostItemName = 254;

// A field without a name part answers an empty name. That matches no row of the item table, so
// such a field has no value.
std::u16string ItemNameOf(CElementEditor& editor, std::int32_t position) {
  std::u16string name;
  return editor.GetPartText(position, kItemNamePart, name) >= 0 ? name.substr(0, kMostItemName) : std::u16string();
}

}  // namespace

CDocInfoFieldAccessor::CDocInfoFieldAccessor(WorkJournal& journal, CEditPublic& edit)
    : CFieldAccessorBase(AccessorKind::kDocumentInfoField, field::kDocumentInfo, journal, edit) {}

// Answers 0 when there is no model or when its field formatting is not a CFieldValueFormatter,
// since only that type holds the properties and the library handle.
int CDocInfoFieldAccessor::ItemValue(std::u16string_view item, std::u16string& text,
                                     platform::DocumentPropertyRecord& record) const {
  CDocumentModel* model = Model();
  const auto* formatter = model ? dynamic_cast<const CFieldValueFormatter*>(model->GetFieldFormatting()) : nullptr;
  return formatter ? GetDocInfoValue(formatter->DocumentProperties(), item, text, &record, formatter->ManagedHandle())
                   : 0;
}

// The value is looked up before out is touched, so an unknown item leaves it as it was. Payload
// units other than the two of the flag word are zero.
bool CDocInfoFieldAccessor::Make(const FieldSetup& setup, Making& out) {
  platform::DocumentPropertyRecord record;
  std::u16string value;
  if (!ItemValue(setup.itemName, value, record)) return false;
  out.payload.assign(static_cast<std::size_t>(kPayloadUnits), u'\0');
  out.payload[kPropertyFlagsUnit] = static_cast<char16_t>(record.flags & 0xFFFF);
  out.payload[kPropertyFlagsUnit + 1] = static_cast<char16_t>(record.flags >> 16);
  out.flags = ItemFlags(record) & ~kRangeWidthBit;
  out.result = std::move(value);
  return true;
}

std::int32_t CDocInfoFieldAccessor::AddItemParts(CElementEditor& editor, std::int32_t element,
                                                 const FieldSetup& setup) {
  return editor.ReplacePart(element, kItemNamePart, 0, static_cast<std::int32_t>(setup.itemName.size()),
                            setup.itemName.data(), nullptr, nullptr);
}

// The type is changed first, and nothing else happens if that fails. The name part goes in empty,
// so a rendering before a name is set finds no item and shows the blank. The answer counts only
// the units that part added.
std::int32_t CDocInfoFieldAccessor::ConvertKind(CElementEditor& editor, std::int32_t position, std::uint16_t,
                                                const FieldSetup&) {
  if (!editor.SetElementType(position, field::kDocumentInfo)) return 0;
  static_cast<void>(editor.SetElementFlags(position, kConvertedFlags));  // the header is there
  MarkForRenewal();
  return std::max(editor.ReplacePart(position, kItemNamePart, 0, 0, u"", nullptr, nullptr), 0);
}

// Keeps the leading units of the former payload and brings it to ten: a shorter one is filled with
// zeros, a longer one is cut.
std::int32_t CDocInfoFieldAccessor::ResetPayload(CElementEditor& editor, std::int32_t position, const FieldSetup&) {
  std::u16string payload = ReadPayload(editor, position);
  payload.resize(static_cast<std::size_t>(kPayloadUnits), 0);
  return WritePayload(editor, position, payload);
}

// Goes through ChangeFieldAt with the full mask, so members left empty in the setup are written as
// well and replace what the field had.
std::int32_t CDocInfoFieldAccessor::ApplySetup(CElementEditor& editor, std::int32_t position,
                                               const FieldSetup& setup) {
  FieldInfo info;
  info.kind = field::kDocumentInfo;
  info.assignment = setup.assignment;
  info.position = setup.position;
  info.keyWord = setup.keyWord;
  info.itemName = setup.itemName;
  return ChangeFieldAt(editor, position, info, field::kMaskAll);
}

// Looks the value up afresh by the name stored in the field. When it is found, the element's flags
// follow the record too; when it is not, the flags stay and only the shown text turns into the
// blank.
std::int32_t CDocInfoFieldAccessor::RenderResult(CElementEditor& editor, std::int32_t position, const FieldSetup&) {
  if (!editor.IsElementAt(position) || editor.GetElementType(position) != field::kDocumentInfo) return 0;
  platform::DocumentPropertyRecord record;
  std::u16string value;
  if (ItemValue(ItemNameOf(editor, position), value, record)) {
    static_cast<void>(editor.SetElementFlags(position, ItemFlags(record) & ~kRangeWidthBit));  // the header is there
  } else {
    value = kNoValue;
  }
  return ReplaceResult(editor, position, value, false);
}

// Answers by how many units the element grew or shrank, so that callers can adjust positions
// behind it. A position that does not hold a document information field answers 0 and is left
// alone.
std::int32_t CDocInfoFieldAccessor::ChangeFieldAt(CElementEditor& editor, std::int32_t position,
                                                  const FieldInfo& info, std::uint32_t mask) {
  if (!editor.IsElementAt(position) || editor.GetElementType(position) != field::kDocumentInfo) return 0;
  // The merge members are not used: the payload stays as it is.
  std::u16string payload = ReadPayload(editor, position);
  bool changed = false;
  // The item name is taken out of the mask because it lives in a part of its own, replaced below.
  std::int32_t change = ChangeHead(editor, position, info, mask & kChangeMask & ~field::kMaskItemName, payload, changed);
  if (mask & field::kMaskItemName) {
    const std::u16string name = info.itemName.substr(0, kMostItemName);
    const std::int32_t before = std::max(editor.GetPartLength(position, kItemNamePart), 0);
    const std::int32_t inserted = editor.ReplacePart(position, kItemNamePart, 0, static_cast<std::int32_t>(name.size()),
                                                     name.data(), nullptr, nullptr);
    // The former length is taken off to give the net change; it had to be read before the
    // replacement.
    if (inserted > 0) change += inserted - before;
  }
  return change;
}

// Only the head and the item name come from the element. The two insert members get fixed values,
// so nothing left in info from another field shows through.
bool CDocInfoFieldAccessor::ReadFieldAt(CElementEditor& editor, std::int32_t position, FieldInfo& info) {
  if (!editor.IsElementAt(position) || editor.GetElementType(position) != field::kDocumentInfo) return false;
  if (!ReadHead(editor, position, info)) return false;
  info.insertSpecification = 0;
  info.insertItem = -1;
  info.itemName = ItemNameOf(editor, position);
  return true;
}

// Writes a value typed into the field back to the document. This needs the library handle; with
// stored properties alone it answers 0, as it does for an item outside the short list below.
int CDocInfoFieldAccessor::SetFieldValue(CElementEditor& editor, std::int32_t position, std::u16string_view value) {
  if (!editor.IsElementAt(position) || editor.GetElementType(position) != field::kDocumentInfo) return 0;
  CDocumentModel* model = Model();
  const auto* formatter = model ? dynamic_cast<const CFieldValueFormatter*>(model->GetFieldFormatting()) : nullptr;
  platform::ManagedDocument* managed = formatter ? formatter->ManagedHandle() : nullptr;
  if (!managed) return 0;
  // Only what the library lets be written goes there.
  constexpr std::pair<std::u16string_view, platform::ManagedItem> kWritable[] = {
      {u"見出し", platform::ManagedItem::kSubject},
      {u"ｷｰﾜｰﾄﾞ", platform::ManagedItem::kKeywords},
      {u"現在編集者", platform::ManagedItem::kEditor},
  };
  const std::u16string name = ItemNameOf(editor, position);
  const auto item = std::find_if(std::begin(kWritable), std::end(kWritable),
                                 [&name](const auto& w) { return w.first == name; });
  // The library is written first: if it refuses, the field still shows the old value and text and
  // document agree.
  if (item == std::end(kWritable) || managed->SetText(item->second, value) != platform::kManagedOk) return 0;
  static_cast<void>(ReplaceResult(editor, position, std::u16string(value), false));  // the library holds the value
  return 1;
}

}  // namespace mavo::ovmavo
