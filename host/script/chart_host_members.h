#pragma once
// What the chart dialogs' scripts ask of the host besides the chart: the
// application's user chart formats (ChartFormats: the formats collection
// "OV.ChartFormats.1", made once per application, or with an index its
// format of that index) and the engine's "ThisDateTime" (the date of
// "ThisDate" and the time of "ThisTime", "YYYY/MM/DD HH:MM:SS").

#include <string_view>

#include "platform/macro/macro_functions.h"

namespace mavo::host {

class HostObject;

void AddChartFormatsMember(HostObject& application);
// The function of that name, or an empty one.
[[nodiscard]] platform::MacroGlobalFunction ChartHostFunction(std::u16string_view name);

}  // namespace mavo::host
