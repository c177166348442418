#pragma once
// Lines, fills and texts the bars, split boxes, bar buttons and column
// titles paint with.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/window/window_types.h"

namespace mavo::platform {
class DeviceContext;
}

namespace mavo::ovmavo {

// A font the bars' texts are drawn in: face and character height in pixels.
struct BarTextFont {
  std::u16string face;
  std::int32_t height = 0;
};
// The bars' own face at a character height.
[[nodiscard]] BarTextFont BarFaceFont(std::int32_t height);

// A one-pixel solid line through the points, in the colour given.
void DrawBarLine(platform::DeviceContext& dc, std::uint32_t colour, std::initializer_list<platform::WindowPoint> points);
void FillBarRect(platform::DeviceContext& dc, const platform::WindowRect& rect, std::uint32_t colour);
// The width in pixels of a text in the bars' face at a character height.
[[nodiscard]] std::int32_t MeasureBarText(std::u16string_view text, std::int32_t height);
[[nodiscard]] std::int32_t MeasureBarText(std::u16string_view text, const BarTextFont& font);
// Draws the text on the window with its top-left corner at (x, y), in the
// font, the text colour and over the background colour; false when nothing was drawn.
bool DrawBarText(platform::HWND window, std::int32_t x, std::int32_t y, std::u16string_view text,
                 const BarTextFont& font, std::uint32_t textColour, std::uint32_t background);
// As above in the bars' face, black on the bar's face colour.
bool DrawBarText(platform::HWND window, std::int32_t x, std::int32_t y, std::u16string_view text, std::int32_t height);

}  // namespace mavo::ovmavo
