/*
 * Serves one entry of the document's index to macros, found by its number. The text, reading,
 * level and parent name are a cache that Refresh fills from the page-index link table before most
 * reads, so a getter may replace what a put stored. Page numbers and the enabled flag live only in
 * this object and are never reread. The table at the end binds the macro names to the members.
 */
#include "editor-control/shell/document/elements/index_entry.h"

#include <algorithm>
#include <string_view>

#include "editor-control/attributes/page_index_link_table.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/editing/content_table.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/document/children/document_child_table.h"
#include "editor-control/shell/core/vantor_control.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::ovmavo {

namespace {

constexpr std::u16string_view kNamePrefix = u"IndexEntry";
// GetLevel's answer when the record can't be read.
constexpr std::int32_t kUnreadLevel = 0xFFFF;

// Number 12 gives "IndexEntry12". Entries and their parents are both named here, so a parent name
// matches the Name of the entry it refers to.
std::u16string NameOf(std::int32_t number) {
  std::u16string name(kNamePrefix);
  for (char c : std::to_string(number)) name.push_back(static_cast<char16_t>(c));
  return name;
}

}  // namespace

CIndexEntry::CIndexEntry(const CVantorControl& control, std::int32_t number)
    : CDocumentChild(&IndexEntryClassInfo(), control), number_(number) {}

std::u16string CIndexEntry::NameText() const { return NameOf(number_); }

// Looks the record up again by number in the current list. Every check comes before the first
// assignment, so a failure leaves the whole cache as it was.
bool CIndexEntry::Refresh() {
  Context c;
  CDocumentModel* model = Resolve(c) ? c.control->GetDocumentModel() : nullptr;
  CPageIndexLinkTable* table = model ? model->GetPageIndexLinks(0) : nullptr;
  IndexEntry record;
  if (!table || !table->ReadEntryByNumber(number_, record, table->Lists().CurrentList())) return false;
  string_ = record.word;
  reading_ = record.reading;
  level_ = record.Level();
  // Parent 0 means no parent and clears the cached name; parent 3 gives "IndexEntry3".
  parentName_ = record.parent != 0 ? NameOf(record.parent) : std::u16string();
  return true;
}

std::u16string CIndexEntry::GetStringText() {
  static_cast<void>(Refresh());  // an unreadable record leaves the cache
  return string_;
}

char16_t CIndexEntry::GetHeadCharacter() {
  static_cast<void>(Refresh());  // as above
  // The reading decides the head character, and the text stands in only when there is no reading.
  // With both empty the answer is the null character.
  const std::u16string& from = reading_.empty() ? string_ : reading_;
  return from.empty() ? u'\0' : from.front();
}

// Unlike the macro's Level, which falls back to the cached level, this reports an unreadable
// record.
std::int32_t CIndexEntry::GetLevel() { return Refresh() ? level_ : kUnreadLevel; }

// Pages keep the order in which they were first added and are not sorted: adding 3 to 5, 3 changes
// nothing.
void CIndexEntry::AddPage(std::int16_t page) {
  if (std::find(pages_.begin(), pages_.end(), page) == pages_.end()) pages_.push_back(page);
}

std::u16string CIndexEntry::FormatPageNumbers(const std::vector<std::int16_t>& pages, std::int32_t form) {
  // Form 1 selects the ASCII comma, any other value the full-width one, and the number format
  // follows the same choice. Separators stand only between numbers, so an empty list gives an
  // empty text.
  const bool ascii = form == 1;
  std::u16string out;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) out.push_back(ascii ? u',' : u'，');
    out += FormatPageNumber(pages[i], !ascii);
  }
  return out;
}

void CIndexEntry::MemberGetName(Args&, Value& result) { panes::SetText(result, NameText()); }

void CIndexEntry::MemberGetString(Args&, Value& result) { panes::SetText(result, GetStringText()); }

void CIndexEntry::MemberGetReading(Args&, Value& result) {
  static_cast<void>(Refresh());  // an unreadable record leaves the cache
  panes::SetText(result, reading_);
}

// Only the cache takes the text: the record is not written, so the next get shows the record again.
void CIndexEntry::MemberPutReading(Args& args, Value&) { reading_ = panes::ArgText(panes::LastArg(args)); }

void CIndexEntry::MemberGetLevel(Args&, Value& result) {
  static_cast<void>(Refresh());  // as above
  result.SetShort(static_cast<std::int16_t>(level_));
}

void CIndexEntry::MemberGetParentName(Args&, Value& result) {
  static_cast<void>(Refresh());  // as above
  // Without a parent the result is left untouched rather than set to an empty text, as Reading
  // would do.
  if (!parentName_.empty()) panes::SetText(result, parentName_);
}

// The text lasts until the next successful Refresh, which reading String or Level also triggers,
// not just ParentName.
void CIndexEntry::MemberPutParentName(Args& args, Value&) { parentName_ = panes::ArgText(panes::LastArg(args)); }

void CIndexEntry::MemberGetPageNumbers(Args&, Value& result) {
  result.MakeArray();
  // Elements are numbered from the macro runtime's lower bound, not from 0 as in pages_.
  std::int32_t index = platform::kMacroArrayLowerBound;
  for (const std::int16_t page : pages_) {
    automation::MacroValue v;
    v.SetShort(page);
    automation::MacroArray::SetByIndex(result, index++, v);
  }
}

void CIndexEntry::MemberAddPageNumber(Args& args, Value&) {
  // The kept numbers are 16 bits wide: the low half of a larger value is kept.
  AddPage(static_cast<std::int16_t>(panes::LastArg(args).ToLong()));
}

void CIndexEntry::MemberClearPageNumber(Args&, Value&) { ClearPages(); }

void CIndexEntry::MemberGetEnabled(Args&, Value& result) { result.SetBool(enabled_); }

void CIndexEntry::MemberPutEnabled(Args& args, Value&) { enabled_ = panes::LastArg(args).ToBool(); }

namespace {

using namespace platform;
using namespace children;

using IE = CIndexEntry;
constexpr std::uint32_t M = kUvraKindMethod;
constexpr UvraEntry kName{Fn<IE, &IE::MemberGetName>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kString{Fn<IE, &IE::MemberGetString>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kGetReading{Fn<IE, &IE::MemberGetReading>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kPutReading{Fn<IE, &IE::MemberPutReading>, &kMin0, &kOneValue, kTypesPutString};
constexpr UvraEntry kLevel{Fn<IE, &IE::MemberGetLevel>, &kMin0, &kNoParams, kTypesShort};
constexpr UvraEntry kGetParent{Fn<IE, &IE::MemberGetParentName>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kPutParent{Fn<IE, &IE::MemberPutParentName>, &kMin0, &kOneValue, kTypesPutString};
constexpr UvraEntry kPages{Fn<IE, &IE::MemberGetPageNumbers>, &kMin0, &kNoParams, kTypesAny};
// The argument is declared as any value because MemberAddPageNumber converts it itself.
constexpr std::uint8_t kTypesOneLong[] = {kUvraTypeNone, kUvraTypeAnyValue};
constexpr UvraEntry kAddPage{Fn<IE, &IE::MemberAddPageNumber>, &kMin1, &kOneArg, kTypesOneLong};
constexpr UvraEntry kClearPages{Fn<IE, &IE::MemberClearPageNumber>, &kMin0, &kNoParams, kTypesNone};
constexpr UvraEntry kGetEnabled{Fn<IE, &IE::MemberGetEnabled>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kPutEnabled{Fn<IE, &IE::MemberPutEnabled>, &kMin0, &kOneValue, kTypesPutBool};
// A third column holds the put entry. Rows without one, such as Name and Level, are read-only, and
// methods pass nullptr there to reach the kind that follows.
constexpr Row kEntryRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kControl},
    {u"Name", &kName},
    {u"String", &kString},
    {u"Reading", &kGetReading, &kPutReading},
    {u"Level", &kLevel},
    {u"ParentName", &kGetParent, &kPutParent},
    {u"PageNumbers", &kPages},
    {u"AddPageNumber", &kAddPage, nullptr, M},
    {u"ClearPageNumber", &kClearPages, nullptr, M},
    {u"Enabled", &kGetEnabled, &kPutEnabled},
};
constexpr IID kEntryIid{0x7A3E19C4, 0x52D8, 0x4B61, {0x9E, 0x07, 0xC3, 0x48, 0x2F, 0xB1, 0x6D, 0x95}};

}  // namespace

const UvraClassInfo& IndexEntryClassInfo() { return ClassTable<kEntryRows, kEntryIid>::info; }

}  // namespace mavo::ovmavo
