#pragma once
// Dialog 190: the element of a size row with its three sizes in points
// (minimum, maximum, standard, 3.0 to 500.0 with one decimal), checked for
// their order at OK.

#include <optional>
#include <string>

#include "sgml-ui/fixedform/char_element_dialog.h"

namespace mavo::sgml {

// A size box's text as it is kept when the box is left: none when it is no size.
[[nodiscard]] std::optional<std::u16string> NormalizedSize(std::u16string_view text);

class CCharSizeDlg final : public CCharElementDlg {
 public:
  CCharSizeDlg(std::int32_t row, std::u16string contextPath, ovmavo::ISGMLParserAccess* parser)
      : CCharElementDlg(190, row, std::move(contextPath), parser, 1233) {}

 protected:
  void OnCommand(std::int32_t id, std::uint16_t code) override;
  void BeforeFill() override;
  void PanelDisabled() override { EnableSizes(false); }
  void SaveExtra(CharAttrValue& record) override;
  void BeforeAttributes(CharAttrValue& record) override;
  void BlankChosen(CharAttrValue&) override { EnableSizes(false); }
  [[nodiscard]] bool EditCommitsOnLeave() const override { return false; }
  [[nodiscard]] bool AcceptRecord(CharAttrValue& record) override;

 private:
  void EnableSizes(bool enable);
  void SizeLeft(std::int32_t id);
};

}  // namespace mavo::sgml
