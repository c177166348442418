/*
 * Shows details of an element, an internal entity or an external entity in three dialogs, filled
 * once in OnInitDialog. The element dialog queries the parser and style objects itself, while the
 * entity dialogs show strings passed to their constructors. Commands go through HelpClicked first
 * and reach the base class only if it declines them; the external entity dialog checks its refer
 * button before that.
 */
#include "sgml-lists/dialogs/information_dialogs.h"

#include "editor-control/converters/sgml_interfaces.h"
#include "platform/makers/sgml_parser_library.h"
#include "platform/memory/global_block.h"
#include "platform/window/dialogs/dialog_controls.h"
#include "sgml-lists/common/tagls_dialogs.h"
#include "sgml-ui/common/entity_files.h"
#include "sgml-ui/common/help_path.h"
#include "sgml-ui/common/wide_strings.h"

namespace mavo::tagls {
namespace {

using namespace platform;

constexpr std::int32_t kHelpButton = 9;
constexpr std::uint32_t kElementInfoHelp = 13043;
constexpr std::uint32_t kEntityTextHelp = 13005;
constexpr std::uint32_t kExternalEntityHelp = 13079;
constexpr std::int32_t kReferButton = 220;

// Returns true once it has opened the help, which tells the caller not to pass the click on to the
// base class.
bool HelpClicked(std::int32_t id, std::uint16_t code, std::uint32_t context) {
  if (id != kHelpButton || code != BN_CLICKED) return false;
  sgml::ShowModuleHelp(context);
  return true;
}

}  // namespace

// The style may be null, which leaves alias, search text and note blank. Parser and style are not
// owned and must outlive the dialog.
CElementInfoDlg::CElementInfoDlg(ovmavo::ISGMLParserAccess& parser, ovmavo::ISGMLStyleAccess* style, std::u16string element)
    : DialogWindow(TagLSDialog(kElementInfoDialog)), parser_(parser), style_(style), element_(std::move(element)) {}

bool CElementInfoDlg::OnInitDialog() {
  if (element_.empty()) return true;
  const char16_t* name = element_.c_str();
  SetItemText(201, element_);
  // the DSF's texts belong to it: shown, not freed
  if (style_) {
    if (const char16_t* alias = style_->GetElementAlias(name)) SetItemText(227, alias);
    if (const char16_t* search = style_->GetElementSearch(name)) SetItemText(228, search);
    if (const char16_t* note = style_->GetElementNote(name)) SetItemText(218, note);
  }
  SgmlTagInfo info{};
  // A nonzero result means the element was not found. The dialog still opens, with the style texts
  // set above and no content model.
  if (parser_.GetTagInfo(name, &info) != 0) return true;
  HGLOBAL model = nullptr;
  if (parser_.GetTagItem(info.tagId, &model) == 0 && model) SetItemText(204, GlobalTextOf(model));
  // The block handed out by GetTagItem belongs to this caller, so it is freed after its text has
  // been put in the control.
  GlobalFree(model);
  return true;
}

void CElementInfoDlg::OnCommand(std::int32_t id, std::uint16_t code) {
  if (!HelpClicked(id, code, kElementInfoHelp)) DialogWindow::OnCommand(id, code);
}

EntityTextDialog::EntityTextDialog(std::u16string name, std::uint32_t type, std::u16string text)
    : DialogWindow(TagLSDialog(kEntityTextDialog)), name_(std::move(name)), type_(type), text_(std::move(text)) {}

bool EntityTextDialog::OnInitDialog() {
  SetItemText(204, name_);
  // Only the low byte of the type names the kind; the higher bits are masked off before the
  // lookup.
  SetItemText(233, sgml::InternalEntityKindWord(type_ & 0xFF));
  SetItemText(231, text_);
  return true;
}

void EntityTextDialog::OnCommand(std::int32_t id, std::uint16_t code) {
  if (!HelpClicked(id, code, kEntityTextHelp)) DialogWindow::OnCommand(id, code);
}

// dtdPath is not displayed; it is kept for OpenEntityFile when the refer button is clicked.
CExternalEntityDlg::CExternalEntityDlg(std::u16string name, std::uint32_t type, std::u16string identifier,
                                       std::u16string notation, std::u16string dtdPath)
    : DialogWindow(TagLSDialog(kExternalEntityDialog)),
      name_(std::move(name)),
      type_(type),
      identifier_(std::move(identifier)),
      notation_(std::move(notation)),
      dtdPath_(std::move(dtdPath)) {}

bool CExternalEntityDlg::OnInitDialog() {
  SetItemText(204, name_);
  SetItemText(233, u"（外部実体指定）");
  // The type packs two fields: 0x302 has form 0x300, shown as PUBLIC, and kind 2 in its low byte.
  // Any form other than 0x200 or 0x300 leaves the field blank.
  const std::uint32_t form = type_ & 0xF00;
  SetItemText(237, form == 0x200 ? u"SYSTEM" : form == 0x300 ? u"PUBLIC" : u"");
  if (!identifier_.empty()) SetItemText(239, identifier_);
  SetItemText(240, sgml::ExternalEntityKindWord(type_ & 0xFF));
  if (!notation_.empty()) SetItemText(241, notation_);
  return true;
}

// The identifier is outside input: it is resolved against the DTD's folder
// and only an existing file that is not a program is opened.
void CExternalEntityDlg::OnCommand(std::int32_t id, std::uint16_t code) {
  // The identifier is read back from control 239, which OnInitDialog filled.
  if (id == kReferButton && code == BN_CLICKED) return sgml::OpenEntityFile(Window(), ItemText(239), dtdPath_);
  if (!HelpClicked(id, code, kExternalEntityHelp)) DialogWindow::OnCommand(id, code);
}

}  // namespace mavo::tagls
