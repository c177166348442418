#pragma once
// A canvas whose library calls are written to a log, over an offscreen
// bitmap, for the rendering tests.

#include "editor-control/rendering/gci_canvas.h"
#include "platform/graphics/draw_target.h"
#include "platform/graphics/gci_library.h"
#include "platform/storage/tests/scratch_path.h"

#include <gtest/gtest.h>


#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::ovmavo {

using platform::testing::ScratchFile;

class LoggedCanvas {
 public:
  explicit LoggedCanvas(std::int32_t width = 200, std::int32_t height = 100) {
    const GciRect rect{0, 0, width, height};
    EXPECT_NE(canvas.CreateBitmap(&bitmap, &rect, 0, 24), 0u);
    platform::GciSetCallLog(canvas.GetHandle(), &log);
  }
  // Calls whose name starts with prefix.
  std::vector<std::string> Calls(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& line : log) {
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    }
    return out;
  }
  std::size_t Count(const std::string& prefix) const { return Calls(prefix).size(); }
  COLORREF Pixel(std::int32_t x, std::int32_t y) {
    platform::GciColor c = 0;
    EXPECT_TRUE(platform::GciGetPixel(canvas.GetHandle(), x, y, &c));
    return c;
  }

  // The log outlives the canvas, which writes to it until it is gone.
  std::vector<std::string> log;
  CBmpCanvas canvas;
  GciHandle bitmap = 0;
};

}  // namespace mavo::ovmavo
