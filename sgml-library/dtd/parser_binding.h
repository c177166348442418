#pragma once
// The outside SGML parser as the DTD object binds it: the library loaded from
// the SGML library's own folder on first use, each entry looked up by name on
// its first call and kept. While the library is not loaded every entry is
// missing. Owned by one CDTDPublic; freed with it.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "platform/makers/maker_library.h"

namespace mavo::sgml {

enum class ParserEntry : std::uint8_t {
  SetDTD, ReleaseDTD, GetLastError, GetDoctypeName, QueryAvailTag, GetTagInfo, GetTagItem, GetTagName,
  EnumTagNames, EnumTagIDs, GetTagAttributes, GetAttributeInfo, GetGeneralEntity, AddGeneralEntity,
  RemoveGeneralEntity, GetGeneralEntityList, GetSGMLInfo, ParseStart, Parse, ParseEnd, Release, GetErrorInfo,
  GetNodeType, GetNodeTagID, GetNodeAttrCount, GetChildNode, GetNextNode, GetPrevNode, GetParentNode,
  GetNodeText, GetNodeTagName, GetNodeEntity, GetNodeComment, GetNodeInstruction, GetNodeAttrName,
  GetNodeAttrValue, GetNodeNumber, GetNodeDoctype, GetDoctype,
  Count
};

// The cache holds one slot more than the entries, as the library's table does.
inline constexpr std::size_t kParserEntrySlots = 40;

class SGMLParserBinding {
 public:
  SGMLParserBinding() = default;
  ~SGMLParserBinding();
  SGMLParserBinding(const SGMLParserBinding&) = delete;
  SGMLParserBinding& operator=(const SGMLParserBinding&) = delete;

  // Loads the parser from folder (which ends with its separator) when it is
  // not loaded yet; false when it cannot be loaded.
  [[nodiscard]] bool Load(const std::string& folder);
  [[nodiscard]] bool Loaded() const { return library_ != 0; }
  // The entry's answer; none when the entry is missing.
  [[nodiscard]] std::optional<std::intptr_t> Call(ParserEntry entry, std::initializer_list<std::intptr_t> args);

 private:
  platform::MakerLibraryHandle library_ = 0;
  std::array<platform::MakerFunction, kParserEntrySlots> entries_{};
};

// The entry's exported name.
[[nodiscard]] const char* ParserEntryName(ParserEntry entry);

}  // namespace mavo::sgml
