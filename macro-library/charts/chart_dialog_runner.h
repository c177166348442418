#pragma once
// The chart macro project's dialogs opened through the host's "OpenDialog",
// their values remembered between openings when asked.

#include <cstdint>

namespace mavo::platform {
struct MacroValueRecord;
}

namespace mavo::mavolib {

inline constexpr char16_t kChartProject[] = u"OVCHART";

// Opens the dialog with the values (an empty array when they hold none);
// values become what the dialog left in the options' "Result" (an empty
// array without one). With remember the remembered values are loaded first
// and the result is stored back under the name. Answers the end code: the
// result's first element, else what "OpenDialog" answered.
[[nodiscard]] std::int32_t RunChartDialog(const char16_t* name, platform::MacroValueRecord& values, bool remember);

}  // namespace mavo::mavolib
