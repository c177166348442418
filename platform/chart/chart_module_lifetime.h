#pragma once
// The chart module's object count: an object the module hands out that the
// clipboard or another holder may keep past the chart takes a token of it, so
// that the module stays loaded while the object lives.

#include "platform/com/module_lifetime.h"

namespace mavo::platform::chart {

ModuleLifetime& ChartModuleLifetime();

}  // namespace mavo::platform::chart
