#pragma once
// What the reference system project holds for the menu and tool-box
// start-up: its settings ("Caption": the creator, the tool bars' list with
// their visibility and fixing, their layout status and the menu bars' list)
// and the contents of its tool-bar, menu-bar and macro elements, in the
// forms the host's bars read.

#include <string>
#include <string_view>

#include "platform/macro/macro_records.h"

namespace mavo::host {

// The settings array into out (taken as holding nothing).
void SystemProjectCaption(platform::MacroValueRecord& out);
// The definition text of the element of that name, "" for one the list
// does not hold.
[[nodiscard]] std::u16string SystemElementDefinition(std::u16string_view name);

}  // namespace mavo::host
