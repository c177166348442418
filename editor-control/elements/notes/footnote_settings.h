#pragma once
// How a footnote's mark is spelled: a format of literal characters and one
// number item, its format-string form ("%" and a style's sample character
// for the number, "\" before a literal "%" or "\"), and the defaults the
// program brings.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace mavo::ovmavo {

// One mark format: at most 11 items, the 12th slot always ends the list.
struct FootnoteFormat {
  static constexpr std::size_t kSlots = 12;
  static constexpr std::size_t kItems = 11;
  static constexpr std::uint16_t kNumberItem = 16;
  static constexpr std::uint16_t kNoFont = 0xFFFF;

  std::array<std::uint16_t, kSlots> units{};  // literal, or the number item's style
  std::array<std::uint16_t, kSlots> kinds{};  // kNumberItem or 0
  std::uint16_t fontFlag = 0;
  std::array<std::uint16_t, kSlots> fonts = NoFonts();

  static constexpr std::array<std::uint16_t, kSlots> NoFonts() {
    std::array<std::uint16_t, kSlots> f{};
    f.fill(kNoFont);
    return f;
  }
  [[nodiscard]] bool HasNumberItem() const;
  // The items up to the first 0.
  [[nodiscard]] std::size_t ItemCount() const;
  void ClearFonts() {
    fontFlag = 0;
    fonts = NoFonts();
  }
  bool operator==(const FootnoteFormat&) const = default;
};

// The number style whose sample character is c; fallback for any other.
[[nodiscard]] std::uint16_t StyleFromSample(char16_t c, std::uint16_t fallback);
// The sample character of a style; a code outside 1-12 is its own character.
[[nodiscard]] char16_t SampleFromStyle(std::uint16_t style);

// Parses a format string into the units and kinds of format (fonts
// untouched): 1, or 0 at a "\" before anything but "%" or "\" (the items
// before it stay, terminated). Items past the 11th are dropped.
[[nodiscard]] int ParseFormatString(std::u16string_view text, FootnoteFormat& format);
std::u16string BuildFormatString(const FootnoteFormat& format);

// The program's own defaults (its resources): the mark format "*1" with the
// number at the second character, and the two footnote styles.
struct FootnoteDefaults {
  FootnoteFormat format;
  std::u16string referenceStyleName;  // "脚注(標準)"
  std::u16string areaStyleName;       // "脚注ｴﾘｱ(標準)"
};
// False when a resource is missing or unreadable.
[[nodiscard]] bool ReadFootnoteResources(FootnoteDefaults& out);

}  // namespace mavo::ovmavo
