#pragma once
// The backing image of a window: what painting leaves in its client area, one
// colour per pixel as the system's code writes colours (0x00BBGGRR). Made on
// the first paint, in the window's client size, and dropped with the window.

#include <cstdint>
#include <functional>

#include "platform/window/window_types.h"

namespace mavo::platform {

using COLORREF = std::uint32_t;

// System colour indexes the system's code asks for.
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;

// Fixed on a headless system: window white, text black; 0 for other indexes.
COLORREF GetSysColor(int index);

// Fills the rectangle (client coordinates, clipped to the client area).
// False for a window that is gone.
bool FillWindowRect(HWND hwnd, const WindowRect& rect, COLORREF color);
// The colour at a client point; false where nothing was painted yet.
[[nodiscard]] bool GetWindowPixel(HWND hwnd, WindowPoint point, COLORREF& out);

// Never a colour: the value of a pixel nothing was painted on yet.
inline constexpr std::uint32_t kUnpaintedPixel = 0xFFFFFFFFu;

// Rows of pixels, top to bottom; stride counts pixels.
struct WindowPixels {
  std::uint32_t* pixels = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t stride = 0;
};
// Runs draw on the window's image (made in the client size first) while the
// image is locked; draw must not call back into the window images. False for a
// window that is gone.
bool DrawOnWindowImage(HWND hwnd, const std::function<void(WindowPixels&)>& draw);

}  // namespace mavo::platform
