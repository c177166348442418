#pragma once
// The mapping of a normal field's character formats to SGML elements: one
// CharAttrValue per row of the character attribute dialog (six sizes,
// fourteen decorations, ruby, paragraph), each an element with the values
// of its attributes (CharAttrEntry), and CharFormatText, the text the field
// node carries for all rows ("/" row " " element " " count pairs tail "/").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::ovmavo {
class ISGMLParserAccess;
}

namespace mavo::sgml {

inline constexpr std::int32_t kCharAttrRows = 22;
inline constexpr std::int32_t kRubyRow = 20;
inline constexpr std::int32_t kParagraphRow = 21;
inline constexpr std::uint32_t kEntryGiven = 16;

struct CharAttrEntry {
  std::u16string name;
  std::optional<std::u16string> value;
  std::int32_t declaredKind = 0;
  std::int32_t defaultKind = 0;
  std::u16string defaultValue;  // #FIXED only
  std::uint32_t flags = 0;      // kEntryGiven when the value is written
};
using CharAttrEntries = std::vector<CharAttrEntry>;

// The entries of element's attributes as the DTD declares them, in order;
// a required one starts given when required is set.
[[nodiscard]] CharAttrEntries EntriesFromDtd(ovmavo::ISGMLParserAccess* parser, std::u16string_view element,
                                             bool requiredGiven = false);
// The given entries as the row's attributes column shows them: name="value",
// nothing between, up to the first entry without name or value.
[[nodiscard]] std::u16string GivenAttributesText(const std::optional<CharAttrEntries>& entries);
// A value the field's texts can carry: no double quote (it ends the value),
// "/" (it ends the row) or ":" (it ends the structure item).
[[nodiscard]] bool CarriableValue(std::u16string_view value);

class CharAttrValue {
 public:
  static constexpr std::size_t kSizeLimit = 6;
  static constexpr std::size_t kNameLimit = 127;

  void SetSize(std::int32_t which, std::u16string_view text);  // 0 minimum, 1 maximum, 2 standard
  [[nodiscard]] const std::u16string& Size(std::int32_t which) const { return sizes[static_cast<std::size_t>(which < 0 || which > 2 ? 0 : which)]; }
  void SetParentName(std::u16string_view name) { parentName = std::u16string(name.substr(0, kNameLimit)); }
  void SetRubyName(std::u16string_view name) { rubyName = std::u16string(name.substr(0, kNameLimit)); }
  // -1 without a list.
  [[nodiscard]] std::int32_t EntryCount() const { return entries ? static_cast<std::int32_t>(entries->size()) : -1; }
  [[nodiscard]] std::int32_t GivenCount() const;
  [[nodiscard]] CharAttrEntry* Entry(std::int32_t index);
  void Append(CharAttrEntry entry);
  // Fills the value from a row's text (after its number), the entries from the DTD.
  void ParseRow(std::int32_t row, std::u16string_view text, ovmavo::ISGMLParserAccess* parser);
  // The row as the field's text writes it, with its "/" on both sides.
  [[nodiscard]] std::u16string RowText(std::int32_t row) const;

  std::optional<std::u16string> elementName;
  std::optional<CharAttrEntries> entries;
  std::u16string sizes[3];
  std::optional<std::u16string> paragraphFlag;
  std::int32_t parentKind = -1;
  std::u16string parentName;
  std::int32_t rubyKind = -1;
  std::u16string rubyName;
  std::optional<CharAttrEntries> parentEntries, rubyEntries;
};

// The rows of a field's character attribute text that have a value, by row
// (0-21); splitting stops at a row it cannot read.
struct CharFormatRows {
  std::optional<CharAttrValue> rows[kCharAttrRows];
};
void SplitCharFormatText(std::u16string_view text, ovmavo::ISGMLParserAccess* parser, CharFormatRows& out);
[[nodiscard]] std::u16string CharFormatText(const CharFormatRows& rows);

}  // namespace mavo::sgml
