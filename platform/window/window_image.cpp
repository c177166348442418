/*
 * Keeps one pixel buffer per window id in a map behind a single mutex, so that painting can be
 * read back later. DrawOnWindowImage and FillWindowRect ask the window system for the client size
 * before taking the lock, then let ImageOf create or resize the buffer. GetWindowPixel looks the
 * buffer up as the last paint left it. IsWindow takes the window system's lock while the image
 * lock is held, so code holding the window lock must not call in here.
 */
#include "platform/window/window_image.h"

#include "platform/window/system_colors.h"

#include "platform/window/window_system.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace mavo::platform {
namespace {

constexpr std::uint32_t kUnpainted = kUnpaintedPixel;

struct Image {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint32_t> pixels;
};

struct Images {
  std::mutex lock;
  std::map<std::uint32_t, Image> byWindow;
};

Images& I() {
  static Images images;
  return images;
}

}  // namespace

COLORREF GetSysColor(int index) {
  switch (index) {
    case COLOR_WINDOW: return 0x00FFFFFF;
    case COLOR_WINDOWTEXT: return 0x00000000;
    // Blue is the high byte in 0x00BBGGRR, so this is dark blue, not dark red.
    case COLOR_HIGHLIGHT: return 0x00800000;
    case COLOR_HIGHLIGHTTEXT: return 0x00FFFFFF;
    case COLOR_3DFACE: return 0x00C0C0C0;
    case COLOR_3DSHADOW: return 0x00808080;
    case COLOR_GRAYTEXT: return 0x00808080;
    case COLOR_BTNTEXT: return 0x00000000;
    case COLOR_3DHIGHLIGHT: return 0x00FFFFFF;
    case COLOR_3DDKSHADOW: return 0x00000000;
    case COLOR_3DLIGHT: return 0x00C0C0C0;
    default: return 0;
  }
}

namespace {

// The window's image in its client size; the caller holds the lock.
Image& ImageOf(Images& images, const WindowRect& client, HWND hwnd) {
  // Nothing tells the images that a window has gone, so dead entries are swept out whenever an
  // image is asked for.
  std::erase_if(images.byWindow, [](const auto& entry) { return !IsWindow(HWND(entry.first)); });
  Image& image = images.byWindow[hwnd.id()];
  // A change of size drops the old picture: going from 100x50 to 100x60 leaves 6000 unpainted
  // pixels, not 5000 kept ones.
  if (image.width != client.Width() || image.height != client.Height()) {
    image.width = std::max(client.Width(), 0);
    image.height = std::max(client.Height(), 0);
    image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), kUnpainted);
  }
  return image;
}

}  // namespace

bool DrawOnWindowImage(HWND hwnd, const std::function<void(WindowPixels&)>& draw) {
  WindowRect client;
  if (!GetClientRect(hwnd, client)) return false;
  auto& images = I();
  std::lock_guard g(images.lock);
  Image& image = ImageOf(images, client, hwnd);
  // The view points into the vector and holds only during draw; a later resize may move the
  // pixels.
  WindowPixels view{image.pixels.data(), image.width, image.height, image.width};
  draw(view);
  return true;
}

bool FillWindowRect(HWND hwnd, const WindowRect& rect, COLORREF color) {
  WindowRect client;
  if (!GetClientRect(hwnd, client)) return false;
  auto& images = I();
  std::lock_guard g(images.lock);
  Image& image = ImageOf(images, client, hwnd);
  // Clipping keeps the row iterators in range: left -5 and right 20 on a 100-pixel image fill
  // columns 0 to 19.
  const std::int32_t left = std::max(rect.left, 0);
  const std::int32_t top = std::max(rect.top, 0);
  const std::int32_t right = std::min(rect.right, image.width);
  const std::int32_t bottom = std::min(rect.bottom, image.height);
  for (std::int32_t y = top; y < bottom; ++y) {
    auto row = image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width;
    // The mask clears the top byte, so no fill colour can equal the unpainted mark.
    if (left < right) std::fill(row + left, row + right, color & 0x00FFFFFFu);
  }
  return true;
}

bool GetWindowPixel(HWND hwnd, WindowPoint point, COLORREF& out) {
  auto& images = I();
  std::lock_guard g(images.lock);
  auto it = images.byWindow.find(hwnd.id());
  if (it == images.byWindow.end() || !IsWindow(hwnd)) return false;
  const Image& image = it->second;
  // The bounds are those of the last paint, so a point in a part the window has since grown by
  // gives false.
  if (point.x < 0 || point.y < 0 || point.x >= image.width || point.y >= image.height) return false;
  const std::uint32_t value = image.pixels[static_cast<std::size_t>(point.y) * image.width + point.x];
  if (value == kUnpainted) return false;
  out = value;
  return true;
}

}  // namespace mavo::platform
