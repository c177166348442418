#pragma once
// The host's global objects by the names the library asks for them: the
// names stand in the core, where the macro services ask for them too.

#include "macro-library/core/host_global_names.h"
