#pragma once
// The basic structure of a new fixed form, derived from its DTD: a minimal
// document instance found by asking the parser step by step what may come
// next, written as STRUCTUREINFO items with the required attributes and the
// character-data fields. The single-element form gives the document element
// alone.

#include <optional>
#include <string>
#include <string_view>

namespace mavo::ovmavo {
class ISGMLParserAccess;
}

namespace mavo::sgml {

enum class GenerationMode { kSingleElement, kFull };

// The STRUCTUREINFO text for the document element of doctype (its first
// word); none when no structure can be made.
[[nodiscard]] std::optional<std::u16string> GenerateBasicStructure(ovmavo::ISGMLParserAccess* parser,
                                                                   std::u16string_view doctype, GenerationMode mode);
// The path text of start and end tags as STRUCTUREINFO items.
[[nodiscard]] std::u16string PathToStructureInfo(ovmavo::ISGMLParserAccess* parser, std::u16string_view path);

}  // namespace mavo::sgml
