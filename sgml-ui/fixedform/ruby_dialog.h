#pragma once
// Dialog 191: the element of the ruby row, and where inside it the parent
// text and the ruby text go, decided from the DTD: the element's own content
// with a ruby child, or a parent child followed by a ruby child. The
// attribute values of those children are set through dialog 198.

#include <optional>
#include <string>

#include "sgml-ui/fixedform/char_element_dialog.h"

namespace mavo::sgml {

class CRubyDlg final : public CCharElementDlg {
 public:
  CRubyDlg(std::int32_t row, std::u16string contextPath, ovmavo::ISGMLParserAccess* parser)
      : CCharElementDlg(191, row, std::move(contextPath), parser, 1234) {}

 protected:
  void OnCommand(std::int32_t id, std::uint16_t code) override;
  void PanelDisabled() override;
  void SaveExtra(CharAttrValue& record) override;
  void Entered(CharAttrValue& record) override;
  void AfterAttributes(CharAttrValue& record) override { Analyse(record); }
  [[nodiscard]] bool EditCommitsOnLeave() const override { return false; }
  [[nodiscard]] bool AcceptRecord(CharAttrValue& record) override;

 private:
  void Analyse(CharAttrValue& record);
  void ChildAttributes(bool parent);
  [[nodiscard]] bool AcceptsText(const std::u16string& element) const;
  [[nodiscard]] std::optional<std::u16string> SingleTextChild(const std::u16string& path) const;
  [[nodiscard]] bool ElementMayFollow(const std::u16string& path) const;

  std::optional<CharAttrEntries> parentWork_, rubyWork_;
};

}  // namespace mavo::sgml
