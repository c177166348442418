#include "macro-library/charts/settings/chart_settings_functions.h"

#include "macro-library/charts/settings/chart_gallery.h"
#include "macro-library/charts/settings/chart_registry_settings.h"
#include "macro-library/charts/settings/chart_settings_apply.h"
#include "macro-library/charts/settings/chart_settings_record.h"
#include "macro-library/charts/settings/chart_type_lists.h"
#include "macro-library/charts/settings/number_format_dialog_data.h"
#include "macro-library/charts/settings/chart_kind_presets.h"

namespace mavo::mavolib {

void BindChartSettingsFunctions() {
  BindChartSettingsRecordFunctions();
  BindChartGalleryFunctions();
  BindSpecialTypePresetFunctions();
  BindChartSettingsApplyFunctions();
  BindChartTypeListFunctions();
  BindNumberFormatDialogDataFunctions();
  BindChartRegistryFunctions();
}

void ReleaseChartSettingsState() {
  ReleaseChartSettings();
  ReleaseChartTypeLists();
}

}  // namespace mavo::mavolib
