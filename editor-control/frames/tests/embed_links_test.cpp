// Links of embedded-object frames: the clickable map's regions, the scaling
// of a point to the object's natural size, the hyperlink strings and flags
// with their undo, and the maps and items that give no hit.

#include "editor-control/frames/embed_links.h"

#include <gtest/gtest.h>

#include "editor-control/frames/frame_classes.h"
#include "editor-control/frames/tests/drawing_store_fixture.h"
#include "editor-control/frames/tests/frame_table_host_fixture.h"
#include "platform/memory/byte_order.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;

// A clickable map block built entry by entry, least significant byte first.
struct MapBuilder {
  struct Entry {
    std::uint8_t next = 0;
    std::uint8_t shape = 4;
    std::vector<std::int32_t> values;  // shape data
    std::int16_t coordinates = 0;
    std::int16_t angle = 0;
    std::u16string first, second;
  };
  std::vector<Entry> entries;

  MapBuilder& Rect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b, std::u16string s1,
                   std::u16string s2 = u"") {
    entries.push_back({0, 1, {l, t, r, b}, 0, 0, std::move(s1), std::move(s2)});
    return *this;
  }
  MapBuilder& Ellipse(std::int32_t cx, std::int32_t cy, std::int32_t rx, std::int32_t ry, std::u16string s1) {
    entries.push_back({0, 2, {cx, cy, rx, ry}, 0, 0, std::move(s1), u""});
    return *this;
  }
  MapBuilder& Polygon(std::vector<std::int32_t> xy, std::u16string s1) {
    const auto n = static_cast<std::int16_t>(xy.size());
    entries.push_back({0, 3, std::move(xy), n, 0, std::move(s1), u""});
    return *this;
  }
  MapBuilder& Whole(std::u16string s1, std::u16string s2 = u"") {
    entries.push_back({0, 4, {}, 0, 0, std::move(s1), std::move(s2)});
    return *this;
  }
  std::vector<std::uint8_t> Build(bool chain = true) const {
    std::vector<std::uint8_t> out(12 + 4 * entries.size());
    platform::PutLe16(out.data() + 4, static_cast<std::uint16_t>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const Entry& e = entries[i];
      platform::PutLe32(out.data() + 12 + 4 * i, static_cast<std::uint32_t>(out.size()));
      std::vector<std::uint8_t> entry(12);
      entry[0] = chain ? (i + 1 == entries.size() ? 0 : static_cast<std::uint8_t>(i + 1)) : e.next;
      entry[1] = e.shape;
      platform::PutLe16(entry.data() + 2, static_cast<std::uint16_t>(e.coordinates));
      platform::PutLe16(entry.data() + 4, static_cast<std::uint16_t>(e.first.size()));
      platform::PutLe16(entry.data() + 6, static_cast<std::uint16_t>(e.second.size()));
      for (std::int32_t v : e.values) {
        entry.resize(entry.size() + 4);
        platform::PutLe32(entry.data() + entry.size() - 4, static_cast<std::uint32_t>(v));
      }
      if (e.shape == 2) {
        entry.resize(entry.size() + 4);
        platform::PutLe16(entry.data() + entry.size() - 4, static_cast<std::uint16_t>(e.angle));
      }
      for (const std::u16string* s : {&e.first, &e.second}) {
        for (char16_t c : *s) {
          entry.resize(entry.size() + 2);
          platform::PutLe16(entry.data() + entry.size() - 2, c);
        }
      }
      out.insert(out.end(), entry.begin(), entry.end());
    }
    platform::PutLe32(out.data(), static_cast<std::uint32_t>(out.size()));
    return out;
  }
};

class FakeItem final : public EmbeddedItemView {
 public:
  std::int32_t State() const override { return state; }
  bool NaturalSize(std::int32_t& w, std::int32_t& h) override {
    w = naturalW;
    h = naturalH;
    return true;
  }
  bool Extent(std::int32_t& w, std::int32_t& h) override {
    w = extentW;
    h = extentH;
    return true;
  }
  int ObjectHitTest(const WindowPoint&) override { return objectHit; }
  std::int32_t state = 2;
  std::int32_t naturalW = 3000, naturalH = 2000, extentW = 3000, extentH = 2000;
  int objectHit = -1;
};

std::string Hit(const ClickableMap& map, const FakeItem& item, WindowPoint p, FigureDrawingLibrary* drawing) {
  LinkStrings out;
  if (!map.HitTest(item.naturalW, item.naturalH, item.extentW, item.extentH, p, out, drawing)) return "-";
  return std::string(out.first.begin(), out.first.end()) + "|" + std::string(out.second.begin(), out.second.end());
}

TEST(ClickableMapTest, TheLaterEntryWinsAndPointsAreScaledToTheNaturalSize) {
  testing::LeastDrawingStore drawing;
  ClickableMap map;
  ASSERT_TRUE(map.SetBlock(MapBuilder{}
                               .Rect(0, 0, 3000, 2000, u"page", u"#all")
                               .Ellipse(1000, 1000, 400, 200, u"oval")
                               .Polygon({2000, 100, 2900, 100, 2450, 900}, u"tri")
                               .Build()));
  FakeItem item;
  struct Case {
    WindowPoint point;
    const char* hit;
  } cases[] = {
      {{1000, 1000}, "oval|"},  {{1350, 1000}, "oval|"}, {{1000, 1150}, "oval|"},
      {{1450, 1000}, "page|#all"}, {{1000, 1250}, "page|#all"}, {{2450, 300}, "tri|"},
      {{2050, 800}, "page|#all"},  {{3000, 1000}, "-"},          {{3001, 1000}, "-"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Hit(map, item, c.point, &drawing), c.hit) << c.point.x << "," << c.point.y;
  }
  EXPECT_EQ(drawing.threads, 0) << "every thread made for the ellipse is deleted";

  // Shown twice its natural size: (200, 100) is (100, 50) of the map.
  ClickableMap spot;
  ASSERT_TRUE(spot.SetBlock(MapBuilder{}.Whole(u"rest").Rect(100, 50, 101, 51, u"spot").Build()));
  FakeItem twice;
  twice.naturalW = 300, twice.naturalH = 200, twice.extentW = 600, twice.extentH = 400;
  EXPECT_EQ(Hit(spot, twice, {200, 100}, &drawing), "spot|");
  EXPECT_EQ(Hit(spot, twice, {202, 100}, &drawing), "rest|");
  EXPECT_EQ(Hit(spot, twice, {200, 102}, &drawing), "rest|");
  EXPECT_EQ(Hit(spot, twice, {601, 10}, &drawing), "-") << "beyond the displayed extent";
}

TEST(ClickableMapTest, MalformedMapsAndMissingEllipsesGiveNoHit) {
  testing::LeastDrawingStore drawing;
  FakeItem item;
  const std::vector<std::uint8_t> good = MapBuilder{}.Whole(u"a").Whole(u"b").Build();
  auto patched = [&](std::size_t at, std::uint32_t v, bool word) {
    std::vector<std::uint8_t> b = good;
    if (word) platform::PutLe32(b.data() + at, v);
    else platform::PutLe16(b.data() + at, static_cast<std::uint16_t>(v));
    return b;
  };
  const std::uint32_t second = platform::GetLe32(good.data() + 16);
  const std::vector<std::uint8_t> shape = MapBuilder{}.Whole(u"a").Polygon({0, 0, 900, 0, 450, 900}, u"p").Build();
  const std::uint32_t polygon = platform::GetLe32(shape.data() + 16);
  auto points = [&](std::uint16_t count) {
    std::vector<std::uint8_t> b = shape;
    platform::PutLe16(b.data() + polygon + 2, count);
    return b;
  };
  struct Case {
    const char* name;
    std::vector<std::uint8_t> block;
    bool accepted;
  } cases[] = {
      {"broken entry chain", MapBuilder{}.Whole(u"a").Whole(u"b").Build(false), true},
      {"entry offset past the end", patched(16, 4000, true), true},
      {"entry offset into the header", patched(16, 4, true), true},
      {"string longer than the entry", patched(second + 4, 500, false), true},
      {"negative string length", patched(second + 4, 0xFFFF, false), true},
      {"unknown shape", patched(second, 0x0900, false), true},
      {"polygon points past the entry", points(40), true},
      {"odd polygon coordinate count", points(5), true},
      {"negative polygon coordinate count", points(0xFFFE), true},
      {"entry count past the block", patched(4, 900, false), false},
      {"length past the block", patched(0, 4000, true), false},
      {"length shorter than the header", patched(0, 8, true), false},
  };
  for (const Case& c : cases) {
    ClickableMap map;
    EXPECT_EQ(map.SetBlock(c.block), c.accepted) << c.name;
    EXPECT_EQ(Hit(map, item, {10, 10}, &drawing), "-") << c.name;
  }
  ClickableMap triangle;
  ASSERT_TRUE(triangle.SetBlock(shape));
  EXPECT_EQ(Hit(triangle, item, {450, 100}, &drawing), "p|") << "the polygon as built answers";
  ClickableMap map;
  ASSERT_TRUE(map.SetBlock(good));
  EXPECT_EQ(Hit(map, item, {10, 10}, &drawing), "b|") << "the good map answers";
  ClickableMap oval;
  ASSERT_TRUE(oval.SetBlock(MapBuilder{}.Whole(u"w").Ellipse(100, 100, 50, 50, u"o").Build()));
  drawing.missing = true;
  EXPECT_EQ(Hit(oval, item, {10, 10}, &drawing), "-") << "no drawing library: no ellipse, no hit";
  EXPECT_EQ(Hit(oval, item, {10, 10}, nullptr), "-");
}

class EmbedLinksTest : public testing::FrameTableFixture {
 protected:
  void SetUp() override {
    FrameTableFixture::SetUp();
    host.item = &item;
    host.drawing = &drawing;
    index = Add(CFrameBase::kEmbeddedObject);
    frame = static_cast<CEmbedFrame*>(table.GetFrame(index));
    frame->SetClientItemNumber(0);
    frame->SetSize(3000, 2000);
    Step();
  }
  std::string LinkAt(WindowPoint p) {
    std::u16string a, b;
    if (!frame->HitTestLink(p, a, b)) return "-";
    return std::string(a.begin(), a.end()) + "|" + std::string(b.begin(), b.end());
  }

  FakeItem item;
  testing::LeastDrawingStore drawing;
  std::int32_t index = -1;
  CEmbedFrame* frame = nullptr;
};

TEST_F(EmbedLinksTest, StringsSetTheLinkFlagAndUndoTakesThemBack) {
  EXPECT_EQ(LinkAt({10, 10}), "-");
  ASSERT_TRUE(frame->SetHyperlinkString(HyperlinkStrings::kAddress, u"http://a"));
  ASSERT_TRUE(frame->SetHyperlinkString(HyperlinkStrings::kCaption, u"cap"));
  Step();
  EXPECT_TRUE(frame->HasLinkFlag(kHyperlinkFlag));
  EXPECT_EQ(LinkAt({10, 10}), "http://a|");
  EXPECT_EQ(LinkAt({3000, 10}), "-") << "outside the bounds";

  ASSERT_TRUE(frame->SetHyperlinkString(HyperlinkStrings::kAddress, u""));
  ASSERT_TRUE(frame->SetHyperlinkString(HyperlinkStrings::kSubAddress, u""));
  Step();
  EXPECT_FALSE(frame->HasLinkFlag(kHyperlinkFlag)) << "empty address and sub-address";
  EXPECT_TRUE(frame->HasHyperlinkText()) << "the strings exist, empty";
  EXPECT_EQ(LinkAt({10, 10}), "-");

  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_TRUE(frame->HasLinkFlag(kHyperlinkFlag));
  EXPECT_EQ(*table.GetHyperlink(index)->Get(HyperlinkStrings::kAddress), u"http://a");
  EXPECT_FALSE(table.GetHyperlink(index)->Get(HyperlinkStrings::kSubAddress).has_value());
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_FALSE(frame->HasLinkFlag(kHyperlinkFlag));
  EXPECT_TRUE(table.GetHyperlink(index)->IsEmpty());
  ASSERT_EQ(owner.log.Redo(), 1);
  EXPECT_EQ(*table.GetHyperlink(index)->Get(HyperlinkStrings::kCaption), u"cap");
  EXPECT_EQ(LinkAt({10, 10}), "http://a|");
}

TEST_F(EmbedLinksTest, AMapDecidesAloneAndItsUndoAndTheSourceLinkKeepTheirFlags) {
  ASSERT_TRUE(frame->SetHyperlinkString(HyperlinkStrings::kAddress, u"whole"));
  ASSERT_TRUE(frame->SetClickableMap(MapBuilder{}.Whole(u"map").Rect(0, 0, 100, 100, u"", u"").Build()));
  Step();
  EXPECT_TRUE(frame->HasLinkFlag(kClickableMapFlag));
  EXPECT_EQ(LinkAt({50, 50}), "-") << "an entry with two empty strings is no hit, link strings or not";
  EXPECT_EQ(LinkAt({500, 500}), "map|");
  item.naturalW = 1500, item.naturalH = 1000;
  EXPECT_EQ(LinkAt({150, 150}), "-") << "(150, 150) shown at twice the size is (75, 75)";
  EXPECT_EQ(LinkAt({250, 150}), "map|");

  for (std::int32_t state : {3, 4}) {
    item.state = state;
    EXPECT_EQ(LinkAt({500, 500}), "-") << state;
  }
  item.state = 2;
  item.objectHit = 0;
  EXPECT_EQ(LinkAt({500, 500}), "-") << "the object says the point misses";
  item.objectHit = 1;
  EXPECT_EQ(LinkAt({500, 500}), "map|");

  ASSERT_TRUE(frame->SetSourceLink(std::nullopt, 5));
  Step();
  EXPECT_TRUE(frame->HasLinkFlag(kSourceLinkFlag)) << "a status alone";
  ASSERT_TRUE(frame->SetClickableMap({}));
  Step();
  EXPECT_FALSE(frame->HasLinkFlag(kClickableMapFlag));
  EXPECT_EQ(LinkAt({50, 50}), "whole|") << "without the map the strings answer";
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_TRUE(frame->HasLinkFlag(kClickableMapFlag));
  EXPECT_EQ(LinkAt({500, 500}), "map|");
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_FALSE(frame->HasLinkFlag(kSourceLinkFlag));
  EXPECT_EQ(table.GetSourceLink(index)->status, 0);
}

TEST_F(EmbedLinksTest, ADeletedFrameTakesItsLinksAlongAndUndoBringsThemBack) {
  ASSERT_TRUE(frame->SetHyperlinkString(HyperlinkStrings::kSubAddress, u"#top"));
  ASSERT_TRUE(frame->SetClickableMap(MapBuilder{}.Whole(u"m").Build()));
  ASSERT_TRUE(frame->SetSourceLink(u"file.png", 1));
  Step();
  ASSERT_TRUE(table.DeleteFrame(index));
  Step();
  EXPECT_EQ(table.GetHyperlink(index), nullptr);
  ASSERT_EQ(owner.log.Undo(), 1);
  frame = static_cast<CEmbedFrame*>(table.GetFrame(index));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(*frame->Hyperlink().Get(HyperlinkStrings::kSubAddress), u"#top");
  EXPECT_TRUE(frame->Map().HasBlock());
  EXPECT_EQ(*frame->Source().text, u"file.png");
  EXPECT_EQ(frame->Attributes().linkFlags, kHyperlinkFlag | kClickableMapFlag | kSourceLinkFlag);
  EXPECT_EQ(table.GetHyperlink(index), &frame->Hyperlink());
}

}  // namespace
}  // namespace mavo::ovmavo
