// The library object's parser access: the DTD object's queries, the
// questions by element and attribute name, and the parser's node tree.

#include <algorithm>
#include <string>

#include "sgml-library/core/sgml_core.h"
#include "sgml-library/dtd/dtd_public.h"
#include "sgml-library/elements/tag_elements.h"
#include "sgml-ui/common/wide_strings.h"

namespace mavo::sgml {

using platform::GlobalFree;
using platform::HGLOBAL;

namespace {

constexpr std::int32_t kFailed = kLibraryFailed;

// Parser calls take their arguments as a list of integers, so pointers are passed in this form.
std::intptr_t W(const void* p) { return reinterpret_cast<std::intptr_t>(p); }

// A new string with the block's first text; the block is freed.
char16_t* TakeFirst(HGLOBAL block) {
  char16_t* out = nullptr;
  if (block) {
    const std::u16string text(platform::GlobalTextOf(block));
    // The copy stops at the first NUL, so a list of NUL-terminated names yields its first name.
    // SelectListItem relies on this: it puts the wanted item in front and TakeFirst picks it up.
    out = DupWideString(text.c_str());
  }
  GlobalFree(block);
  return out;
}

}  // namespace

// Slots that answer through the DTD object fail without one.
#define MAVO_WITH_DTD(fail) \
  if (ended_ || !dtd_) return fail

// Loading goes through MakeDtd, while the queries below need a DTD object that already exists. The
// second parameter is ignored. The message pointer is cleared first, so it is defined even when
// there is no object and the answer is 0.
std::int32_t CSGMLCore::LoadDTD(const char16_t* path, std::int32_t, HGLOBAL* messages) {
  if (messages) *messages = nullptr;
  CDTDPublic* dtd = MakeDtd();
  if (!dtd) return 0;
  return dtd->LoadDTDFile(path, messages, nullptr, false);
}

std::int32_t CSGMLCore::GetParserLastError() {
  MAVO_WITH_DTD(0);
  return dtd_->GetParserLastError();
}

// Takes the DTD as text where LoadDTD takes a path; the handling of messages and of a missing
// object is the same.
std::int32_t CSGMLCore::SetDTD(const char16_t* text, HGLOBAL* messages, const char16_t* name) {
  if (messages) *messages = nullptr;
  CDTDPublic* dtd = MakeDtd();
  if (!dtd) return 0;
  return dtd->SetDTD(text, messages, name);
}

void CSGMLCore::ReleaseDTD() {
  // Only the DTD object's own release is called; dtd_ stays set, so later queries still reach that
  // object rather than fail here.
  if (!ended_ && dtd_) dtd_->ReleaseDTD();
}

std::int32_t CSGMLCore::GetDTDPath(HGLOBAL* out) {
  MAVO_WITH_DTD(kFailed);
  return dtd_->GetDTDPath(out);
}

std::int32_t CSGMLCore::GetDoctypeName(HGLOBAL* out) {
  MAVO_WITH_DTD(kFailed);
  return dtd_->GetDoctypeName(out);
}

// The path is written as "<a<b", outermost element first, as CollectTags and QueryTag pass it. The
// list block becomes the caller's to free.
std::int32_t CSGMLCore::QueryAvailTag(const char16_t* path, HGLOBAL* list, std::int32_t* extra, std::int32_t flags) {
  MAVO_WITH_DTD(kFailed);
  return dtd_->QueryAvailTag(path, list, extra, flags);
}

std::int32_t CSGMLCore::GetTagInfo(const char16_t* tag, platform::SgmlTagInfo* info) {
  MAVO_WITH_DTD(kFailed);
  return dtd_->GetTagInfo(tag, info);
}

std::int32_t CSGMLCore::GetTagItem(std::int32_t tagId, HGLOBAL* text) {
  MAVO_WITH_DTD(kFailed);
  return dtd_->GetTagItem(tagId, text);
}

// Gives the name as a new string the caller owns, where GetTagName gives a memory block.
char16_t* CSGMLCore::GetTagNameText(std::int32_t tagId) {
  MAVO_WITH_DTD(nullptr);
  HGLOBAL name = nullptr;
  if (dtd_->GetTagName(tagId, &name) != kDtdOk) {
    // A block may have been set even though the call failed, so it is freed on this path too.
    GlobalFree(name);
    return nullptr;
  }
  return TakeFirst(name);
}

// Turns the status and count of EnumTagNames into one number: the count, or the failure code.
std::int32_t CSGMLCore::GetTagList(HGLOBAL* names) {
  std::int32_t count = 0;
  return EnumTagNames(names, &count) == kDtdOk ? count : kFailed;
}

std::int32_t CSGMLCore::GetTagName(std::int32_t tagId, HGLOBAL* out) {
  MAVO_WITH_DTD(kFailed);
  return dtd_->GetTagName(tagId, out);
}

std::int32_t CSGMLCore::EnumTagNames(HGLOBAL* names, std::int32_t* count) {
  MAVO_WITH_DTD(kFailed);
  return dtd_->EnumTagNames(names, count);
}

std::int32_t CSGMLCore::EnumTagIDs(HGLOBAL* ids, std::int32_t* count) {
  MAVO_WITH_DTD(kFailed);
  return dtd_->EnumTagIDs(ids, count);
}

// Either output may be left out: GetAttributeCount passes no names pointer and GetAttributeName no
// count.
std::int32_t CSGMLCore::GetTagAttributes(std::int32_t tagId, HGLOBAL* names, std::int32_t* count) {
  MAVO_WITH_DTD(kFailed);
  return dtd_->GetTagAttributes(tagId, names, count);
}

std::int32_t CSGMLCore::GetAttributeInfo(std::int32_t tagId, const char16_t* attribute,
                                         ovmavo::SGMLAttributeInfo* info) {
  // Tested before the DTD, so a null record gives kDtdNone even when no DTD is loaded.
  if (!info) return kDtdNone;
  MAVO_WITH_DTD(kFailed);
  return dtd_->GetAttributeInfo(tagId, attribute, info);
}

std::int32_t CSGMLCore::GetGeneralEntity(const char16_t* name, std::int32_t* type, HGLOBAL* text, HGLOBAL* second) {
  MAVO_WITH_DTD(kFailed);
  return dtd_->GetGeneralEntity(name, type, text, second);
}

std::int32_t CSGMLCore::AddGeneralEntity(const char16_t* name, const char16_t* text, std::int32_t type,
                                         const char16_t* second) {
  // Changes to the entities answer kDtdRefused without a DTD, where the entity queries answer
  // kFailed.
  MAVO_WITH_DTD(kDtdRefused);
  return dtd_->AddGeneralEntity(name, text, type, second);
}

std::int32_t CSGMLCore::RemoveGeneralEntity(const char16_t* name) {
  MAVO_WITH_DTD(kDtdRefused);
  return dtd_->RemoveGeneralEntity(name);
}

std::int32_t CSGMLCore::GetGeneralEntityList(HGLOBAL* names, std::int32_t* count) {
  MAVO_WITH_DTD(kFailed);
  return dtd_->GetGeneralEntityList(names, count);
}

std::int32_t CSGMLCore::GetSGMLInfo(void* info) {
  MAVO_WITH_DTD(kFailed);
  return dtd_->GetSGMLInfo(info);
}

std::int32_t CSGMLCore::QueryAvailTagList(const char16_t* names, const char16_t* unused, std::int32_t* result,
                                          HGLOBAL* list, std::int32_t flags) {
  MAVO_WITH_DTD(kDtdRefused);
  return dtd_->QueryAvailTagList(names, unused, result, list, flags);
}

std::int32_t CSGMLCore::GetTagCount() {
  std::int32_t count = 0;
  return EnumTagNames(nullptr, &count) == kDtdOk ? count : kFailed;
}

// Asks about the tag as a path of one element, so "P" is looked up as "<P" and a null tag as "<".
// The answer is the availability code of QueryAvailTag, which InsertDroppedItem hands on when it
// builds a tag element.
std::int32_t CSGMLCore::QueryTag(const char16_t* tag) {
  std::u16string path;
  try {
    path = u"<" + std::u16string(tag ? tag : u"");
  } catch (const std::bad_alloc&) {
    return kFailed;
  }
  HGLOBAL list = nullptr;
  std::int32_t extra = 0;
  const std::int32_t code = QueryAvailTag(path.c_str(), &list, &extra, kQueryFlags);
  // Only the code is wanted; the list of tags that comes with it is dropped.
  GlobalFree(list);
  return code;
}

// A failed query also gives 0, so 0 does not prove that the tag is known.
std::int32_t CSGMLCore::IsStandAloneTag(const char16_t* tag) { return QueryTag(tag) == kAvailStandAlone ? 1 : 0; }

std::int32_t CSGMLCore::GetAttributeCount(const char16_t* tag) {
  platform::SgmlTagInfo info{};
  std::int32_t count = 0;
  // The order matters: the tag id comes from the first call and is used by the second only if that
  // one succeeded.
  if (GetTagInfo(tag, &info) != kDtdOk || GetTagAttributes(info.tagId, nullptr, &count) != kDtdOk) return kFailed;
  return count;
}

char16_t* CSGMLCore::GetAttributeName(const char16_t* tag, std::int32_t index) {
  platform::SgmlTagInfo info{};
  HGLOBAL list = nullptr;
  // SelectListItem changes the list in place so that the chosen name stands first. An index it
  // does not accept gives null here, unlike in GetEnumValue.
  if (GetTagInfo(tag, &info) != kDtdOk || GetTagAttributes(info.tagId, &list, nullptr) != kDtdOk ||
      SelectListItem(list, index) != kDtdOk) {
    GlobalFree(list);
    return nullptr;
  }
  return TakeFirst(list);
}

// Returns the attribute's position counted from 1, or kFailed. With the list "ALIGN", "ID" and the
// name "ID", the first item spans units 0 to 5, the second starts at 6 and matches, and the result
// is 2.
std::int32_t CSGMLCore::FindAttribute(const char16_t* tag, const char16_t* attribute) {
  platform::SgmlTagInfo info{};
  HGLOBAL list = nullptr;
  std::int32_t count = 0;
  if (!attribute || GetTagInfo(tag, &info) != kDtdOk || GetTagAttributes(info.tagId, &list, &count) != kDtdOk) {
    GlobalFree(list);
    return kFailed;
  }
  std::int32_t found = kFailed;
  const std::u16string_view units(static_cast<const char16_t*>(platform::GlobalLock(list)),
                                  list ? platform::GlobalSize(list) / sizeof(char16_t) : 0);
  std::size_t at = 0;
  // Ends at a match, at the end of the block or at an empty item, which closes the list.
  for (std::int32_t i = 1; found < 0 && at < units.size() && units[at] != 0; ++i) {
    // A last item without its NUL ends at the end of the block.
    const std::size_t end = std::min(units.find(u'\0', at), units.size());
    if (units.substr(at, end - at) == attribute) found = i;  // exact: "ID" is not "id"
    at = end + 1;
  }
  GlobalFree(list);
  return found;
}

namespace {

// The attribute's record through the parser access, its blocks the caller's.
bool AttributeOf(CSGMLCore& core, const char16_t* tag, const char16_t* attribute, ovmavo::SGMLAttributeInfo& info) {
  platform::SgmlTagInfo tagInfo{};
  return core.GetTagInfo(tag, &tagInfo) == kDtdOk && core.GetAttributeInfo(tagInfo.tagId, attribute, &info) == kDtdOk;
}

// Clearing the pointers makes a second call harmless. A caller that has given a block to TakeFirst
// must clear that field itself before coming here, or the block would be freed twice.
void FreeInfo(ovmavo::SGMLAttributeInfo& info) {
  GlobalFree(info.values);
  GlobalFree(info.defaultText);
  info.values = info.defaultText = nullptr;
}

}  // namespace

std::int32_t CSGMLCore::GetAttributeDefaultKind(const char16_t* tag, const char16_t* attribute) {
  ovmavo::SGMLAttributeInfo info;
  const bool ok = AttributeOf(*this, tag, attribute, info);
  FreeInfo(info);
  // FreeInfo touches only the two blocks, so the kind can still be read after it.
  return ok ? info.defaultKind : kFailed;
}

// Null unless the DTD gives a value, either as an ordinary default or as a fixed one. The caller
// owns the string.
char16_t* CSGMLCore::GetAttributeDefaultValue(const char16_t* tag, const char16_t* attribute) {
  ovmavo::SGMLAttributeInfo info;
  char16_t* out = nullptr;
  if (AttributeOf(*this, tag, attribute, info) &&
      (info.defaultKind == kDefaultGiven || info.defaultKind == kDefaultFixed) && info.defaultText) {
    out = TakeFirst(info.defaultText);
    // TakeFirst has already freed this block; FreeInfo must not see it again.
    info.defaultText = nullptr;
  }
  FreeInfo(info);
  return out;
}

// Answers 0 both for an attribute that is not declared as a group and for a failed lookup, so a
// loop over the values needs no separate error test.
std::int32_t CSGMLCore::GetEnumValueCount(const char16_t* tag, const char16_t* attribute) {
  ovmavo::SGMLAttributeInfo info;
  const std::int32_t n =
      AttributeOf(*this, tag, attribute, info) && info.declared == kDeclaredGroup ? CountListItems(info.values) : 0;
  FreeInfo(info);
  return n;
}

// Null only when there is no group, no value block or no memory for the copy; an index out of
// range yields the first value.
char16_t* CSGMLCore::GetEnumValue(const char16_t* tag, const char16_t* attribute, std::int32_t index) {
  ovmavo::SGMLAttributeInfo info;
  char16_t* out = nullptr;
  if (AttributeOf(*this, tag, attribute, info) && info.declared == kDeclaredGroup && info.values) {
    // An index with no value leaves the first one in front.
    static_cast<void>(SelectListItem(info.values, index));
    out = TakeFirst(info.values);
    info.values = nullptr;
  }
  FreeInfo(info);
  return out;
}

std::int32_t CSGMLCore::GetAttributeValueKind(const char16_t* tag, const char16_t* attribute) {
  ovmavo::SGMLAttributeInfo info;
  const bool ok = AttributeOf(*this, tag, attribute, info);
  FreeInfo(info);
  return ok ? info.declared : kFailed;
}

std::int32_t CSGMLCore::GetEntityCount() {
  std::int32_t count = 0;
  return GetGeneralEntityList(nullptr, &count) == kDtdOk ? count : kFailed;
}

std::int32_t CSGMLCore::GetEntityList(HGLOBAL* names) {
  std::int32_t count = 0;
  return GetGeneralEntityList(names, &count) == kDtdOk ? count : kFailed;
}

// Asks for the type alone; the null pointers leave out both texts.
std::int32_t CSGMLCore::GetEntityType(const char16_t* name) {
  std::int32_t type = 0;
  return GetGeneralEntity(name, &type, nullptr, nullptr) == kDtdOk ? type : kFailed;
}

// ---- The parser's node tree, passed through --------------------------------------------

std::intptr_t CSGMLCore::ParseStart(std::int32_t flags) {
  // Goes through the DTD object's own method, not through the generic parser call used below.
  MAVO_WITH_DTD(0);
  return dtd_->ParseStart(flags);
}

// Returns the given fail value from the enclosing method when there is no DTD or the parser gives
// no answer, and otherwise leaves the result in a local named answer. It expands to several
// statements, so it must stand directly in a method body, once per scope, and not under an if
// without braces.
#define MAVO_PARSER(entry, fail, ...)                                                 \
  if (ended_ || !dtd_) return fail;                                                   \
  const auto answer = dtd_->Parser().Call(ParserEntry::entry, {__VA_ARGS__});        \
  if (!answer) return fail

std::int32_t CSGMLCore::Parse(std::intptr_t handle, const char16_t* text, std::int32_t last) {
  // The text pointer is passed on without a copy.
  MAVO_PARSER(Parse, kFailed, handle, W(text), last);
  return static_cast<std::int32_t>(*answer);
}

void CSGMLCore::ParseEnd(std::intptr_t handle) {
  // There is no result to report, so a missing DTD or a call without an answer passes silently.
  if (!ended_ && dtd_) static_cast<void>(dtd_->Parser().Call(ParserEntry::ParseEnd, {handle}));
}

void CSGMLCore::ReleaseParseResult(std::intptr_t handle) {
  if (!ended_ && dtd_) static_cast<void>(dtd_->Parser().Call(ParserEntry::Release, {handle}));
}

std::intptr_t CSGMLCore::GetErrorInfo(std::intptr_t cursor, HGLOBAL* out) {
  MAVO_PARSER(GetErrorInfo, 0, cursor, W(out));
  return *answer;
}

// Fails with kFailed, while the navigation calls below fail with 0.
std::int32_t CSGMLCore::GetNodeType(std::intptr_t node) {
  MAVO_PARSER(GetNodeType, kFailed, node);
  return static_cast<std::int32_t>(*answer);
}

std::intptr_t CSGMLCore::GetChildNode(std::intptr_t node) {
  // A call that could not be made looks the same as a parser answer of 0: both end a walk over the
  // tree.
  MAVO_PARSER(GetChildNode, 0, node);
  return *answer;
}

std::intptr_t CSGMLCore::GetNextNode(std::intptr_t node) {
  MAVO_PARSER(GetNextNode, 0, node);
  return *answer;
}

std::intptr_t CSGMLCore::GetPrevNode(std::intptr_t node) {
  MAVO_PARSER(GetPrevNode, 0, node);
  return *answer;
}

std::intptr_t CSGMLCore::GetParentNode(std::intptr_t node) {
  MAVO_PARSER(GetParentNode, 0, node);
  return *answer;
}

// The pointer is the parser's answer as it stands, not a new string as from GetTagNameText, so the
// caller must not free it as one. The same holds for the other node methods that return text.
const char16_t* CSGMLCore::GetNodeText(std::intptr_t node, std::int32_t* length) {
  MAVO_PARSER(GetNodeText, nullptr, node, W(length));
  return reinterpret_cast<const char16_t*>(*answer);
}

std::int32_t CSGMLCore::GetNodeTagID(std::intptr_t node) {
  MAVO_PARSER(GetNodeTagID, 0, node);
  return static_cast<std::int32_t>(*answer);
}

const char16_t* CSGMLCore::GetNodeTagName(std::intptr_t node, std::int32_t* length) {
  MAVO_PARSER(GetNodeTagName, nullptr, node, W(length));
  return reinterpret_cast<const char16_t*>(*answer);
}

std::int32_t CSGMLCore::GetNodeAttrCount(std::intptr_t node) {
  // A failure counts as no attributes, so a loop over them does not run.
  MAVO_PARSER(GetNodeAttrCount, 0, node);
  return static_cast<std::int32_t>(*answer);
}

const char16_t* CSGMLCore::GetNodeAttrName(std::intptr_t node, std::int32_t index, std::int32_t* length) {
  // The index goes to the parser unchanged, with no range check here.
  MAVO_PARSER(GetNodeAttrName, nullptr, node, index, W(length));
  return reinterpret_cast<const char16_t*>(*answer);
}

const char16_t* CSGMLCore::GetNodeAttrValue(std::intptr_t node, std::int32_t index, std::int32_t* length) {
  MAVO_PARSER(GetNodeAttrValue, nullptr, node, index, W(length));
  return reinterpret_cast<const char16_t*>(*answer);
}

const char16_t* CSGMLCore::GetNodeEntity(std::intptr_t node, std::int32_t* length) {
  MAVO_PARSER(GetNodeEntity, nullptr, node, W(length));
  return reinterpret_cast<const char16_t*>(*answer);
}

const char16_t* CSGMLCore::GetNodeComment(std::intptr_t node, std::int32_t* length) {
  MAVO_PARSER(GetNodeComment, nullptr, node, W(length));
  return reinterpret_cast<const char16_t*>(*answer);
}

const char16_t* CSGMLCore::GetNodeInstruction(std::intptr_t node, std::int32_t* length) {
  MAVO_PARSER(GetNodeInstruction, nullptr, node, W(length));
  return reinterpret_cast<const char16_t*>(*answer);
}

std::int32_t CSGMLCore::GetNodeDoctype(std::intptr_t node, HGLOBAL* out) {
  MAVO_PARSER(GetNodeDoctype, 0, node, W(out));
  return static_cast<std::int32_t>(*answer);
}

std::int32_t CSGMLCore::GetDoctype() {
  if (ended_ || !dtd_) return 0;
  // The call needs no arguments, and a missing answer becomes 0.
  return static_cast<std::int32_t>(dtd_->Parser().Call(ParserEntry::GetDoctype, {}).value_or(0));
}

std::int32_t CSGMLCore::GetNodeNumber(std::intptr_t node) {
  MAVO_PARSER(GetNodeNumber, 0, node);
  return static_cast<std::int32_t>(*answer);
}

#undef MAVO_PARSER
#undef MAVO_WITH_DTD

}  // namespace mavo::sgml
