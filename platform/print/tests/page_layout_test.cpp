#include "platform/print/page_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace mavo::platform {
namespace {

using Q = LayoutQuantity;
using Block = std::array<std::uint8_t, kPaperBlockSize>;

Block PaperBlock(std::u16string_view name) {
  Block b{};
  DefaultPaper(b);
  EXPECT_TRUE(SetPaperByName(name, b));
  return b;
}

// An A4 page with 30 mm margins and characters of 3.7 mm: 150 mm along the
// lines, 237 mm across them.
PrnPageLayout A4() {
  const Block b = PaperBlock(u"A4");
  PrnPageLayout layout(9, 2, b.data());
  for (Q m : {Q::kTopMargin, Q::kBottomMargin, Q::kLeftMargin, Q::kRightMargin, Q::kCenterMargin}) {
    layout.SetValue(m, 3000);
  }
  layout.SetValue(Q::kCharWidth, 370);
  layout.SetValue(Q::kCharHeight, 370);
  return layout;
}

TEST(PageLayoutTest, TheCountsOrThePitchDecideAndTheSpacingFollows) {
  PrnPageLayout layout = A4();
  layout.SetPitchMode(PrnPageLayout::kCountsDecide);
  layout.SetValue(Q::kCharCount, 80);
  layout.SetValue(Q::kLineCount, 40);
  ASSERT_EQ(layout.Recalculate(), 1);
  EXPECT_EQ(layout.LineLength(), 15000);
  EXPECT_EQ(layout.PageDepth(), 23700);
  EXPECT_EQ(layout.Value(Q::kCharPitch), 187);  // 15000 / 80
  EXPECT_EQ(layout.Value(Q::kLinePitch), 592);  // 23700 / 40
  EXPECT_EQ(layout.Value(Q::kCharSpacingAbsolute), 4);   // 2 x 187 - 370
  EXPECT_EQ(layout.Value(Q::kCharSpacingRelative), 14);  // 2 x 15000 x 1024 / (80 x 370) - 1024, rounded
  EXPECT_EQ(layout.Value(Q::kLineSpacingAbsolute), 222);
  EXPECT_EQ(layout.Value(Q::kLineSpacingRelative), 600);
  EXPECT_EQ(layout.GridMode(), 0);
  // A spacing that gives the same pitch is kept as it was set.
  layout.SetValue(Q::kCharSpacingRelative, 16);
  ASSERT_EQ(layout.Recalculate(), 1);
  EXPECT_EQ(layout.Value(Q::kCharPitch), 187);
  EXPECT_EQ(layout.Value(Q::kCharSpacingRelative), 16);

  layout.SetPitchMode(PrnPageLayout::kPitchDecides);
  layout.SetValue(Q::kCharPitch, 200);
  layout.SetValue(Q::kLinePitch, 600);
  ASSERT_EQ(layout.Recalculate(), 1);
  EXPECT_EQ(layout.Value(Q::kCharCount), 75);
  EXPECT_EQ(layout.Value(Q::kLineCount), 39);
  EXPECT_EQ(layout.GridMode(), 1);

  // The relative spacing decides the pitch, then the pitch the count.
  layout.SetRatioBase(Q::kCharSpacingRelative, 1024);
  layout.SetValue(Q::kCharSpacingRelative, 0);
  layout.SetPitchMode(PrnPageLayout::kSpacingDecides);
  layout.SetValue(Q::kLineSpacingAbsolute, 130);
  ASSERT_EQ(layout.Recalculate(), 1);
  EXPECT_EQ(layout.Value(Q::kCharPitch), 185);
  EXPECT_EQ(layout.Value(Q::kCharCount), 81);
  EXPECT_EQ(layout.Value(Q::kLinePitch), 500);
  EXPECT_EQ(layout.Value(Q::kLineCount), 47);
  EXPECT_EQ(layout.GridMode(), 1);
}

TEST(PageLayoutTest, VerticalLinesAndTwoPagesASheetTurnLengthAndDepth) {
  const struct {
    const char* name;
    std::int32_t flow, leaf, length, depth;
  } cases[] = {
      {"horizontal, side by side", 0, 1, 6000, 23700},   // (21000 - 6000 - 3000) / 2
      {"horizontal, one above the other", 0, 2, 15000, 10350},
      {"vertical, one page", 1, 0, 23700, 15000},
      {"vertical, one above the other", 1, 2, 10350, 15000},
      {"vertical, side by side", 1, 1, 23700, 6000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PrnPageLayout layout = A4();
    layout.SetValue(Q::kTextFlow, c.flow);
    layout.SetValue(Q::kDoubleLeaf, c.leaf);
    ASSERT_EQ(layout.Recalculate(), 1);
    EXPECT_EQ(layout.LineLength(), c.length);
    EXPECT_EQ(layout.PageDepth(), c.depth);
  }
}

TEST(PageLayoutTest, ValuesOutsideTheirLimitsAreBroughtIn) {
  PrnPageLayout layout = A4();
  layout.SetValue(Q::kLeftMargin, 20000);
  layout.SetValue(Q::kTopMargin, -50);
  layout.SetValue(Q::kCharCount, 5000);
  layout.SetValue(Q::kDoubleLeaf, 255);
  ASSERT_EQ(layout.Recalculate(), 1);
  EXPECT_EQ(layout.Value(Q::kLeftMargin), 17500) << "the text keeps 5 mm";
  EXPECT_EQ(layout.Value(Q::kTopMargin), 0);
  EXPECT_EQ(layout.Value(Q::kDoubleLeaf), 0);
  EXPECT_EQ(layout.Value(Q::kCharCount), layout.Maximum(Q::kCharCount));
  EXPECT_EQ(layout.Maximum(Q::kCharCount), 500 / 92) << "the narrowest pitch is a quarter character";

  layout.SelectDecoration(8);
  layout.SetValue(Q::kDecorationKind, kDecorationFoot);
  layout.SetValue(Q::kDecorationMargin, 90000);
  layout.SelectDecoration(1);
  layout.SetValue(Q::kDecorationKind, kDecorationLeft);
  layout.SetValue(Q::kDecorationMargin, -1);
  ASSERT_EQ(layout.Recalculate(), 1);
  EXPECT_EQ(layout.CurrentDecoration(), 1);
  EXPECT_EQ(layout.Value(Q::kDecorationMargin), 0);
  layout.SelectDecoration(8);
  EXPECT_EQ(layout.Value(Q::kDecorationMargin), 29700 / 2);
  layout.SelectDecoration(9);
  EXPECT_EQ(layout.CurrentDecoration(), 8) << "there are nine slots";
}

TEST(PageLayoutTest, AColumnBlockIsInUseOnlyWithASpacingOrAPitch) {
  PrnPageLayout layout = A4();
  layout.SelectBlock(2);
  layout.SetRatioBase(Q::kBlockSpacing, 1024);
  ASSERT_EQ(layout.Recalculate(), 1);
  EXPECT_EQ(layout.Value(Q::kBlockCount), 0);
  EXPECT_EQ(layout.Value(Q::kBlockPitch), 0);
  EXPECT_EQ(layout.Value(Q::kBlockSpacing), kBlockUnused);

  layout.SetValue(Q::kBlockPitch, 200);
  layout.SetValue(Q::kBlockGap, 1000);
  ASSERT_EQ(layout.Recalculate(), 1);
  EXPECT_EQ(layout.Value(Q::kBlockSpacing), 81);  // the least s with (370 (s + 1024) + 1024) / 2048 = 200
  EXPECT_EQ(layout.Value(Q::kBlockCount), 35);    // (15000 - 1000) / 2 / 200

  layout.SelectBlock(3);
  layout.SetRatioBase(Q::kBlockSpacing, 1024);
  layout.SetValue(Q::kBlockSpacing, 0);
  layout.SetValue(Q::kBlockGap, 600);
  ASSERT_EQ(layout.Recalculate(), 1);
  EXPECT_EQ(layout.Value(Q::kBlockPitch), 185);  // (370 x 1024 + 1024) / 2048
  EXPECT_EQ(layout.Value(Q::kBlockCount), 24);   // (15000 - 1200) / 3 / 185
  layout.SelectBlock(2);
  EXPECT_EQ(layout.Value(Q::kBlockCount), 35) << "each block keeps its own values";
}

TEST(PageLayoutTest, APageWithoutRoomForTextAnswersZero) {
  PrnPageLayout layout = A4();
  // Two pages side by side on a 10 mm paper: a quarter of it each.
  layout.SetValue(Q::kPaperWidth, 1000);
  layout.SetValue(Q::kDoubleLeaf, 1);
  layout.SetBoxMode(1);
  EXPECT_EQ(layout.Recalculate(), 0);
  EXPECT_EQ(layout.BoxQuery(16), 0);
  layout.SetValue(Q::kPaperWidth, 21000);
  EXPECT_EQ(layout.Recalculate(), 1);
  EXPECT_EQ(layout.BoxQuery(16), 1);
}

TEST(PaperTest, PapersGoByNameAndTellTheirSizeAndLie) {
  Block b = PaperBlock(u"B5");
  EXPECT_EQ(PaperName(b), u"B5");
  std::int32_t w = 0, h = 0;
  ASSERT_TRUE(GetPaperSize(b, w, h));
  EXPECT_EQ(w, 18200);
  EXPECT_EQ(h, 25700);
  const Block before = b;
  EXPECT_FALSE(SetPaperByName(u"A0", b));
  EXPECT_EQ(b, before);

  PaperInformation info;
  GetPaperInformation(b, info);
  EXPECT_EQ(info[0], u'B');
  EXPECT_EQ(info[1], u'5');
  EXPECT_EQ(info[2], 0);
  EXPECT_EQ(info[kPaperInformationLandscape], 0);
  SetPaperLandscape(b, true);
  GetPaperInformation(b, info);
  EXPECT_EQ(info[kPaperInformationLandscape], 1);
  EXPECT_EQ(info[kPaperInformationLandscape + 1], 2570);
  PrnPageLayout layout(9, 2, b.data());
  EXPECT_EQ(layout.Value(Q::kPaperWidth), 25700) << "a landscape paper lies on its long side";
  EXPECT_EQ(layout.Value(Q::kPaperHeight), 18200);
}

}  // namespace
}  // namespace mavo::platform
