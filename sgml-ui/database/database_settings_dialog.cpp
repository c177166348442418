#include "sgml-ui/database/database_settings_dialog.h"

#include <filesystem>
#include <system_error>

#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/message_box.h"
#include "sgml-ui/common/help_path.h"
#include "sgml-ui/common/sgml_paths.h"
#include "sgml-ui/common/sgml_ui_dialogs.h"

namespace mavo::sgml {
namespace {

constexpr std::int32_t kNameEdit = 1267;
constexpr std::int32_t kFolderEdit = 1014;
constexpr std::int32_t kBrowse = 1126;
constexpr std::int32_t kList = 1231;
constexpr std::int32_t kAdd = 1034;
constexpr std::int32_t kChange = 1137;
constexpr std::int32_t kDelete = 1035;
constexpr std::int32_t kHelpButton = 9;

constexpr std::uint32_t kWarn = platform::MB_OK | platform::MB_ICONEXCLAMATION;

}  // namespace

CDatabaseSettingsDlg::CDatabaseSettingsDlg(std::u16string protectedName, CSGMLDBRegistry& registry)
    : DialogWindow(SgmlUiDialog(kDatabaseSettingsDialog)), protected_(std::move(protectedName)), registry_(registry) {}

bool CDatabaseSettingsDlg::OnInitDialog() {
  for (std::int32_t i = 0; i < registry_.Count(); ++i) rows_.push_back({*registry_.NameAt(i), *registry_.FolderAt(i)});
  ShowRows(rows_.empty() ? -1 : 0);
  UpdateButtons();
  return true;
}

std::int32_t CDatabaseSettingsDlg::Selected() const {
  return static_cast<std::int32_t>(SendItem(kList, platform::LVM_GETNEXTITEM, static_cast<platform::WPARAM>(-1), 0));
}

void CDatabaseSettingsDlg::ShowRows(std::int32_t select) {
  static_cast<void>(SendItem(kList, platform::LVM_DELETEALLITEMS, 0, 0));
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    static_cast<void>(SendItem(kList, platform::LVM_INSERTITEMW, i, reinterpret_cast<platform::LPARAM>(rows_[i].name.c_str())));
  }
  if (select >= 0) static_cast<void>(SendItem(kList, platform::LVM_SETITEMSTATE, static_cast<platform::WPARAM>(select), 1));
}

void CDatabaseSettingsDlg::UpdateButtons() {
  const std::int32_t row = Selected();
  if (row >= 0 && row < static_cast<std::int32_t>(rows_.size())) {
    const bool free = rows_[static_cast<std::size_t>(row)].name != protected_;
    EnableItem(kChange, free);
    EnableItem(kDelete, free);
  } else {
    for (std::int32_t id : {kAdd, kChange, kDelete}) EnableItem(id, false);
  }
}

void CDatabaseSettingsDlg::OnNotify(const platform::NotifyHeader& header) {
  if (header.id != kList || header.code != platform::LVN_ITEMCHANGED) return;
  const std::int32_t row = Selected();
  if (row < 0 || row >= static_cast<std::int32_t>(rows_.size())) return;
  SetItemText(kNameEdit, rows_[static_cast<std::size_t>(row)].name);
  SetItemText(kFolderEdit, rows_[static_cast<std::size_t>(row)].folder.value_or(u""));
  UpdateButtons();
}

void CDatabaseSettingsDlg::AddOrChange(bool change) {
  const std::u16string name = ItemText(kNameEdit);
  std::u16string folder = ItemText(kFolderEdit);
  auto warn = [this](std::int32_t id) { static_cast<void>(platform::MessageBox(Window(), SgmlUiString(id), u"", kWarn)); };
  if (name.empty()) return warn(3109);
  if (folder.empty()) return warn(3110);
  while (!folder.empty() && folder.back() == u'\\') folder.pop_back();
  std::error_code ec;
  if (folder.empty() || !std::filesystem::exists(HostPath(folder), ec)) return warn(3111);
  const std::int32_t selected = Selected();
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (change && static_cast<std::int32_t>(i) == selected) continue;
    if (rows_[i].name == name || rows_[i].folder == folder) return warn(3112);
  }
  std::int32_t select = selected;
  if (change) {
    if (selected < 0 || selected >= static_cast<std::int32_t>(rows_.size())) return;
    rows_[static_cast<std::size_t>(selected)] = {name, folder};
  } else {
    rows_.push_back({name, folder});
  }
  ShowRows(select);
  SetItemText(kNameEdit, u"");
  SetItemText(kFolderEdit, u"");
  UpdateButtons();
}

void CDatabaseSettingsDlg::DeleteRow() {
  const std::int32_t row = Selected();
  if (row < 0 || row >= static_cast<std::int32_t>(rows_.size())) return;
  rows_.erase(rows_.begin() + row);
  const std::int32_t next = rows_.empty() ? -1 : std::min(row, static_cast<std::int32_t>(rows_.size()) - 1);
  ShowRows(next);
  FocusItem(kList);
  UpdateButtons();
}

void CDatabaseSettingsDlg::OnCommand(std::int32_t id, std::uint16_t code) {
  if (code == platform::BN_CLICKED) {
    switch (id) {
      case kAdd: return AddOrChange(false);
      case kChange: return AddOrChange(true);
      case kDelete: return DeleteRow();
      case kHelpButton: return ShowModuleHelp(13042);
      case kBrowse: {
        platform::FileDialogRequest request;
        request.title = u"ﾃﾞｰﾀﾍﾞｰｽﾌｫﾙﾀﾞの選択(&S)";
        request.folder = true;
        std::u16string path;
        if (platform::RunFileDialog(request, path)) SetItemText(kFolderEdit, path);
        return;
      }
      default: break;
    }
  }
  DialogWindow::OnCommand(id, code);
}

void CDatabaseSettingsDlg::OnOK() {
  static_cast<void>(registry_.Replace(rows_));
  EndDialog(platform::IDOK);
}

}  // namespace mavo::sgml
