#pragma once
// Dialog 181: the character formats of a normal field turned into elements
// inside the field's parent: 21 rows (sizes, decorations, ruby) each opened
// in its row dialog, and the paragraph box. OK gives back the field's
// character attribute text.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/window/dialogs/dialog_window.h"
#include "sgml-ui/fixedform/char_attr_value.h"

namespace mavo::sgml {

class CCharFormatDlg final : public platform::DialogWindow {
 public:
  // element: "<" + the parent element's name.
  CCharFormatDlg(std::u16string element, ovmavo::ISGMLParserAccess* parser);

  void SetText(std::optional<std::u16string> text) { text_ = std::move(text); }
  void SetParagraphAllowed(bool allowed) { paragraphAllowed_ = allowed; }
  [[nodiscard]] const std::optional<std::u16string>& Text() const { return text_; }

 protected:
  bool OnInitDialog() override;
  void OnCommand(std::int32_t id, std::uint16_t code) override;
  void OnNotify(const platform::NotifyHeader& header) override;
  void OnOK() override;

 private:
  [[nodiscard]] bool TakesCharacterFormats() const;
  [[nodiscard]] std::u16string RowLine(std::int32_t row) const;
  void RefreshRow(std::int32_t row);
  void OpenRow();
  [[nodiscard]] bool SameAsAnotherRow(std::int32_t row, const CharAttrValue& value) const;
  void ParagraphClicked();

  std::u16string element_;
  ovmavo::ISGMLParserAccess* parser_;
  std::optional<std::u16string> text_;
  CharFormatRows rows_;
  std::int32_t selected_ = -1;
  bool paragraphAllowed_ = false;
  bool listed_ = false;
};

}  // namespace mavo::sgml
