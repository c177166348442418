/*
 * Checks how a text part turns stored page, style, paragraph and frame settings into lengths:
 * column width, character pitch, line pitch, gaps, margins and line feeds. Most tests fill the
 * records first and then open a part, so that the part starts from the finished values; values of
 * a paragraph are asked for after LoadParagraph(0). The expected numbers use whole-number division
 * in the same order as the layout, so 15000 / 80 counts as 187 and the remainder is dropped.
 * Changes to the document record last until the end of a test, and later blocks in the same test
 * build on them.
 */
#include <gtest/gtest.h>

#include <array>

#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/model/tests/text_part_fixture.h"
#include "editor-control/frames/tests/layout_box_values.h"

// The new document's page: A4 21000 x 29700, five margins of 3000, 80
// half-width characters of 370 a line (pitch 15000 / 80 = 187), 40 lines,
// line space 600 per mille, block gap 700. Every number below is worked out
// from those.
namespace mavo::ovmavo {
namespace {

// Keys the tests register their styles under. A key that was not registered, such as 0x77 further
// down, makes the size query fail.
constexpr std::uint16_t kPageStyleKey = 0x21;
constexpr std::uint16_t kParaStyleKey = 0x40;

class TextPartGeometryTest : public testing::TextPartFixture {};

// Which field of the record holds each page setting.
TEST_F(TextPartGeometryTest, PageSettingsComeFromTheirRecordFields) {
  {
    // With layout mode 1 there is no grid to derive anything from, so the stored pairs come back
    // as they are: kind 1 with 300 for the line pitch, kind 1 with 25 for the spacing. In mode 0
    // the same queries give values computed from the lines and characters per page.
    doc().LineLengthKind = 1;  // the layout mode: no character grid
    doc().ParaPairKind = 1;
    doc().ParaPairValue = 300;
    doc().CharSpaceKind = 1;
    doc().CharSpace = 25;
    auto part = Open(TextId{});
    EXPECT_EQ(part->GetLineModeKind(), 1);
    EXPECT_EQ(part->GetLinePitchSpec(), (FormValue{1, 300})) << "the page's own line pitch";
    EXPECT_EQ(part->GetGridPitchSpec(), (FormValue{1, 25})) << "the page's own spacing";
    // Puts the grid back, because the next block opens its part on the same document record.
    doc().LineLengthKind = 0;
    doc().ParaPairKind = 0;
    doc().ParaPairValue = 600;
  }
  {
    // The text height is 29700 - 2 x 3000 = 23700. Thirty lines give 790 a line, and taking off
    // the character size 370 leaves a line space of 420. Sixty characters in 15000 give a pitch of
    // 250.
    doc().PageValue11 = 30;  // lines per page
    doc().LineLength = 60;   // half-width characters per line
    auto part = Open(TextId{});
    EXPECT_EQ(part->GetPageLinesPerPage(), 30);
    EXPECT_EQ(part->GetLinePitchSpec(), (FormValue{1, 23700 / 30 - 370}));
    EXPECT_EQ(part->GetCharsPerLine(), 60);
    EXPECT_EQ(part->GetCharPitch(), 15000 / 60);
    doc().PageValue11 = 40;
    doc().LineLength = 80;
  }
  {
    // With vertical lines a column runs down the page, so its length is the height less the top
    // and bottom margins, 23700, instead of the 15000 across.
    doc().PageByte6 = 1;  // vertical lines
    doc().PageByte9 = 0;  // automatic expansion
    doc().PageByte5 = 1;  // start page
    auto part = Open(TextId{});
    EXPECT_TRUE(part->IsVertical());
    EXPECT_EQ(part->GetColumnLength(), 23700);
    EXPECT_EQ(part->GetPageAutoExpand(), 0);
    EXPECT_EQ(part->GetStartPage(), 1);
  }
}

// The grid is the page style's in force only when it sets its own layout
// mode; then its lines per page count.
TEST_F(TextPartGeometryTest, GridOfThePageStyleInForceNeedsItsLayoutMode) {
  PageStyleRecord& page = AddPageStyle(kPageStyleKey);
  // Thirty lines are stored, but without a layout mode of its own the style's count is ignored:
  // the first answer is 23700 / 40 - 370 = 222, not 420.
  page.PageValue11 = 30;
  auto part = Open(TextId{});
  ASSERT_EQ(part->UsePageStyle(kPageStyleKey), 1);
  EXPECT_EQ(part->GetLinePitchSpec(), (FormValue{1, 23700 / 40 - 370})) << "mode unset: the document's grid";
  page.Attrs.LineLengthKind = 0;
  // The record was changed directly while the part was open, so the part has to be told to drop
  // its computed layout before the new mode can show.
  part->InvalidateLayout();
  EXPECT_EQ(part->GetLinePitchSpec(), (FormValue{1, 23700 / 30 - 370}));
  // A count of 0 asks for the count to be worked out: 23700 / 592 = 40. The result is written back
  // into the record it was missing from, here the page style, so a plain query changes that
  // record.
  page.PageValue11 = 0;
  part->InvalidateLayout();
  EXPECT_EQ(part->GetLinePitchSpec(), (FormValue{1, 23700 / 40 - 370}));
  EXPECT_EQ(page.PageValue11, 40) << "23700 / (222 + 370), kept in the page style";
  EXPECT_EQ(doc().PageValue11, 40);
}

// Layout block n lays a line out in n + 1 columns with its gap between them.
TEST_F(TextPartGeometryTest, LayoutBlockColumnsPitchAndCharacters) {
  // Block 1 has its own gap and spacing fields, block 2 has another pair, and block 3 has none,
  // which is why the last case fills all four and still expects the defaults. The spacing is
  // recomputed from the rounded pitch, so it can differ from the stored one: 102 gives pitch 203,
  // and (406 - 370) x 1024 / 370 is 99.
  const struct {
    const char* name;
    int block;
    std::int32_t gap2, gap3, spacing2, spacing3;  // the two- and three-column blocks' own settings
    std::int32_t gap, pitch, chars, spacing;
  } cases[] = {
      // no settings of its own: the default gap 700, the page's pitch
      {"two columns, defaults", 1, CTextPart::kUnsetInt, CTextPart::kUnsetInt, CTextPart::kUnsetInt,
       CTextPart::kUnsetInt, 700, 187, (15000 - 700) / 2 / 187, (2 * 187 - 370) * 1024 / 370},
      // pitch 370 x (0 + 1024) / 2048 = 185; column (15000 - 1000) / 2 = 7000
      {"two columns, own gap and spacing", 1, 1000, CTextPart::kUnsetInt, 0, CTextPart::kUnsetInt, 1000, 185,
       7000 / 185, 0},
      // pitch 370 x 1126 / 2048 = 203; column (15000 - 2 x 500) / 3 = 4666
      {"three columns, own gap and spacing", 2, CTextPart::kUnsetInt, 500, CTextPart::kUnsetInt, 102, 500, 203,
       4666 / 203, (2 * 203 - 370) * 1024 / 370},
      // column (15000 - 3 x 700) / 4 = 3225
      {"four columns take the defaults", 3, 1000, 500, 0, 102, 700, 187, 3225 / 187, (2 * 187 - 370) * 1024 / 370},
  };
  for (const auto& c : cases) {
    doc().PageValue7 = c.gap2;
    doc().PageValue8 = c.gap3;
    doc().PageValue9 = c.spacing2;
    doc().PageValue10 = c.spacing3;
    auto part = Open(TextId{});
    // A new part stands at block 0, which answers the default gap even where the record holds gaps
    // for the other blocks.
    EXPECT_EQ(part->GetBlockLength(), 700) << "block 0: the default gap";
    ASSERT_EQ(part->SetLayoutBlock(c.block), 1) << c.name;
    EXPECT_TRUE(part->GetLayoutState() & CTextPart::kLayoutBlockSelected) << c.name;
    EXPECT_EQ(part->GetBlockLength(), c.gap) << c.name;
    EXPECT_EQ(part->GetCharPitch(), c.pitch) << c.name;
    EXPECT_EQ(part->GetCharsPerLine(), c.chars) << c.name;
    // The line length is counted in characters here, so it equals the characters per line and is
    // not a length in units.
    EXPECT_EQ(part->GetLineLength(), c.chars) << c.name;
    EXPECT_EQ(part->GetCharSpacing(), (FormValue{0, c.spacing})) << c.name;
  }
}

TEST_F(TextPartGeometryTest, PageStyleInForceGivesTheBlockGap) {
  PageStyleRecord& page = AddPageStyle(kPageStyleKey);
  page.PageValue7 = 1200;
  // Document and page style get different gaps, 1000 and 1200, so the answer shows which record
  // was read.
  doc().PageValue7 = 1000;
  auto part = Open(TextId{});
  ASSERT_EQ(part->SetLayoutBlock(1), 1);
  EXPECT_EQ(part->GetBlockLength(), 1000);
  ASSERT_EQ(part->UsePageStyle(kPageStyleKey), 1);
  EXPECT_EQ(part->GetLayoutBlock(), 0) << "a new page style starts at block 0";
  // Switching the page style dropped the block selected before, so the block has to be selected
  // again before its gap can be asked for.
  ASSERT_EQ(part->SetLayoutBlock(1), 1);
  EXPECT_EQ(part->GetBlockLength(), 1200);
  // The used part is whole characters and the rest is what no further character fits into: 6900 /
  // 187 = 36, 36 x 187 = 6732, and 168 are left over.
  std::int32_t used = 0, rest = 0;
  part->GetLineExtent(used, rest);
  // column (15000 - 1200) / 2 = 6900, 36 characters of 187
  EXPECT_EQ(used, 36 * 187);
  EXPECT_EQ(rest, 6900 - 36 * 187);
}

TEST_F(TextPartGeometryTest, PageStyleOfAPageFromTheLayout) {
  PageStyleRecord& page = AddPageStyle(kPageStyleKey);
  page.PageWidth = 20000;
  page.PageHeight = 28000;
  page.Attrs.TabPairKind = 1;
  page.Attrs.TabPairValue = 1250;
  // Text for more than six pages: pagination makes no page past the text's end.
  Insert(std::u16string(1000, u'\r'));
  owner.layout.Attach(&model());
  ASSERT_EQ(owner.layout.FormatToPageIndex(5), 1);
  ASSERT_NE(owner.layout.GetPage(5), nullptr);
  // Only page 3 of the finished layout gets the style number. Page 5 keeps none, so asking for it
  // first finds nothing to switch.
  owner.layout.GetPage(3)->styleNumber = kPageStyleKey;
  auto part = Open(TextId{});
  // The answer 1 means the part already had the right page style, and 0 means it had to change. A
  // caller that keeps lengths must fetch them again after a 0: the column goes from 15000 to 20000
  // - 6000 = 14000.
  EXPECT_EQ(part->UsePageStyleOfPage(5), 1) << "no page style on page 5, none in force";
  EXPECT_EQ(part->UsePageStyleOfPage(3), 0) << "switched";
  EXPECT_EQ(part->GetColumnLength(), 14000);
  EXPECT_EQ(part->UsePageStyleOfPage(3), 1);
  EXPECT_EQ(part->GetPageTabIntervalLength(3), 1250) << "an absolute interval";
  // This query also moves the part to the style of the page asked about. Page 4 has none, so the
  // document's page is back in force and the column below is 15000 again, without a further
  // UsePageStyleOfPage.
  EXPECT_EQ(part->GetPageTabIntervalLength(4), 8 * 187) << "8 characters on the document's page";
  EXPECT_EQ(part->GetColumnLength(), 15000);

  std::int32_t width = 0, height = 0, type = -1;
  // Key 0 stands for the document's own page.
  ASSERT_TRUE(part->GetPageStyleSize(0, width, height, type));
  EXPECT_EQ(width, 21000);
  EXPECT_EQ(height, 29700);
  EXPECT_EQ(type, 0);
  // Unset fields are filled in one by one: the height falls back to the document's 29700 while the
  // style's own width 20000 stays.
  page.PageHeight = CTextPart::kUnsetInt;
  page.PageByte3 = 1;
  ASSERT_TRUE(part->GetPageStyleSize(kPageStyleKey, width, height, type));
  EXPECT_EQ(width, 20000);
  EXPECT_EQ(height, 29700) << "unset: the document's";
  EXPECT_EQ(type, 1);
  EXPECT_FALSE(part->GetPageStyleSize(0x77, width, height, type));
}

TEST_F(TextPartGeometryTest, DecorationPlacementMirrorsOnItsSide) {
  // An exchange needs three things together: a mirror byte of 1 for top and bottom or 2 for left
  // and right, a placement on that axis, and a page side equal to the start page. With mirror 2,
  // placement 3 and start page 0, side 0 gives 2 but side 1 keeps 3.
  const struct {
    std::uint8_t mirror, placement, startPage;
    int side;
    std::int32_t expected;
  } cases[] = {
      {0, 0, 1, 1, 0},  // no mirror byte
      {1, 0, 1, 1, 1},  // top and bottom exchange
      {1, 1, 1, 1, 0},
      {1, 2, 1, 1, 2},  // a side placement stays
      {2, 2, 0, 0, 3},  // left and right exchange
      {2, 3, 0, 0, 2},
      {2, 3, 0, 1, 3},  // the other side
      {1, 0, 2, 1, 0},  // no start page
  };
  for (const auto& c : cases) {
    PageDecorationEntry& entry = doc().Decorations[3];
    entry.DecoSwitch1 = c.mirror;
    entry.PlacementCode = c.placement;
    entry.Distance = 800;
    entry.DecoValue3 = 200;
    doc().PageByte5 = c.startPage;
    auto part = Open<CPageDecoTextPart>(TextId{TextId::kPageDecoration, 0, 0, 3});
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetPageSide(), 1);
    // The part starts on side 1, so cases for side 0 depend on this call.
    part->SetPageSide(c.side);
    EXPECT_EQ(part->GetEntryPlacement(), c.expected)
        << int(c.mirror) << " " << int(c.placement) << " " << int(c.startPage) << " " << c.side;
    // Distance goes to the edge the entry is placed at and DecoValue3 to the opposite one:
    // placement 0 gives a top margin of 800, placement 1 gives 200, and a side placement gives
    // none. The exchange tested above does not move them.
    EXPECT_EQ(part->GetTopMargin(), c.placement == 0 ? 800 : c.placement == 1 ? 200 : 0)
        << "margins keep the stored placement";
  }
}

// The five margins together, each as the part's own kind answers it; the
// document's tab interval from the document page style alone.
TEST_F(TextPartGeometryTest, MarginsTogetherAndTheDocumentTabInterval) {
  // Five different margins, 100 to 500, make two exchanged fields show up in the comparison.
  for (int i = 0; i < 5; ++i) doc().PageMargins[i] = 100 * (i + 1);
  doc().DocTabPairKind = 1;
  doc().DocTabPairValue = 720;
  auto main = Open();
  ASSERT_NE(main, nullptr);
  const CTextPart::Margins m = main->GetMargins();
  EXPECT_EQ((std::array{m.top, m.bottom, m.left, m.right, m.gap}),
            (std::array{main->GetTopMargin(), main->GetBottomMargin(), main->GetLeftMargin(), main->GetRightMargin(),
                        main->GetColumnGap()}));
  // Guards the comparison above, which would also hold if every getter answered the same number.
  EXPECT_NE(m.top, m.left);
  EXPECT_EQ(main->GetDocTabInterval(), (FormValue{1, 720}));

  PageDecorationEntry& entry = doc().Decorations[3];
  entry.PlacementCode = 2;  // left and right
  entry.Distance = 800;
  entry.DecoValue3 = 200;
  auto deco = Open<CPageDecoTextPart>(TextId{TextId::kPageDecoration, 0, 0, 3});
  ASSERT_NE(deco, nullptr);
  const CTextPart::Margins d = deco->GetMargins();
  // An entry placed at a side has no top or bottom margin and no column gap: the left margin is
  // its Distance 800 and the right one its DecoValue3 200.
  EXPECT_EQ((std::array{d.top, d.bottom, d.left, d.right, d.gap}), (std::array{0, 0, 800, 200, 0}));
}

// The style table answers a decoration part from the page style in force,
// except for the page-number entry, which is always the document's.
TEST_F(TextPartGeometryTest, DecorationEntryQueriesOfAPart) {
  PageStyleRecord& page = AddPageStyle(kPageStyleKey);
  // The document and the page style disagree in entries 3 and 0, so each expected triple names one
  // source. The page style switches entry 0 off, yet the styled part must still answer the
  // document's 1, 1, 0.
  doc().Decorations[3].OnFlag = 2;
  doc().Decorations[3].PlacementCode = 3;
  doc().Decorations[3].DecoSwitch1 = 1;
  doc().Decorations[1].OnFlag = 1;
  doc().Decorations[1].PlacementCode = 0;
  doc().Decorations[0].OnFlag = 1;
  doc().Decorations[0].PlacementCode = 1;
  doc().Decorations[0].DecoSwitch1 = 0;
  page.Decorations[3].OnFlag = 3;
  page.Decorations[3].PlacementCode = 2;
  page.Decorations[3].DecoSwitch1 = 0;
  page.Decorations[0].OnFlag = 0;

  auto deco = Open(TextId{TextId::kPageDecoration, 0, 0, 3});
  ASSERT_NE(deco, nullptr);
  auto main = Open(TextId{});
  auto styled = Open(TextId{});
  ASSERT_EQ(styled->UsePageStyle(kPageStyleKey), 1);
  const struct {
    const char* name;
    CTextPart* part;
    int index;
    std::int32_t mode, placement, flag;
  } cases[] = {
      {"own entry of a decoration part", deco.get(), -1, 2, 3, 1},
      {"entry 1 for another kind", main.get(), -1, 1, 0, 0},
      {"the page style in force", styled.get(), 3, 3, 2, 0},
      {"the page number is the document's", styled.get(), 0, 1, 1, 0},
      {"past the entries", main.get(), 9, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // The table is given the text id and the page style record, not the part, so the style in
    // force has to be passed along by the caller.
    EXPECT_EQ(styles->GetDecoMode(c.part->GetTextId(), c.part->GetPageStyleRecord(), c.index), c.mode) << c.name;
    EXPECT_EQ(styles->GetDecoPlacement(c.part->GetTextId(), c.part->GetPageStyleRecord(), c.index), c.placement) << c.name;
    EXPECT_EQ(styles->GetDecoCommonFlag(c.part->GetTextId(), c.part->GetPageStyleRecord(), c.index), c.flag) << c.name;
  }
}

TEST_F(TextPartGeometryTest, SecondLineFeedFromTheSecondSpacingPair) {
  StyleFormatRecord& style = AddStyleFormat(kParaStyleKey);
  style.LineSpacingType = 3;
  style.LineSpacing = 100;
  style.LineSpacing2Type = 9;
  // The style fills both pairs, so a record's kind 0 that wrongly fell through to the style would
  // show as 9 and 1500 instead of 0 and 592.
  style.LineSpacing2 = 1500;
  Insert(u"abc");
  const struct {
    const char* name;
    bool record;
    char16_t kind, value, kind2, value2;
    FormValue feed, feed2;
  } cases[] = {
      // kind 0: the size 370 plus the grid's line space 222
      {"record, second kind 0", true, 8, 700, 0, 0, {8, 700}, {0, 592}},
      {"record, first kind 0", true, 0, 0, 8, 450, {0, 592}, {8, 450}},
      {"paragraph style", false, 0, 0, 0, 0, {3, 100}, {9, 1500}},
  };
  for (const auto& c : cases) {
    SetRecord(0, {kParaStyleKey});
    if (c.record) {
      SetRecord(32, {c.kind, c.value, c.kind2, c.value2});
    } else {
      // Records stay in the text from one case to the next, so record 32 must be deleted before
      // the paragraph style can answer.
      std::int32_t delta = 0;
      // set-up; the checks below read the outcome
      static_cast<void>(DeleteParagraphRecord(*mainText(), 0, 32, delta));
    }
    auto part = Open(TextId{});
    part->LoadParagraph(0);
    EXPECT_EQ(part->ComputeLineFeed(), c.feed) << c.name;
    EXPECT_EQ(part->ComputeLineFeed2(), c.feed2) << c.name;
  }
}

TEST_F(TextPartGeometryTest, LengthsOfValuesCountedInCharacters) {
  Insert(u"abc");
  {
    // The high bit of the first unit marks an absolute length; without it the second unit is a
    // share. For 512 that is (370 x 512 + 512) / 1024 = 185, where the added 512 rounds to the
    // nearest.
    SetRecord(34, {0x8000, 250});  // above: absolute 250
    SetRecord(35, {0x0000, 512});  // below: 512 / 1024 of the size
    // The first unit chooses between characters (0) and lengths (1), and indent n is in unit n +
    // 1. The 4 is therefore indent 2, giving 4 x 187 = 748, while the next block's 300 is used
    // unchanged.
    SetRecord(38, {0, 0, 0, 4, 0});  // characters
    SetRecord(33, {0x0000, 500});  // line space: 500 per mille
    auto part = Open(TextId{});
    part->LoadParagraph(0);
    EXPECT_EQ(part->GetScaledParaTopSpace(), 250);
    EXPECT_EQ(part->GetScaledParaBottomSpace(), (370 * 512 + 512) / 1024);
    EXPECT_EQ(part->GetIndentLength(2), 4 * 187);
    EXPECT_EQ(part->GetIndentLength(3), 0);
    EXPECT_EQ(part->GetIndentLength(0), 0);
    EXPECT_EQ(part->GetParaLineSpaceLength(), 370 * 500 / 1000);
  }
  {
    SetRecord(38, {1, 0, 0, 300, 0});  // lengths
    SetRecord(33, {0x8000, 90});
    auto part = Open(TextId{});
    part->LoadParagraph(0);
    EXPECT_EQ(part->GetIndentLength(2), 300);
    EXPECT_EQ(part->GetParaLineSpaceLength(), 90);
  }
}

// A page as large as the record allows is laid out on the longest paper
// (10 m, less its margins of 30 mm): products stay within a length and a
// line count the record cannot hold is used without being kept.
TEST_F(TextPartGeometryTest, HugePagesKeepTheirLengthsInRange) {
  // Without the limit the text would be 2000000000 long, and 4 or 8 characters of that width would
  // overflow a 32-bit length. With it, 8 x 994000 = 7952000 fits easily.
  constexpr std::int32_t kLongest = 1000000 - 2 * 3000;
  doc().PageWidth = 2000006000;
  doc().PageHeight = 2000006000;
  doc().LineLength = 1;
  doc().PageValue11 = 0;
  doc().CharSize = 1;  // e = 1
  doc().ParaPairKind = 1;
  doc().ParaPairValue = 0;
  Insert(u"abc");
  SetRecord(38, {0, 0, 0, 4, 0});
  auto part = Open(TextId{});
  part->LoadParagraph(0);
  EXPECT_EQ(part->GetCharPitch(), kLongest);
  EXPECT_EQ(part->GetIndentLength(2), 4 * kLongest) << "4 characters of the longest line";
  EXPECT_EQ(part->GetNextTabStop(1000), 8 * kLongest) << "8 characters of the longest line";
  std::int32_t used = 0, rest = 0;
  part->GetLineExtent(used, rest);
  EXPECT_EQ(used, kLongest);
  EXPECT_EQ(rest, 0);
  EXPECT_EQ(part->GetLinePitchSpec(), (FormValue{1, kLongest / kLongest - 1}));
  // The count is 994000 / 1 lines and the line space 994000 / 994000 - 1 = 0. Unlike the count of
  // 40 in the grid test, this one is not written back.
  EXPECT_EQ(doc().PageValue11, 0) << "994000 lines do not fit the record";
}

TEST_F(TextPartGeometryTest, UnitClassesAndTheUnitCache) {
  const struct {
    char16_t unit;
    int cls;
  } cases[] = {{9, 2}, {10, 3}, {14, 3}, {15, 1}, {16, 3}, {17, 1}, {18, 3}, {0, 1},
               {31, 1}, {32, 0}, {u'あ', 0}, {0xFFFF, 4}};
  // Units from 32 up are class 0, while control units fall into classes 1 to 3 by their own value,
  // with 0 and 31 in class 1. The end unit 0xFFFF has class 4 to itself.
  for (const auto& c : cases) EXPECT_EQ(CTextPart::ClassifyTextUnit(c.unit), c.cls) << int(c.unit);

  Insert(u"abc");
  auto part = Open(TextId{});
  EXPECT_EQ(part->GetUnitCached(1), u'b');
  // Asked a second time for the same position, so that a kept answer is read too.
  EXPECT_EQ(part->GetUnitCached(1), u'b');
  EXPECT_EQ(part->GetUnitCached(3), 0xFFFF) << "the end unit";
  EXPECT_EQ(part->GetUnitCached(4), 0) << "past the text";
  EXPECT_EQ(part->GetUnitCached(-1), 0);
}

TEST_F(TextPartGeometryTest, RecordsGivenByTheLayoutReplaceTheTables) {
  auto part = Open(TextId{});
  PageStyleRecord trial{};
  // The margins are not set here, so the document's 3000 a side still count: 18000 - 6000 = 12000.
  InitListPageStyleRecord(trial, false, false, false);
  trial.PageWidth = 18000;
  trial.PageHeight = 29700;
  part->SetPageStyleRecord(&trial);
  EXPECT_EQ(part->GetColumnLength(), 12000);
  // Null ends the replacement and the part goes back to the tables' own records.
  part->SetPageStyleRecord(nullptr);
  EXPECT_EQ(part->GetColumnLength(), 15000);

  // A copy, so the document itself is unchanged and the part can return to 15000. Margins 2 and 3
  // are the ones that bound the column: 21000 - 4000 = 17000.
  DocumentPageStyleRecord docTrial = doc();
  docTrial.PageMargins[2] = 2000;
  docTrial.PageMargins[3] = 2000;
  docTrial.FormatPart.CharSize = 250;
  docTrial.Decorations[1].PlacementCode = 0;
  docTrial.Decorations[1].Distance = 650;
  part->SetDocPageStyleRecord(&docTrial);
  EXPECT_EQ(part->GetColumnLength(), 17000);
  part->SetDocPageStyleRecord(nullptr);
  EXPECT_EQ(part->GetColumnLength(), 15000);

  auto footnote = Open(TextId{TextId::kFootnote});
  // These parts were opened before the record was given, so what they took from the document on
  // opening must be replaced by this call.
  footnote->SetDocPageStyleRecord(&docTrial);
  EXPECT_EQ(footnote->GetPageCharSize(), 250) << "the footnote format taken again";
  auto deco = Open(TextId{TextId::kPageDecoration, 0, 0, 1});
  deco->SetDocPageStyleRecord(&docTrial);
  EXPECT_EQ(deco->GetTopMargin(), 650) << "the decoration entry taken again";
}

TEST_F(TextPartGeometryTest, SpecialDocumentModeIsForTheMainText) {
  auto main = Open(TextId{});
  auto footnote = Open(TextId{TextId::kFootnote});
  EXPECT_FALSE(main->IsSpecialDocumentMode());
  // The state is changed after both parts are open: the main text follows it at once, and the
  // footnote answers no either way.
  owner.state = 0x200;
  EXPECT_TRUE(main->IsSpecialDocumentMode());
  EXPECT_FALSE(footnote->IsSpecialDocumentMode());
}

TEST_F(TextPartGeometryTest, FrameGivesItsOwnSettings) {
  testing::LayoutBoxValues frame = NewTextFrame(4, 6000, 3000);
  frame.settings.LeftMargin = 500;
  frame.settings.RightMargin = 500;
  // 0xFF marks the byte as unset, as opposed to 0, which means no expansion and is tested further
  // down.
  frame.settings.AutoExpand = 0xFF;
  ASSERT_TRUE(testing::PutLayoutBox(*FrameTableOf(owner.model), frame) != nullptr);
  auto part = Open<CFrameTextPart>(TextId{TextId::kFrame, 4});
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->GetPageAutoExpand(), 1) << "unset: the document's";
  EXPECT_EQ(part->GetDocLinePitch(), 370 * 600 / 1000) << "unset: the document's";
  EXPECT_EQ(part->GetLayoutModeBits(), 1);
  // The frame is 6000 wide and loses its own margins of 500 on each side, not the page's.
  EXPECT_EQ(part->GetColumnLength(), 5000);

  FrameTextLayout settings = frame.settings;
  settings.AutoExpand = 0;
  settings.LeftMargin = 1000;
  settings.CharSize = 400;
  settings.ParaPairKind = 0;
  settings.ParaPairValue = 500;
  // Replaces the settings of the open part. The column was already asked for, so a kept 5000 would
  // show here; 6000 - 1000 - 500 = 4500 is expected.
  part->SetFrameSettings(settings);
  EXPECT_EQ(part->GetPageAutoExpand(), 0);
  EXPECT_EQ(part->GetDocCharSize(), 400);
  // Kind 0 is per mille of the frame's new size, 400 x 500 / 1000 = 200, while kind 1 below takes
  // 500 as a length.
  EXPECT_EQ(part->GetDocLinePitch(), 200);
  EXPECT_EQ(part->GetColumnLength(), 4500) << "new margins, caches dropped";
  settings.ParaPairKind = 1;
  part->SetFrameSettings(settings);
  EXPECT_EQ(part->GetDocLinePitch(), 500);
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

// The share is first cut to a whole length and then rounded to per mille of 222. A quarter is 55,
// and 55000 / 222 = 247.7 becomes 248; a length of 100 gives 450.5 at most and reads 450. Kind 9
// skips this and may exceed 1000.
TEST_F(TextPartGeometryTest, LineSpacingInThousandthsOfTheLineFeedByItsKind) {
  Insert(u"abc");
  // The grid's line space here is 222: kind 0 gives it whole.
  const struct {
    const char* name;
    char16_t kind, value;
    std::int32_t perMille;
  } cases[] = {
      {"none", 1, 0, 0},           {"none again", 7, 50, 0},     {"half", 2, 0, 500},
      {"a third", 3, 0, 333},      {"a quarter", 4, 0, 248},  // 55 of 222     {"two thirds", 5, 0, 667},
      {"three quarters", 6, 0, 748},  // 166 of 222
      {"a length", 8, 111, 500},   {"a length, rounded", 8, 100, 450},
      {"stored per mille", 9, 1500, 1500}, {"unknown kind", 12, 40, 1000},
  };
  for (const auto& c : cases) {
    SetRecord(32, {c.kind, c.value, c.kind, c.value});
    auto part = Open(TextId{});
    part->LoadParagraph(0);
    EXPECT_EQ(part->LineSpacingPerMille(), c.perMille) << c.name;
  }
  // A paragraph that leaves it unset takes the whole feed.
  std::int32_t delta = 0;
  // With the record gone and no paragraph style set, nothing gives a kind, and the answer is the
  // whole 1000 and not 0.
  static_cast<void>(DeleteParagraphRecord(*mainText(), 0, 32, delta));  // set-up
  auto part = Open(TextId{});
  part->LoadParagraph(0);
  EXPECT_EQ(part->LineSpacingPerMille(), 1000);
}

}  // namespace
}  // namespace mavo::ovmavo
