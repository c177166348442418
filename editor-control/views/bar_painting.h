#pragma once
// Lines the bars and split boxes draw their edges with.

#include <cstdint>
#include <initializer_list>

#include "platform/window/window_types.h"

namespace mavo::platform {
class DeviceContext;
}

namespace mavo::ovmavo {

// A one-pixel solid line through the points, in the colour given.
void DrawBarLine(platform::DeviceContext& dc, std::uint32_t colour, std::initializer_list<platform::WindowPoint> points);

}  // namespace mavo::ovmavo
