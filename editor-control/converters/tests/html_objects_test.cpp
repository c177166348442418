// Where an exported object stands by its frame, the figure number a picture
// file carries, and a frame's clickable map turned into the engine's map.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "editor-control/converters/html_document_host.h"
#include "editor-control/converters/html_export_context.h"
#include "editor-control/converters/html_image_map.h"
#include "editor-control/converters/html_objects.h"
#include "platform/makers/html_markup_reader.h"
#include "platform/memory/byte_order.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

struct AlignmentCase {
  std::int32_t mode, wrap, vertical, horizontal;
  std::int32_t alignment, side;
};

void CheckAlignments(void (*rule)(const HtmlObjectFrame&, std::int32_t&, std::int32_t&),
                     const std::vector<AlignmentCase>& cases) {
  for (const AlignmentCase& c : cases) {
    HtmlObjectFrame f;
    f.mode = c.mode;
    f.wrapKind = c.wrap;
    f.verticalAlignment = c.vertical;
    f.horizontalPosition = c.horizontal;
    std::int32_t alignment = 0, side = 0;
    rule(f, alignment, side);
    EXPECT_EQ(alignment, c.alignment) << c.mode << "/" << c.wrap << "/" << c.vertical << "/" << c.horizontal;
    EXPECT_EQ(side, c.side) << c.mode << "/" << c.wrap << "/" << c.vertical << "/" << c.horizontal;
  }
}

TEST(HtmlObjectAlignment, EachFramePlacementGivesItsAlignmentAndSide) {
  CheckAlignments(GetHtmlObjectAlignment, {
      // In the line: the vertical alignment.
      {0, 0, 1, 0, 1, -1},
      {0, 0, 2, 0, 3, -1},
      {0, 0, 3, 0, 7, -1},
      {0, 0, 0, 0, 9, -1},
      // Floating, mode 1.
      {1, 2, 0, 1, 11, -1},
      {1, 3, 0, 1, 10, -1},
      {1, 0, 0, 1, 11, -1},
      {1, 5, 0, 1, 7, 5},
      {1, 1, 0, 1, 1, -1},
      {1, 5, 0, 2, 7, 11},
      {1, 1, 0, 2, 11, -1},
      {1, 5, 0, 0, 7, 10},
      {1, 1, 0, 0, 10, -1},
      // Mode 2 and above.
      {2, 1, 0, 1, 1, -1},
      {2, 5, 0, 1, 7, 5},
      {3, 5, 0, 2, 7, 11},
      {2, 5, 0, 0, 7, 10},
  });
}

TEST(HtmlObjectAlignment, AMarqueeHasItsOwnRule) {
  CheckAlignments(GetHtmlMarqueeAlignment, {
      {0, 0, 0, 0, 9, -1}, {0, 0, 1, 0, 1, -1}, {0, 0, 2, 0, 3, -1}, {0, 0, 3, 0, 7, -1},
      {1, 1, 0, 1, 1, -1}, {1, 5, 0, 1, 7, 5},  {2, 5, 0, 2, 7, 11}, {1, 5, 0, 0, 7, 10},
  });
}

TEST(HtmlFigureNumber, OnlyFigAndDigitsAfterTheLastUnderscoreCount) {
  struct Case {
    std::u16string name;
    std::int32_t number;
  };
  const Case cases[] = {
      {u"/p/page_fig7.gif", 7},
      {u"/p/page_FiG12.bmp", 12},
      {u"/p/a_b_fig3", 3},
      {u"/p/fig7.gif", 0},       // no underscore
      {u"/p/page_fig.gif", 0},   // no digits
      {u"/p/page_figx1.gif", 0},
      {u"/p/x_fig3_y.gif", 0},   // the last underscore decides
      {u"/dir_fig9/pic.png", 0}, // the folder does not count
  };
  for (const Case& c : cases) EXPECT_EQ(FigureNumberOf(c.name), c.number) << std::string(c.name.begin(), c.name.end());
  // A run of digits longer than any number is read to its end without harm.
  const std::int32_t huge = FigureNumberOf(u"/p/a_fig" + std::u16string(600, u'9') + u".gif");
  EXPECT_GT(huge, 1000000);
}

// A block with the areas given (shape, coordinates, address), put together
// by hand from the stored layout; chain numbers as given.
std::vector<std::uint8_t> Block(const std::vector<std::pair<std::uint8_t, std::vector<std::int32_t>>>& areas,
                                const std::vector<std::uint8_t>& next) {
  std::vector<std::uint8_t> out(12 + 4 * areas.size());
  for (std::size_t i = 0; i < areas.size(); ++i) {
    const std::size_t at = out.size(), n = areas[i].second.size();
    platform::PutLe32(&out[12 + 4 * i], static_cast<std::uint32_t>(at));
    out.resize(at + 12 + 4 * n + 4);  // no address, no target: a terminator each
    out[at] = next[i];
    out[at + 1] = areas[i].first;
    platform::PutLe16(&out[at + 2], static_cast<std::uint16_t>(n));
    platform::PutLe16(&out[at + 4], 1);
    platform::PutLe16(&out[at + 6], 1);
    platform::PutLe16(&out[at + 8], static_cast<std::uint16_t>(12 + 4 * n));
    platform::PutLe16(&out[at + 10], static_cast<std::uint16_t>(14 + 4 * n));
    for (std::size_t k = 0; k < n; ++k) platform::PutLe32(&out[at + 12 + 4 * k], static_cast<std::uint32_t>(areas[i].second[k]));
  }
  const std::size_t name = out.size();
  out.resize(name + 2);
  platform::PutLe32(&out[0], static_cast<std::uint32_t>(out.size()));
  platform::PutLe16(&out[4], static_cast<std::uint16_t>(areas.size()));
  platform::PutLe16(&out[6], 1);
  platform::PutLe32(&out[8], static_cast<std::uint32_t>(name));
  return out;
}

std::int32_t OnePixelPerHundred(std::int32_t v) { return v / 100; }

TEST(HtmlImageMapExport, AreasBecomeCoordinatesOfThePictureAsShown) {
  const auto block = Block({{1, {100, 200, 300, 400}},
                            {3, {100, 100, 200, 100, 200, 200, 999}},
                            {2, {1000, 1000, 500, 500, 0}},
                            {4, {}}},
                           {1, 2, 3, 0});
  HtmlImageMapData data;
  ASSERT_EQ(ExportClickableMap(block, data, 2000, 1000, 2000, 1000, OnePixelPerHundred, nullptr), 1);
  ASSERT_EQ(data.AreaCount(), 4u);
  const auto coords = [&](std::size_t i) { return std::u16string(data.Area(i).coords ? data.Area(i).coords : u""); };
  EXPECT_EQ(coords(0), u"1,2,3,4");
  EXPECT_EQ(data.Area(0).shape, platform::html_map::kRectangle);
  EXPECT_EQ(coords(1), u"1,1,2,1,2,2") << "an odd number of values keeps an even count";
  EXPECT_EQ(data.Area(1).shape, platform::html_map::kPolygon);
  EXPECT_EQ(coords(2), u"10,10,5");
  EXPECT_EQ(data.Area(2).shape, platform::html_map::kCircle);
  EXPECT_EQ(data.Area(3).shape, platform::html_map::kDefault);
  EXPECT_EQ(data.Area(3).noAddress, 1) << "neither address nor target";
  EXPECT_EQ(data.Holder().map->list->count, 4);

  // Shown at twice its width: x values double, the circle is no circle.
  HtmlImageMapData wide;
  ASSERT_EQ(ExportClickableMap(block, wide, 4000, 1000, 2000, 1000, OnePixelPerHundred, nullptr), 1);
  EXPECT_EQ(std::u16string(wide.Area(0).coords), u"2,2,6,4");
  EXPECT_EQ(wide.Area(2).shape, platform::html_map::kPolygon);
}

// A figure library that expands an ellipse about the origin it is given and
// finds its points by the angle, noting what it was handed.
class EllipseLibrary final : public HtmlFigureCalls {
 public:
  std::intptr_t CreateThread() override { return ++threads; }
  void DeleteThread(std::intptr_t thread) override { deleted.push_back(thread); }
  bool ExpandEllipse(std::intptr_t, std::array<std::int32_t, 5>& e, std::int32_t ox, std::int32_t oy, std::int32_t sx,
                     std::int32_t sy) override {
    given = e;
    expandArgs = {ox, oy, sx, sy};
    if (!expands) return false;
    e = {ox + (e[0] - ox) * sx / 100, oy + (e[1] - oy) * sy / 100, e[2] * sx / 100, e[3] * sy / 100, e[4]};
    return true;
  }
  bool EllipsePoint(std::intptr_t, const std::array<std::int32_t, 5>& e, std::int32_t angle,
                    std::array<std::int32_t, 2>& point) override {
    angles.push_back(angle);
    const double t = angle / 64.0 * 3.14159265358979 / 180.0;
    point = {e[0] + static_cast<std::int32_t>(std::lround(e[2] * std::cos(t))),
             e[1] + static_cast<std::int32_t>(std::lround(e[3] * std::sin(t)))};
    return true;
  }
  bool expands = true;
  std::intptr_t threads = 0;
  std::vector<std::intptr_t> deleted;
  std::array<std::int32_t, 5> given{};
  std::array<std::int32_t, 4> expandArgs{};
  std::vector<std::int32_t> angles;
};

// A circle stretched to twice its width goes out as the 20 points of its
// ellipse: handed to the figure library in its world (2/5, less 0x4000),
// expanded by the showing's percentages, taken back and shown in pixels.
TEST(HtmlImageMapExport, AStretchedCircleIsThePolygonOfTwentyPointsOfItsEllipse) {
  const auto block = Block({{2, {1000, 1000, 500, 500, 0}}}, {0});
  EllipseLibrary figures;
  HtmlImageMapData data;
  ASSERT_EQ(ExportClickableMap(block, data, 4000, 1000, 2000, 1000, OnePixelPerHundred, &figures), 1);
  EXPECT_EQ(data.Area(0).shape, platform::html_map::kPolygon);
  EXPECT_EQ(figures.given, (std::array<std::int32_t, 5>{400 - 0x4000, 400 - 0x4000, 200, 200, 0}));
  EXPECT_EQ(figures.expandArgs, (std::array<std::int32_t, 4>{-0x4000, -0x4000, 200, 100}));
  std::vector<std::int32_t> angles;
  for (std::int32_t i = 0; i < 20; ++i) angles.push_back(i * 1152);
  EXPECT_EQ(figures.angles, angles);
  EXPECT_EQ(figures.deleted, std::vector<std::intptr_t>{1});
  ASSERT_NE(data.Area(0).coords, nullptr);
  const std::u16string coords = data.Area(0).coords;
  EXPECT_EQ(CountMapNumbers(coords), 40u) << platform::Utf16ToUtf8(coords);
  // 0 degrees: the centre (2000, 1000) stretched, plus the stretched radius
  // 1000; 90 degrees: the unstretched radius 500 below it; 180: the left end.
  const std::vector<std::int32_t> n = ParseMapNumbers(coords, 40);
  EXPECT_EQ(std::vector<std::int32_t>(n.begin(), n.begin() + 2), (std::vector<std::int32_t>{30, 10}));
  EXPECT_EQ(std::vector<std::int32_t>(n.begin() + 10, n.begin() + 12), (std::vector<std::int32_t>{20, 15}));
  EXPECT_EQ(std::vector<std::int32_t>(n.begin() + 20, n.begin() + 22), (std::vector<std::int32_t>{10, 10}));
  EXPECT_NE(coords.back(), u',') << "the last point has no comma after it";

  // At its natural size the library is not asked.
  EllipseLibrary unused;
  ASSERT_EQ(ExportClickableMap(block, data, 2000, 1000, 2000, 1000, OnePixelPerHundred, &unused), 1);
  EXPECT_EQ(std::u16string(data.Area(0).coords), u"10,10,5");
  EXPECT_EQ(unused.threads, 0);

  // A library that cannot expand it: a polygon without coordinates, the
  // handle still let go.
  EllipseLibrary failing;
  failing.expands = false;
  ASSERT_EQ(ExportClickableMap(block, data, 4000, 1000, 2000, 1000, OnePixelPerHundred, &failing), 1);
  EXPECT_EQ(data.Area(0).shape, platform::html_map::kPolygon);
  EXPECT_EQ(data.Area(0).coords, nullptr);
  EXPECT_TRUE(failing.angles.empty());
  EXPECT_EQ(failing.deleted, std::vector<std::intptr_t>{1});
}

TEST(HtmlImageMapExport, ABlockOutOfItsChainOrPastItsEndGivesNoMap) {
  HtmlImageMapData data;
  EXPECT_EQ(ExportClickableMap(Block({{1, {1, 2, 3, 4}}, {4, {}}}, {2, 0}), data, 10, 10, 10, 10, OnePixelPerHundred, nullptr), 0);
  auto cut = Block({{1, {1, 2, 3, 4}}}, {0});
  cut.resize(cut.size() - 6);
  EXPECT_EQ(ExportClickableMap(cut, data, 10, 10, 10, 10, OnePixelPerHundred, nullptr), 0);
  auto lying = Block({{3, {1, 2, 3, 4}}}, {0});
  platform::PutLe16(&lying[lying[12] + 2], 5000);  // more coordinates than the block holds
  EXPECT_EQ(ExportClickableMap(lying, data, 10, 10, 10, 10, OnePixelPerHundred, nullptr), 0);
}

// The numbers of a coordinate string: a reading that gives a value or
// takes digits counts, and reading goes on after each comma.
TEST(HtmlImageMapImport, CoordinateStringsCountTheNumbersTheyHold) {
  struct Case {
    const char16_t* text;
    std::size_t count;
  };
  const Case cases[] = {
      {u"1,2,3,4", 4}, {u" 10 , 20,30", 3}, {u"", 0}, {u"1,,2", 2}, {u"0,0,5", 3}, {u"a,7", 1}, {u"-3,4", 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountMapNumbers(c.text), c.count) << platform::Utf16ToUtf8(c.text);
  }
  EXPECT_EQ(ParseMapNumbers(u"1,2,3,4,5,6,7", 6), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(ParseMapNumbers(u"-3, 4", 2), (std::vector<std::int32_t>{-3, 4}));
}

std::vector<platform::HtmlParsedArea> Rectangles(std::size_t n) {
  std::vector<platform::HtmlParsedArea> out(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = {platform::html_map::kRectangle, {1, 2, 3, static_cast<std::int32_t>(i)}, u"a", u"", u""};
  return out;
}

std::size_t AreaCountOf(const std::vector<std::uint8_t>& block) { return platform::GetLe16(&block[4]); }
std::uint8_t ShapeOfLast(const std::vector<std::uint8_t>& block) {
  return block[platform::GetLe32(&block[12 + 4 * (AreaCountOf(block) - 1)]) + 1];
}

// Areas with too few numbers go, the given default comes last, and with 128
// areas or more the added default takes the last kept area's place.
TEST(HtmlImageMapImport, AMapKeepsItsUsableAreasAndEndsWithADefault) {
  const auto identity = [](std::int32_t v) { return v; };
  std::vector<platform::HtmlParsedArea> areas = {
      {platform::html_map::kDefault, {}, u"d", u"", u""},
      {platform::html_map::kRectangle, {1, 2, 3}, u"short", u"", u""},
      {platform::html_map::kCircle, {5, 5, 0}, u"c", u"", u""},
      {platform::html_map::kPolygon, {1, 2, 3, 4, 5}, u"short", u"", u""},
      {platform::html_map::kPolygon, {1, 2, 3, 4, 5, 6, 7}, u"p", u"", u""},
  };
  HtmlImageMapData data;
  ASSERT_EQ(MakeImportMapData(u"m", areas, data), 1);
  std::vector<std::uint8_t> block;
  ASSERT_EQ(ImportClickableMap(data.Holder(), block, 100, 100, 100, 100, identity), 1);
  ASSERT_EQ(AreaCountOf(block), 3u) << "the circle, the polygon, then the default";
  const std::size_t circle = platform::GetLe32(&block[12]);
  EXPECT_EQ(block[circle + 1], platform::html_map::kCircle);
  EXPECT_EQ(platform::GetLe32(&block[circle + 12 + 8]), 1u) << "a radius of 0 becomes 1";
  const std::size_t polygon = platform::GetLe32(&block[16]);
  EXPECT_EQ(block[polygon + 1], platform::html_map::kPolygon);
  EXPECT_EQ(platform::GetLe16(&block[polygon + 2]), 6u) << "of 7 numbers an even 6 are kept";
  EXPECT_EQ(platform::GetLe32(&block[polygon + 12 + 20]), 6u);
  EXPECT_EQ(ShapeOfLast(block), platform::html_map::kDefault);

  struct Case {
    std::size_t given;
    std::size_t kept;
  };
  for (const Case c : {Case{127, 128}, Case{128, 128}, Case{200, 128}}) {
    ASSERT_EQ(MakeImportMapData(u"m", Rectangles(c.given), data), 1);
    ASSERT_EQ(ImportClickableMap(data.Holder(), block, 100, 100, 100, 100, identity), 1);
    EXPECT_EQ(AreaCountOf(block), c.kept) << c.given;
    EXPECT_EQ(ShapeOfLast(block), platform::html_map::kDefault) << c.given;
  }
  ASSERT_EQ(MakeImportMapData(u"m", {}, data), 1);
  EXPECT_EQ(ImportClickableMap(data.Holder(), block, 100, 100, 100, 100, identity), 0) << "no areas, no map";
}

}  // namespace
}  // namespace mavo::ovmavo
