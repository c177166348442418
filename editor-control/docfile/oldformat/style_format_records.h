#pragma once
// The older format's style format slots and the model's style formats:
// line spacing, indents, the character block, the character attributes and
// the fonts. Lengths and sizes follow the page layout's units.

#include <cstdint>
#include <string>

#include "editor-control/docfile/oldformat/page_style_records.h"

namespace mavo::ovmavo {
struct StyleFormatRecord;
}

namespace mavo::ovmavo::oldformat {

inline constexpr int kStyleFormatSizeOutOfRange = -192;
inline constexpr int kStyleFormatRatiosDiffer = -193;
inline constexpr int kStyleFormatCountOutOfRange = -194;

// What a written format takes from the document where its own values are
// unset, in the model's units.
struct OldStyleDocument {
  OldLayoutContext layout;
  std::int32_t textLength = 0;  // the text line's length
  std::int32_t linePitch = 0;
  std::int32_t charSize = 0;
  std::uint8_t charSpaceKind = 0;  // 1: the increment is a length
  std::int32_t charSpace = 0;
  std::uint16_t lineLength = 0;  // characters per line in the count mode
  std::uint8_t alignment = 0;
  std::uint8_t indentKind = 0;
  std::int32_t indents[4] = {};  // head, end, head shift, end shift
};
[[nodiscard]] OldStyleDocument StyleDocumentOf(const DocumentPageStyleRecord& document, const OldLayoutContext& layout);

// A style slot into a style format (started unset, kind 2) and its name.
void ConvertOldStyleFormat(const FixedRecord& slot, const OldLayoutContext& context, StyleFormatRecord& out,
                           std::u16string& name);
// A style format under its stored name (at most 32 bytes) into a slot marked
// in use: 1, -192, -193, -194, -32, or -2 for a pitch of 0 to divide by.
[[nodiscard]] int MakeOldStyleFormatRecord(const StyleFormatRecord& format, const std::string& storedName,
                                           const OldStyleDocument& document, FixedRecord& slot);

// The old colour codes of the style attributes (model colours 0x00BBGGRR).
[[nodiscard]] std::int32_t StyleColourOfCode(std::uint8_t code);
[[nodiscard]] std::uint8_t StyleCodeOfColour(std::int32_t colour);

}  // namespace mavo::ovmavo::oldformat
