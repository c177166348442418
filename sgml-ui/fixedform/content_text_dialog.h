#pragma once
// Dialog 149: a free text that may name system variables (the fixed form's
// comment). The caller's text is replaced only when OK finds every variable
// known; the caller sets the title.

#include <optional>
#include <string>

#include "platform/window/dialogs/dialog_window.h"
#include "sgml-ui/common/system_variable_table.h"

namespace mavo::sgml {

class CContentTextDlg final : public platform::DialogWindow {
 public:
  // text: the caller's slot, read at the start and replaced at OK.
  explicit CContentTextDlg(std::optional<std::u16string>& text);
  bool SetTitleText(std::u16string_view title, std::int32_t length = -1);

 protected:
  bool OnInitDialog() override;
  void OnCommand(std::int32_t id, std::uint16_t code) override;
  void OnOK() override;

 private:
  SystemVariableTable variables_;
  std::optional<std::u16string>& text_;
};

}  // namespace mavo::sgml
