#pragma once
// How the chart commands reach the chart being edited in place, and the
// wait cursor they show around long work. The active chart itself is kept
// in the library's chart cache by the activation.

#include <cstdint>

namespace mavo::platform {
class IUnknown;
class IUvraObject;
}
namespace mavo::automation {
class MacroObjectRef;
}

namespace mavo::mavolib {

// The active chart's automation object, held by holder; null while no chart
// is edited.
platform::IUvraObject* GetActiveChartObject(automation::MacroObjectRef& holder);
// A reference the chart cache keeps, asked for its automation object into
// holder; the cache keeps its own reference. Null for none.
platform::IUvraObject* QueryCachedChartObject(platform::IUnknown* held, automation::MacroObjectRef& holder);
// The active chart's `type`; 0 without one.
[[nodiscard]] std::int32_t GetActiveChartType();
// On: one wait cursor held however often it is asked, and the busy
// guidance; off: the cursor released and the guidance panel back.
void ShowChartWaitCursor(bool on);

}  // namespace mavo::mavolib
