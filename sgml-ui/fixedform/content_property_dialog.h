#pragma once
// Dialog 147: what a field node of the fixed-form structure holds: normal,
// fixed (a content with system variables), or a selection by check box,
// from a list of items, or from a list a provider delivers. One page of
// controls per kind; on OK the node's kind, name and property text are
// built from the pages (their forms are the ContentProperty ones).

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/window/dialogs/dialog_window.h"
#include "sgml-ui/common/system_variable_table.h"
#include "sgml-ui/fixedform/content_property.h"

namespace mavo::ovmavo {
class ISGMLLibrary;
}

namespace mavo::sgml {

class ISGMLOptionCollector;

struct ProviderEntry {
  std::int16_t index = 0;
  std::u16string name;
  std::u16string id;
  bool settings = false;
  std::optional<std::u16string> settingsText;
};

class CContentPropertyDlg final : public platform::DialogWindow {
 public:
  // library: the editor's library the providers are asked from (none: no providers).
  explicit CContentPropertyDlg(ovmavo::ISGMLLibrary* library);
  ~CContentPropertyDlg() override;

  void SetNode(std::uint32_t kind, std::u16string_view name, std::u16string_view property);
  [[nodiscard]] std::uint32_t Kind() const { return kind_; }
  [[nodiscard]] const std::u16string& NodeName() const { return name_; }
  [[nodiscard]] const std::u16string& PropertyText() const { return property_; }

 protected:
  bool OnInitDialog() override;
  void OnCommand(std::int32_t id, std::uint16_t code) override;
  void OnNotify(const platform::NotifyHeader& header) override;
  void OnOK() override;

 private:
  // The collector of the library's providers, with a reference; null when none.
  [[nodiscard]] ISGMLOptionCollector* Collector() const;
  [[nodiscard]] std::int32_t ProviderCount() const;
  void FillProviders();
  void ElementContentView();
  void ShowPage(std::int32_t page);
  void HidePage(std::int32_t page, std::int32_t next);
  void LoadPage(std::int32_t page);
  void SetShown(std::int32_t id, bool shown);
  // The list page's items.
  void ShowItems(std::int32_t select);
  [[nodiscard]] std::int32_t SelectedItem() const;
  void UpdateItemButtons();
  void AddOrChangeItem(bool change);
  void DeleteItem();
  void MoveItem(std::int32_t by);
  void ItemSelected();
  void ProviderChosen();
  void ProviderSettings();
  [[nodiscard]] bool Validate();
  bool Refuse(std::int32_t message, std::int32_t focus);
  [[nodiscard]] std::u16string BuildPropertyText() const;

  ovmavo::ISGMLLibrary* library_;
  SystemVariableTable variables_;
  std::u16string name_, property_;
  std::uint32_t kind_ = 0;
  std::uint32_t entryKind_ = 0;
  std::int32_t subKind_ = 0;
  ContentProperty record_;
  bool variablesFilled_ = false;
  bool itemsFilled_ = false;
  std::vector<ProviderEntry> providers_;
  std::int32_t selectedProvider_ = -1;
  std::int32_t page_ = 0;
  std::int32_t providerCount_ = 0;
  bool visited_[6] = {};
  bool selectionLoaded_ = false;
  bool allowLoaded_ = false;
  std::vector<std::pair<std::u16string, std::u16string>> items_;
};

}  // namespace mavo::sgml
