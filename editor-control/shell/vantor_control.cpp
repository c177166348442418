/*
 * Ties each control to the module's lifetime through a token member.
 */
#include "editor-control/shell/vantor_control.h"

#include "editor-control/shell/vantor_control_module.h"

namespace mavo::ovmavo {

CVantorControl::CVantorControl() : moduleToken_(CVantorControlModule::Lifetime()) {}

}  // namespace mavo::ovmavo
