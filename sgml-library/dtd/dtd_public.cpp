/*
 * Keeps one DTD inside an outside SGML parser and answers questions about it. Loading a text or a
 * file releases the former DTD, binds the parser through the owner and stores the handle the
 * parser returns; the queries pass that handle on, turn the parser's codes into the library's own
 * and hand result blocks to the caller. The automation members sit on top: they unpack macro
 * arguments, call those queries, copy the text out and free the blocks. A constant table at the
 * end ties member names to these functions, and the constructor gives it to the automation base
 * class.
 */
#include "sgml-library/dtd/dtd_public.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/automation/member_table.h"
#include "editor-control/converters/sgml_interfaces.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/makers/sgml_parser_library.h"
#include "sgml-library/dtd/dtd_owner.h"
#include "sgml-library/dtd/sgml_error_list.h"
#include "sgml-ui/common/wide_strings.h"

namespace mavo::sgml {

using automation::MacroArgList;
using automation::MacroStringRef;
using automation::MacroValue;
using platform::GlobalFree;
using platform::GlobalLock;
using platform::HGLOBAL;

namespace {

// The parser's codes and the kinds the library counts.
constexpr std::int32_t kParserAvailFirst = 101;
// Each range is inclusive and maps to a kind counted from 1 by code - first + 1: 101-105 become
// 1-5, 201-216 become 1-16, 301-306 become 1-6 and 401-410 become 1-10.
constexpr std::int32_t kParserAvailLast = 105;
constexpr std::int32_t kParserDeclaredFirst = 201;
constexpr std::int32_t kParserDeclaredLast = 216;
constexpr std::int32_t kParserDefaultFirst = 301;
constexpr std::int32_t kParserDefaultLast = 306;
constexpr std::int32_t kParserEntityFirst = 401;
constexpr std::int32_t kParserEntityLast = 410;
// These two bits lie on top of an entity code from the parser; with neither set the entity counts
// as internal.
constexpr std::int32_t kParserSystem = 0x1000;
constexpr std::int32_t kParserPublic = 0x2000;
// The library's own entity word has the kind in the low byte, the identifier as a number in bits
// 8-11 and the origin above. Its origin bits 0x1000 and 0x2000 have the same values as the
// parser's system and public bits but another meaning, so a word must pass through EntityFlags or
// ParserEntityType when it crosses between the two.
constexpr std::int32_t kEntityKindMask = 0xFF;
constexpr std::int32_t kEntityIdMask = 0xF00;
constexpr std::int32_t kEntityInternal = 0x100;
constexpr std::int32_t kEntitySystem = 0x200;
constexpr std::int32_t kEntityPublic = 0x300;
constexpr std::int32_t kEntityFromDtd = 0x2000;
constexpr std::int32_t kEntityAdded = 0x1000;

// Parser entries take integers, so pointers and the addresses of output variables travel in this
// form; the variables must outlive the call.
std::intptr_t W(const void* p) { return reinterpret_cast<std::intptr_t>(p); }

// Hands a block to the caller's slot, or frees it when there is none.
void Give(HGLOBAL* out, HGLOBAL block) {
  // A null block is stored like any other, so the caller's slot is overwritten even when the
  // parser produced nothing.
  if (out) {
    *out = block;
  } else {
    GlobalFree(block);
  }
}

// Returns a copy, which is what lets callers free the block straight afterwards.
std::u16string BlockText(HGLOBAL block) { return std::u16string(platform::GlobalTextOf(block)); }

// A missing argument reads as empty text. The result is a copy, since the string reference ends
// with this function.
std::u16string Arg(MacroArgList& args, std::uint32_t i) {
  if (i >= args.GetCount()) return {};
  MacroStringRef s;
  args.GetArg(i)->ToString(s);
  return std::u16string(s.GetText(), s.GetLength());
}

void SetText(MacroValue& result, const std::u16string& text) {
  MacroStringRef r(text.c_str());
  result.SetString(r);
}

// The units of a list block, as far as its bytes go.
std::u16string_view BlockUnits(HGLOBAL block) {
  // The size comes in bytes and is turned into units. The view points into the block, so it is
  // good only as long as the block lives.
  const auto* units = static_cast<const char16_t*>(GlobalLock(block));
  return units ? std::u16string_view(units, platform::GlobalSize(block) / sizeof(char16_t)) : std::u16string_view();
}

// A list is a row of NUL-ended strings closed by an empty one: A, NUL, B, NUL, NUL gives "A" and
// "B".
std::vector<std::u16string> ListItems(HGLOBAL list) {
  std::vector<std::u16string> items;
  std::u16string_view units = BlockUnits(list);
  while (!units.empty() && units.front() != 0) {
    // Without a closing NUL find answers npos, and the minimum cuts that to the end of the block.
    // The same guard on the next step keeps the prefix within the view: for A, NUL, B, C the
    // second string is "BC" and two units are removed, not three.
    const std::size_t end = std::min(units.find(u'\0'), units.size());
    items.emplace_back(units.substr(0, end));
    units.remove_prefix(std::min(end + 1, units.size()));
  }
  return items;
}

// 201 gives 1 and 216 gives 16; a code outside the range gives -1, so an unknown kind never looks
// like a real one.
std::int32_t DeclaredKind(std::int32_t code) {
  return code >= kParserDeclaredFirst && code <= kParserDeclaredLast ? code - kParserDeclaredFirst + 1 : -1;
}

std::int32_t DefaultKind(std::int32_t code) {
  return code >= kParserDefaultFirst && code <= kParserDefaultLast ? code - kParserDefaultFirst + 1 : -1;
}

// Example: type 0x1191 is the system bit plus 401, so the kind is 1; with origin 0 the result is
// 0x2201, with origin 1 it is 0x1201. Another origin sets neither origin bit.
std::int32_t EntityFlags(std::int32_t type, std::int32_t origin) {
  const std::int32_t base = type & ~0xF000;
  // An unknown code starts from -1, where all bits are set already, so the flags added below leave
  // it at -1.
  std::int32_t flags = base >= kParserEntityFirst && base <= kParserEntityLast ? base - kParserEntityFirst + 1 : -1;
  flags |= (type & kParserSystem) ? kEntitySystem : (type & kParserPublic) ? kEntityPublic : kEntityInternal;
  if (origin == 0) flags |= kEntityFromDtd;
  if (origin == 1) flags |= kEntityAdded;
  return flags;
}

// The way back from EntityFlags, without the origin: 0x201 gives 0x1191. A kind outside 1-10 gives
// a base of 0.
std::int32_t ParserEntityType(std::int32_t flags) {
  const std::int32_t kind = flags & kEntityKindMask;
  std::int32_t type = kind >= 1 && kind <= 10 ? kind - 1 + kParserEntityFirst : 0;
  // The identifier is compared as a whole field, because public (0x300) contains the bit of system
  // (0x200); a plain bit test would take one for the other.
  if ((flags & kEntityIdMask) == kEntitySystem) type |= kParserSystem;
  if ((flags & kEntityIdMask) == kEntityPublic) type |= kParserPublic;
  return type;
}

}  // namespace

// ---- List helpers ---------------------------------------------------------------

std::int32_t SelectListItem(HGLOBAL block, std::int32_t n) {
  if (!block) return kDtdNone;
  auto* units = static_cast<char16_t*>(GlobalLock(block));
  if (!units) return kDtdFailed;
  const std::size_t size = platform::GlobalSize(block) / sizeof(char16_t);
  // The strings are copied out first, since the chosen text is written over the start of the same
  // block.
  const std::vector<std::u16string> items = ListItems(block);
  if (n < 0) return kDtdOk;
  std::u16string front;
  // With "A" and "B" in the list, 0 leaves "A B" at the front and 2 leaves "B".
  if (n == 0) {
    for (std::size_t i = 0; i < items.size(); ++i) front += (i ? u" " : u"") + items[i];
  } else {
    // The range test must come first, as it guards the index in the second test.
    if (static_cast<std::size_t>(n) > items.size() || items[static_cast<std::size_t>(n - 1)].empty()) return kDtdNone;
    front = items[static_cast<std::size_t>(n - 1)];
  }
  // Equal is refused as well, because the closing NUL needs a unit of its own. This can happen
  // when a list fills its block without a NUL.
  if (front.size() >= size) return kDtdFailed;
  std::memcpy(units, front.data(), front.size() * sizeof(char16_t));
  units[front.size()] = 0;
  return kDtdOk;
}

std::int32_t CountListItems(HGLOBAL list) { return static_cast<std::int32_t>(ListItems(list).size()); }

// ---- The object -----------------------------------------------------------------

CDTDPublic::~CDTDPublic() {
  // This goes through parser_, which is still alive here because members are destroyed only after
  // the destructor's body.
  ReleaseDTD();
  FreeWideString(name_);
}

// Without an owner there is no folder to load from, so after Detach both SetDTD and LoadDTDFile
// answer kDtdNoParser.
bool CDTDPublic::LoadParser() { return owner_ && parser_.Load(owner_->ModuleFolder()); }

void CDTDPublic::StoreName(const char16_t* name) {
  // StoredName hands out this very pointer. If it came back as the new name, freeing first would
  // destroy the text about to be copied.
  if (name == name_) return;
  FreeWideString(name_);
  name_ = DupWideString(name);
}

std::int32_t CDTDPublic::EnumTagNames(HGLOBAL* list, std::int32_t* count) {
  if (!dtd_) return kDtdNone;
  HGLOBAL block = nullptr;
  const auto n = parser_.Call(ParserEntry::EnumTagNames, {dtd_, W(&block)});
  // Either the call gave no result or the parser answered below zero. Both ways the block is freed
  // here and the caller's list and count stay as they were.
  if (!n || *n < 0) {
    GlobalFree(block);
    return kDtdFailed;
  }
  if (count) *count = static_cast<std::int32_t>(*n);
  Give(list, block);
  return kDtdOk;
}

// 0 is also the answer when the call gives no result, so it does not prove that the parser
// reported anything.
std::int32_t CDTDPublic::GetParserLastError() {
  return static_cast<std::int32_t>(parser_.Call(ParserEntry::GetLastError, {}).value_or(0));
}

std::int32_t CDTDPublic::SetDTD(const char16_t* text, HGLOBAL* errors, const char16_t* name) {
  // The old DTD goes before the parser is tried, so a failed load leaves no DTD at all, not the
  // former one. In that case errors is not written.
  ReleaseDTD();
  if (!LoadParser()) return kDtdNoParser;
  SetDTDText(text, errors, name);
  // A handle of 0 is the sign that the text was not taken; the errors block has been handed over
  // by then all the same.
  return dtd_ ? kDtdOk : kDtdNotSet;
}

void CDTDPublic::SetDTDText(const char16_t* text, HGLOBAL* errors, const char16_t* name) {
  // Needed for callers that come here directly; after SetDTD it finds a handle of 0 and does
  // nothing.
  ReleaseDTD();
  // Must precede the call, which passes the stored copy and not the caller's pointer.
  StoreName(name);
  HGLOBAL block = nullptr;
  dtd_ = parser_.Call(ParserEntry::SetDTD, {W(text), W(&block), W(name_)}).value_or(0);
  Give(errors, block);
}

void CDTDPublic::ReleaseDTD() {
  // Setting the handle to 0 afterwards makes a repeated release harmless, which the loaders and
  // the destructor rely on.
  if (dtd_) static_cast<void>(parser_.Call(ParserEntry::ReleaseDTD, {dtd_}));
  dtd_ = 0;
}

std::int32_t CDTDPublic::GetDTDPath(HGLOBAL* path) {
  // Needs no loaded DTD. LoadDTDFile is the one place that writes the path, which is an empty
  // string before the first file.
  HGLOBAL block = platform::GlobalText(path_);
  if (!block) return kDtdFailed;
  Give(path, block);
  return kDtdOk;
}

std::int32_t CDTDPublic::GetDoctypeName(HGLOBAL* name) {
  if (!dtd_) return kDtdNone;
  HGLOBAL block = nullptr;
  const auto r = parser_.Call(ParserEntry::GetDoctypeName, {dtd_, W(&block)});
  if (!r || *r < 0) {
    GlobalFree(block);
    return kDtdNone;
  }
  Give(name, block);
  return kDtdOk;
}

std::int32_t CDTDPublic::QueryAvailTag(const char16_t* path, HGLOBAL* list, std::int32_t* extra, std::int32_t flags) {
  // Having no DTD answers -1 here, not the -3 of most other queries, and leaves list and extra
  // unwritten.
  if (!dtd_) return kDtdFailed;
  HGLOBAL block = nullptr;
  std::int32_t more = 0;
  const auto r = parser_.Call(ParserEntry::QueryAvailTag, {dtd_, W(path), W(&block), W(&more), flags});
  // Both outputs are written before the code is judged, so the caller may own a list block even
  // when the answer is -1.
  if (extra) *extra = more;
  Give(list, block);
  // 101-105 become 1-5, so 103 answers 3; any other code answers -1.
  if (!r || *r < kParserAvailFirst || *r > kParserAvailLast) return kDtdFailed;
  return static_cast<std::int32_t>(*r - kParserAvailFirst + 1);
}

std::int32_t CDTDPublic::GetTagInfo(const char16_t* element, platform::SgmlTagInfo* info) {
  if (!dtd_) return kDtdNone;
  platform::SgmlTagInfo got{};
  const auto r = parser_.Call(ParserEntry::GetTagInfo, {dtd_, W(element), W(&got)});
  if (!r || *r < 0) return kDtdRefused;
  // The omission fields are brought to exactly 0 or 1, whatever nonzero value the parser used. On
  // failure info is not touched.
  if (info) *info = {got.tagId, got.startOmissible ? 1 : 0, got.endOmissible ? 1 : 0};
  return kDtdOk;
}

std::int32_t CDTDPublic::GetTagItem(std::int32_t tagId, HGLOBAL* text) {
  if (!dtd_) return kDtdNone;
  HGLOBAL block = nullptr;
  // The parser's own answer is dropped, so kDtdOk says only that a DTD was loaded. If the parser
  // supplies no block, the caller's slot becomes null.
  static_cast<void>(parser_.Call(ParserEntry::GetTagItem, {dtd_, tagId, W(&block)}));
  Give(text, block);
  return kDtdOk;
}

std::int32_t CDTDPublic::GetTagName(std::int32_t tagId, HGLOBAL* name) {
  if (!dtd_) return kDtdNone;
  HGLOBAL block = nullptr;
  static_cast<void>(parser_.Call(ParserEntry::GetTagName, {dtd_, tagId, W(&block)}));
  Give(name, block);
  return kDtdOk;
}

std::int32_t CDTDPublic::EnumTagIDs(HGLOBAL* ids, std::int32_t* count) {
  if (!dtd_) return kDtdNone;
  HGLOBAL block = nullptr;
  const auto n = parser_.Call(ParserEntry::EnumTagIDs, {dtd_, W(&block)});
  if (!n || *n < 0) {
    GlobalFree(block);
    return kDtdFailed;
  }
  if (count) *count = static_cast<std::int32_t>(*n);
  Give(ids, block);
  return kDtdOk;
}

std::int32_t CDTDPublic::GetTagAttributes(std::int32_t tagId, HGLOBAL* list, std::int32_t* count) {
  if (!dtd_) return kDtdNone;
  HGLOBAL block = nullptr;
  const auto n = parser_.Call(ParserEntry::GetTagAttributes, {dtd_, tagId, W(&block)});
  // Failure is kDtdNone here, where the tag lists answer kDtdFailed; list and count are again left
  // alone.
  if (!n || *n < 0) {
    GlobalFree(block);
    return kDtdNone;
  }
  if (count) *count = static_cast<std::int32_t>(*n);
  Give(list, block);
  return kDtdOk;
}

std::int32_t CDTDPublic::GetAttributeInfo(std::int32_t tagId, const char16_t* attribute, DtdAttributeInfo* info) {
  // The record is required because it carries two blocks that the caller must free; without it
  // nobody would own them. Codes 201 and 302 arrive there as 1 and 2, which are kDeclaredGroup and
  // kDefaultFixed.
  if (!dtd_ || !info) return kDtdNone;
  platform::SgmlAttributeInfo got{};
  const auto r = parser_.Call(ParserEntry::GetAttributeInfo, {dtd_, tagId, W(attribute), W(&got)});
  // The parser may have filled one of the blocks before it failed, so both are freed and info
  // keeps its old contents.
  if (!r || *r < 0) {
    GlobalFree(got.values);
    GlobalFree(got.defaultText);
    return kDtdNone;
  }
  *info = {DeclaredKind(got.declared), DefaultKind(got.defaultKind), got.values, got.defaultText};
  return kDtdOk;
}

std::int32_t CDTDPublic::GetGeneralEntity(const char16_t* name, std::int32_t* flags, HGLOBAL* text,
                                          HGLOBAL* second) {
  if (!dtd_) return kDtdNone;
  HGLOBAL first = nullptr;
  HGLOBAL other = nullptr;
  // Starts at -1 so that, if the parser leaves it alone, EntityFlags marks the entity neither as
  // from the DTD nor as added.
  std::int32_t origin = -1;
  const auto t = parser_.Call(ParserEntry::GetGeneralEntity, {dtd_, W(name), W(&first), W(&other), W(&origin)});
  if (!t || *t < 0) {
    GlobalFree(first);
    GlobalFree(other);
    return kDtdNone;
  }
  if (flags) *flags = EntityFlags(static_cast<std::int32_t>(*t), origin);
  Give(text, first);
  Give(second, other);
  return kDtdOk;
}

std::int32_t CDTDPublic::AddGeneralEntity(const char16_t* name, const char16_t* text, std::int32_t flags,
                                          const char16_t* second) {
  if (!dtd_) return kDtdRefused;
  const auto r =
      parser_.Call(ParserEntry::AddGeneralEntity, {dtd_, W(name), W(text), ParserEntityType(flags), W(second)});
  // Only an exact 0 is success here and in RemoveGeneralEntity, unlike the queries, where any
  // answer from 0 up is good.
  return r && *r == 0 ? kDtdOk : kDtdRefused;
}

std::int32_t CDTDPublic::RemoveGeneralEntity(const char16_t* name) {
  if (!dtd_) return kDtdRefused;
  const auto r = parser_.Call(ParserEntry::RemoveGeneralEntity, {dtd_, W(name)});
  return r && *r == 0 ? kDtdOk : kDtdRefused;
}

std::int32_t CDTDPublic::GetGeneralEntityList(HGLOBAL* list, std::int32_t* count) {
  if (!dtd_) return kDtdNone;
  HGLOBAL block = nullptr;
  const auto n = parser_.Call(ParserEntry::GetGeneralEntityList, {dtd_, W(&block)});
  if (!n) return kDtdNone;
  // Below zero, the block decides the answer: with one it is kDtdFailed, without one kDtdNone.
  if (*n < 0) {
    GlobalFree(block);
    return block ? kDtdFailed : kDtdNone;
  }
  if (count) *count = static_cast<std::int32_t>(*n);
  Give(list, block);
  return kDtdOk;
}

std::int32_t CDTDPublic::GetSGMLInfo(void* info) {
  if (!dtd_) return kDtdNone;
  // info goes to the parser as it stands, and the parser's answer is not passed on.
  static_cast<void>(parser_.Call(ParserEntry::GetSGMLInfo, {dtd_, W(info)}));
  return kDtdOk;
}

std::int32_t CDTDPublic::QueryAvailTagList(const char16_t* names, const char16_t*, std::int32_t* result,
                                           HGLOBAL* list, std::int32_t flags) {
  // Turns blank-separated names into the parser's path form: "HTML  BODY " becomes "<HTML<BODY".
  // Null or empty names give an empty path.
  std::u16string path;
  for (const char16_t* p = names; p && *p;) {
    while (*p == u' ') ++p;
    // Stops after trailing blanks, which would otherwise add a "<" with no name behind it.
    if (!*p) break;
    path += u'<';
    while (*p && *p != u' ') path += *p++;
  }
  HGLOBAL block = nullptr;
  const std::int32_t r = QueryAvailTag(path.c_str(), &block, nullptr, flags);
  // result receives the code itself, 1-5 or -1, while the return value only tells success from
  // refusal. The list is handed over in both cases.
  if (result) *result = r;
  Give(list, block);
  return r < 0 ? kDtdRefused : kDtdOk;
}

std::int32_t CDTDPublic::LoadDTDFile(const char16_t* path, HGLOBAL* errors, const char16_t* name, bool named) {
  // Cleared first because the early returns below never reach the call that fills it.
  if (errors) *errors = nullptr;
  ReleaseDTD();
  if (!LoadParser()) return kDtdNoParser;
  HGLOBAL text = nullptr;
  // owner_ cannot be null here, since LoadParser has just succeeded and it fails without one.
  const std::int32_t units = owner_->ReadTextFile(path, &text);
  // An empty file counts as unreadable. By now the former DTD is gone, but the stored path is
  // still the old one.
  if (units < 1) {
    GlobalFree(text);
    return kDtdNone;
  }
  // A path the buffer cannot hold is cut at its end, never past it.
  const std::int32_t keep = std::min<std::int32_t>(WideLength(path), kDtdPathUnits - 1);
  // A path of 300 units keeps its first 259, and the NUL goes to index 259, the last of the
  // buffer.
  std::memcpy(path_, path, static_cast<std::size_t>(keep) * sizeof(char16_t));
  path_[keep] = 0;
  // The text is used in place, so the block may be freed only after this call.
  SetDTDText(static_cast<const char16_t*>(GlobalLock(text)), errors, named ? name : nullptr);
  GlobalFree(text);
  return kDtdOk;
}

std::intptr_t CDTDPublic::ParseStart(std::int32_t flags) {
  return parser_.Call(ParserEntry::ParseStart, {dtd_, flags}).value_or(0);
}

std::int32_t CDTDPublic::TagId(const char16_t* element) {
  platform::SgmlTagInfo info{};
  // Ids count from 0, so -1 can stand for an element that cannot be looked up.
  return GetTagInfo(element, &info) == kDtdOk ? info.tagId : -1;
}

bool CDTDPublic::Attribute(const char16_t* element, const char16_t* attribute, DtdAttributeInfo& info) {
  const std::int32_t id = TagId(element);
  // info is filled only when this is true; on false it keeps what it held before.
  return id >= 0 && GetAttributeInfo(id, attribute, &info) == kDtdOk;
}

// ---- Automation members ------------------------------------------------------------

namespace {

// The index-th name of a list (1-based), all joined by blanks for 0; empty
// when there is no such name.
std::u16string Select(HGLOBAL list, std::int32_t index) {
  // Takes over the list and frees it whatever the outcome, so a caller must not free it again.
  // With HTML and BODY, index 2 gives "BODY", 0 gives "HTML BODY", 3 gives an empty text and a
  // negative index gives "HTML".
  std::u16string out;
  if (SelectListItem(list, index) == kDtdOk) out = BlockText(list);
  GlobalFree(list);
  return out;
}

}  // namespace

void CDTDPublic::MemberErrors(MacroArgList&, MacroValue& result) { result.SetObject(nullptr, 0); }

void CDTDPublic::MemberErrorCount(MacroArgList&, MacroValue& result) {
  // The owner's error list may hold errors of another kind, so its kind is checked before it is
  // counted. No owner gives -1; no list, or a list of another kind, gives 0.
  SGMLErrorList* list = owner_ ? owner_->ErrorList() : nullptr;
  if (!owner_) return result.SetLong(-1);
  result.SetLong(list && list->GetKind() == kErrorsOfDtd ? list->GetCount() : 0);
}

void CDTDPublic::MemberTagNameCount(MacroArgList&, MacroValue& result) {
  std::int32_t n = 0;
  // With no list slot the names block is freed inside the query and only the count comes back.
  result.SetShort(static_cast<std::int16_t>(EnumTagNames(nullptr, &n) == kDtdOk ? n : -1));
}

void CDTDPublic::MemberEntityNameCount(MacroArgList&, MacroValue& result) {
  std::int32_t n = 0;
  // Failure answers 0 here, not the -1 of the tag name count.
  result.SetShort(static_cast<std::int16_t>(GetGeneralEntityList(nullptr, &n) == kDtdOk ? n : 0));
}

void CDTDPublic::MemberGetEnableTagList(MacroArgList& args, MacroValue& result) {
  const std::u16string previous = Arg(args, 0);
  std::int32_t code = 0;
  HGLOBAL list = nullptr;
  std::u16string text;
  if (QueryAvailTagList(previous.c_str(), nullptr, &code, &list, kQueryFlags) == kDtdOk) text = BlockText(list);
  // Freed outside the condition because the query can hand over a block even when it refuses.
  GlobalFree(list);
  SetText(result, text);
}

void CDTDPublic::MemberGetErrorCode(MacroArgList& args, MacroValue& result) {
  SGMLErrorList* list = owner_ ? owner_->ErrorList() : nullptr;
  const std::int32_t index = args.GetArg(0)->ToLong();
  result.SetLong(list && list->GetKind() == kErrorsOfDtd ? list->GetCode(index) : -1);
}

void CDTDPublic::MemberGetErrorPos(MacroArgList& args, MacroValue& result) {
  SGMLErrorList* list = owner_ ? owner_->ErrorList() : nullptr;
  ovmavo::ISGMLHost* host = owner_ ? owner_->Host() : nullptr;
  const std::int32_t index = args.GetArg(0)->ToLong();
  // A line needs the DTD's error list for the position and the host to convert it; lacking either
  // gives -1. The host's number is raised by one, so 0 becomes 1.
  if (!list || list->GetKind() != kErrorsOfDtd || !host) return result.SetLong(-1);
  result.SetLong(host->GetLineNumber(list->GetPosition(index), 1) + 1);
}

void CDTDPublic::MemberTagName(MacroArgList& args, MacroValue& result) {
  HGLOBAL list = nullptr;
  std::int32_t n = 0;
  std::u16string text;
  // Select frees the list. When the query fails, list was never written and there is nothing to
  // free.
  if (EnumTagNames(&list, &n) == kDtdOk) text = Select(list, args.GetArg(0)->ToShort());
  SetText(result, text);
}

void CDTDPublic::MemberTagNote(MacroArgList& args, MacroValue& result) {
  const std::u16string element = Arg(args, 0);
  // The note remains the owner's: its text is copied into the result and the pointer is not freed.
  const char16_t* note = owner_ ? owner_->ElementNote(element.c_str()) : nullptr;
  SetText(result, note ? note : u"");
}

void CDTDPublic::MemberStartTagOmission(MacroArgList& args, MacroValue& result) {
  platform::SgmlTagInfo info{};
  // False means either that the tag is required or that the element could not be looked up.
  result.SetBool(GetTagInfo(Arg(args, 0).c_str(), &info) == kDtdOk && info.startOmissible);
}

void CDTDPublic::MemberEndTagOmission(MacroArgList& args, MacroValue& result) {
  platform::SgmlTagInfo info{};
  result.SetBool(GetTagInfo(Arg(args, 0).c_str(), &info) == kDtdOk && info.endOmissible);
}

void CDTDPublic::MemberTagElement(MacroArgList& args, MacroValue& result) {
  const std::int32_t id = TagId(Arg(args, 0).c_str());
  HGLOBAL text = nullptr;
  if (id >= 0) static_cast<void>(GetTagItem(id, &text));
  SetText(result, BlockText(text));
  GlobalFree(text);
}

void CDTDPublic::MemberAttributeNameCount(MacroArgList& args, MacroValue& result) {
  const std::int32_t id = TagId(Arg(args, 0).c_str());
  std::int32_t n = -1;
  // An unknown element and a failed query both answer -1, which keeps them apart from an element
  // with 0 attributes.
  if (id < 0 || GetTagAttributes(id, nullptr, &n) != kDtdOk) n = -1;
  result.SetShort(static_cast<std::int16_t>(n));
}

void CDTDPublic::MemberAttributeName(MacroArgList& args, MacroValue& result) {
  const std::int32_t id = TagId(Arg(args, 0).c_str());
  HGLOBAL list = nullptr;
  std::u16string text;
  // The list is freed once on either branch: by Select on success, by the else branch otherwise.
  if (id >= 0 && GetTagAttributes(id, &list, nullptr) == kDtdOk) {
    text = Select(list, args.GetArg(1)->ToShort());
  } else {
    GlobalFree(list);
  }
  SetText(result, text);
}

void CDTDPublic::MemberValueType(MacroArgList& args, MacroValue& result) {
  DtdAttributeInfo info;
  const bool ok = Attribute(Arg(args, 0).c_str(), Arg(args, 1).c_str(), info);
  // Only the kind is wanted, but a successful lookup also hands over two blocks, which have to be
  // freed here.
  GlobalFree(info.values);
  GlobalFree(info.defaultText);
  result.SetShort(static_cast<std::int16_t>(ok ? info.declared : -1));
}

void CDTDPublic::MemberEnumValueCount(MacroArgList& args, MacroValue& result) {
  DtdAttributeInfo info;
  const bool ok = Attribute(Arg(args, 0).c_str(), Arg(args, 1).c_str(), info);
  // Only a group has a list of values to count: another declared kind answers 0, and a failed
  // lookup answers -1.
  const std::int32_t n = !ok ? -1 : info.declared == kDeclaredGroup ? CountListItems(info.values) : 0;
  GlobalFree(info.values);
  GlobalFree(info.defaultText);
  result.SetShort(static_cast<std::int16_t>(n));
}

void CDTDPublic::MemberEnumValue(MacroArgList& args, MacroValue& result) {
  DtdAttributeInfo info;
  std::u16string text;
  if (Attribute(Arg(args, 0).c_str(), Arg(args, 1).c_str(), info) && info.declared == kDeclaredGroup) {
    text = Select(info.values, args.GetArg(2)->ToShort());
    // Select has already freed this block; without the null the call below would free it a second
    // time.
    info.values = nullptr;
  }
  GlobalFree(info.values);
  GlobalFree(info.defaultText);
  SetText(result, text);
}

void CDTDPublic::MemberCurrentValue(MacroArgList&, MacroValue& result) { SetText(result, u""); }

void CDTDPublic::MemberPutCurrentValue(MacroArgList&, MacroValue&) {}

void CDTDPublic::MemberDefaultValueType(MacroArgList& args, MacroValue& result) {
  DtdAttributeInfo info;
  const bool ok = Attribute(Arg(args, 0).c_str(), Arg(args, 1).c_str(), info);
  GlobalFree(info.values);
  GlobalFree(info.defaultText);
  result.SetShort(static_cast<std::int16_t>(ok ? info.defaultKind : -1));
}

void CDTDPublic::MemberDefaultValue(MacroArgList& args, MacroValue& result) {
  DtdAttributeInfo info;
  std::u16string text;
  if (Attribute(Arg(args, 0).c_str(), Arg(args, 1).c_str(), info)) {
    // The kinds are the parser's 301-306 counted from 1, so 305 arrives as 5 and gives "#IMPLIED".
    // Only the first two carry a text: "top" is returned as it is when given, and as "#FIXED top"
    // when fixed.
    switch (info.defaultKind) {
      case kDefaultGiven: text = BlockText(info.defaultText); break;
      case kDefaultFixed: text = u"#FIXED " + BlockText(info.defaultText); break;
      case 3: text = u"#REQUIRED"; break;
      case 4: text = u"#CURRENT"; break;
      case 5: text = u"#IMPLIED"; break;
      case 6: text = u"#CONREF"; break;
      default: break;
    }
  }
  GlobalFree(info.values);
  GlobalFree(info.defaultText);
  SetText(result, text);
}

void CDTDPublic::MemberEntityName(MacroArgList& args, MacroValue& result) {
  HGLOBAL list = nullptr;
  std::int32_t n = 0;
  std::u16string text;
  if (GetGeneralEntityList(&list, &n) == kDtdOk) {
    // Select takes the list over here too, so only the failure branch frees it.
    text = Select(list, args.GetArg(0)->ToShort());
  } else {
    GlobalFree(list);
  }
  SetText(result, text);
}

void CDTDPublic::MemberEntityType(MacroArgList& args, MacroValue& result) {
  std::int32_t flags = 0;
  if (GetGeneralEntity(Arg(args, 0).c_str(), &flags, nullptr, nullptr) != kDtdOk) flags = 0;
  // The low 16 bits hold kind, identifier and origin together: 0x2201 is returned as 8705.
  result.SetShort(static_cast<std::int16_t>(flags & 0xFFFF));
}

void CDTDPublic::MemberEntityValue(MacroArgList& args, MacroValue& result) {
  HGLOBAL text = nullptr;
  std::u16string value;
  if (GetGeneralEntity(Arg(args, 0).c_str(), nullptr, &text, nullptr) == kDtdOk) value = BlockText(text);
  GlobalFree(text);
  SetText(result, value);
}

// Serves as the write entry of the read-only properties in the table below, so writing one raises
// an error in the macro.
void CDTDPublic::MemberNotSupported(MacroArgList&, MacroValue&) { platform::MacroRaise(platform::E_NOTIMPL); }

namespace {

using automation::Fn;
using automation::kMin0;
using automation::kMin1;
using automation::MemberSpec;
using platform::kUvraKindMethod;
using platform::kUvraKindProperty;
using platform::kUvraTypeAnyValue;
using platform::kUvraTypeBool;
using platform::kUvraTypeLong;
using platform::kUvraTypeNone;
using platform::kUvraTypeObject;
using platform::kUvraTypeShort;
using platform::kUvraTypeString;
using platform::UvraEntry;
using platform::UvraParams;

// Entries store the address of the smallest argument count, so it has to be a named constant and
// not a literal.
constexpr std::uint32_t kMin2 = 2;
constexpr std::uint32_t kMin3 = 3;
// The first two numbers are the fewest and the most arguments: kTwoOpt takes one or two.
constexpr UvraParams kNone{0, 0, nullptr};
constexpr UvraParams kOne{1, 1, nullptr};
constexpr UvraParams kTwoOpt{1, 2, nullptr};
constexpr UvraParams kTwo{2, 2, nullptr};
constexpr UvraParams kThree{3, 3, nullptr};
constexpr UvraParams kPutTwo{2, 3, nullptr};
// In these lists the result type comes first and the argument types follow. kPutThreeStrings
// begins with none because a write returns nothing, and ends with the new value, which may be of
// any type.
constexpr std::uint8_t kObject[] = {kUvraTypeObject};
constexpr std::uint8_t kLong[] = {kUvraTypeLong};
constexpr std::uint8_t kShort[] = {kUvraTypeShort};
constexpr std::uint8_t kStringOfTwoStrings[] = {kUvraTypeString, kUvraTypeString, kUvraTypeString};
constexpr std::uint8_t kLongOfLong[] = {kUvraTypeLong, kUvraTypeLong};
constexpr std::uint8_t kStringOfShort[] = {kUvraTypeString, kUvraTypeShort};
constexpr std::uint8_t kStringOfString[] = {kUvraTypeString, kUvraTypeString};
constexpr std::uint8_t kBoolOfString[] = {kUvraTypeBool, kUvraTypeString};
constexpr std::uint8_t kShortOfString[] = {kUvraTypeShort, kUvraTypeString};
constexpr std::uint8_t kStringOfStringShort[] = {kUvraTypeString, kUvraTypeString, kUvraTypeShort};
constexpr std::uint8_t kShortOfTwoStrings[] = {kUvraTypeShort, kUvraTypeString, kUvraTypeString};
constexpr std::uint8_t kStringOfTwoStringsShort[] = {kUvraTypeString, kUvraTypeString, kUvraTypeString,
                                                     kUvraTypeShort};
constexpr std::uint8_t kPutThreeStrings[] = {kUvraTypeNone, kUvraTypeString, kUvraTypeString, kUvraTypeAnyValue};
constexpr std::uint8_t kAny[] = {kUvraTypeAnyValue, kUvraTypeAnyValue, kUvraTypeAnyValue, kUvraTypeAnyValue};
constexpr UvraParams kAnyArgs{0, 3, nullptr};

// The parts of an entry must agree with each other: the type list is one longer than the most
// arguments allowed, so kTwo goes with lists of three. The member function must read its arguments
// in that same order.
#define MAVO_DTD(entry, member, min, params, types) \
  constexpr UvraEntry entry{Fn<CDTDPublic, &CDTDPublic::member>, &min, &params, types}
MAVO_DTD(kErrors, MemberErrors, kMin0, kNone, kObject);
MAVO_DTD(kErrorCount, MemberErrorCount, kMin0, kNone, kLong);
MAVO_DTD(kTagNameCount, MemberTagNameCount, kMin0, kNone, kShort);
MAVO_DTD(kEntityNameCount, MemberEntityNameCount, kMin0, kNone, kShort);
MAVO_DTD(kGetEnableTagList, MemberGetEnableTagList, kMin1, kTwoOpt, kStringOfTwoStrings);
MAVO_DTD(kGetErrorCode, MemberGetErrorCode, kMin1, kOne, kLongOfLong);
MAVO_DTD(kGetErrorPos, MemberGetErrorPos, kMin1, kOne, kLongOfLong);
MAVO_DTD(kTagName, MemberTagName, kMin1, kOne, kStringOfShort);
MAVO_DTD(kTagNote, MemberTagNote, kMin1, kOne, kStringOfString);
MAVO_DTD(kStartTagOmission, MemberStartTagOmission, kMin1, kOne, kBoolOfString);
MAVO_DTD(kEndTagOmission, MemberEndTagOmission, kMin1, kOne, kBoolOfString);
MAVO_DTD(kTagElement, MemberTagElement, kMin1, kOne, kStringOfString);
MAVO_DTD(kAttributeNameCount, MemberAttributeNameCount, kMin1, kOne, kShortOfString);
MAVO_DTD(kAttributeName, MemberAttributeName, kMin2, kTwo, kStringOfStringShort);
MAVO_DTD(kValueType, MemberValueType, kMin2, kTwo, kShortOfTwoStrings);
MAVO_DTD(kEnumValueCount, MemberEnumValueCount, kMin2, kTwo, kShortOfTwoStrings);
MAVO_DTD(kEnumValue, MemberEnumValue, kMin3, kThree, kStringOfTwoStringsShort);
MAVO_DTD(kCurrentValue, MemberCurrentValue, kMin2, kTwo, kStringOfTwoStrings);
MAVO_DTD(kPutCurrentValue, MemberPutCurrentValue, kMin2, kPutTwo, kPutThreeStrings);
MAVO_DTD(kDefaultValueType, MemberDefaultValueType, kMin2, kTwo, kShortOfTwoStrings);
MAVO_DTD(kDefaultValue, MemberDefaultValue, kMin2, kTwo, kStringOfTwoStrings);
MAVO_DTD(kEntityName, MemberEntityName, kMin1, kOne, kStringOfShort);
MAVO_DTD(kEntityType, MemberEntityType, kMin1, kOne, kShortOfString);
MAVO_DTD(kEntityValue, MemberEntityValue, kMin1, kOne, kStringOfString);
MAVO_DTD(kNotSupported, MemberNotSupported, kMin0, kAnyArgs, kAny);
#undef MAVO_DTD

// Short names for the last column of the table. A row gives the name, the entry that reads or
// calls, the entry that writes (null for methods) and the kind. Since ids follow the row order, a
// row inserted in the middle would shift the ids after it.
constexpr auto P = kUvraKindProperty;
constexpr auto M = kUvraKindMethod;

// Dispatch ids 1-23 in this order; writing a read-only property is refused.
constexpr MemberSpec kDtdMembers[] = {
    {u"Errors", &kErrors, &kNotSupported, P},
    {u"ErrorCount", &kErrorCount, &kNotSupported, P},
    {u"TagNameCount", &kTagNameCount, &kNotSupported, P},
    {u"EntityNameCount", &kEntityNameCount, &kNotSupported, P},
    {u"GetEnableTagList", &kGetEnableTagList, nullptr, M},
    {u"GetErrorCode", &kGetErrorCode, nullptr, M},
    {u"GetErrorPos", &kGetErrorPos, nullptr, M},
    {u"TagName", &kTagName, &kNotSupported, P},
    {u"TagNote", &kTagNote, &kNotSupported, P},
    {u"StartTagOmission", &kStartTagOmission, &kNotSupported, P},
    {u"EndTagOmission", &kEndTagOmission, &kNotSupported, P},
    {u"TagElement", &kTagElement, &kNotSupported, P},
    {u"AttributeNameCount", &kAttributeNameCount, &kNotSupported, P},
    {u"AttributeName", &kAttributeName, &kNotSupported, P},
    {u"ValueType", &kValueType, &kNotSupported, P},
    {u"EnumValueCount", &kEnumValueCount, &kNotSupported, P},
    {u"EnumValue", &kEnumValue, &kNotSupported, P},
    {u"CurrentValue", &kCurrentValue, &kPutCurrentValue, P},
    {u"DefaultValueType", &kDefaultValueType, &kNotSupported, P},
    {u"DefaultValue", &kDefaultValue, &kNotSupported, P},
    {u"EntityName", &kEntityName, &kNotSupported, P},
    {u"EntityType", &kEntityType, &kNotSupported, P},
    {u"EntityValue", &kEntityValue, &kNotSupported, P},
};
// {8CB8F160-4DBE-11D0-9673-00C04FD5EDA4}
constexpr platform::IID kDtdIid{0x8CB8F160, 0x4DBE, 0x11D0, {0x96, 0x73, 0x00, 0xC0, 0x4F, 0xD5, 0xED, 0xA4}};
using DtdClass = automation::MemberClass<kDtdMembers, kDtdIid>;

}  // namespace

// The parser is not loaded here but on the first SetDTD or LoadDTDFile. The owner is only pointed
// to, never freed, and must call Detach if it ends before this object.
CDTDPublic::CDTDPublic(DtdOwner* owner) : CAutomationTarget(&DtdClass::info), owner_(owner) {}

}  // namespace mavo::sgml
