#pragma once
// The records that cross the editing host interface, as the fixed little-
// endian bytes the SGML library reads and writes, and their conversions
// from and to the editor's own records.

#include <cstddef>
#include <cstdint>

namespace mavo::ovmavo {

struct CharAttr;
struct PageFormatRecord;
struct ParaProps;

// The layout of CharAttr, field for field.
struct SGMLCharAttributes {
  std::uint8_t bytes[40];
};
static_assert(sizeof(SGMLCharAttributes) == 40);

// Font keys: byte 0 for units above 127, byte 24 for the others.
inline constexpr std::size_t kSGMLFontChoiceSize = 48;
inline constexpr std::size_t kFontChoiceWide = 0;
inline constexpr std::size_t kFontChoiceNarrow = 24;

struct SGMLParagraphFormat {
  std::uint8_t bytes[224];
};
static_assert(sizeof(SGMLParagraphFormat) == 224);

struct SGMLPageStyle {
  std::uint8_t bytes[42];
};
static_assert(sizeof(SGMLPageStyle) == 42);

namespace sgml_para {
inline constexpr std::size_t kTabCount = 98;
inline constexpr std::size_t kTabKinds = 100;
inline constexpr std::size_t kTabPositions = 132;
inline constexpr std::size_t kFirstMask = 216;
inline constexpr std::size_t kSecondMask = 220;
}  // namespace sgml_para

// each: record i to record i; one: the one source record to every destination record.
enum class SGMLCopy { kEach, kOne };
void ToSGMLCharAttributes(const CharAttr* src, SGMLCharAttributes* dst, std::size_t count, SGMLCopy how);
void FromSGMLCharAttributes(const SGMLCharAttributes* src, CharAttr* dst, std::size_t count, SGMLCopy how);

// The paragraph's parsed records; fields of unset kinds stay 0.
void ToSGMLParagraphFormat(const ParaProps& props, SGMLParagraphFormat& out);

// The exchanged page settings of a page style's own format, and back over a
// record that keeps every other setting.
void ToSGMLPageStyle(const PageFormatRecord& format, SGMLPageStyle& out);
void FromSGMLPageStyle(const SGMLPageStyle& in, PageFormatRecord& format);

// The font key a font choice gives a unit.
[[nodiscard]] std::uint16_t FontChoiceFor(const std::uint8_t* fontChoice, char16_t unit);

}  // namespace mavo::ovmavo
