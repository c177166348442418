#pragma once
// The catalogue of the formatting functions a tag-edit DSF may assign to an
// element, read from the module's string table, and the font names a font
// parameter offers. The DSF editor owns one for as long as it is open; a
// function is known everywhere by its index in the catalogue.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::sgml {

// Parameter kinds, by the type character of a catalogue entry.
inline constexpr std::int16_t kParamText = 1;          // '$'
inline constexpr std::int16_t kParamNumber = 2;        // '#'
inline constexpr std::int16_t kParamCheck = 3;         // '?'
inline constexpr std::int16_t kParamNumberChoice = 4;  // '@'
inline constexpr std::int16_t kParamTextChoice = 5;    // '%'
inline constexpr std::int16_t kParamFont = 6;          // '&'

// Formatting levels, as bits of a function's mask.
inline constexpr std::uint16_t kLevelBitCharacter = 1;
inline constexpr std::uint16_t kLevelBitParagraph = 2;
inline constexpr std::uint16_t kLevelBitPage = 4;

struct CDSFParam {
  std::u16string label;
  std::int16_t kind = 0;
  std::optional<std::u16string> defaultText;  // text (optional), text choice, font
  std::vector<std::int32_t> numbers;          // number: default, minimum, maximum, divisor
  std::int32_t defaultNumber = 0;             // check (0/1), number choice
  std::vector<std::u16string> choices;        // number choice, text choice, font
  // numbers[k], 0 when the entry gave fewer.
  [[nodiscard]] std::int32_t Number(std::size_t k) const { return k < numbers.size() ? numbers[k] : 0; }
};

struct CDSFFunction {
  std::u16string name;
  std::uint16_t levels = 0;
  std::vector<CDSFParam> parameters;
};

// The font names a font parameter lists: the machine's families whose
// character sets meet the mask, sorted without regard to case (ties by
// case), each once; names beginning '#', '$', '%', '&' or '@' left out.
std::vector<std::u16string> CFontNameList(std::uint32_t mask);

class CMavoAttr {
 public:
  // Entries from the string table, ids upward from firstId; null when an
  // entry does not parse.
  [[nodiscard]] static std::unique_ptr<CMavoAttr> Load(std::int32_t firstId);
  // One entry's text parsed; false when it fails.
  [[nodiscard]] static bool ParseEntry(std::u16string_view text, CDSFFunction* out);

  [[nodiscard]] std::int32_t Count() const { return static_cast<std::int32_t>(functions_.size()); }
  // Null for an index out of range.
  [[nodiscard]] const CDSFFunction* FunctionAt(std::int32_t index) const;
  // Without regard to case; -1 when absent.
  [[nodiscard]] std::int32_t FindByName(std::u16string_view name) const;
  [[nodiscard]] const std::u16string* NameAt(std::int32_t index) const;

 private:
  std::vector<CDSFFunction> functions_;
};

}  // namespace mavo::sgml
