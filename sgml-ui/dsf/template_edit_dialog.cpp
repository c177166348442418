#include "sgml-ui/dsf/template_edit_dialog.h"

#include <string>

#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/message_box.h"
#include "sgml-ui/common/help_path.h"
#include "sgml-ui/dsf/dsf_dialogs.h"
#include "sgml-ui/dsf/dsf_edit_dialog.h"
#include "sgml-ui/dsf/dsf_header.h"
#include "sgml-ui/dsf/tag_input_dialog.h"

namespace mavo::sgml {
namespace {

constexpr std::int32_t kDtdFileEdit = 1001;
constexpr std::int32_t kDoctypeEdit = 1013;
constexpr std::int32_t kTemplateText = 1073;
constexpr std::int32_t kTagInputButton = 1074;
constexpr std::int32_t kHelpButton = 9;
constexpr std::uint32_t kHelpTopic = 13015;

// The line at pos: leading blanks skipped, up to CR or LF; pos moves past
// the line and its break characters.
std::u16string TakeLine(const std::u16string& text, std::size_t& pos) {
  while (pos < text.size() && (text[pos] == u' ' || text[pos] == u'\t')) ++pos;
  const std::size_t end = text.find_first_of(u"\r\n", pos);
  std::u16string line = text.substr(pos, end == std::u16string::npos ? std::u16string::npos : end - pos);
  pos = end == std::u16string::npos ? text.size() : end;
  while (pos < text.size() && (text[pos] == u'\r' || text[pos] == u'\n')) ++pos;
  return line;
}

}  // namespace

CTemplateEditDlg::CTemplateEditDlg(CDSFEditDlg& editor) : DialogWindow(DsfDialog(kTemplateEditDialog)), editor_(editor) {}

bool CTemplateEditDlg::OnInitDialog() {
  const CDSFHeader& h = editor_.Header();
  SetItemText(kDtdFileEdit, h.DtdFile().value_or(u""));
  SetItemText(kDoctypeEdit, h.Doctype().value_or(u""));
  std::u16string text;
  for (const std::u16string& line : h.InitLines()) text += line + u"\r\n";
  SetItemText(kTemplateText, text);
  static_cast<void>(SendItem(kTemplateText, platform::EM_SETSEL, 0, 0));
  selection_ = 0;
  return true;
}

void CTemplateEditDlg::InsertTags() {
  CTagInputDlg input(editor_);
  if (input.DoModal(Window()) != platform::IDOK || !input.Result()) return;
  const std::u16string& tags = *input.Result();
  std::size_t pos = 0;
  const std::u16string start = TakeLine(tags, pos);
  const std::u16string end = TakeLine(tags, pos);
  std::uint32_t from = selection_ & 0xFFFF;
  std::uint32_t to = selection_ >> 16;
  if (!end.empty()) {
    static_cast<void>(SendItem(kTemplateText, platform::EM_SETSEL, to, to));
    static_cast<void>(SendItem(kTemplateText, platform::EM_REPLACESEL, 0, reinterpret_cast<platform::LPARAM>(end.c_str())));
  }
  if (!start.empty()) {
    static_cast<void>(SendItem(kTemplateText, platform::EM_SETSEL, from, from));
    static_cast<void>(SendItem(kTemplateText, platform::EM_REPLACESEL, 0, reinterpret_cast<platform::LPARAM>(start.c_str())));
    from += static_cast<std::uint32_t>(start.size());
    to += static_cast<std::uint32_t>(start.size());
  }
  selection_ = (from & 0xFFFF) | (to << 16);
  FocusItem(kTemplateText);
  static_cast<void>(SendItem(kTemplateText, platform::EM_SETSEL, from, to));
}

void CTemplateEditDlg::OnCommand(std::int32_t id, std::uint16_t code) {
  if (id == kTemplateText && code == platform::EN_KILLFOCUS) {
    selection_ = static_cast<std::uint32_t>(SendItem(kTemplateText, platform::EM_GETSEL, 0, 0));
    return;
  }
  if (id == kTemplateText && code == platform::EN_SETFOCUS) {
    static_cast<void>(SendItem(kTemplateText, platform::EM_SETSEL, selection_ & 0xFFFF, selection_ >> 16));
    return;
  }
  if (id == kTagInputButton && code == platform::BN_CLICKED) return InsertTags();
  if (id == kHelpButton && code == platform::BN_CLICKED) return ShowModuleHelp(kHelpTopic);
  DialogWindow::OnCommand(id, code);
}

void CTemplateEditDlg::OnOK() {
  CDSFHeader& h = editor_.Header();
  h.ClearInitLines();
  const std::u16string text = ItemText(kTemplateText);
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = text.find_first_of(u"\r\n", pos);
    if (end == std::u16string::npos) {
      h.AddInitLine(std::u16string_view(text).substr(pos));
      break;
    }
    h.AddInitLine(std::u16string_view(text).substr(pos, end - pos));
    pos = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
  }
  EndDialog(platform::IDOK);
}

std::intptr_t RunTemplateEditor(CDSFEditDlg& editor) {
  CTemplateEditDlg dialog(editor);
  return dialog.DoModal(editor.Window());
}

}  // namespace mavo::sgml
