/*
 * Runs the text drawing calls on bitmap canvases and compares what they leave behind: label
 * strings, the log of canvas calls, font records and pixels. The mark-line tests share one stub
 * source with two tiles, 20 wide before the sheet and 160 for the sheet itself, and the positions
 * they expect follow from that layout. The logged canvas keeps its calls as text lines, and where
 * set-up would add to them the test clears the log first. The font record tests need no canvas,
 * since they compare the blocks built from a format and a colour context.
 */
#include "editor-control/rendering/text_drawing.h"
#include "editor-control/rendering/tests/canvas_test_support.h"
#include "platform/storage/tests/scratch_path.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace mavo::ovmavo {
namespace {

// The sheet is tile 405 and comes second, so DrawMarkLine has a tile to sum up before it reaches
// the sheet. Page style key 3 has a name of its own, which shows that the mark's value is passed
// on as the key. The other lookups return the public name, which a test may replace.
class Source final : public MarkLineSource {
 public:
  std::vector<TileExtent> Tiles() const override { return {{410, 20}, {405, 160}}; }
  std::int32_t SheetId() const override { return 405; }
  std::u16string PageStyleName(std::int32_t key) const override { return key == 3 ? u"表紙" : name; }
  std::u16string GroupingFileName(std::int32_t) const override { return name; }
  COLORREF CharColour() const override { return 0x000000; }
  std::u16string name = u"第一章";
};

TEST(MarkLineTest, LabelsPerKind) {
  const Source source;
  // Kind 0 shows value + 1, padded to two cells up to value 9 and to three beyond: 1 gives a space
  // and 2, 9 gives 10, and 10 gives a space and 11. Kinds 2 and 50 have no label, and the empty
  // string is how that is told.
  struct Case {
    std::int32_t kind, value;
    std::u16string label;
  } cases[] = {
      {0, -1, u"段組開始  0"},  {0, 1, u"段組開始  2"},        {0, 9, u"段組開始 10"},
      {0, 10, u"段組開始  11"}, {1, 0, u" 段組解除 "},         {16, 3, u" ｽﾀｲﾙ 表紙 開始 "},
      {16, 0, u" ｽﾀｲﾙ  解除 "}, {32, 1, u" 子文書 第一章 開始 "}, {33, 1, u" 子文書 第一章 解除 "},
      {34, 1, u" 子文書 第一章 "}, {48, 0, u" 目次開始 "},         {97, 0, u" 要約文終了 "},
      {2, 0, u""},               {50, 0, u""},
  };
  for (const auto& c : cases) EXPECT_EQ(MarkLineLabel(c.kind, c.value, source), c.label) << c.kind << " " << c.value;
}

TEST(MarkLineTest, LongNamesAreCutAtTheLabelBuffer) {
  Source source;
  source.name = std::u16string(80, u'長');
  // Value 1 is not the special style key 3, so kind 16 takes the 80-character name as well.
  // Characters are lost at the end, so the head must come through whole.
  for (std::int32_t kind : {16, 32, 34}) {
    const std::u16string label = MarkLineLabel(kind, 1, source);
    EXPECT_EQ(label.size(), kMarkLabelBuffer - 1) << kind;
    const std::u16string head = kind == 16 ? u" ｽﾀｲﾙ " : u" 子文書 ";
    EXPECT_EQ(label.substr(0, head.size()), head);
  }
  // The head has 5 characters, the name 30 and the closing word 4 with its spaces: 39 in all.
  source.name = std::u16string(30, u'長');
  EXPECT_EQ(MarkLineLabel(32, 1, source), u" 子文書 " + source.name + u" 開始 ");  // fits: unchanged
}

TEST(MarkLineTest, KindTwoDrawsNothingAndLowLinesStillGetTheirRules) {
  const Source source;
  LoggedCanvas t(200, 60);
  EXPECT_TRUE(t.canvas.SetUnit(kUnitLayout));
  t.log.clear();
  // An empty label ends DrawMarkLine before its first canvas call, so not even the origin moves.
  DrawMarkLine(t.canvas, {0, 400}, 2, 0, source);
  EXPECT_TRUE(t.log.empty());
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 200; ++x) ASSERT_EQ(t.Pixel(x, y), kWhite);
  }
  t.log.clear();
  DrawMarkLine(t.canvas, {0, 40}, 48, 0, source);
  // Height below 50: a label of height 0, and the rules in pixels.
  EXPECT_EQ(t.Count("CreateFont"), 1u);
  EXPECT_EQ(t.Count("DrawText"), 1u);
  EXPECT_EQ(t.Count("SetOrigin 20 0 0"), 1u);  // the tile before the sheet
  EXPECT_EQ(t.Count("SetResolution 1 1 1 1 1"), 1u);
  EXPECT_EQ(t.Count("SetResolution 100 1 100 1 4"), 1u);  // and back
  EXPECT_GE(t.Count("DrawRectangle"), 2u);
  // Takes the fullest of the top four rows. The label has no width here, so the rules leave only
  // about 3 pixels free on either side of x = 70, and some 154 of the 160 visible pixels are
  // inked.
  int ink = 0;
  for (int y = 0; y < 4; ++y) {
    int row = 0;
    for (int x = 0; x < 200; ++x) row += t.Pixel(x, y) != kWhite ? 1 : 0;
    ink = std::max(ink, row);
  }
  EXPECT_GT(ink, 150);  // the rule spans the sheet but for the gaps at the label
}

TEST(MarkLineTest, LabelIsCentredOverAllTilesBetweenItsTicks) {
  const Source source;
  LoggedCanvas t(200, 30);
  EXPECT_TRUE(t.canvas.SetUnit(kUnitLayout));
  DrawMarkLine(t.canvas, {0, 700}, 48, 0, source);
  // The tiles span device -20 to 160 on the sheet: the label's middle lies at 70.
  long sum = 0, count = 0;
  for (int y = 2; y < 26; ++y) {
    for (int x = 0; x < 200; ++x) {
      if (t.Pixel(x, y) == kWhite) continue;
      sum += x;
      ++count;
    }
  }
  ASSERT_GT(count, 50);
  // The bitmap starts at 0, so the 20 pixels of the left rule that lie before the sheet are cut
  // off and the average leans to the right. The tolerance of 8 leaves room for that and for the
  // shapes of the glyphs.
  EXPECT_NEAR(static_cast<double>(sum) / count, 70.0, 8.0);
  const auto path = platform::testing::ScratchFile("mavo_mark_line.png");
  EXPECT_TRUE(platform::GciWriteBitmapPng(t.bitmap, path.string()));
}

TEST(MarkLineTest, ACanvasThatCannotReportItsOriginKeepsItAndGetsNoLine) {
  class NoOriginCanvas final : public CBmpCanvas {
   public:
    // DrawMarkLine reaches this override through the virtual call and takes the zero result as a
    // failure.
    int GetOrigin(GciPoint*) override { return Result(false); }
  };
  const Source source;
  NoOriginCanvas canvas;
  const GciRect rect{0, 0, 200, 30};
  GciHandle bitmap = 0;
  ASSERT_NE(canvas.CreateBitmap(&bitmap, &rect, 0, 24), 0u);
  ASSERT_TRUE(canvas.SetUnit(kUnitLayout));
  ASSERT_TRUE(canvas.SetOrigin(30, 5, 0));
  DrawMarkLine(canvas, {0, 700}, 48, 0, source);
  GciPoint origin;
  // The qualified call goes past the override and reads the origin that the canvas really holds.
  ASSERT_TRUE(canvas.CGciCanvas::GetOrigin(&origin));
  EXPECT_EQ(origin.x, 30);
  EXPECT_EQ(origin.y, 5);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 200; ++x) {
      platform::GciColor c = 0;
      ASSERT_TRUE(platform::GciGetPixel(canvas.GetHandle(), x, y, &c));
      ASSERT_EQ(c, kWhite) << x << "," << y;
    }
  }
}

TEST(LeaderTest, NarrowBoxDrawsNothingAndLeadersEndAtTheRightEdge) {
  LoggedCanvas t;
  LeaderRun run;
  // 300 is narrower than the default advance of 353, so no leader fits and both calls return
  // early.
  run.box = {0, 0, 300, 400};
  DrawLeader(t.canvas, run, {});
  DrawLeaderLine(t.canvas, run, 0);
  EXPECT_EQ(t.Count("DrawText"), 0u);
  EXPECT_EQ(t.Count("DrawExtLine"), 0u);
  // 1100 / 353 gives 3 leaders, and 3 * 353 = 1059 taken from the right edge gives x = 141. Half
  // the height is 200; alignment 2 adds it a second time, so y = 400.
  run.box = {100, 0, 1200, 400};
  run.alignment = 2;
  DrawLeaderLine(t.canvas, run, 0x0000FF);
  // Three leaders of 353 end at 1200; alignment 2 puts the line half the height down.
  ASSERT_EQ(t.Calls("DrawExtLine").size(), 1u);
  EXPECT_EQ(t.Calls("DrawExtLine")[0], "DrawExtLine 141 400 1200 400");
  DrawLeader(t.canvas, run, {});
  ASSERT_EQ(t.Count("DrawText"), 1u);
  // After the position come the option word 0x80000000 and the count of codes.
  EXPECT_EQ(t.Calls("DrawText")[0], "DrawText 141 400 2147483648 3 0");
}

TEST(RunTextTest, FontsComeFromTheCacheUntilItIsFull) {
  LoggedCanvas t;
  const FontCacheContext context{0x000000, kWhite, 0};
  // Each key has its own height, so no run can share a font with another. Keys 0 to 4 fill the
  // cache and key 5 finds no room.
  for (int key = 0; key < 6; ++key) {
    TextRun run;
    run.key = key;
    run.spec.font.height = 300 + key;
    run.codes = u"あ";
    run.offsets = {0, 300};
    DrawRunText(t.canvas, run, context);
  }
  EXPECT_EQ(t.canvas.CachedFontCount(), 5u);
  // The sixth run made its own font and deleted it again.
  EXPECT_EQ(t.Count("CreateFont"), 6u);
  EXPECT_EQ(t.Count("DrawText"), 6u);
  // A new context drops the cache.
  TextRun run;
  // Key 0 was also used under the old context. If the cache outlived the change, this run would be
  // drawn with the old height and colour.
  run.key = 0;
  run.codes = u"い";
  DrawRunText(t.canvas, run, {0x0000FF, kWhite, 1});
  EXPECT_EQ(t.canvas.CachedFontCount(), 1u);
  EXPECT_EQ(*t.canvas.GetFontCacheContext(), (FontCacheContext{0x0000FF, kWhite, 1}));
}

TEST(RunTextTest, PaperColouredTextTakesTheEffectForm) {
  const FontCacheContext context{0x112233, 0xFFFFFF, 1};
  CharFontSpec spec;
  spec.format.geometry.xScale = 1000;
  spec.format.geometry.yScale = 1000;
  const TextFormatBlock plain = PrepareRunFormat(context, spec);
  EXPECT_EQ(plain.geometry.textColour, 0x112233u);  // zero takes the context's colour
  EXPECT_EQ(plain.geometry.secondColour, 0x112233u);
  EXPECT_EQ(plain.vertical, 1);
  // Reverse gives the glyphs the paper's colour. With the second line set below, the text colour
  // moves to that line, so the two colours trade places.
  spec.reverse = 1;
  EXPECT_EQ(PrepareRunFormat(context, spec).geometry.textColour, 0xFFFFFFu);
  spec.format.geometry.effect1 = 40;
  spec.format.geometry.effect2 = 20;
  const TextFormatBlock effect = PrepareRunFormat(context, spec);
  EXPECT_EQ(effect.geometry.secondColour, 0x112233u);
  EXPECT_EQ(effect.geometry.textColour, 0xFFFFFFu);
  EXPECT_EQ(effect.geometry.lineWidth, 16);
  EXPECT_EQ(effect.geometry.effect2, 70u);
  EXPECT_EQ(effect.geometry.xScale, 930);
  // Without reverse the glyphs keep the text colour and the second line takes the paper's. With
  // effect2 at 50 the x scale stays at 1000, where 20 brought it down to 930.
  spec.reverse = 0;
  spec.format.geometry.effect2 = 50;
  const TextFormatBlock wide = PrepareRunFormat(context, spec);
  EXPECT_EQ(wide.geometry.secondColour, 0xFFFFFFu);
  EXPECT_EQ(wide.geometry.xScale, 1000);
  CGciText text;
  text.InitFromFormat(context, spec);
  EXPECT_EQ(text.Record().kind, 1);
  EXPECT_EQ(text.Record().geometry.mode, 3);
  // The record counts scales in 1024ths and the format in thousandths, so 1000 becomes 1024, just
  // as 2000 becomes 2048 in the combined record of the next test.
  EXPECT_EQ(text.Record().geometry.xScale, 1024);
}

TEST(FontRecordTest, EdgeFillAndTurnBlocksByKind) {
  const FontCacheContext context{0x112233, 0xFFFFFF, 0};
  // Plain: no edge or fill blocks.
  CharFontSpec spec;
  spec.format.size = 400;
  CGciText plain;
  plain.InitFromFormat(context, spec);
  EXPECT_EQ(plain.Record().kind, 0);
  EXPECT_EQ(plain.Record().edge[0], platform::GciFontLineBlock{});
  EXPECT_EQ(plain.Record().fill[0], platform::GciFontLineBlock{});

  // Decorated with a second line: the edge is that line in the second colour.
  spec.format.geometry.effect1 = 10;
  spec.format.geometry.effect2 = 60;
  CGciText outlined;
  outlined.InitFromFormat(context, spec);
  const auto& o = outlined.Record();
  EXPECT_EQ(o.kind, 1);
  EXPECT_EQ(o.edge[0], (platform::GciFontLineBlock{0xFFFFFF, -1, 0, 16, 0, {}}));
  EXPECT_EQ(o.fill[0], (platform::GciFontLineBlock{0x112233, 1, 0, 0, 2, {}}));
  EXPECT_EQ(o.edge[1], platform::GciFontLineBlock{});  // one part only
  // A new text colour reaches the fill, not the second line's edge.
  outlined.SetTextColour(0x0000FF);
  EXPECT_EQ(outlined.Record().fill[0].colour, 0x0000FFu);
  EXPECT_EQ(outlined.Record().edge[0].colour, 0xFFFFFFu);

  // Combined: both parts get their blocks and the first part's angle turns it.
  spec.format.geometry.effect1 = 0;
  spec.format.geometry.effect2 = 0;
  // Angles count tenths of a degree: 900 is 90 degrees, so the cosine part is 0 and the sine part
  // is 400 * 500 / 1000 = 200.
  spec.format.geometry.angle = 900;
  spec.format.geometry.xScale = 500;
  spec.format.twoPart = 1;
  spec.format.secondGeometry.textColour = 0x00FF00;
  spec.format.secondGeometry.yScale = 2000;
  CGciText combined;
  combined.InitFromFormat(context, spec);
  const auto& c = combined.Record();
  EXPECT_EQ(c.kind, 2);
  EXPECT_EQ(c.secondGeometry.yScale, 2048);
  EXPECT_EQ(c.rotation.cosPart, 0);
  EXPECT_EQ(c.rotation.sinPart, 200);  // size 400 at half scale, a right angle
  EXPECT_EQ(c.edge[0], (platform::GciFontLineBlock{0x112233, -1, 0, 16, 0, {}}));
  EXPECT_EQ(c.fill[1].colour, 0x00FF00u);
  combined.SetTextColour(0x0000FF);
  EXPECT_EQ(combined.Record().edge[1].colour, 0x0000FFu);  // plain edges follow the text colour
  // The record differs part by part from one that lacks the turn.
  CGciText straight;
  spec.format.geometry.angle = 0;
  straight.InitFromFormat(context, spec);
  EXPECT_FALSE(straight.Record() == c);
}

TEST(RunTextTest, HollowTextShowsItsEdgesInTheTextColour) {
  // Reversed text is paper coloured; with a second line its glyphs are edged
  // in the text colour and so stay readable.
  auto redPixels = [](std::uint32_t effect2, std::int32_t reverse) {
    LoggedCanvas t(60, 40);
    // set-up; the checks below read the outcome
    static_cast<void>(t.canvas.SetUnit(kUnitPixel));
    TextRun run;
    run.spec.font.height = 30;
    run.spec.format.geometry.effect2 = effect2;
    run.spec.reverse = reverse;
    run.codes = u"口";
    run.offsets = {0, 30};
    run.x = 5;
    run.y = 5;
    DrawRunText(t.canvas, run, {0x0000FF, kWhite, 0});
    int red = 0;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 60; ++x) {
        const COLORREF c = t.Pixel(x, y);
        // A COLORREF holds red in its low byte and green in the next. Asking for much red and
        // little green leaves out the white paper and the pale blends at the rims of the glyphs.
        if ((c & 0xFF) > 0xC0 && (c & 0xFF00) < 0x4000) ++red;
      }
    }
    return red;
  };
  // White glyphs on white paper with no second line leave no red at all.
  EXPECT_EQ(redPixels(0, 1), 0);
  const int hollow = redPixels(2, 1);
  EXPECT_GT(hollow, 30);
  // Plain coloured text keeps its glyphs under a paper rim.
  const int plain = redPixels(0, 0);
  EXPECT_GT(plain, 30);
  // The paper rim eats into the strokes, so only more than half of the plain count is asked for.
  EXPECT_GT(redPixels(2, 0), plain / 2);
}

TEST(IndentMarkTest, MarksInTheEditMarkFaceWithTheirColours) {
  LoggedCanvas t;
  IndentMarkLine line;
  // Only the x of each position is used; y is top + metrics, 1000 + 250, for the whole line.
  line.marks = {{{100, 0}, 1}, {{300, 0}, 0}};
  line.secondSpecial = GciPoint{500, 0};
  line.referenceSize = 300;
  line.top = 1000;
  line.metrics = 250;
  DrawIndentMarks(t.canvas, line);
  EXPECT_TRUE(t.log.empty());  // the display switch is off
  line.displayIndentMark = true;
  DrawIndentMarks(t.canvas, line);
  // Two marks and the second special one; the first special one is not set and draws nothing.
  ASSERT_EQ(t.Count("DrawText"), 3u);
  EXPECT_EQ(t.Calls("DrawText")[0], "DrawText 100 1250 2147483648 1 0");
  // Exclusion wins although the display switch is still on.
  line.excluded = true;
  t.log.clear();
  DrawIndentMarks(t.canvas, line);
  EXPECT_TRUE(t.log.empty());
}

TEST(RunOutlineTest, OnlyLayoutKindTwoIsOutlined) {
  LoggedCanvas t;
  CRunOutlineCollector outline;
  outline.Add(1, {0, 0, 100, 100});
  outline.Draw(t.canvas, 0);
  EXPECT_EQ(t.Count("DrawRectangle"), 0u);
  // The union runs from the smallest left and top to the largest right and bottom. The collector's
  // empty starting box must not count, or the corner would be pulled to 0,0.
  outline.Add(2, {10, 10, 20, 20});
  outline.Add(2, {30, 5, 40, 15});
  outline.Draw(t.canvas, 0);
  ASSERT_EQ(t.Count("DrawRectangle"), 1u);
  EXPECT_EQ(t.Calls("DrawRectangle")[0], "DrawRectangle 10 5 40 20");
}

}  // namespace
}  // namespace mavo::ovmavo
