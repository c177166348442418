/*
 * Pins the tables behind the postcard layout and the container that holds its areas. Names and
 * kind numbers are checked in both directions, and default rectangles are checked for several card
 * kinds after LoadDefaultAreas has chosen the card. AddArea creates the items that belong to an
 * area kind, and the removal test follows how the container reports to its frame sink. The tests
 * share no state: they build their own AutoLayoutData or frame record.
 */
#include "editor-control/frames/postcard/auto_layout_data.h"

#include <gtest/gtest.h>

#include <vector>

namespace mavo::ovmavo {
namespace {

TEST(AutoLayoutData, NamesAndKindsOfTheTable) {
  const struct {
    std::u16string_view name;
    std::int32_t kind;
  } cases[] = {{u"郵", 101}, {u"ＨＰ", 124}, {u"連４敬", 116}, {u"差縦Ａ", 201}, {u"裏差横", 220}, {u"差郵", 211},
               {u"差名横", 218}, {u"年賀", 301}, {u"２／３", 307}, {u"はがき", -1}, {u"", -1}, {u"郵 ", -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(postcard::KindOfName(c.name), c.kind);
    // Names match whole: 郵 gives 101, the same character with a trailing blank gives -1. Unknown
    // names share -1, so there is no way back from it.
    if (c.kind != -1) {
      EXPECT_EQ(postcard::NameOfKind(c.kind), c.name);
    }
  }
  // Every item, area and card kind has its one name: 24 + 20 + 7.
  int named = 0;
  // The scan starts below the lowest item kind and ends above the highest card kind, so a stray
  // entry at 100, 125 or 308 would upset the count. Going back from name to kind shows that no
  // name is used twice.
  for (std::int32_t kind = 100; kind < 310; ++kind) {
    const std::u16string_view name = postcard::NameOfKind(kind);
    if (name.empty()) continue;
    ++named;
    EXPECT_EQ(postcard::KindOfName(name), kind);
  }
  EXPECT_EQ(named, 51);
  EXPECT_EQ(postcard::NameOfKind(125), u"");
  EXPECT_EQ(postcard::NameOfKind(-1), u"");
}

TEST(AutoLayoutData, EachAreaKindHoldsItsItems) {
  const struct {
    std::int32_t area;
    std::int32_t first, last;
    std::size_t count;
  } cases[] = {{201, 101, 124, 24}, {220, 101, 124, 24}, {217, 104, 124, 21}, {208, 102, 103, 2},
               {209, 104, 116, 13}, {214, 101, 101, 1},  {211, 101, 101, 1}};
  for (const auto& c : cases) {
    AutoLayoutData data;
    const AutoLayoutAreaRecord* area = data.AddArea(c.area, 1, {});
    ASSERT_EQ(area->frames.size(), c.count) << c.area;
    EXPECT_EQ(area->frames.front()->kind, c.first) << c.area;
    EXPECT_EQ(area->frames.back()->kind, c.last) << c.area;
  }
  AutoLayoutData data;
  // A kind without items, such as the card kind 301, still yields an area; it just holds no
  // frames.
  EXPECT_TRUE(data.AddArea(-1, 1, {})->frames.empty());
  EXPECT_TRUE(data.AddArea(301, 1, {})->frames.empty());
  EXPECT_EQ(data.areas[1]->serial, 1);
}

TEST(AutoLayoutData, DefaultRectanglesByCardType) {
  const struct {
    std::int32_t card, area;
    postcard::AreaRect rect;
  } cases[] = {
      {301, 209, {40, 25, 75, 125}},  {301, 203, {5, 58, 32, 118}},  {301, 204, {30, 96, 85, 126}},
      {305, 213, {8.5, 137, 29.5, 143}}, {307, 213, {6.5, 79, 27.5, 85}}, {306, 208, {30, 23, 90, 35}},
      {303, 205, {47.5, 12, 92, 20}},  {304, 217, {5, 65, 21, 120}},
  };
  for (const auto& c : cases) {
    AutoLayoutData data;
    EXPECT_EQ(data.LoadDefaultAreas(c.card), 1);
    postcard::AreaRect r;
    ASSERT_TRUE(data.DefaultRect(c.area, r)) << c.card << " " << c.area;
    EXPECT_EQ(r, c.rect) << c.card << " " << c.area;
  }
  AutoLayoutData data;
  EXPECT_EQ(data.LoadDefaultAreas(209), 0);
  postcard::AreaRect r;
  // A refused load leaves usable defaults: 206 still has a rectangle, 209 has none.
  EXPECT_TRUE(data.DefaultRect(206, r));
  EXPECT_FALSE(data.DefaultRect(209, r));
  for (const std::int32_t none : {216, 218, 219, 220}) {
    ASSERT_EQ(data.LoadDefaultAreas(301), 1);
    EXPECT_FALSE(data.DefaultRect(none, r)) << none;
  }
}

TEST(AutoLayoutData, RemovingAreasTakesEveryAreaOfTheKindAndAsksForTheirFrames) {
  struct Sink final : PostcardFrameSink {
    std::vector<std::int32_t> deleted;
    int relayouts = 0;
    void DeletePostcardFrames(std::int32_t area, std::int32_t item, std::int32_t third) override {
      EXPECT_EQ(item, -1);
      EXPECT_EQ(third, -1);
      deleted.push_back(area);
    }
    void RelayoutPostcardFrames() override { ++relayouts; }
  };
  AutoLayoutData data;
  for (const std::int32_t kind : {209, 207, 209, 205}) static_cast<void>(data.AddArea(kind, 1, {}));
  Sink sink;
  data.RemoveAreas(209, 1, &sink);
  ASSERT_EQ(data.areas.size(), 2u);
  EXPECT_EQ(data.areas[0]->kind, 207);
  EXPECT_EQ(sink.deleted, (std::vector<std::int32_t>{209, 209}));
  // FindArea goes by serial, not by index. The 207 area was added second, so it keeps serial 1
  // although it now stands at index 0.
  EXPECT_EQ(data.FindArea(0), nullptr);
  EXPECT_EQ(data.FindArea(1), data.areas[0].get());
  // Kind -1 takes the remaining 207 and 205 areas, and with 0 as the second argument the sink gets
  // no request for them.
  data.RemoveAreas(-1, 0, &sink);
  EXPECT_TRUE(data.areas.empty());
  EXPECT_EQ(sink.deleted.size(), 2u);
}

TEST(AutoLayoutData, FontNamesKeepTheirFirst63Units) {
  AutoLayoutFrameRecord frame;
  frame.SetFontName(1, std::u16string(80, u'a'));
  // Slots run from 0 to 3, so 4 tries a slot number past the end.
  frame.SetFontName(4, u"x");
  EXPECT_EQ(frame.fontNames[1].size(), 63u);
  EXPECT_EQ(frame.fontNumbers[1], -1);
}

}  // namespace
}  // namespace mavo::ovmavo
