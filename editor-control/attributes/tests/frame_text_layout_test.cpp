/*
 * Checks how FillFrameTextLayout builds a frame's layout record and how CopyFrameTextLayout
 * duplicates one. A fill resets the record, then takes the units and the tab pair from the
 * document page style, and ratios, slants, fonts and line spacing from the laid-out text. The
 * fixture supplies both sources, and its tests adjust them before calling.
 */
#include "editor-control/attributes/frame_text_layout.h"

#include <gtest/gtest.h>

#include <memory>

#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_record_compare.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/frame_laid_out_text.h"
#include "editor-control/attributes/frame_text_layout_defaults.h"

namespace mavo::ovmavo {
namespace {

class FrameTextLayoutTest : public ::testing::Test {
 protected:
  // The five units differ from the reset defaults 4, 0, 2, 4 and 4 field by field, so a unit that
  // was not copied from the document style shows up.
  void SetUp() override {
    InitPageStyleRecord(*document_, true, true, true);
    const std::uint8_t units[5] = {1, 2, 3, 5, 6};
    std::copy(std::begin(units), std::end(units), document_->PageUnits);
    document_->TabPairKind = 1;
    document_->TabPairValue = 1200;
    text_.charPitch = 1004;
    text_.linePitch = 1235;
    text_.slantH = -154;
    text_.slantV = 96;
    text_.charSize = 400;
    text_.areaHeight = 10000;
    text_.fonts[0] = 3;
    text_.fonts[3] = 0x8001;
    text_.wordwrap = 0;
    text_.charSwitch = 2;
  }

  std::unique_ptr<DocumentPageStyleRecord> document_ = std::make_unique<DocumentPageStyleRecord>();
  FrameLaidOutText text_;
  FrameTextLayout record_{};
};

TEST_F(FrameTextLayoutTest, FillsFromTheLaidOutTextAndTheDocumentStyle) {
  text_.lineSpacingKind = 1;
  text_.lineSpacing = 250;
  record_.LeftMargin = 700;  // reset first
  ASSERT_EQ(FillFrameTextLayout(&text_, *document_, record_), 1);
  EXPECT_EQ(record_.CharHRatio, 100);  // (1004 + 5) / 10
  EXPECT_EQ(record_.CharVRatio, 124);  // (1235 + 5) / 10
  EXPECT_EQ(record_.SlantHAngle, -14);  // (-154 + 5) / 10, towards zero
  EXPECT_EQ(record_.SlantVAngle, 10);
  EXPECT_EQ(record_.CharSize, 400);
  EXPECT_EQ(record_.ParaPairKind, 1);
  EXPECT_EQ(record_.ParaPairValue, 250);
  // Font slots map by position: slot 0 is the Japanese font and slot 3 the numeric one, and the
  // kana slot left unset gives 0xFFFF.
  EXPECT_EQ(record_.JapaneseFont, 3);
  EXPECT_EQ(record_.KanaFont, 0xFFFF);
  EXPECT_EQ(record_.NumericFont, 0x8001);
  EXPECT_EQ(record_.Wordwrap, 0);
  EXPECT_EQ(record_.Abhesion, 1);
  EXPECT_EQ(record_.CharSwitchA, 2);
  EXPECT_EQ(record_.TabPairKind, 1);
  EXPECT_EQ(record_.TabPairValue, 1200);
  EXPECT_EQ(record_.TabUnit, 1);
  EXPECT_EQ(record_.MarginUnit, 2);
  EXPECT_EQ(record_.CharSizeUnit, 3);
  EXPECT_EQ(record_.FrameUnit4, 5);
  EXPECT_EQ(record_.InterCharUnit, 6);
  EXPECT_EQ(record_.Alignment, 1);
  EXPECT_EQ(record_.LeftMargin, 0);
  EXPECT_EQ(record_.LineLengthKind, 1);
  EXPECT_EQ(record_.TabPositions[31], 128);
}

// Traced for 20 lines: 2 * 10000 / 20 = 1000 per line, less the size 400 leaves 600, and 600 *
// 1024 / 400 = 1536. So 1024 stands for a gap as large as the character size.
TEST_F(FrameTextLayoutTest, SpacingGivenAsALineCountBecomesRelative) {
  text_.spacingAsLineCount = true;
  struct Case {
    std::int32_t lines;
    std::int32_t size;
    std::uint8_t kind;
    std::int32_t value;
  } cases[] = {
      {20, 400, 0, 1536},   // ((2 * 10000 / 20 - 400) * 1024) / 400
      {25, 400, 0, 1024},   // (800 - 400) * 1024 / 400
      {0, 400, 0, 1000},    // no count: the default spacing stays
      {20, 0, 0, 1000},     // no size to divide by
      {-3, 400, 0, 1000},
  };
  // record_ is shared by the cases, so 1000 after 1536 and 1024 also shows that each fill starts
  // from the reset value.
  for (const Case& c : cases) {
    text_.lineCount = c.lines;
    text_.charSize = c.size;
    ASSERT_EQ(FillFrameTextLayout(&text_, *document_, record_), 1);
    EXPECT_EQ(record_.ParaPairKind, c.kind) << c.lines << " " << c.size;
    EXPECT_EQ(record_.ParaPairValue, c.value) << c.lines << " " << c.size;
  }
}

// The null check comes before the reset: a successful fill would have set LeftMargin to 0.
TEST_F(FrameTextLayoutTest, WithoutLaidOutTextNothingIsFilled) {
  record_.LeftMargin = 700;
  EXPECT_EQ(FillFrameTextLayout(nullptr, *document_, record_), 0);
  EXPECT_EQ(record_.LeftMargin, 700);
}

TEST(FrameTextLayoutCopyTest, ExtByte1TakesWordwrap) {
  FrameTextLayout src;
  ResetFrameTextLayout(src);
  // Wordwrap and ExtByte1 get different values, so the copy shows which one dst.ExtByte1 came
  // from.
  src.Wordwrap = 0;
  src.ExtByte1 = 1;
  src.TopMargin = 70000;
  src.TabPositions[31] = 9;
  FrameTextLayout dst{};
  CopyFrameTextLayout(dst, src);
  EXPECT_EQ(dst.ExtByte1, 0);
  // Undoing that one difference lets the comparison cover the remaining fields.
  dst.ExtByte1 = 1;
  EXPECT_EQ(dst, src);
  // If a self-copy were not left alone, ExtByte1 would take Wordwrap's 0 here.
  CopyFrameTextLayout(src, src);
  EXPECT_EQ(src.ExtByte1, 1);  // a copy onto itself changes nothing
}

}  // namespace
}  // namespace mavo::ovmavo
