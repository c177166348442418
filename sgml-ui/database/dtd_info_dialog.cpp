/*
 * Carries one document type through a modal run in the dialog's public strings. The caller fills
 * them, OnInitDialog copies them into the controls, and OnOK puts the trimmed values back. The
 * radio buttons write kind at once, while the edits are read on each change and again on OK. The
 * strings therefore change while the user is still editing and hold a result only after IDOK.
 */
#include "sgml-ui/database/dtd_info_dialog.h"

#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/message_box.h"
#include "sgml-ui/common/help_path.h"
#include "sgml-ui/common/sgml_ui_dialogs.h"

namespace mavo::sgml {
namespace {

constexpr std::int32_t kDtdEdit = 1151;
constexpr std::int32_t kNameEdit = 1014;
constexpr std::int32_t kIdentifierEdit = 1015;
constexpr std::int32_t kSystemRadio = 1149;
constexpr std::int32_t kPublicRadio = 1150;
constexpr std::int32_t kHelpButton = 9;

// Only leading blanks and tabs go; trailing ones stay and count in the comparisons of OnOK. Text
// of blanks alone becomes empty and so counts as missing.
std::u16string WithoutLeadingBlanks(const std::u16string& s) {
  const std::size_t at = s.find_first_not_of(u" \t");
  return at == std::u16string::npos ? std::u16string() : s.substr(at);
}

}  // namespace

CDTDInfoDlg::CDTDInfoDlg(bool readOnly, COVDSFList* list)
    : DialogWindow(SgmlUiDialog(kDTDInfoDialog)), readOnly_(readOnly), list_(list) {}

bool CDTDInfoDlg::OnInitDialog() {
  // Filling an edit raises EN_CHANGE. Without this flag the change of the name edit would run
  // ReadBack and overwrite identifier with the still empty control.
  settingUp_ = true;
  SetItemText(kDtdEdit, dtdName);
  SetItemText(kNameEdit, doctypeName);
  SetItemText(kIdentifierEdit, identifier);
  settingUp_ = false;
  if (kind != u"0") kind = u"1";
  SetCheck(kPublicRadio, kind == u"0");
  SetCheck(kSystemRadio, kind == u"1");
  const std::u16string name = WithoutLeadingBlanks(doctypeName);
  const std::u16string id = WithoutLeadingBlanks(identifier);
  // Only a complete document type is remembered as the earlier state. The saved copies are
  // trimmed, so dropping leading blanks is no change to ask about in OnOK.
  if (!name.empty() && !id.empty()) {
    EnableItem(platform::IDOK, !readOnly_);
    state_ = 1;
    savedKind_ = kind;
    savedIdentifier_ = id;
    savedName_ = name;
  } else {
    EnableItem(platform::IDOK, false);
    state_ = 0;
  }
  FocusItem(kNameEdit);
  // False tells the dialog manager that the focus was already set here.
  return false;
}

void CDTDInfoDlg::ReadBack() {
  doctypeName = ItemText(kNameEdit);
  identifier = ItemText(kIdentifierEdit);
}

void CDTDInfoDlg::UpdateOk() {
  ReadBack();
  EnableItem(platform::IDOK, !readOnly_ && !WithoutLeadingBlanks(doctypeName).empty() &&
                                 !WithoutLeadingBlanks(identifier).empty());
}

void CDTDInfoDlg::OnCommand(std::int32_t id, std::uint16_t code) {
  if ((id == kNameEdit || id == kIdentifierEdit) && code == platform::EN_CHANGE) {
    if (!settingUp_) UpdateOk();
    return;
  }
  if (id == kHelpButton && code == platform::BN_CLICKED) return ShowModuleHelp(13039);
  if (id == kSystemRadio && code == platform::BN_CLICKED) {
    kind = u"1";
    return;
  }
  if (id == kPublicRadio && code == platform::BN_CLICKED) {
    kind = u"0";
    return;
  }
  DialogWindow::OnCommand(id, code);
}

void CDTDInfoDlg::OnOK() {
  ReadBack();
  const std::u16string name = WithoutLeadingBlanks(doctypeName);
  const std::u16string id = WithoutLeadingBlanks(identifier);
  const std::int32_t count = list_ ? list_->Count() : 0;
  const std::int32_t selected = list_ ? list_->SelectedDtd() : -1;
  for (std::int32_t i = 0; i < count; ++i) {
    // The edited entry would otherwise clash with itself when nothing changed.
    if (i == selected) continue;
    if (list_->DoctypeNameAt(i) == name && list_->IdentifierAt(i) == id && list_->IdKindAt(i) == kind) {
      static_cast<void>(platform::MessageBox(Window(), SgmlUiString(3101), u"",
                                             platform::MB_OK | platform::MB_ICONEXCLAMATION));
      return;
    }
  }
  doctypeName = name;
  identifier = id;
  if (state_ == 1 && (name != savedName_ || id != savedIdentifier_ || kind != savedKind_)) {
    const std::int32_t answer = platform::MessageBox(
        Window(), SgmlUiString(3102), u"", platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON3);
    // Cancel goes back to the open dialog, No closes it as cancelled, and Yes accepts the change.
    if (answer == platform::IDCANCEL) return;
    return EndDialog(answer == platform::IDYES ? platform::IDOK : platform::IDCANCEL);
  }
  EndDialog(platform::IDOK);
}

}  // namespace mavo::sgml
