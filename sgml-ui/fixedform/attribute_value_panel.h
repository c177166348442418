#pragma once
// The attribute part the row dialogs of the character attribute dialog
// share: the icon list of an element's attributes with their check marks,
// and one value control at a time (a sorted list for a name-token group, an
// edit box for the rest). A value is committed to its entry when the user
// leaves its row, not at OK alone.

#include <cstdint>
#include <optional>
#include <string>

#include "sgml-ui/fixedform/char_attr_value.h"

namespace mavo::platform {
class DialogWindow;
}

namespace mavo::sgml {

inline constexpr std::int32_t kAttributeLabel = 1221;
inline constexpr std::int32_t kAttributeIcons = 1078;
inline constexpr std::int32_t kValueLabel = 1222;
inline constexpr std::int32_t kValueList = 1223;
inline constexpr std::int32_t kIconClickEvent = -600;

class AttributeValuePanel {
 public:
  AttributeValuePanel(platform::DialogWindow& dialog, ovmavo::ISGMLParserAccess* parser, std::int32_t valueEdit)
      : dialog_(dialog), parser_(parser), valueEdit_(valueEdit) {}

  // The rows of entries (built from the DTD for element when there is no
  // list yet); the value control disabled until a row is clicked.
  void Show(const std::u16string& element, std::optional<CharAttrEntries>& entries);
  // Nothing chosen: the rows cleared and the panel disabled.
  void Disable();
  // The user's click on a row (none selected: row 0 when zeroDefault).
  void Click(bool zeroDefault = false);
  // The value shown into the entry of the row it belongs to.
  void Commit();
  // The value control emptied (the edit box's text, the list's items).
  void EmptyValue();
  // Every row's check mark into its entry's given flag.
  void SaveChecks();
  // When the value control in use loses the focus: its value into the entry.
  void ValueLeft(std::int32_t control);
  // Every given entry has a value the field's text can carry; else 5311.
  [[nodiscard]] bool CheckGiven(const std::optional<CharAttrEntries>& entries) const;
  void Forget() {
    entries_ = nullptr;
    attribute_ = -1;
  }

 private:
  [[nodiscard]] CharAttrEntry* EntryAt(std::int32_t row) const;
  [[nodiscard]] std::optional<std::u16string> ShownValue() const;

  platform::DialogWindow& dialog_;
  ovmavo::ISGMLParserAccess* parser_;
  std::int32_t valueEdit_;
  std::u16string element_;
  std::optional<CharAttrEntries>* entries_ = nullptr;
  std::int32_t attribute_ = -1;
  std::int16_t valueMode_ = -1;
};

}  // namespace mavo::sgml
