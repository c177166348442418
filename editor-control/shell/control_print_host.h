#pragma once
// The control as the print output sees it.

#include <memory>

#include "editor-control/rendering/print_host.h"
#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo {

class CPrintOutput;
class CVantorControl;

// The view settings a print paints by, from those the panes show (null: the
// defaults): the print screen at full size without the paper and its shadow;
// a simplified print draws embedded, layout and figure frames as black
// outlines and ruled lines as printed.
[[nodiscard]] ViewSettings PrintViewSettings(const ViewSettings* shown, bool simplePrint);

// The control's print output, painting papers through the view units; null
// without memory.
std::unique_ptr<CPrintOutput> MakeControlPrintOutput(CVantorControl& control);

}  // namespace mavo::ovmavo
