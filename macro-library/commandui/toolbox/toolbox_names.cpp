#include "macro-library/commandui/toolbox/toolbox_names.h"

#include "macro-library/commandui/toolbox/toolbox_state.h"

namespace mavo::mavolib {

void BindToolBoxFunctions() { BindToolBoxStateFunctions(); }

void ReleaseToolBoxFunctions() { ReleaseToolBoxState(); }

}  // namespace mavo::mavolib
