#include "sgml-ui/fixedform/content_text_dialog.h"

#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/message_box.h"
#include "sgml-ui/common/help_path.h"
#include "sgml-ui/fixedform/fixed_form_dialogs.h"
#include "sgml-ui/fixedform/system_variable_panel.h"

namespace mavo::sgml {
namespace {

constexpr std::int32_t kTextEdit = 1071;
constexpr SystemVariableControls kVariables{1036, 1034, 1070, kTextEdit};
constexpr std::int32_t kHelpButton = 9;
constexpr std::uint32_t kHelpTopic = 13033;

}  // namespace

CContentTextDlg::CContentTextDlg(std::optional<std::u16string>& text)
    : DialogWindow(FixedFormDialog(kContentTextDialog)), text_(text) {}

bool CContentTextDlg::SetTitleText(std::u16string_view title, std::int32_t length) {
  SetTitle(length < 0 ? title : title.substr(0, static_cast<std::size_t>(length)));
  return true;
}

bool CContentTextDlg::OnInitDialog() {
  FillSystemVariables(*this, kVariables, variables_, true);
  if (text_) SetItemText(kTextEdit, *text_);
  FocusItem(kTextEdit);
  return false;
}

void CContentTextDlg::OnCommand(std::int32_t id, std::uint16_t code) {
  if (id == kVariables.names && code == platform::CBN_SELCHANGE) return ShowSystemVariable(*this, kVariables, variables_);
  if (id == kVariables.insert && code == platform::BN_CLICKED) return InsertSystemVariable(*this, kVariables, variables_);
  if (id == kHelpButton && code == platform::BN_CLICKED) return ShowModuleHelp(kHelpTopic);
  DialogWindow::OnCommand(id, code);
}

void CContentTextDlg::OnOK() {
  const std::u16string text = ItemText(kTextEdit);
  if (!variables_.CheckText(text)) {
    ShowFieldMessage(Window(), kMsgUnknownVariable);
    FocusItem(kTextEdit);
    return;
  }
  text_ = text;
  EndDialog(platform::IDOK);
}

}  // namespace mavo::sgml
