#pragma once
// The control as the print output sees it.

#include <memory>

#include "editor-control/rendering/print_host.h"

namespace mavo::ovmavo {

class CVantorControl;

std::unique_ptr<PrintHost> MakeControlPrintHost(CVantorControl& control);

}  // namespace mavo::ovmavo
