#pragma once
// Two menu bars assembled from pieces of the main bar: the in-place client
// menu shown while an embedded object is edited in place, and the graph
// menu shown while a chart is edited. Both take the main bar's own items.

namespace mavo::mavolib {

void MakeInPlaceMenu();
void MakeGraphMenu();
void BindInPlaceMenus();

}  // namespace mavo::mavolib
