#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_page.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/tests/text_part_fixture.h"
#include "editor-control/rendering/tests/painted_pages_fixture.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/rendering/tests/canvas_test_support.h"
#include "editor-control/views/position_map.h"
#include "editor-control/views/sheet_page_painter.h"
#include "editor-control/views/tests/fake_paper_layout.h"

namespace mavo::ovmavo {
namespace {

TEST(SheetBackgroundTest, BorderWidthsAreHeldToOneToThreePixels) {
  struct Case {
    std::int32_t pixels, drawn;
  } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {5, 3}, {-4, 1}};
  for (const Case& c : cases) EXPECT_EQ(ClampBorderPixels(c.pixels), c.drawn) << c.pixels;
}

// The left border strip of paper 0 with every edge joined, at a scale where
// 100 units map to `mapped` pixels.
TEST(SheetBackgroundTest, JointBordersAreDrawnOneToThreePixelsWide) {
  struct Case {
    std::int32_t perMille;
    std::int32_t mapped;
    std::int32_t drawn;
  } cases[] = {{100, 0, 1}, {1400, 5, 3}};
  for (const Case& c : cases) {
    testing::FakePaperLayout layout(2);
    CPagePositionMap map(&layout);
    static_cast<void>(map.SetMarginFlags(0));
    LoggedCanvas t(400, 400);
    // set-up; the checks below read the outcome
    static_cast<void>(t.canvas.SetUnit(kUnitLayout));
    static_cast<void>(t.canvas.SetScale(c.perMille, c.perMille, 0));
    // set-up; the checks below read the outcome
    static_cast<void>(t.canvas.SetOrigin(-40, -40, 0));  // the paper starts at the sheet origin; its joined left side lies before it
    std::int32_t hundred[2] = {100, 100};
    // set-up; the checks below read the outcome
    static_cast<void>(t.canvas.LPtoDPSize(hundred));
    ASSERT_EQ(hundred[0], c.mapped) << c.perMille;
    ViewSettings settings;
    settings.image.furtherValue = 0;  // no shadow
    settings.image.betweenLineColor = 0x0000FF;
    CSheetPagePainter painter(nullptr, nullptr);
    platform::WindowRect page;
    ASSERT_TRUE(map.GetPageRect(0, page, nullptr));
    const platform::WindowRect rect{page.left - 500, page.top, page.left + 2000, page.top + 2000};
    painter.PaintBackground(map, settings, t.canvas, rect);
    GciPoint edge{page.left - 100, page.top + 1000};  // the joined left side grows by 100
    // set-up; the checks below read the outcome
    static_cast<void>(t.canvas.LPtoDP(&edge));
    for (std::int32_t x = 0; x < c.drawn; ++x) {
      EXPECT_EQ(t.Pixel(edge.x + x, edge.y), 0x0000FFu) << c.perMille << " at " << x;
    }
    EXPECT_EQ(t.Pixel(edge.x + c.drawn, edge.y), 0xFFFFFFu) << c.perMille << ": the paper after the border";
  }
}

TEST(SheetBackgroundTest, OuterEdgesDrawNoBorderAndPagesCoveringTheAreaLeaveNoDesk) {
  testing::FakePaperLayout layout(1);
  CPagePositionMap map(&layout);
  LoggedCanvas t(400, 400);
  // set-up; the checks below read the outcome
  static_cast<void>(t.canvas.SetUnit(kUnitLayout));
  static_cast<void>(t.canvas.SetScale(100, 100, 0));
  ViewSettings settings;
  settings.image.furtherValue = 0;
  settings.image.betweenLineColor = 0x0000FF;
  CSheetPagePainter painter(nullptr, nullptr);
  platform::WindowRect page;
  ASSERT_TRUE(map.GetPageRect(0, page, nullptr));
  // Well inside the paper: one fill of the paper colour and no desk.
  painter.PaintBackground(map, settings, t.canvas, {page.left + 1000, page.top + 1000, page.left + 5000,
                                                     page.top + 5000});
  ASSERT_EQ(t.Count("DrawRectangle"), 1u) << "one fill";
  GciPoint inside{page.left + 2000, page.top + 2000};
  // set-up; the checks below read the outcome
  static_cast<void>(t.canvas.LPtoDP(&inside));
  EXPECT_EQ(t.Pixel(inside.x, inside.y), 0xFFFFFFu);
  GciPoint left{page.left, page.top + 2000};
  // set-up; the checks below read the outcome
  static_cast<void>(t.canvas.LPtoDP(&left));
  EXPECT_NE(t.Pixel(left.x, left.y), 0x0000FFu) << "edge flags 15: no border";
}

TEST(SheetSettingsTest, PreparingForDrawingReplacesBetweenLinesAndHidesLayers) {
  CSheetPagePainter painter(nullptr, nullptr);
  ViewSettings v;
  v.grid.display = 1;
  v.SetDisplayBetweenLine(1, kSelectCurrent);
  v.SetDisplayMarginLine(0, kSelectCurrent);
  painter.PrepareSettings(v, 0, 1, 15);
  PaintSettings p = MakePaintSettings(v);
  EXPECT_FALSE(p.DisplayBetweenLine());
  EXPECT_TRUE(p.DisplayMarginLine());
  EXPECT_TRUE(p.DisplayTombo());

  ViewSettings zoomed;
  zoomed.SetDisplayBetweenLine(1, kSelectCurrent);
  zoomed.SetZoom(50, kSelectCurrent);
  painter.PrepareSettings(zoomed, 0, 1, 15);
  EXPECT_FALSE(MakePaintSettings(zoomed).DisplayBetweenLine()) << "a zoom of 50 or less";

  // Phase 2 shows only the listed layers: text (1) listed, ruled lines (0x40) not.
  ViewSettings layers;
  painter.PrepareSettings(layers, 0x1, 2, 15);
  p = MakePaintSettings(layers);
  EXPECT_TRUE(p.Has2(kShowText));
  EXPECT_FALSE(p.Has2(kShowRuledLines));
  EXPECT_FALSE(p.Has2(kShowDrawingObjects));
  ViewSettings noFlags;
  painter.PrepareSettings(noFlags, 0, 2, 15);
  EXPECT_EQ(MakePaintSettings(noFlags).flags2 & (kShowText | kShowRuledLines), kShowText | kShowRuledLines)
      << "no flags: nothing hidden";
  // Phase 0 hides the listed ones.
  ViewSettings hidden;
  painter.PrepareSettings(hidden, 0x40, 0, 3);
  p = MakePaintSettings(hidden);
  EXPECT_FALSE(p.Has2(kShowRuledLines));
  EXPECT_TRUE(p.Has2(kShowText));
  EXPECT_EQ(p.displayWord & kEdgeFlagShown, 0u) << "edge flags other than 15 clear the edge bit";
}

TEST(SheetSettingsTest, ASheetHidingDrawingObjectsPaintsWithout) {
  CSheetPagePainter painter(nullptr, nullptr);
  for (const bool hide : {false, true}) {
    ViewSettings v;
    v.Current().flags2 |= kShowDrawingObjects;
    painter.PrepareSettings(v, 0, 1, 15, hide);
    EXPECT_EQ(MakePaintSettings(v).Has2(kShowDrawingObjects), !hide) << hide;
  }
}

TEST(SheetSettingsTest, ThePanesDecorationFlagsReachThePainting) {
  ViewSettings v;
  v.decorationFlags = 0x4;
  const PaintSettings p = MakePaintSettings(v);
  EXPECT_TRUE(p.IsDecorationShown(3));
  EXPECT_TRUE(p.IsDecorationShown(4));
  EXPECT_FALSE(p.IsDecorationShown(1)) << "the header's bit is clear";
  EXPECT_TRUE(p.IsDecorationShown(0)) << "the page number has no bit";
}

class LayoutPapersTest : public testing::TextPartFixture {
 protected:
  void SetUp() override {
    TextPartFixture::SetUp();
    owner.layout.Attach(&model());
  }
  void TearDown() override {
    owner.layout.Attach(nullptr);
    TextPartFixture::TearDown();
  }
};

TEST_F(LayoutPapersTest, AMapAskingFarAheadEndsAtTheLastPaper) {
  Insert(u"一行だけ\n");
  CLayoutPapers papers(&owner.layout);
  papers.FormatToPaper(100000);
  EXPECT_LT(owner.layout.PaperCount(), 5) << "no papers past the end of the text";
  EXPECT_EQ(papers.GetPaperFirstPage(100000), -1);
  EXPECT_EQ(papers.GetPaperFirstPage(0), 0);
  const platform::WindowRect size = papers.GetPageSize(0);
  EXPECT_GT(size.Width(), 0);
  const platform::WindowRect body = papers.GetBodyRect(0);
  EXPECT_GT(body.left, size.left);
  EXPECT_LT(body.right, size.right);
}

// The print screen shows a marked pair of papers at the second one's place:
// the first is painted beside it without its header or page number.
class MarkedPapersTest : public testing::PaintedPagesFixture {};

TEST_F(MarkedPapersTest, TheFirstPaperOfAMarkedRangeIsPaintedWithoutDecorations) {
  ASSERT_NO_FATAL_FAILURE(ShowHeader(u"ヘッダ"));
  Insert(std::u16string(120, u'\n'));
  ASSERT_EQ(layout().FormatToPage(1, 0), 1);
  CLayoutPapers papers(&layout());
  CPagePositionMap map(&papers);
  CSheetPagePainter painter(&layout(), &document);
  // Header glyphs painted for the papers shown at every place of the sheet.
  const auto headerGlyphs = [&](std::int32_t screen) {
    ViewSettings settings;
    settings.SetScreenType(screen);
    settings.FollowScreenType();
    map.Reset();
    LoggedCanvas t(800, 1200);
    static_cast<void>(t.canvas.SetUnit(kUnitLayout));
    static_cast<void>(t.canvas.SetScale(30, 30, 0));
    platform::WindowRect first, second;
    EXPECT_TRUE(map.GetPageRect(0, first, nullptr));
    EXPECT_TRUE(map.GetPageRect(1, second, nullptr));
    // The places of the first two papers, and nothing of a third.
    const platform::WindowRect both{std::min(first.left, second.left) + 10, std::min(first.top, second.top) + 10,
                                    std::max(first.right, second.right) - 10,
                                    std::max(first.bottom, second.bottom) - 10};
    painter.PaintPages(map, settings, t.canvas, both, {0, 0, 800, 1200}, 0);
    const CLayoutArea* head = layout().FindAreaOnPageByKind(0, CLayoutArea::kDecoration, 1);
    EXPECT_NE(head, nullptr);
    if (!head) return -1;
    const AreaRect r = head->GetAbsoluteRect();
    int count = 0;
    for (const std::string& call : t.Calls("DrawText")) {
      std::int32_t x = 0, y = 0, n = 0;
      unsigned flags = 0;
      EXPECT_EQ(std::sscanf(call.c_str(), "DrawText %d %d %u %d", &x, &y, &flags, &n), 4) << call;
      if (r.left <= x && x < r.right && r.top <= y && y < r.bottom) count += n;
    }
    return count;
  };
  ASSERT_EQ(headerGlyphs(kScreenPrint), 6) << "two papers, each with its header";
  ASSERT_EQ(layout().FlipOverlayPapers(0, 1), 1);
  ASSERT_EQ(layout().GetPaper(0)->groupState, 1);
  ASSERT_EQ(layout().GetPaper(1)->groupState, 2);
  EXPECT_EQ(headerGlyphs(kScreenPrint), 3) << "the partner's header only";
}

// An outline-filtered print screen paints the lines the filter leaves end
// to end from the body's start, each a line's length after the one before;
// the same screen unfiltered paints every line where the page has it.
class FilteredPrintScreenTest : public testing::PaintedPagesFixture {
 protected:
  void PaintFilteredPage(bool vertical);
};

TEST_F(FilteredPrintScreenTest, TheLinesLeftByTheFilterArePaintedEndToEndFromTheBodysStart) {
  for (const std::uint8_t vertical : {std::uint8_t{0}, std::uint8_t{1}}) {
    SCOPED_TRACE(vertical ? "vertical" : "horizontal");
    doc().PageByte6 = vertical;
    layout().Reset();
    mainText()->Clear();
    PaintFilteredPage(vertical != 0);
  }
}

void FilteredPrintScreenTest::PaintFilteredPage(bool vertical) {
  Insert(u"一\n二\n三\n四\n五\n六\n");
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  AreaRect body;
  ASSERT_TRUE(layout().GetBodyRect(0, body));
  CLayoutPapers papers(&layout());
  CPagePositionMap map(&papers);
  CSheetPagePainter painter(&layout(), &document);
  // The rows (device pixels, y or minus x) of the text drawn inside the
  // body in one paint, whatever origin the canvas had while drawing it.
  const auto rows = [&](std::int32_t rankLevel) {
    ViewSettings settings;
    settings.SetScreenType(kScreenPrint);
    settings.FollowScreenType();
    settings.draft.rankDisplayLevel = rankLevel;
    map.Reset();
    LoggedCanvas t(800, 1200);
    static_cast<void>(t.canvas.SetUnit(kUnitLayout));
    static_cast<void>(t.canvas.SetScale(1000, 1000, 0));
    platform::WindowRect placed;
    platform::WindowPoint shown;
    EXPECT_TRUE(map.GetPageRect(0, placed, &shown));
    GciPoint start;
    EXPECT_NE(t.canvas.GetOrigin(&start), 0);
    painter.PaintPages(map, settings, t.canvas, placed, {0, 0, 800, 1200}, 0);
    EXPECT_NE(t.canvas.SetOrigin(start.x, start.y, 0), 0);
    const auto device = [&](GciPoint p, GciPoint origin) {
      t.canvas.LPtoDP(&p);
      return GciPoint{p.x + start.x - origin.x, p.y + start.y - origin.y};
    };
    const GciPoint a = device({body.left + placed.left - shown.x, body.top + placed.top - shown.y}, start);
    const GciPoint b = device({body.right + placed.left - shown.x, body.bottom + placed.top - shown.y}, start);
    std::vector<std::int32_t> out;
    GciPoint origin = start;
    for (const std::string& call : t.log) {
      std::int32_t x = 0, y = 0, n = 0;
      unsigned flags = 0;
      if (std::sscanf(call.c_str(), "SetOrigin %d %d", &x, &y) == 2) origin = {x, y};
      if (call.rfind("DrawText", 0) != 0) continue;
      EXPECT_EQ(std::sscanf(call.c_str(), "DrawText %d %d %u %d", &x, &y, &flags, &n), 4) << call;
      const GciPoint d = device({x, y}, origin);
      if (a.x <= d.x && d.x < b.x && a.y <= d.y && d.y < b.y) out.push_back(vertical ? -d.x : d.y);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  };
  const std::vector<std::int32_t> page = rows(-1);
  ASSERT_EQ(page.size(), 6u) << "unfiltered: the page's six lines";
  // The filter hides the second and fourth lines.
  for (const std::int32_t hidden : {1, 3}) layout().GetMainFlow()->GetLine(hidden)->flags |= CLayoutLine::kDraftHidden;
  EXPECT_EQ(rows(-1), page) << "unfiltered screens paint the page as it is";
  const std::vector<std::int32_t> strip = rows(1);
  ASSERT_EQ(strip.size(), 4u) << "the four lines left";
  // A pixel apart at most: the canvas moves its origin by whole pixels.
  EXPECT_LE(std::abs(strip[0] - page[0]), 1) << "from the body's start";
  const std::int32_t step = strip[1] - strip[0];
  EXPECT_GT(step, 0);
  for (std::size_t i = 1; i < strip.size(); ++i) EXPECT_LE(std::abs(strip[i] - strip[i - 1] - step), 1) << i;
  EXPECT_LT(strip.back(), page[5]) << "closed up where the hidden lines were";
}

// Where the map hides a page's top (right) margin, the page's painting may
// reach 300 units past that edge: a reading over the first line of the
// body shows above (beside) the page as the sheet places it, while the
// header further up in the hidden margin is never painted.
class HiddenMarginClipTest : public testing::PaintedPagesFixture {};

TEST_F(HiddenMarginClipTest, AFirstLinesReadingShowsWithin300UnitsPastAHiddenMargin) {
  constexpr std::int32_t kRaise = 300;
  for (const std::uint8_t vertical : {std::uint8_t{0}, std::uint8_t{1}}) {
    SCOPED_TRACE(vertical ? "vertical: past the right edge" : "horizontal: above the top");
    doc().PageByte6 = vertical;
    layout().Reset();
    mainText()->Clear();
    if (!vertical) {
      ASSERT_NO_FATAL_FAILURE(ShowHeader(u"ヘッダ"));
    }
    AppendRuby(u"漢字", u"かんじ", 0);
    Insert(u"の行\n次の行\n", mainText()->Count() - 1);
    ASSERT_EQ(layout().FormatToPage(0, 0), 1);
    CLayoutPapers papers(&layout());
    CPagePositionMap map(&papers);
    ASSERT_EQ(map.SetMarginFlags(kMarginsAll & ~(vertical ? kMarginRight : kMarginTop)), 1);
    map.Reset();
    CSheetPagePainter painter(&layout(), &document);
    ViewSettings settings;
    settings.SetScreenType(kScreenPrint);
    settings.FollowScreenType();
    platform::WindowRect placed;
    ASSERT_TRUE(map.GetPageRect(0, placed, nullptr));
    // The page with its hidden margin's width of sheet round it, at its size.
    AreaRect body;
    ASSERT_TRUE(layout().GetBodyRect(0, body));
    const platform::WindowRect paper = papers.GetPageSize(0);
    const std::int32_t margin = vertical ? paper.right - body.right : body.top - paper.top;
    ASSERT_GT(margin, kRaise * 2);
    const std::int32_t kAround = margin + 200;
    constexpr std::int32_t kSide = 1500;
    LoggedCanvas t(kSide, kSide);
    static_cast<void>(t.canvas.SetUnit(kUnitLayout));
    static_cast<void>(t.canvas.SetScale(1000, 1000, 0));
    std::int32_t shift[2] = {placed.left - kAround, placed.top - kAround};
    static_cast<void>(t.canvas.LPtoDPSize(shift));
    static_cast<void>(t.canvas.SetOrigin(shift[0], shift[1], 0));
    const platform::WindowRect around{placed.left - kAround, placed.top - kAround, placed.right + kAround,
                                      placed.bottom + kAround};
    GciRect device = around;
    static_cast<void>(t.canvas.LPtoDPRect(&device));
    device = platform::NormalizeRect(device);
    ASSERT_LE(std::abs(device.left), 1);
    ASSERT_LE(std::abs(device.top), 1);
    ASSERT_LE(device.bottom, kSide);
    painter.PaintPages(map, settings, t.canvas, around, device, 0);
    // Pixels painted (not white) in the sheet's band from..to units past the hidden edge.
    const auto inkPast = [&](std::int32_t from, std::int32_t to) {
      GciRect band = vertical ? GciRect{placed.right + from, placed.top, placed.right + to, placed.bottom}
                              : GciRect{placed.left, placed.top - to, placed.right, placed.top - from};
      static_cast<void>(t.canvas.LPtoDPRect(&band));
      band = platform::NormalizeRect(band);
      int dark = 0;
      for (std::int32_t y = std::max(band.top, 0); y < std::min(band.bottom, kSide); ++y) {
        for (std::int32_t x = std::max(band.left, 0); x < std::min(band.right, kSide); ++x) {
          const COLORREF c = t.Pixel(x, y);
          if ((c & 0xFFFFFF) != 0xFFFFFF) ++dark;
        }
      }
      return dark;
    };
    // A pixel past the edge: the page's own clip grows by one.
    EXPECT_GT(inkPast(40, kRaise), 0) << "the reading";
    EXPECT_EQ(inkPast(kRaise + 10, margin), 0) << "nothing of the hidden margin beyond";
  }
}

}  // namespace
}  // namespace mavo::ovmavo
