#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo {

// The sections are not read yet: every value keeps its default.
void ViewSettings::ReadRegistry() {}

}  // namespace mavo::ovmavo
