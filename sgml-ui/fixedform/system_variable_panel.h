#pragma once
// The system-variable controls two field dialogs share: a drop-down list of
// the names, the description of the chosen one, and the insert button that
// puts "<<" name ">>" in place of the text box's selection.

#include <cstdint>

namespace mavo::platform {
class DialogWindow;
}

namespace mavo::sgml {

class SystemVariableTable;

struct SystemVariableControls {
  std::int32_t names;        // drop-down list
  std::int32_t description;  // read-only edit
  std::int32_t insert;       // button
  std::int32_t text;         // the edit the variable goes into
};

// Lists the names (first fill only), selects the first and shows its description.
void FillSystemVariables(platform::DialogWindow& dialog, const SystemVariableControls& ids, const SystemVariableTable& table,
                         bool fill);
// The chosen name's description, after a selection change.
void ShowSystemVariable(platform::DialogWindow& dialog, const SystemVariableControls& ids, const SystemVariableTable& table);
// The chosen name into the text box in place of its selection; the focus goes there.
void InsertSystemVariable(platform::DialogWindow& dialog, const SystemVariableControls& ids, const SystemVariableTable& table);

}  // namespace mavo::sgml
