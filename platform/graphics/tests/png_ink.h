#pragma once
// Where a PNG page the program wrote is dark: the count of such pixels and
// their bounds, read back through cairo's own reader.

#include <cairo.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace mavo::platform::testing {

struct PngInk {
  std::int64_t pixels = 0;
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  int width = 0, height = 0;  // 0 when the file is no PNG
};

inline PngInk ReadPngInk(const std::filesystem::path& png) {
  PngInk ink;
  cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
    ink.width = cairo_image_surface_get_width(image);
    ink.height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    for (int y = 0; y < ink.height; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
      for (int x = 0; x < ink.width; ++x) {
        const std::uint32_t p = row[x];
        if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) >= 3 * 128) continue;
        ++ink.pixels;
        ink.left = std::min(ink.left, x);
        ink.top = std::min(ink.top, y);
        ink.right = std::max(ink.right, x + 1);
        ink.bottom = std::max(ink.bottom, y + 1);
      }
    }
  }
  cairo_surface_destroy(image);
  return ink;
}

}  // namespace mavo::platform::testing
