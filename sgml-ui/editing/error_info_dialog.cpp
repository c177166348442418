/*
 * Lists the library's errors in a modeless window and moves the editor to the one picked. Create
 * stores the library and makes the window; Refresh then reads the errors, fills the list and shows
 * the window, or hides it when the count is zero. GrammarCheck has the library verify the document
 * before it refreshes, and a double click on the list ends in Jump. OK, Cancel and Escape only
 * hide the window, so it can be filled and shown again.
 */
#include "sgml-ui/editing/error_info_dialog.h"

#include <string>

#include "editor-control/converters/sgml_interfaces.h"
#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/message_box.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"
#include "sgml-ui/common/help_path.h"
#include "sgml-ui/common/list_wrappers.h"
#include "sgml-ui/common/sgml_ui_dialogs.h"

namespace mavo::sgml {
namespace {

constexpr std::int32_t kHelpButton = 9;
constexpr std::uint32_t kPositionHelp = 13050;
constexpr std::uint32_t kOffsetHelp = 13051;
constexpr std::int32_t kNoErrorsMessage = 8000;
constexpr std::int32_t kEventDblClick = -601;

}  // namespace

CErrorInfoDlg::CErrorInfoDlg() : DialogWindow(SgmlUiDialog(kErrorInfoDialog)) {}

bool CErrorInfoDlg::Create(ovmavo::ISGMLLibrary* library, platform::HWND parent, std::int16_t kind) {
  // Both fields are set before the window is made, so a handler that runs during creation already
  // finds them.
  library_ = library;
  kind_ = kind;
  return CreateModeless(parent);
}

bool CErrorInfoDlg::Visible() const { return Window() && platform::IsWindowVisible(Window()); }

void CErrorInfoDlg::Hide() {
  if (Window()) static_cast<void>(platform::ShowWindow(Window(), platform::SW_HIDE));
}

// The host's top-level window is enabled: no modal dialog of the
// application is open.
bool CErrorInfoDlg::HostEnabled() const {
  platform::HWND host = library_ ? library_->GetHostWindow() : platform::HWND{};
  // A host that is missing or already destroyed counts as disabled.
  if (!host || !platform::IsWindow(host)) return false;
  while (platform::GetParent(host)) host = platform::GetParent(host);
  return platform::IsWindowEnabled(host);
}

void CErrorInfoDlg::Refresh() {
  if (!library_ || !Window()) return;
  std::int16_t kind = 0;
  const std::int32_t count = library_->GetErrorCount(&kind);
  if (count == 0) return Hide();
  CErrorList list(HostedControl(kErrorListControl));
  list.SetKind(kind);
  // offsets map on from where the previous error's mapping stopped
  std::int32_t position = 0;
  std::int32_t characters = 0;
  std::int32_t line = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t at = library_->GetErrorPosition(i);
    // Kind 1 positions give a line number directly; kind 2 offsets must first be mapped to an
    // editor position. For another kind the line stays 0.
    if (kind_ == 1) line = library_->GetLineNumber(at);
    if (kind_ == 2) line = library_->GetLineNumber(library_->MapTextOffset(at, &position, &characters));
    const std::int32_t code = library_->GetErrorCode(i);
    const auto data = static_cast<std::int32_t>((static_cast<std::uint32_t>(code) << 16) |
                                                (static_cast<std::uint32_t>(line) & 0xFFFF));
    static_cast<void>(list.AddItem(SgmlErrorText(code), data));
  }
  list.SetCurSel(0);
  hostEnabled_ = HostEnabled();
  EnableItem(kGrammarCheckButton, hostEnabled_);
  static_cast<void>(platform::ShowWindow(Window(), platform::SW_SHOW));
  FocusItem(kErrorListControl);
}

bool CErrorInfoDlg::PreTranslate(const platform::MSG& msg) {
  if (!Visible() || msg.message != platform::WM_KEYDOWN || msg.wParam != platform::VK_ESCAPE) return false;
  // Escape in a window other than this one or its children is left to its receiver.
  if (msg.hwnd != Window() && !platform::IsChild(Window(), msg.hwnd)) return false;
  Hide();
  return true;
}

void CErrorInfoDlg::GrammarCheck() {
  if (!library_) return;
  static_cast<void>(library_->Verify());
  std::int16_t kind = 0;
  // Refresh would hide the window without a word; here the user asked for the check, so an empty
  // result gets a message.
  if (library_->GetErrorCount(&kind) == 0) {
    Hide();
    static_cast<void>(platform::MessageBox(Window(), SgmlUiString(kNoErrorsMessage), u"",
                                           platform::MB_OK | platform::MB_ICONASTERISK));
    return;
  }
  Refresh();
}

void CErrorInfoDlg::Jump() {
  // The host is asked afresh, since hostEnabled_ only holds what the last Refresh found.
  if (!library_ || !HostEnabled()) return;
  CErrorList list(HostedControl(kErrorListControl));
  // the row index as it stands: the marks are numbered in the rows' order
  static_cast<void>(library_->JumpError(list.GetCurSel()));
  if (const platform::HWND host = library_->GetHostWindow()) static_cast<void>(platform::SetFocus(host));
}

void CErrorInfoDlg::OnCommand(std::int32_t id, std::uint16_t code) {
  if (code == platform::BN_CLICKED && id == kGrammarCheckButton) return GrammarCheck();
  if (code == platform::BN_CLICKED && id == kHelpButton) {
    if (kind_ == 1) ShowModuleHelp(kPositionHelp);
    if (kind_ == 2) ShowModuleHelp(kOffsetHelp);
    return;
  }
  DialogWindow::OnCommand(id, code);
}

void CErrorInfoDlg::OnControlEvent(std::int32_t id, std::int32_t dispatchId, const std::vector<platform::DispValue>&) {
  if (id == kErrorListControl && dispatchId == kEventDblClick) Jump();
}

}  // namespace mavo::sgml
