/*
 * Brings the seven data-sheet binders together behind one call; each registers the function names
 * of its own module, so a further module becomes reachable this way only once its binder is called
 * here too.
 */
#include "macro-library/charts/datasheet/data_sheet_functions.h"

#include "macro-library/charts/datasheet/chart_dialog_helpers.h"
#include "macro-library/charts/datasheet/link_sources.h"
#include "macro-library/charts/datasheet/series_counters.h"
#include "macro-library/charts/datasheet/sheet_creation.h"
#include "macro-library/charts/datasheet/sheet_layout.h"
#include "macro-library/charts/datasheet/sheet_snapshot.h"
#include "macro-library/charts/datasheet/sheet_write_back.h"

namespace mavo::mavolib {

void BindDataSheetFunctions() {
  BindChartDialogHelperFunctions();
  BindSheetLayoutFunctions();
  BindSeriesCounterFunctions();
  BindSheetSnapshotFunctions();
  BindSheetCreationFunctions();
  BindSheetWriteBackFunctions();
  BindLinkSourceFunctions();
}

}  // namespace mavo::mavolib
