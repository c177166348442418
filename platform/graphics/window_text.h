#pragma once
// A line of text drawn as the window system's plain text output draws it: in
// a logical font at its character height, each character at its measured
// advance, the cell's top at the given point. For the small message windows
// the system's code paints itself.

#include <cstdint>
#include <string_view>

#include "platform/graphics/graphics_types.h"

namespace mavo::platform {

class DeviceContext;
struct TexFontBlock;

// The line's width in pixels.
[[nodiscard]] std::int32_t TextLineWidth(const TexFontBlock& font, std::u16string_view text);
// Draws the line with its cells' top left at (x, y), clipped to clip.
[[nodiscard]] bool DrawTextLine(DeviceContext& dc, const TexFontBlock& font, std::int32_t x, std::int32_t y,
                                std::u16string_view text, GciColor colour, const GciRect& clip);

}  // namespace mavo::platform
