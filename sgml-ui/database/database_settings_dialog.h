#pragma once
// The database settings dialog: the user's databases by name and folder,
// added, changed and deleted in a list whose default database's row stays
// as it is; OK writes them to the settings, Cancel nothing.

#include <string>
#include <vector>

#include "platform/window/dialogs/dialog_window.h"
#include "sgml-ui/database/database_registry.h"

namespace mavo::sgml {

class CDatabaseSettingsDlg final : public platform::DialogWindow {
 public:
  CDatabaseSettingsDlg(std::u16string protectedName, CSGMLDBRegistry& registry);

 protected:
  bool OnInitDialog() override;
  void OnCommand(std::int32_t id, std::uint16_t code) override;
  void OnNotify(const platform::NotifyHeader& header) override;
  void OnOK() override;

 private:
  [[nodiscard]] std::int32_t Selected() const;
  void ShowRows(std::int32_t select);
  void UpdateButtons();
  void AddOrChange(bool change);
  void DeleteRow();

  std::u16string protected_;
  CSGMLDBRegistry& registry_;
  std::vector<SGMLDBEntry> rows_;  // the list's rows: its shown name and the folder beside it
};

}  // namespace mavo::sgml
