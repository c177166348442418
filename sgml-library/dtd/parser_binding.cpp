/*
 * Binds the outside parser at run time: Load brings the library in, and Call finds an entry by its
 * exported name, keeps the function and runs it. Load has to succeed first, since until then Call
 * answers with none. The enum value serves as index both into the name table and into the cache of
 * functions.
 */
#include "sgml-library/dtd/parser_binding.h"

#include <vector>

#include "platform/makers/sgml_parser_library.h"

namespace mavo::sgml {
namespace {

// The order must follow ParserEntry, since the enum value picks the name. The asserts below
// compare only the sizes, so two swapped names would still compile and call the wrong function.
constexpr const char* kNames[] = {
    "SGMLSetDTD", "SGMLReleaseDTD", "SGMLGetLastError", "SGMLGetDoctypeName", "SGMLQueryAvailTag",
    "SGMLGetTagInfo", "SGMLGetTagItem", "SGMLGetTagName", "SGMLEnumTagNames", "SGMLEnumTagIDs",
    "SGMLGetTagAttributes", "SGMLGetAttributeInfo", "SGMLGetGeneralEntity", "SGMLAddGeneralEntity",
    "SGMLRemoveGeneralEntity", "SGMLGetGeneralEntityList", "SGMLGetSGMLInfo", "SGMLParseStart", "SGMLParse",
    "SGMLParseEnd", "SGMLRelease", "SGMLGetErrorInfo", "SGMLGetNodeType", "SGMLGetNodeTagID",
    "SGMLGetNodeAttrCount", "SGMLGetChildNode", "SGMLGetNextNode", "SGMLGetPrevNode", "SGMLGetParentNode",
    "SGMLGetNodeText", "SGMLGetNodeTagName", "SGMLGetNodeEntity", "SGMLGetNodeComment", "SGMLGetNodeInstruction",
    "SGMLGetNodeAttrName", "SGMLGetNodeAttrValue", "SGMLGetNodeNumber", "SGMLGetNodeDoctype", "SGMLGetDoctype",
};
static_assert(std::size(kNames) == static_cast<std::size_t>(ParserEntry::Count));
static_assert(std::size(kNames) == platform::kSgmlParserEntryCount);

}  // namespace

const char* ParserEntryName(ParserEntry entry) { return kNames[static_cast<std::size_t>(entry)]; }

SGMLParserBinding::~SGMLParserBinding() {
  if (library_) static_cast<void>(platform::FreeMakerLibrary(library_));
}

bool SGMLParserBinding::Load(const std::string& folder) {
  if (library_) return true;
  // A failed load leaves library_ at 0, so a later call tries again. After a success the folder is
  // no longer looked at.
  library_ = platform::LoadMakerLibrary(folder + platform::kSgmlParserFileName);
  return library_ != 0;
}

std::optional<std::intptr_t> SGMLParserBinding::Call(ParserEntry entry, std::initializer_list<std::intptr_t> args) {
  if (!library_) return std::nullopt;
  platform::MakerFunction& fn = entries_[static_cast<std::size_t>(entry)];
  if (!fn) fn = platform::GetMakerFunction(library_, ParserEntryName(entry));
  if (!fn) return std::nullopt;
  return fn(std::data(args), args.size());
}

}  // namespace mavo::sgml
