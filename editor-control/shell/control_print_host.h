#pragma once
// The control as the print output sees it.

#include <memory>

#include "editor-control/rendering/print_host.h"

namespace mavo::ovmavo {

class CPrintOutput;
class CVantorControl;

// The control's print output, painting papers through the view units; null
// without memory.
std::unique_ptr<CPrintOutput> MakeControlPrintOutput(CVantorControl& control);

}  // namespace mavo::ovmavo
