// The two pictures of the DSF editor's pattern choices: fifteen line kinds
// and seven fill patterns, each a strip 13 pixels high, black on white.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/graphics/draw_target.h"
#include "sgml-ui/dsf/pattern_pictures.h"

namespace mavo::sgml {
namespace {

// The strip's rows, "i" inked all across, "p" paper, "b" broken.
std::string StripRows(platform::DrawTarget& picture, std::int32_t strip) {
  std::string rows;
  EXPECT_TRUE(picture.AccessPixels([&](platform::WindowPixels& px) {
    for (std::int32_t y = 0; y < kPatternStripHeight; ++y) {
      std::int32_t ink = 0, paper = 0;
      // the middle of the strip: a line's square ends stop short of its edges
      for (std::int32_t x = 4; x < kPatternStripWidth - 4; ++x) {
        const std::uint32_t p = px.pixels[static_cast<std::ptrdiff_t>(strip * kPatternStripHeight + y) * px.stride + x];
        if (p == 0) ++ink;
        if (p == 0x00FFFFFF) ++paper;
      }
      rows += ink == kPatternStripWidth - 8 ? 'i' : paper == kPatternStripWidth - 8 ? 'p' : 'b';
    }
  }));
  return rows;
}

TEST(DsfPatternPictures, EachStripShowsItsLineKindOrFillPattern) {
  const std::unique_ptr<platform::DrawTarget> lines = MakePatternBitmap(kLinePatternBitmap);
  const std::unique_ptr<platform::DrawTarget> fills = MakePatternBitmap(kFillPatternBitmap);
  ASSERT_TRUE(lines && fills);
  EXPECT_EQ(lines->Extent(), (platform::GciRect{0, 0, 64, 15 * 13}));
  EXPECT_EQ(fills->Extent(), (platform::GciRect{0, 0, 64, 7 * 13}));
  EXPECT_EQ(MakePatternBitmap(145), nullptr);
  // A line three pixels wide through row 6: solid, double (two one-pixel
  // lines, rows 5 and 7) or dashed.
  const char* kLines[] = {"pppppiiippppp", "pppppiiippppp", "pppppiiippppp", "pppppiiippppp", "pppppiiippppp",
                          "pppppiiippppp", "pppppipippppp", "pppppbbbppppp", "pppppbbbppppp", "pppppbbbppppp",
                          "pppppbbbppppp", "pppppbbbppppp", "pppppbbbppppp", "pppppipippppp", "pppppiiippppp"};
  for (std::int32_t k = 0; k < kLinePatternCount; ++k) EXPECT_EQ(StripRows(*lines, k), kLines[k]) << k + 1;
  // Solid; across every fourth row from row 2; down; the two diagonals; the
  // two crosses.
  const char* kFills[] = {"iiiiiiiiiiiii", "ppipppipppipp", "bbbbbbbbbbbbb", "bbbbbbbbbbbbb",
                          "bbbbbbbbbbbbb", "bbibbbibbbibb", "bbbbbbbbbbbbb"};
  for (std::int32_t p = 0; p < kFillPatternCount; ++p) EXPECT_EQ(StripRows(*fills, p), kFills[p]) << p + 1;
}

}  // namespace
}  // namespace mavo::sgml
