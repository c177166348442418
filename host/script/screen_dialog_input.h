#pragma once
// A dialog's members for what its controls take typing and tabs with:
// HasInputContext(id) whether the control has an input-method context now
// (the one typed text is composed in); TabStops(id) the tab stops of a list
// in pixels from an item's left ("36 72"; empty for the system's).

#include <functional>

#include "platform/macro/macro_records.h"
#include "platform/window/window_types.h"

namespace mavo::host {

class HostObject;

void AddDialogInputMembers(HostObject& dialog, std::function<platform::HWND(const platform::MacroValueRecord&)> control);

}  // namespace mavo::host
