#pragma once
// The chart formats object the chart commands share: made through the macro
// engine at its first use, pointed at the user's copy of the shared-library
// folder, and kept in the library's chart cache until the library goes.

namespace mavo::platform {
class IUvraObject;
}
namespace mavo::automation {
class MacroObjectRef;
}

namespace mavo::mavolib {

// The formats object, held by holder as well; null when it cannot be made
// (the next call tries again).
platform::IUvraObject* GetChartFormatsObject(automation::MacroObjectRef& holder);

}  // namespace mavo::mavolib
