#pragma once
// The error information window (template 176, "ｴﾗｰ情報"): the modeless window
// that lists the errors of the SGML library's last check in an error list
// control (1164). Made once per user-interface object and kept; Refresh
// fills it from the library and shows it (hides it when there are none).
// A double click jumps the editor to the row's error; "文法ﾁｪｯｸ(&C)" checks
// the document again.

#include <cstdint>

#include "platform/window/dialogs/dialog_window.h"

namespace mavo::ovmavo {
class ISGMLLibrary;
}

namespace mavo::sgml {

inline constexpr std::int32_t kErrorListControl = 1164;
inline constexpr std::int32_t kGrammarCheckButton = 1136;

class CErrorInfoDlg final : public platform::DialogWindow {
 public:
  CErrorInfoDlg();

  // Makes the hidden window for the library's errors of kind (1 editor
  // positions, 2 offsets into the SGML text); false when it cannot be made.
  [[nodiscard]] bool Create(ovmavo::ISGMLLibrary* library, platform::HWND parent, std::int16_t kind);
  void Refresh();
  void Hide();
  [[nodiscard]] bool Visible() const;
  // Escape hides the window before the dialog's own keys; true when taken.
  bool PreTranslate(const platform::MSG& msg);

 protected:
  void OnCommand(std::int32_t id, std::uint16_t code) override;
  void OnOK() override { Hide(); }
  void OnCancel() override { Hide(); }
  void OnControlEvent(std::int32_t id, std::int32_t dispatchId, const std::vector<platform::DispValue>& args) override;

 private:
  [[nodiscard]] bool HostEnabled() const;
  void GrammarCheck();
  void Jump();

  ovmavo::ISGMLLibrary* library_ = nullptr;  // not counted: the library outlives its user interface
  std::int16_t kind_ = 0;
  bool hostEnabled_ = false;
};

}  // namespace mavo::sgml
