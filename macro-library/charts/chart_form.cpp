#include "macro-library/charts/chart_form.h"

#include "editor-control/automation/macro_value.h"
#include "macro-library/charts/chart_access.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/macro_call_values.h"

namespace mavo::mavolib {

std::int32_t GetChartTextOrientation() {
  automation::MacroObjectRef chartHolder;
  platform::IUvraObject* chart = GetActiveChartObject(chartHolder);
  if (!chart) return 0;
  automation::MacroObjectRef selectionHolder;
  platform::IUvraObject* selection = GetObjectProperty(chart, u"Selection", selectionHolder);
  if (!selection) return 0;
  automation::MacroValue orientation;
  return GetPropertyByName(selection, u"Orientation", orientation) ? orientation.ToLong() : 0;
}

std::int32_t ChartSeriesAreLines(platform::IUvraObject* group) {
  if (!group) return 0;
  switch (GetLongProperty(group, u"TYPE")) {
    case 3:
    case 4: return GetBoolProperty(group, u"Display2DTo3D") ? 0 : 1;
    case 8: return GetBoolProperty(group, u"PaintUnderPlot") ? 0 : 1;
    case 9:
    case 10:
    case 19: return 1;
    default: return 0;
  }
}

}  // namespace mavo::mavolib
