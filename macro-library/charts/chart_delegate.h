#pragma once
// G_DELEGATE: the events of an object edited in place, as the editor passes
// them on, handed to the chart's key, menu, figure-mode and guidance
// handling (a chart's), or to the end of an object's activation on Esc
// (any other object's).

namespace mavo::mavolib {

void BindChartDelegate();

}  // namespace mavo::mavolib
