#pragma once
// The entity characters of the DSF (dialog 156): one list item per
// character and its reference, the item data naming its list (1 X, 0 Y).
// Changes reach the DSF editor's entity holder only on OK.

#include <cstdint>

#include "platform/window/dialogs/dialog_window.h"

namespace mavo::sgml {

class CDSFEditDlg;

class CCharReplaceDlg final : public platform::DialogWindow {
 public:
  explicit CCharReplaceDlg(CDSFEditDlg& editor);

 protected:
  bool OnInitDialog() override;
  void OnCommand(std::int32_t id, std::uint16_t code) override;
  void OnOK() override;

 private:
  // The item of the character (compared without regard to case); -1.
  [[nodiscard]] std::int32_t FindCharacter(char16_t c) const;
  [[nodiscard]] std::int32_t Count() const;
  void ShowSelected();
  void Add();
  void Delete();
  void SetDefault(std::int32_t button);
  CDSFEditDlg& editor_;
};

std::intptr_t RunCharReplace(CDSFEditDlg& editor);

}  // namespace mavo::sgml
