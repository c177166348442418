#include "macro-library/core/mavo_lib.h"

#include "macro-library/core/library_module.h"
#include "macro-library/core/library_names.h"

namespace mavo::mavolib {

// Members are made in order: the dispatch object is attached by the base, the
// lock is taken, then the rooms' start steps run.
CMavoLib::CMavoLib() : CAutomationTarget(&LibraryClassInfo()), lock_(LibraryLifetime()) { RunLibraryStartSteps(); }

CMavoLib::~CMavoLib() { RunLibraryReleaseSteps(); }

}  // namespace mavo::mavolib
