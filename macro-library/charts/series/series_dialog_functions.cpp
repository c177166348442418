#include "macro-library/charts/series/series_dialog_functions.h"

#include "macro-library/charts/series/data_editor_commands.h"
#include "macro-library/charts/series/error_bar_tab.h"
#include "macro-library/charts/series/series_controls.h"
#include "macro-library/charts/series/series_list.h"
#include "macro-library/charts/series/series_tab_data.h"

namespace mavo::mavolib {

void BindSeriesDialogFunctions() {
  BindSeriesTabDataFunctions();
  BindSeriesListFunctions();
  BindSeriesControlFunctions();
  BindErrorBarTabFunctions();
  BindDataEditorFunctions();
}

}  // namespace mavo::mavolib
