/*
 * Extends a named menu bar or tool bar with the merge-table records of the add-on components
 * marked as installed. Both macro functions run through ApplyInstalled, which gathers the
 * component numbers, loads the merge table, queries it once per component and hands each record
 * whose bar name matches to the menu or tool-bar merge code. The macro's answer reports on loading
 * the table, not on how the single records fared.
 */
#include "macro-library/appshell/settings_values.h"
#include "macro-library/commandui/menus/addon_bars.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/startup_interface.h"
#include "macro-library/commandui/library_utilities.h"
#include "macro-library/commandui/menus/menu_merge.h"
#include "macro-library/commandui/menus/merge_table.h"
#include "macro-library/commandui/menus/toolbar_merge.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;
using platform::MacroValueRecord;

namespace {

// The installed components, in the registration array's order.
std::vector<std::int32_t> InstalledComponents() {
  std::vector<std::int32_t> numbers;
  const MacroValueRecord& info = QuadRegistration();
  if (platform::MacroTypeOf(info.tag) != platform::kMacroArray) return numbers;
  platform::MacroArrayVisit(info, [&](std::int32_t index, std::u16string_view key, const MacroValueRecord& value) {
    // The element's position or key is the component number and its value is the installed flag,
    // so a false element is skipped.
    if (!static_cast<const MacroValue&>(ResolvedValue(value)).ToBool()) return;
    if (key.empty()) {
      numbers.push_back(index);
    } else {
      // A text key carries the number as digits: the key "12" yields 12, whatever position the
      // element has in the array.
      const std::string digits(key.begin(), key.end());
      numbers.push_back(static_cast<std::int32_t>(std::strtol(digits.c_str(), nullptr, 10)));
    }
  });
  return numbers;
}

// Each installed component's records of the bar, applied by apply.
template <typename Apply>
std::int32_t ApplyInstalled(std::int32_t kind, std::size_t nameField, const std::u16string& name, Apply apply) {
  const std::vector<std::int32_t> components = InstalledComponents();
  // With no component installed the answer is 0 and the merge table is never loaded.
  if (components.empty()) return 0;
  std::vector<MergeQuery> queries(components.size());
  if (const std::int32_t code = LoadMergeTable()) return code;
  for (std::size_t c = 0; c < components.size(); ++c) {
    // Records go in component by component, in registration order, so components that add to the
    // same bar do so in that order.
    queries[c] = MergeQuery{kind, components[c], 0, 0, 0};
    ReadMergeEntries(queries[c]);
    for (std::int32_t i = 0; i < queries[c].count; ++i) {
      const MergeRecord r = MergeEntry(queries[c], i);
      // The bar name has to match exactly, upper and lower case included.
      if (r.Text(nameField) == name) apply(r, r.Long(kMergeOperation));
    }
  }
  UnloadMergeTable();
  return 0;
}

void AddQuadMenuBarFunction(MacroArgList& args, MacroValue& result) {
  const std::u16string name = ValueText(ResolvedValue(*args.GetArg(0)));
  MacroObjectRef bar, menusHolder;
  // Both holders stay in this scope because menus is a bare pointer that the lambda uses for every
  // record.
  IUvraObject* menus = GetMenus(ArgumentObject(ResolvedValue(*args.GetArg(1)), bar), menusHolder);
  const std::int32_t code = ApplyInstalled(kMergeMenuByPackage, kMergeMenuBar, name, [&](const MergeRecord& r, std::int32_t op) {
    static_cast<void>(ApplyMenuMergeEntry(r, op, menus));
  });
  result.Reset();
  result.SetLong(code);
}

void AddQuadToolBarFunction(MacroArgList& args, MacroValue& result) {
  const std::u16string name = ValueText(ResolvedValue(*args.GetArg(0)));
  const std::int32_t code = ApplyInstalled(kMergeToolBoxByPackage, kMergeToolBar, name, [](const MergeRecord& r, std::int32_t op) {
    // The entry's own outcome is dropped, so the macro can answer 0 even when a record changed
    // nothing.
    static_cast<void>(ApplyToolBarMergeEntry(r, op));
  });
  result.Reset();
  result.SetLong(code);
}

}  // namespace

void BindAddOnBars() {
  static_cast<void>(BindLibraryFunction(u"MNUADDQUADINITIALIZEDMENUBAR", &AddQuadMenuBarFunction));
  static_cast<void>(BindLibraryFunction(u"TBXADDQUADINITIALIZEDTOOLBAR", &AddQuadToolBarFunction));
}

}  // namespace mavo::mavolib
