/*
 * Fills the dialog once, in OnInitDialog, from two borrowed sources that are asked independently,
 * so either may be absent or fail without emptying the other's fields. The style access gives
 * alias, search string and note directly by element name. The parser needs two steps: the name
 * gives a tag id, and the tag id gives the content model.
 */
#include "sgml-ui/editing/element_info_dialog.h"

#include "editor-control/converters/sgml_interfaces.h"
#include "platform/makers/sgml_parser_library.h"
#include "platform/memory/global_block.h"
#include "platform/window/dialogs/dialog_controls.h"
#include "sgml-ui/common/help_path.h"
#include "sgml-ui/common/sgml_ui_dialogs.h"

namespace mavo::sgml {
namespace {

constexpr std::int32_t kElementName = 1018;
constexpr std::int32_t kAlias = 1152;
constexpr std::int32_t kSearch = 1135;
constexpr std::int32_t kContentModel = 1255;
constexpr std::int32_t kNote = 1005;
constexpr std::int32_t kHelpButton = 9;
constexpr std::uint32_t kElementInfoHelp = 13043;

}  // namespace

CSGMLElementInfoDlg::CSGMLElementInfoDlg(ovmavo::ISGMLParserAccess* parser, ovmavo::ISGMLStyleAccess* style,
                                         std::u16string element)
    : DialogWindow(SgmlUiDialog(kElementInfoDialog)), parser_(parser), style_(style), element_(std::move(element)) {}

bool CSGMLElementInfoDlg::OnInitDialog() {
  SetItemText(kElementName, element_);
  const char16_t* name = element_.c_str();
  // the DSF's texts belong to it: shown, not freed
  if (style_) {
    if (const char16_t* alias = style_->GetElementAlias(name)) SetItemText(kAlias, alias);
    if (const char16_t* search = style_->GetElementSearch(name)) SetItemText(kSearch, search);
    if (const char16_t* note = style_->GetElementNote(name)) SetItemText(kNote, note);
  }
  platform::SgmlTagInfo info{};
  // A nonzero result means failure. The dialog still opens, with the name and whatever the DSF
  // supplied, because true is returned on every path.
  if (!parser_ || parser_->GetTagInfo(name, &info) != 0) return true;
  platform::HGLOBAL model = nullptr;
  if (parser_->GetTagItem(info.tagId, &model) == 0 && model) SetItemText(kContentModel, platform::GlobalTextOf(model));
  // Unlike the DSF's texts this block is the caller's to free, and only after its text has gone
  // into the field.
  platform::GlobalFree(model);
  return true;
}

void CSGMLElementInfoDlg::OnCommand(std::int32_t id, std::uint16_t code) {
  if (id == kHelpButton && code == platform::BN_CLICKED) return ShowModuleHelp(kElementInfoHelp);
  DialogWindow::OnCommand(id, code);
}

}  // namespace mavo::sgml
