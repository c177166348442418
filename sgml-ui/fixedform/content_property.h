#pragma once
// The two texts a field node of the fixed-form structure carries besides its
// kind: the node name ("##" region "." content "##", "++" region "." content,
// "<<" region "." item, "**" content) and the property text with the kind's
// settings (an update flag, or a selection's name, note, item, check texts,
// list items or provider). ContentProperty is a property text read into its
// parts; the field dialog builds both texts back from them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::sgml {

inline constexpr std::uint32_t kFieldKindNormal = 0x4000;
inline constexpr std::uint32_t kFieldKindFixed = 0x5000;
inline constexpr std::uint32_t kFieldKindSelection = 0x6000;
inline constexpr std::uint32_t kFieldKindFixedAlike = 0x7000;
inline constexpr std::uint32_t kFieldKindContent = 0xA1000;

// What a field without region shows in place of its number.
inline constexpr char16_t kNoRegionText[] = u"未登録";

enum class MarkupEscapeMode { kContent, kSelection };

// Content mode keeps a doubled bracket (a system variable's) and turns a
// single one into its reference; selection mode turns every bracket.
// A double quote becomes "&quot;" in both; "&" is never touched.
[[nodiscard]] std::u16string MarkupEscape(std::u16string_view text, MarkupEscapeMode mode);

class ContentProperty {
 public:
  ContentProperty() = default;
  ContentProperty(std::uint32_t kind, std::optional<std::u16string_view> text) { Parse(kind, text.value_or(u"")); }

  // Reads text as the property text of kind; parts it lacks stay empty.
  void Parse(std::uint32_t kind, std::u16string_view text);
  // The index-th list title or value from 0; none out of range.
  [[nodiscard]] const std::u16string* Title(std::int32_t index) const;
  [[nodiscard]] const std::u16string* Value(std::int32_t index) const;

  // The property texts of the two forms.
  [[nodiscard]] static std::u16string UpdateFlagText(bool update) { return update ? u"1" : u"0"; }
  // selection kind "0" check, "1" list, "2" extended list, from the parts.
  [[nodiscard]] std::u16string SelectionText() const;

  std::uint32_t kind = 0;
  std::u16string updateFlag;
  std::u16string selectionKind;
  std::u16string name, note, itemText;
  std::u16string allowOther;
  std::u16string checkedText, uncheckedText, popupCheckText, popupUncheckText;
  std::int32_t itemCount = 0;
  std::vector<std::u16string> titles, values;
  std::u16string providerId, providerSettings;

 private:
  void ParseSelection(std::u16string_view text);
};

// The region part of a node name: none for a name starting "*", shorter
// than three characters or with nothing between its marker and ".".
[[nodiscard]] std::optional<std::u16string> NodeRegionText(std::u16string_view name);
// The content part of a node name read for kind; none when it has none.
[[nodiscard]] std::optional<std::u16string> NodeContentText(std::uint32_t kind, std::u16string_view name);
// The name of a field of kind from the region box, the content box (normal,
// fixed, element content) and the item box (selection); empty for another kind.
[[nodiscard]] std::u16string BuildNodeName(std::uint32_t kind, std::u16string_view region, std::u16string_view content,
                                           std::u16string_view item);

}  // namespace mavo::sgml
