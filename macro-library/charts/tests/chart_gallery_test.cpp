// The gallery's tables as the chart commands use them: each type's icons
// mapped to the chart server's format numbers, written out by hand, and the
// fallback to 1 outside a type's icons or the fourteen types.

#include <gtest/gtest.h>

#include <vector>

#include "macro-library/charts/settings/chart_gallery.h"

namespace mavo::mavolib {
namespace {

TEST(ChartGalleryTables, EachIconMapsToItsFormatNumberAndAnythingElseToOne) {
  const std::vector<std::vector<int>> formats{
      {1, 10, 4, 13, 7, 15, 3, 11, 5, 14}, {3, 9, 5, 11, 4, 10, 6, 12}, {1, 5, 2, 6, 3, 7, 4, 8},
      {1, 4, 2, 3, 5, 8, 6}, {1, 4, 2, 3, 5, 8, 6}, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 6, 7}, {1, 2, 3, 4}, {1}, {1},
      {1, 2, 3, 4}, {1, 2, 3, 4}, {4, 1, 2, 6, 8, 3, 5, 7, 9}, {2, 8, 4, 10, 6, 12, 1, 7, 3, 9, 5, 11}};
  ASSERT_EQ(GalleryTable().size(), formats.size());
  for (std::size_t t = 0; t < formats.size(); ++t) {
    const GalleryEntry& e = GalleryTable()[t];
    EXPECT_EQ(e.type, static_cast<int>(t + 1));
    EXPECT_EQ(e.lastIcon - e.firstIcon + 1, static_cast<int>(formats[t].size())) << e.type;
    for (std::size_t i = 0; i < formats[t].size(); ++i) {
      EXPECT_EQ(MapGalleryFormat(e.type, static_cast<int>(i + 1)), formats[t][i]) << e.type << " " << i + 1;
    }
    EXPECT_EQ(MapGalleryFormat(e.type, static_cast<int>(formats[t].size() + 1)), 1);
    EXPECT_EQ(MapGalleryFormat(e.type, 0), 1);
    EXPECT_EQ(MapGalleryFormat(e.type, -5), 1);
  }
  for (int type : {0, 15, 99, -1}) EXPECT_EQ(MapGalleryFormat(type, 1), 1) << type;
  EXPECT_EQ(GalleryTable()[0].firstIcon, 16);
  EXPECT_EQ(GalleryTable()[13].lastIcon, 102);
}

}  // namespace
}  // namespace mavo::mavolib
