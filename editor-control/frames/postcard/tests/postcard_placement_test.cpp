/*
 * Checks where PlaceItems puts the texts of an area, with the expected bands worked out by hand.
 * Bands are laid out in units of a thousandth of the area's length along the text, moved or scaled
 * by the room across it, and stored as fractions of the area from 0 to 1. The tests go from a
 * single name through names with title and honorific and a horizontal area to crowded ones, and
 * end with areas that cannot be laid out.
 */
#include "editor-control/frames/postcard/postcard_placement.h"

#include <gtest/gtest.h>

#include "editor-control/frames/postcard/auto_layout_data.h"

namespace mavo::ovmavo {
namespace {

// The kind has to be set before CreateFrames, which picks the items by it.
AutoLayoutAreaRecord Area(std::int32_t kind, postcard::AreaRect rect) {
  AutoLayoutAreaRecord area;
  area.kind = kind;
  area.rect = rect;
  area.CreateFrames();
  return area;
}

void ExpectRect(const postcard::AreaRect& got, const postcard::AreaRect& want, const char* what) {
  EXPECT_NEAR(got.left, want.left, 1e-9) << what;
  EXPECT_NEAR(got.top, want.top, 1e-9) << what;
  EXPECT_NEAR(got.right, want.right, 1e-9) << what;
  EXPECT_NEAR(got.bottom, want.bottom, 1e-9) << what;
}

TEST(PostcardPlacement, ANameAloneMovesByFourTenthsOfTheRoomLeft) {
  // 35 by 100 mm: 350 units available, the name takes 120.
  AutoLayoutAreaRecord area = Area(209, {40, 25, 75, 125});
  area.FindFrame(107)->text = u"甲乙";
  ASSERT_TRUE(PlaceItems(area, {}));
  const AutoLayoutFrameRecord& name = *area.FindFrame(107);
  // 350 - 120 leaves 230 units, and 0.4 x 230 = 92 moves the name to 92 to 212 of 350.
  ExpectRect(name.placement, {92.0 / 350, 0.12, 212.0 / 350, 0.84}, "name");
  EXPECT_EQ(name.direction, 2);
  EXPECT_EQ(name.charRatio, 90);
  EXPECT_EQ(name.sizePercent, 100);
  EXPECT_EQ(name.pitch, 10);
  EXPECT_EQ(name.fitting, 3);
  // An item without text keeps its direction 0.
  EXPECT_EQ(area.FindFrame(104)->direction, 0);
}

TEST(PostcardPlacement, HonorificsAndTitlesShareTheBandsOfTheirNames) {
  struct Case {
    std::u16string title, honorific;
    postcard::AreaRect titleBand, honorificBand;
    std::int32_t honorificRatio, titleFitting;
  };
  const PostcardTextFlags single{true, true};
  const Case cases[] = {
      // The title stands before the total, the honorific after it.
      {u"部長", u"行", {-90, 0, -30, 240}, {120, 880, 240, 1000}, 50, 1},
      {u"部長", u"様", {-90, 0, -30, 240}, {120, 880, 240, 1000}, 90, 1},
  };
  for (const Case& c : cases) {
    AutoLayoutAreaRecord area = Area(209, {0, 0, 1000, 1000});
    area.FindFrame(106)->text = c.title;
    area.FindFrame(107)->text = u"甲";
    area.FindFrame(108)->text = c.honorific;
    ASSERT_TRUE(PlaceItems(area, single));
    // 1000 units available, 120 used: everything moves by 352.
    const double shift = 352;
    const auto& t = c.titleBand;
    const auto& h = c.honorificBand;
    ExpectRect(area.FindFrame(106)->placement,
               {(t.left + shift) / 1000, t.top / 1000, (t.right + shift) / 1000, t.bottom / 1000}, "title");
    ExpectRect(area.FindFrame(108)->placement,
               {(h.left + shift) / 1000, h.top / 1000, (h.right + shift) / 1000, h.bottom / 1000}, "honorific");
    // The free 880 units times 0.4 give the 352, so the name's band 0 to 120 becomes 352 to 472.
    // The two cases differ in the honorific's width ratio alone: 50 for 行, 90 for 様.
    ExpectRect(area.FindFrame(107)->placement, {0.352, 0.25, 0.472, 0.85}, "name");
    EXPECT_EQ(area.FindFrame(108)->charRatio, c.honorificRatio);
    EXPECT_EQ(area.FindFrame(108)->fitting, 1);
    EXPECT_EQ(area.FindFrame(106)->fitting, c.titleFitting);
  }
}

TEST(PostcardPlacement, AHorizontalAreaTurnsItsBandsAndMovesByEightTenths) {
  // 70 by 25 mm across: trunc(25000 / 70) = 357 units available.
  AutoLayoutAreaRecord area = Area(210, {15, 61, 85, 86});
  area.FindFrame(107)->text = u"甲乙";
  ASSERT_TRUE(PlaceItems(area, {}));
  const double left = (120 + (357 - 120) * 0.8 - 120) / 357;
  const double right = (120 + (357 - 120) * 0.8) / 357;
  // The free 237 units times 0.8 give 189.6, so the band is 189.6 to 309.6 of 357. Turned, its far
  // edge becomes the top, 1 - 309.6 / 357 = 0.133, and its near edge the bottom, 0.469.
  ExpectRect(area.FindFrame(107)->placement, {0.12, 1 - right, 0.84, 1 - left}, "name");
  EXPECT_EQ(area.FindFrame(107)->direction, 1);
}

TEST(PostcardPlacement, CrowdedAreasScaleAndVeryCrowdedOnesDrawTowardsTheMiddle) {
  struct Case {
    double width;
    postcard::AreaRect first;
    std::int32_t size;
  };
  // Two address lines use 140 units.
  const Case cases[] = {
      // 100 units: fill 140, only scaled; size trunc(980 / 50 / 2 * 100) capped at 140.
      {10, {0, 0, 0.5, 0.98}, 140},
      // 50 units: fill 280; e = 50 / 140 x 1.8 draws the band towards 500.
      {5, {0, (1 - 50.0 / 140 * 1.8) * 0.5, 0.5, (50.0 / 140 * 1.8 * 980 + (1 - 50.0 / 140 * 1.8) * 500) / 1000}, 280},
  };
  for (const Case& c : cases) {
    AutoLayoutAreaRecord area = Area(207, {0, 0, c.width, 100});
    area.FindFrame(102)->text = u"東京";
    area.FindFrame(103)->text = u"大阪";
    ASSERT_TRUE(PlaceItems(area, {}));
    // With 50 units e is 0.643: the band's top moves from 0 to 0.179 and its bottom from 0.98 to
    // 0.809, both towards 0.5.
    ExpectRect(area.FindFrame(102)->placement, c.first, "line 1");
    EXPECT_NEAR(area.FindFrame(103)->placement.left, 0.5, 1e-9);
    EXPECT_EQ(area.FindFrame(102)->sizePercent, c.size);
    EXPECT_EQ(area.FindFrame(102)->fitting, 0);
  }
}

TEST(PostcardPlacement, AnAreaOfNoExtentPlacesNothing) {
  // A vertical area divides its width by its height, a horizontal one the other way round, so a
  // missing width and a missing height are both tried with both kinds. The refusal comes before
  // any change to the item.
  for (const postcard::AreaRect rect : {postcard::AreaRect{10, 10, 10, 50}, postcard::AreaRect{10, 10, 50, 10}}) {
    for (const std::int32_t kind : {207, 208}) {
      AutoLayoutAreaRecord area = Area(kind, rect);
      area.FindFrame(102)->text = u"東京";
      EXPECT_FALSE(PlaceItems(area, {}));
      EXPECT_EQ(area.FindFrame(102)->placement, postcard::AreaRect{});
      EXPECT_EQ(area.FindFrame(102)->direction, 0);
    }
  }
}

}  // namespace
}  // namespace mavo::ovmavo
