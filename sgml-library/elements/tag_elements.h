#pragma once
// The unit sequences of the elements the library puts into the editor text
// for markup: tags, processing instructions, entity references, comment
// paragraphs, element parts, ruby and type-71 elements. Every builder hands
// out a new block of its length plus one units (the last 0), freed with
// FreeWideString, and its length; null (length 0) when memory runs out.

#include <cstdint>

namespace mavo::sgml {

// Element types and tag kinds as they stand in the units.
inline constexpr char16_t kElementOpen = 28;
inline constexpr char16_t kElementHeaderClose = 31;
inline constexpr char16_t kPartOpenEnd = 29;
inline constexpr char16_t kPartClose = 30;
inline constexpr std::uint16_t kTypeTag = 63;        // '?'
inline constexpr std::uint16_t kTypeEntityRef = 64;  // '@'
inline constexpr std::uint16_t kTypeRuby = 5;
inline constexpr std::uint16_t kType71 = 71;
inline constexpr std::uint16_t kTagStart = 0;
inline constexpr std::uint16_t kTagEnd = 1;
inline constexpr std::uint16_t kTagStandAlone = 2;
inline constexpr std::uint16_t kTagInstruction = 4;
// Parts of a tag element.
inline constexpr std::int32_t kPartDisplay = 0;
inline constexpr std::int32_t kPartName = 1;
inline constexpr std::int32_t kPartAlias = 2;
inline constexpr std::int32_t kPartAttributes = 3;
inline constexpr std::uint16_t kPartWordDisplay = 5;
inline constexpr std::uint16_t kPartWordText = 4;
// A part's size as the host reports it: its text plus its two tags.
inline constexpr std::int32_t kPartOverhead = 12;
// The availability code of an element declared without end tag.
inline constexpr std::int32_t kAvailStandAlone = 4;
// Style codes: 16 plus the tag display mode, 0x20 plus the entity mode,
// 0x30 plus the processing-instruction mode.
inline constexpr std::int32_t kStyleTagName = 0x10;
inline constexpr std::int32_t kStyleTagBlank = 0x11;
inline constexpr std::int32_t kStyleTagAlias = 0x12;
inline constexpr std::int32_t kStyleEntityName = 0x20;
inline constexpr std::int32_t kStyleEntityBlank = 0x21;
inline constexpr std::int32_t kStyleInstructionText = 0x30;
inline constexpr std::int32_t kStyleInstructionBlank = 0x31;
// A processing instruction shows its first ten units.
inline constexpr std::int32_t kInstructionShown = 10;

struct BuiltElement {
  char16_t* units = nullptr;
  std::int32_t length = 0;
};

// A start tag, or a stand-alone tag for availability code 4.
[[nodiscard]] BuiltElement BuildStartTagElement(const char16_t* name, const char16_t* alias,
                                                const char16_t* attributes, std::int32_t avail, std::int32_t style);
// None for availability code 4.
[[nodiscard]] BuiltElement BuildEndTagElement(const char16_t* name, const char16_t* alias, std::int32_t avail,
                                              std::int32_t style);
// Start tag, one blank when asked, end tag; one stand-alone tag for code 4.
[[nodiscard]] BuiltElement BuildTagElement(const char16_t* name, const char16_t* alias, const char16_t* attributes,
                                           std::int32_t avail, std::int32_t style, bool blank);
[[nodiscard]] BuiltElement BuildEntityReferenceElement(const char16_t* name, std::int32_t style);
[[nodiscard]] BuiltElement BuildInstructionElement(const char16_t* text, std::int32_t style);
[[nodiscard]] BuiltElement BuildCommentParagraph(const char16_t* text, bool lineEndBefore, bool lineEndAfter);
[[nodiscard]] BuiltElement BuildElementPart(const char16_t* text, std::int32_t part, std::uint16_t word);
[[nodiscard]] BuiltElement BuildRubyElement(const char16_t* base, const char16_t* ruby);
[[nodiscard]] BuiltElement BuildType71Element(const char16_t* text);

}  // namespace mavo::sgml
