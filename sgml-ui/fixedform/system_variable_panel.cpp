#include "sgml-ui/fixedform/system_variable_panel.h"

#include <string>

#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/dialogs/dialog_window.h"
#include "sgml-ui/common/system_variable_table.h"

namespace mavo::sgml {
namespace {

std::int32_t Chosen(platform::DialogWindow& dialog, const SystemVariableControls& ids) {
  return static_cast<std::int32_t>(dialog.SendItem(ids.names, platform::CB_GETCURSEL, 0, 0));
}

}  // namespace

void FillSystemVariables(platform::DialogWindow& dialog, const SystemVariableControls& ids, const SystemVariableTable& table,
                         bool fill) {
  if (fill) {
    for (std::int32_t i = 0; i < table.Count(); ++i) {
      const std::u16string name(table.Name(i));
      static_cast<void>(dialog.SendItem(ids.names, platform::CB_ADDSTRING, 0, reinterpret_cast<platform::LPARAM>(name.c_str())));
    }
  }
  static_cast<void>(dialog.SendItem(ids.names, platform::CB_SETCURSEL, 0, 0));
  ShowSystemVariable(dialog, ids, table);
}

void ShowSystemVariable(platform::DialogWindow& dialog, const SystemVariableControls& ids, const SystemVariableTable& table) {
  const std::int32_t i = Chosen(dialog, ids);
  dialog.SetItemText(ids.description, table.Description(i));
  dialog.EnableItem(ids.insert, i >= 0);
}

void InsertSystemVariable(platform::DialogWindow& dialog, const SystemVariableControls& ids, const SystemVariableTable& table) {
  const std::int32_t i = Chosen(dialog, ids);
  if (i < 0) return;
  const std::u16string text = u"<<" + std::u16string(table.Name(i)) + u">>";
  static_cast<void>(dialog.SendItem(ids.text, platform::EM_REPLACESEL, 1, reinterpret_cast<platform::LPARAM>(text.c_str())));
  dialog.FocusItem(ids.text);
}

}  // namespace mavo::sgml
