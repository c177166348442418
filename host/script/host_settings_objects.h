#pragma once
// The host's side of the colour and settings tools: the colour palette object
// ("OV.ColorPalette") with its named tables, the gradation table object
// ("OV.GradationTable.1"), and the global functions the settings rely on:
// "ArraySrcOR" (merges array B into array A, B winning), "RepairRegistryKey"
// (a palette entry of the stored list made readable again) and "GetProfile"
// (a value of a profile file in the settings folder).

#include <string_view>

#include "host/script/host_object.h"
#include "platform/macro/macro_functions.h"

namespace mavo::host {

// A new object of that ProgID with one reference for the caller, or null for
// a ProgID the host does not make itself.
HostObject* MakeSettingsObject(std::u16string_view progId);

// The function of that name, or none.
platform::MacroGlobalFunction SettingsHostFunction(std::u16string_view name);

}  // namespace mavo::host
