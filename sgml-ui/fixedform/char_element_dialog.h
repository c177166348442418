#pragma once
// The row dialogs of the character attribute dialog: the element a row's
// character format becomes (from those the field's parent may hold, a blank
// row first) and the values of its attributes. CCharElementDlg is dialog
// 189 of the decoration rows and the core of the size (190) and ruby (191)
// dialogs, which add their own controls through the hooks. The dialog owns
// one record per offered element; the caller's record is copied in.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/dialogs/dialog_window.h"
#include "sgml-ui/fixedform/attribute_value_panel.h"
#include "sgml-ui/fixedform/char_attr_value.h"

namespace mavo::sgml {

class CCharElementDlg : public platform::DialogWindow {
 public:
  CCharElementDlg(std::int32_t row, std::u16string contextPath, ovmavo::ISGMLParserAccess* parser)
      : CCharElementDlg(189, row, std::move(contextPath), parser, 1233) {}

  void SetRecord(const CharAttrValue* record);
  // The record chosen at OK (the blank one when none was).
  [[nodiscard]] const CharAttrValue* Record() const { return current_; }

 protected:
  CCharElementDlg(std::int32_t templateId, std::int32_t row, std::u16string contextPath,
                  ovmavo::ISGMLParserAccess* parser, std::int32_t valueEdit);

  bool OnInitDialog() override;
  void OnCommand(std::int32_t id, std::uint16_t code) override;
  void OnControlEvent(std::int32_t id, std::int32_t dispatchId, const std::vector<platform::DispValue>& args) override;
  void OnOK() override;

  // Hooks of the dialogs built on this one.
  virtual void BeforeFill() {}
  virtual void PanelDisabled() {}                       // no row chosen yet
  virtual void SaveExtra(CharAttrValue& /*record*/) {}  // leaving an element
  virtual void Entered(CharAttrValue& /*record*/) {}    // a record chosen, before it is shown
  virtual void BeforeAttributes(CharAttrValue& /*record*/) {}
  virtual void AfterAttributes(CharAttrValue& /*record*/) {}
  virtual void BlankChosen(CharAttrValue& /*record*/) {}
  // Whether the value edit commits on losing the focus (189 does).
  [[nodiscard]] virtual bool EditCommitsOnLeave() const { return true; }
  // OK with a current record after the value is committed; false stays open.
  [[nodiscard]] virtual bool AcceptRecord(CharAttrValue& record);

  void ElementChanged();
  void Finish();
  [[nodiscard]] std::int32_t Row() const { return row_; }
  [[nodiscard]] ovmavo::ISGMLParserAccess* Parser() const { return parser_; }
  [[nodiscard]] CharAttrValue* Current() const { return current_; }
  [[nodiscard]] bool RowChosen() const { return rowChosen_; }
  AttributeValuePanel& Panel() { return panel_; }
  [[nodiscard]] std::int32_t ValueEdit() const { return valueEdit_; }

 private:
  void FillElements();

  std::int32_t row_;
  std::u16string contextPath_;
  ovmavo::ISGMLParserAccess* parser_;
  std::int32_t valueEdit_;
  AttributeValuePanel panel_;
  std::vector<std::unique_ptr<CharAttrValue>> records_;
  std::unique_ptr<CharAttrValue> given_;  // the caller's copy until its element is offered
  CharAttrValue* current_ = nullptr;
  std::int32_t elementIndex_ = -1;
  bool rowChosen_ = false;
};

// Dialog 198: the attribute values of one element whose name is fixed.
class CAttrValueDlg final : public platform::DialogWindow {
 public:
  explicit CAttrValueDlg(ovmavo::ISGMLParserAccess* parser);
  void SetElement(std::u16string_view name) { element_ = std::u16string(name); }
  void LoadEntries(const std::optional<CharAttrEntries>& list);
  [[nodiscard]] const std::optional<CharAttrEntries>& Entries() const { return entries_; }

 protected:
  bool OnInitDialog() override;
  void OnCommand(std::int32_t id, std::uint16_t code) override;
  void OnControlEvent(std::int32_t id, std::int32_t dispatchId, const std::vector<platform::DispValue>& args) override;
  void OnOK() override;

 private:
  AttributeValuePanel panel_;
  std::u16string element_;
  std::optional<CharAttrEntries> entries_;
};

}  // namespace mavo::sgml
