#pragma once
// The layout's areas as the editing engine and the caret name them.

#include "editor-control/editing/area_ref.h"
#include "editor-control/layout/layout_area.h"

namespace mavo::ovmavo {

class CALayoutManager;

// What the engine caches of an area; false for one on no page.
[[nodiscard]] bool ReadAreaFacts(CALayoutManager& layout, CLayoutArea& area, LayoutAreaFacts& out);

}  // namespace mavo::ovmavo
