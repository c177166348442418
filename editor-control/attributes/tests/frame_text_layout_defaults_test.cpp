/*
 * Pins the values ResetFrameTextLayout gives a frame layout, so that a changed default shows up as
 * a named field.
 */
#include "editor-control/attributes/frame_text_layout_defaults.h"

#include <gtest/gtest.h>

#include "editor-control/attributes/frame_text_layout_record.h"

namespace mavo::ovmavo {
namespace {

TEST(FrameTextLayoutDefaultsTest, NewFrameLayoutValues) {
  FrameTextLayout r;
  // A value from before the call, to show that the reset clears Spare too.
  r.Spare = 5;
  ResetFrameTextLayout(r);
  EXPECT_EQ(r.TabUnit, 4);
  EXPECT_EQ(r.MarginUnit, 0);
  EXPECT_EQ(r.CharSizeUnit, 2);
  EXPECT_EQ(r.FrameUnit4, 4);
  EXPECT_EQ(r.InterCharUnit, 4);
  EXPECT_EQ(r.TextFlow, 0);
  EXPECT_EQ(r.TopMargin, 0);
  EXPECT_EQ(r.Spare, 0);
  EXPECT_EQ(r.AutoExpand, 1);
  EXPECT_EQ(r.LineCount, 0);
  EXPECT_EQ(r.ParaPairKind, 0);
  EXPECT_EQ(r.ParaPairValue, 1000);
  EXPECT_EQ(r.ParaTopSpaceKind, 1);
  EXPECT_EQ(r.LineLengthKind, 1);
  EXPECT_EQ(r.LineLength, 12);
  EXPECT_EQ(r.IndentKind, 1);
  EXPECT_EQ(r.LineEndType, 0);
  // The two ends fit stops spaced 4 apart: 4 at index 0 and 32 * 4 = 128 at index 31.
  EXPECT_EQ(r.TabPositions[0], 4);
  EXPECT_EQ(r.TabPositions[31], 128);
  EXPECT_EQ(r.TabPairValue, 8);
  EXPECT_EQ(r.CharSize, 353);
  EXPECT_EQ(r.JapaneseFont, 0xFFFF);
  EXPECT_EQ(r.CharSpace, 300);
  EXPECT_EQ(r.CharHRatio, 100);
  EXPECT_EQ(r.ShadowColor, 0x808080);
  EXPECT_EQ(r.UpperLineValue, 1000);
  EXPECT_EQ(r.ExtInt1, 1000);
  EXPECT_EQ(r.ExtByte1, 1);
  EXPECT_EQ(r.HyphnationMargin, 500);
  EXPECT_EQ(r.ExtByte2, 1);
  EXPECT_EQ(r.JESpace, 1);
  EXPECT_EQ(r.ForbiddenMode, 1);
  EXPECT_EQ(r.PackingMode, 0);
  EXPECT_EQ(r.ExtByte8, 0);
}

}  // namespace
}  // namespace mavo::ovmavo
