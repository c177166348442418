#pragma once
// The series dialog's tabs shaped for the chart type and filled from a
// series: the value fields' captions and visibility, the values as text,
// the data-label boxes (three-state where some points have labels), the
// drop-line boxes and the trend lines' periods. Nothing is caught; a control
// the tab lacks is passed over.

namespace mavo::mavolib {

void BindSeriesControlFunctions();

}  // namespace mavo::mavolib
