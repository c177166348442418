#pragma once
// What the module's controls share when they draw their rows: colours as
// the container gives them, the font of the rows and the focus frame.

#include <cstdint>

#include "platform/fonts/text_library.h"
#include "platform/window/window_types.h"

namespace mavo::platform {
class DeviceContext;
}

namespace mavo::tagls {

// A container colour (0x80000000 | a system colour index, or 0x00BBGGRR) as
// the colour drawn.
[[nodiscard]] std::uint32_t OleColorToColor(std::uint32_t oleColor);
// The font rows are drawn in until the container gives another: the
// system's face at 12 pixels.
[[nodiscard]] const platform::TexFontBlock& ListTextFont();
// The dotted frame around the focused row, drawn by inverting: a second
// call takes it away.
void DrawFocusFrame(platform::DeviceContext& dc, const platform::WindowRect& rect);

}  // namespace mavo::tagls
