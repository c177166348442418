#include "macro-library/charts/chart_dialog_commands.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/charts/chart_dialog_routines.h"
#include "macro-library/core/library_names.h"

namespace mavo::mavolib {

namespace {

// Works with or without a chart being edited.
void OpenFileDialogFunction(automation::MacroArgList& args, automation::MacroValue&) {
  OpenChartFileDialog(*args.GetArg(0));
}

}  // namespace

void BindChartDialogCommands() {
  static_cast<void>(BindLibraryFunction(u"GPH_OPENDIALOGZUKEI", &OpenFileDialogFunction));
  static_cast<void>(BindLibraryFunction(u"GPH_OPENDIALOGUSER", &OpenFileDialogFunction));
}

}  // namespace mavo::mavolib
