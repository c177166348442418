#pragma once
// A dialog's members for what its controls take typing and tabs with:
// InputContext(id) the input-method context the control has now (the one
// typed text is composed in; 0 none); GiveInputContext(id) another program
// attaching a new context of its own to the control (answers it);
// TabStops(id) the tab stops of a list in pixels from an item's left ("36
// 72"; empty for the system's).

#include <functional>

#include "platform/macro/macro_records.h"
#include "platform/window/window_types.h"

namespace mavo::host {

class HostObject;

void AddDialogInputMembers(HostObject& dialog, std::function<platform::HWND(const platform::MacroValueRecord&)> control);

}  // namespace mavo::host
