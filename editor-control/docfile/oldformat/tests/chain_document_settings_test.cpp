/*
 * Fills the settings of a box chain's document from its head frame and checks the records by
 * number in HeldSettings. HeadFrame writes a known layout into a box record, and
 * FillChainDocumentSettings reads it from there at kBoxLayoutAt. The tests cover the fixed
 * defaults, the page layout derived from the frame, and the tabs handed in from outside; format
 * codes 3 and 4 differ here in the extended block 0x3079.
 */
#include "editor-control/docfile/oldformat/chain_document_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "editor-control/attributes/frame_text_layout_defaults.h"
#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/docfile/oldformat/fixed_records.h"
#include "editor-control/docfile/oldformat/frame_text_layout_records.h"
#include "editor-control/docfile/oldformat/held_settings.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo::oldformat {
namespace {

// Starts from the reset layout, so the fields not named here hold their defaults. The margins are
// 0 so that the whole 7000 by 3000 frame counts as text area, and 20 characters of 350 fill its
// width exactly.
FixedRecord HeadFrame() {
  FrameTextLayout l{};
  ResetFrameTextLayout(l);
  l.TextFlow = 0;
  l.TopMargin = l.BottomMargin = l.LeftMargin = l.RightMargin = 0;
  l.CharSize = 350;
  l.CharHRatio = l.CharVRatio = 100;
  l.LineLengthKind = 0;
  l.LineLength = 20;
  l.ParaPairKind = 1;
  l.ParaPairValue = 150;
  l.LineCount = 6;
  l.JapaneseFont = l.KanaFont = l.RomanFont = l.NumericFont = kNoFontId;
  FixedRecord box(FixedLayoutId::kBoxRecordA);
  // An ASSERT needs a function returning void, so a failed write is reported here and the record
  // is returned all the same.
  EXPECT_EQ(WriteFrameTextLayout(l, FrameExtent{7000, 3000}, OldLayoutContext{}, box, kBoxLayoutAt), 1);
  return box;
}

// The raw field has a fixed width, and the text ends at its first zero or, without one, at the
// field's end.
std::string TextOf(std::span<const std::uint8_t> raw) {
  return std::string(raw.begin(), std::find(raw.begin(), raw.end(), std::uint8_t{0}));
}

TEST(OldChainDocument, FixedDefaults) {
  HeldSettings held;
  ASSERT_TRUE(FillChainDocumentSettings(HeadFrame(), kBoxLayoutAt, 3, nullptr, held));
  const FixedRecord* settings = held.Get(0x3069);
  ASSERT_NE(settings, nullptr);
  const std::int32_t values[] = {1, 1, 10000, 1};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(settings->Value(2 * i), values[i]) << i;
  const FixedRecord* head = nullptr;
  const FixedRecord* strings = nullptr;
  // The group comes back as two records, of which only the head is looked at.
  ASSERT_TRUE(held.GetCharSetGroup(false, head, strings));
  EXPECT_EQ(head->Value(0), 800);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(head->Value(2 + 2 * i, 0), 3) << i;
    EXPECT_EQ(head->Value(2 + 2 * i, 2), 2) << i;
  }
  const FixedRecord* breaks = held.Get(0x3081);
  ASSERT_NE(breaks, nullptr);
  const std::string start = TextOf(breaks->Raw(0));
  const std::string end = TextOf(breaks->Raw(62));
  EXPECT_EQ(start.size(), 42u);
  EXPECT_EQ(end.size(), 22u);
  // The stored text is in the ANSI code page, so the sizes above count bytes; the comparison with
  // the model's strings needs the conversion to Unicode.
  EXPECT_EQ(platform::AnsiToUnicode(start), kChainNoLineStart);
  EXPECT_EQ(platform::AnsiToUnicode(end), kChainNoLineEnd);
  EXPECT_EQ(breaks->Value(60), 2);
  EXPECT_EQ(breaks->Value(122), 2);
  const FixedRecord* sizes = held.Get(0x30B9);
  ASSERT_NE(sizes, nullptr);
  EXPECT_EQ(sizes->Value(0), 135);
  EXPECT_EQ(sizes->Value(2), 102);
  EXPECT_EQ(sizes->Value(4), 169);
  const FixedRecord* tabs = held.Get(0x30C1);
  ASSERT_NE(tabs, nullptr);
  // Tab positions are single bytes, 8 apart; the last of the 32 is 248, which still fits.
  for (std::size_t i = 0; i < 32; ++i) EXPECT_EQ(tabs->Raw(0)[i], 8 * i) << i;
  EXPECT_EQ(tabs->Value(33), 8);
  const FixedRecord* steps = held.Get(0x30C2);
  ASSERT_NE(steps, nullptr);
  for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(steps->Raw(0)[i], 8 * i) << i;
  EXPECT_EQ(steps->Value(12), 8);
  const FixedRecord* ranks = held.Get(0x3141);
  ASSERT_NE(ranks, nullptr);
  EXPECT_EQ(ranks->Value(24), 0);
  // The version-3 layouts have no extended block.
  EXPECT_EQ(held.Get(0x3079), nullptr);
}

TEST(OldChainDocument, PageLayoutOfTheHeadFrame) {
  HeldSettings held;
  ASSERT_TRUE(FillChainDocumentSettings(HeadFrame(), kBoxLayoutAt, 4, nullptr, held));
  const FixedRecord* paper = held.Get(0x3061);
  const FixedRecord* format = held.Get(0x3062);
  ASSERT_NE(paper, nullptr);
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(paper->Value(0, 0), 7);
  // Lengths are written at two fifths of the model's: 7000 becomes 2800, the height of 3000
  // becomes 1200, and a character of 350 becomes 140.
  EXPECT_EQ(paper->Value(2), 2800);
  EXPECT_EQ(paper->Value(4), 1200);
  EXPECT_EQ(format->Value(0), 20);
  EXPECT_EQ(format->Value(2), 140);  // 350 per character
  EXPECT_EQ(format->Value(12), 6);
  EXPECT_EQ(format->Value(14), 200);
  EXPECT_EQ(format->Value(16, 1), 3);
  EXPECT_EQ(format->Value(18), 140);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(format->Value(36 + 2 * i), 2) << i;  // no fonts

  // Format code 4 carries the extended block of nine default entries.
  const FixedRecord* extended = held.Get(0x3079);
  ASSERT_NE(extended, nullptr);
  const std::int32_t entry[] = {0, 135, 8, 8, 8, 8, 2, 2, 2, 2, 78, 0};
  for (std::size_t e = 0; e < 9; ++e) {
    // An entry is twelve 2-byte values, 24 bytes, so value i of entry e lies at 24e + 2i; the last
    // one checked is at 214.
    for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(extended->Value(24 * e + 2 * i), entry[i]) << e << " " << i;
  }
}

// A null tab record, as in the other tests, selects the built-in steps of 8. The values given
// here, 11 and 6, both differ from the built-in 8, so they can only have come from the outer
// record.
TEST(OldChainDocument, OuterTabsWhenTheCodecHasThem) {
  FixedRecord outer(FixedLayoutId::kPositions30C1);
  outer.Raw(0)[0] = 5;
  outer.Raw(0)[1] = 11;
  ASSERT_TRUE(outer.SetValue(33, 6));
  HeldSettings held;
  ASSERT_TRUE(FillChainDocumentSettings(HeadFrame(), kBoxLayoutAt, 4, &outer, held));
  const FixedRecord* tabs = held.Get(0x30C1);
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->Raw(0)[1], 11);
  EXPECT_EQ(tabs->Value(33), 6);
}

}  // namespace
}  // namespace mavo::ovmavo::oldformat
