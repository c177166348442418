/*
 * Answers the macro members of three document collections: style formats, page styles and
 * numbering formats. Members that need the document look it up anew on each call, through
 * DocumentStyleTable or Resolve, and leave the result untouched when that fails. The tables at the
 * end tie each member name to its handler and argument limits. The class info functions give those
 * tables to the constructors, which pass them on to the CDocumentChild base.
 */
#include "editor-control/shell/document/style_collections.h"

#include "editor-control/attributes/style_file_table.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/document/document_child_table.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/docfile/style_file.h"
#include "editor-control/shell/vantor_control.h"
#include "editor-control/model/document_model.h"
#include "platform/macro/macro_runtime.h"

#include <optional>
#include <string>
#include <string_view>

namespace mavo::ovmavo {

using automation::MacroValue;

namespace {

// Keys of the rank paragraph formats.
constexpr std::uint16_t kFirstRankKey = 65503;
constexpr std::uint16_t kLastRankKey = 65533;
constexpr std::uint8_t kCharacterFormat = 1;
constexpr std::uint8_t kParagraphFormat = 2;

// Both ends belong to the range, which makes 31 keys, 65503 to 65533.
bool IsRankKey(std::uint16_t key) { return key >= kFirstRankKey && key <= kLastRankKey; }

// Writes at the index it is given and does not advance it. The caller must have made the array and
// counts on from its lower bound, which need not be zero.
void AppendText(MacroValue& array, std::int32_t index, const std::u16string& text) {
  MacroValue v;
  panes::SetText(v, text);
  automation::MacroArray::SetByIndex(array, index, v);
}

// The last four characters exactly ".PFS" or ".pfs".
bool HasStyleFileExtension(std::u16string_view name) {
  // Mixed case such as ".Pfs" does not pass.
  return name.ends_with(u".PFS") || name.ends_with(u".pfs");
}

}  // namespace

// Null when the child no longer resolves to its control or the control has no model, so callers
// must test it. The table belongs to the model; use the pointer within the call and do not keep
// it.
CStyleTable* DocumentStyleTable(const CDocumentChild& child) {
  CDocumentChild::Context c;
  if (!child.Resolve(c)) return nullptr;
  CDocumentModel* model = c.control->GetDocumentModel();
  return model ? model->GetStyleTable() : nullptr;
}

// ---- IStyleFormats --------------------------------------------------------------------

CStyleFormats::CStyleFormats(const CVantorControl& control, Kind kind)
    : CDocumentChild(&StyleFormatsClassInfo(), control), kind_(kind) {}

void CStyleFormats::MemberGetCount(Args&, Value& result) {
  CStyleTable* styles = DocumentStyleTable(*this);
  if (!styles) return;
  // The rank collection has a fixed size, so the count is answered without making formats that the
  // document lacks.
  if (kind_ == kKindRank) return result.SetShort(kRankCount);
  std::int16_t count = 0;
  // StyleFormatAt ends the walk by returning null. With paragraph formats under the keys 5, 7 and
  // 65503 the count is 2, because the last is a rank format.
  for (std::size_t i = 0; const CStyleEntry* e = styles->StyleFormatAt(i); ++i) {
    if (!(IsRankKey(e->key) && e->record.Type == kParagraphFormat)) ++count;
  }
  result.SetShort(count);
}

// The array is made before the arguments are examined, so an unknown type gives an empty array and
// not an empty value. The index moves on just when a name is written, so skipped formats leave no
// holes.
void CStyleFormats::MemberGetNameList(Args& args, Value& result) {
  CStyleTable* styles = DocumentStyleTable(*this);
  if (!styles) return;
  result.MakeArray();
  std::int32_t index = platform::MacroArrayLowerBound(result);
  if (kind_ == kKindRank) {
    // Listing the ranks makes the formats the document does not have yet.
    for (int rank = 1; rank <= kRankCount; ++rank) {
      std::u16string name;
      // A rank whose format cannot be provided is passed over and the next name takes its place in
      // the array. This call can add formats to the document although the member is a query.
      if (styles->EnsureRankFormat(rank, nullptr, nullptr, &name) == 1) AppendText(result, index++, name);
    }
    return;
  }
  // A missing type counts as 0 and lists both kinds; 1 restricts the list to character formats and
  // 2 to paragraph formats.
  const std::int32_t type = args.IsArgEmpty(0) ? 0 : args.GetArg(0)->ToShort();
  if (type != 0 && type != kCharacterFormat && type != kParagraphFormat) return;
  for (std::size_t i = 0; const CStyleEntry* e = styles->StyleFormatAt(i); ++i) {
    if (IsRankKey(e->key)) continue;
    if (type != 0 && e->record.Type != type) continue;
    AppendText(result, index++, e->name);
  }
}

// No style file has been read into the collection yet: the stored name is empty.
void CStyleFormats::MemberGetFileName(Args&, Value& result) {
  if (kind_ != kKindDocument && DocumentStyleTable(*this)) panes::SetText(result, u"");
}

// The rank kind writes the document's rank formats into a style file; the
// document's own collection has no file and answers empty.
void CStyleFormats::MemberSave(Args& args, Value& result) {
  if (kind_ != kKindRank) return;
  Context c;
  if (!Resolve(c)) return;
  constexpr std::int32_t kSaveFailed = 0x01011297;
  // Failure is stored first, so every return from here on reports it; the last line replaces it
  // with 0 when the save answers 1.
  result.SetLong(kSaveFailed);
  if (args.GetCount() == 0) return;
  const std::u16string name = args.IsArgEmpty(0) ? std::u16string() : panes::ArgText(*args.GetArg(0));
  // A missing name has become an empty string and fails here as well.
  if (!HasStyleFileExtension(name)) return;
  // Keeps "no password" apart from an empty one: an omitted argument reaches the save as a null
  // pointer, a given empty text as a pointer to an empty string.
  std::optional<std::u16string> password;
  if (args.GetCount() >= 2 && !args.IsArgEmpty(1)) password = panes::ArgText(*args.GetArg(1));
  CStyleFileTable file(MakeStyleFile);
  if (file.Attach(c.control, c.control->GetFontTable(), c.control->GetTextStoreTable()) != 1) return;
  const CStyleTable* document = c.control->GetStyleTable();
  if (!document) return;
  const int saved = file.SaveRankFormats(*document, &name, password ? &*password : nullptr);
  // The file table is closed before success is reported, whatever the save answered.
  file.Close();
  if (saved == 1) result.SetLong(0);
}

// Does nothing, but gives the UnLock row an entry to call; rows such as Load have a null one.
void CStyleFormats::MemberUnLock(Args&, Value&) {}

// ---- IPageStyles ----------------------------------------------------------------------

CPageStyles::CPageStyles(const CVantorControl& control) : CDocumentChild(&PageStylesClassInfo(), control) {}

void CPageStyles::MemberGetCount(Args&, Value& result) {
  if (CStyleTable* styles = DocumentStyleTable(*this)) {
    result.SetShort(static_cast<std::int16_t>(styles->PageStyleCount()));
  }
}

void CPageStyles::MemberGetNameList(Args&, Value& result) {
  CStyleTable* styles = DocumentStyleTable(*this);
  if (!styles) return;
  result.MakeArray();
  std::int32_t index = platform::MacroArrayLowerBound(result);
  for (std::size_t i = 0; const CPageStyleBuffer* p = styles->PageStyleAt(i); ++i) AppendText(result, index++, p->name);
}

void CPageStyles::MemberGetPageStyleNamebyID(Args& args, Value& result) {
  CStyleTable* styles = DocumentStyleTable(*this);
  // Without an id, or with one that no page style has, the result stays as it came in.
  if (!styles || args.IsArgEmpty(0)) return;
  // Read as a 32-bit value so that the range check comes before the narrowing: 65541 is refused
  // here, while cut to 16 bits it would be taken for key 5.
  const std::int32_t key = args.GetArg(0)->ToLong();
  // 0 and 0xFFFF stand for the document page style, which has no name here.
  if (key <= 0 || key >= CStyleTable::kNoKey) return;
  if (const CPageStyleBuffer* p = styles->FindPageStyleByKey(static_cast<std::uint16_t>(key))) {
    panes::SetText(result, p->name);
  }
}

// The document page style as it stands, with copies of its decoration
// texts, becomes a page style of the given name; its key, or 0 when the
// table refuses it.
void CPageStyles::MemberAdd(Args& args, Value& result) {
  CStyleTable* styles = DocumentStyleTable(*this);
  if (!styles) return;
  // Set before the work starts, so both refusals below answer 0.
  result.SetLong(0);
  const std::u16string name = args.IsArgEmpty(0) ? std::u16string() : panes::ArgText(*args.GetArg(0));
  // Zeroed because the failure path hands all kDecorationCount entries to DeleteDecorationStores;
  // entries the copying did not reach must not hold stray values.
  PageStyleRecord record{};
  if (styles->GetDocumentPageStyleListForm(record, true) != 1) {
    // The copies made before the failing one go again.
    static_cast<void>(CStyleTable::DeleteDecorationStores(record.Decorations, styles->TextStores(), kDecorationCount));  // a store that cannot go is the table's to report
    return;
  }
  std::uint16_t key = 0;
  // A refused record takes its decoration stores with it.
  if (styles->AddPageStyle(record, name, &key) != CStyleTable::kAdded) return;
  result.SetLong(key);
}

// Shared by RemoveAll, GetDocStyleFromFile, Load and Save: the call is accepted, nothing happens
// and the result stays unset.
void CPageStyles::MemberSystemOnly(Args&, Value&) {}

// ---- INumberingFormats ----------------------------------------------------------------

CNumberingFormats::CNumberingFormats(const CVantorControl& control)
    : CDocumentChild(&NumberingFormatsClassInfo(), control) {}

void CNumberingFormats::MemberGetCount(Args&, Value& result) {
  Context c;
  // The context is resolved just to see that the document is still there; the number itself is a
  // constant.
  if (Resolve(c)) result.SetShort(kLevelCount);
}

// The index is kept in this object, not in the document, so it is answered without resolving the
// control.
void CNumberingFormats::MemberGetCurrentIndex(Args&, Value& result) { result.SetShort(currentIndex_); }

void CNumberingFormats::MemberPutCurrentIndex(Args& args, Value&) {
  const std::int32_t v = panes::LastArg(args).ToLong();
  // A value outside 1 to kLevelCount is dropped without an error and the old index stays. The test
  // is made on the long value, so 65537 is not cut down to 1.
  if (v >= 1 && v <= kLevelCount) currentIndex_ = static_cast<std::int16_t>(v);
}

// The Add, Delete and Value rows all lead here.
void CNumberingFormats::MemberNoEffect(Args&, Value&) {}

// ---- Class tables ---------------------------------------------------------------------

namespace {

using namespace platform;
using namespace children;

// These type lists hold one entry more than the number of arguments in their name.
constexpr std::uint8_t kTypesOneAny[] = {kUvraTypeAnyValue, kUvraTypeAnyValue};
constexpr std::uint8_t kTypesTwoAny[] = {kUvraTypeAnyValue, kUvraTypeAnyValue, kUvraTypeAnyValue};
// Goes in the fourth field of a row, after the name and the get and put entries, which is why
// method rows carry a nullptr before it.
constexpr std::uint32_t M = kUvraKindMethod;

using SF = CStyleFormats;
constexpr UvraEntry kFormatsCount{Fn<SF, &SF::MemberGetCount>, &kMin0, &kNoParams, kTypesShort};
constexpr UvraEntry kFormatsNames{Fn<SF, &SF::MemberGetNameList>, &kMin0, &kOptional<1>, kTypesOneAny};
constexpr UvraEntry kFormatsFileName{Fn<SF, &SF::MemberGetFileName>, &kMin0, &kNoParams, kTypesString};
// With a minimum of zero, a call without arguments gets as far as MemberSave, whose own count
// check answers it with the failure code.
constexpr UvraEntry kFormatsSave{Fn<SF, &SF::MemberSave>, &kMin0, &kOptional<2>, kTypesTwoAny};
constexpr UvraEntry kFormatsUnLock{Fn<SF, &SF::MemberUnLock>, &kMin0, &kNoParams, kTypesAny};
// Item, _NewEnum, Add and Load wait for the style format object and the style files.
constexpr Row kFormatsRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kDocument},
    {u"Count", &kFormatsCount},
    {u"Item", nullptr, nullptr, M},
    {u"_NewEnum", nullptr, nullptr, M},
    {u"GetNameList", &kFormatsNames, nullptr, M},
    {u"Add", nullptr, nullptr, M},
    {u"Load", nullptr, nullptr, M},
    {u"Save", &kFormatsSave, nullptr, M},
    {u"FileName", &kFormatsFileName},
    {u"UnLock", &kFormatsUnLock, nullptr, M},
};
constexpr IID kFormatsIid{0x7A1C3E95, 0x64B2, 0x4F0D, {0x83, 0x5E, 0x2D, 0x91, 0xA7, 0x0C, 0x4B, 0x16}};

using PS = CPageStyles;
constexpr UvraEntry kStylesCount{Fn<PS, &PS::MemberGetCount>, &kMin0, &kNoParams, kTypesShort};
constexpr UvraEntry kStylesNames{Fn<PS, &PS::MemberGetNameList>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kStylesNameById{Fn<PS, &PS::MemberGetPageStyleNamebyID>, &kMin0, &kOptional<1>, kTypesOneAny};
constexpr UvraEntry kStylesAdd{Fn<PS, &PS::MemberAdd>, &kMin0, &kOptional<1>, kTypesOneAny};
// One entry for four different members, so it allows up to three optional arguments.
constexpr UvraEntry kStylesSystemOnly{Fn<PS, &PS::MemberSystemOnly>, &kMin0, &kOptional<3>, kTypesAny};
// Item, GetCaretPageStyleID, SetPageStylebyID, Change, Remove, AddSys_Doc and
// OverlayPageSet wait for the page style object.
constexpr Row kStylesRows[] = {
    {u"Parent", &kDocument},
    {u"Count", &kStylesCount},
    {u"Item", nullptr, nullptr, M},
    {u"GetPageStyleNamebyID", &kStylesNameById, nullptr, M},
    {u"GetCaretPageStyleID", nullptr, nullptr, M},
    {u"SetPageStylebyID", nullptr, nullptr, M},
    {u"Add", &kStylesAdd, nullptr, M},
    {u"Change", nullptr, nullptr, M},
    {u"Remove", nullptr, nullptr, M},
    {u"RemoveAll", &kStylesSystemOnly, nullptr, M},
    {u"GetNameList", &kStylesNames, nullptr, M},
    {u"AddSys_Doc", nullptr, nullptr, M},
    {u"GetDocStyleFromFile", &kStylesSystemOnly, nullptr, M},
    {u"Load", &kStylesSystemOnly, nullptr, M},
    {u"Save", &kStylesSystemOnly, nullptr, M},
    {u"OverlayPageSet", nullptr, nullptr, M},
};
constexpr IID kStylesIid{0x2F6B9D04, 0xC81A, 0x4E37, {0x91, 0x4C, 0x6A, 0x05, 0xE3, 0xB8, 0x27, 0xD1}};

using NF = CNumberingFormats;
constexpr UvraEntry kLevelsCount{Fn<NF, &NF::MemberGetCount>, &kMin0, &kNoParams, kTypesShort};
constexpr UvraEntry kLevelsGetIndex{Fn<NF, &NF::MemberGetCurrentIndex>, &kMin0, &kNoParams, kTypesShort};
// Paired with kLevelsGetIndex in the CurrentIndex row, where the second pointer makes the property
// writable; it takes exactly one value.
constexpr UvraEntry kLevelsPutIndex{Fn<NF, &NF::MemberPutCurrentIndex>, &kMin0, &kOneValue, kTypesPutShort};
constexpr UvraEntry kLevelsNoEffect{Fn<NF, &NF::MemberNoEffect>, &kMin0, &kOptional<1>, kTypesOneAny};
// Item, _NewEnum, ReferStyleSheetName, the Value put and the initialisation
// questions wait for the numbering format table.
constexpr Row kLevelsRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kControl},
    {u"Count", &kLevelsCount},
    {u"Item", nullptr, nullptr, M},
    {u"_NewEnum", nullptr, nullptr, M},
    {u"Add", &kLevelsNoEffect, nullptr, M},
    {u"Delete", &kLevelsNoEffect, nullptr, M},
    {u"ReferStyleSheetName"},
    {u"Value", &kLevelsNoEffect},
    {u"CurrentIndex", &kLevelsGetIndex, &kLevelsPutIndex},
    {u"xovInitialized"},
    {u"xovReferInitialized"},
};
constexpr IID kLevelsIid{0x5D03A7C8, 0x1E94, 0x4B6A, {0xAF, 0x20, 0x88, 0x3D, 0x61, 0xC7, 0x09, 0xB2}};

}  // namespace

// The rows and the interface id are template arguments, so each collection gets a ClassTable
// instance of its own. The info returned is a static member, and the address a constructor takes
// of it stays valid for as long as the objects live.
const UvraClassInfo& StyleFormatsClassInfo() { return children::ClassTable<kFormatsRows, kFormatsIid>::info; }
const UvraClassInfo& PageStylesClassInfo() { return children::ClassTable<kStylesRows, kStylesIid>::info; }
const UvraClassInfo& NumberingFormatsClassInfo() { return children::ClassTable<kLevelsRows, kLevelsIid>::info; }

}  // namespace mavo::ovmavo
