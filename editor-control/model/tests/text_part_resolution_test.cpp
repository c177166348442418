// Attribute resolution of a text part beyond sizes and alignment: colour
// levels, paragraph value chains, character switches, element overrides,
// decorations, fonts and the lookups the layout makes through the part.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/layout/layout_area.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/model/text_part.h"
#include "editor-control/model/tests/text_part_fixture.h"
#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/textstore/tables/merge_data_table.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/text_window_cache.h"
#include "editor-control/textstore/undo_manager.h"
#include "platform/settings/tests/temp_settings_home.h"

namespace mavo::ovmavo {
namespace {

// Different keys for the page, paragraph and character styles, so that a lookup by the wrong key
// cannot find a style by chance.
constexpr std::uint16_t kPageStyleKey = 0x20;
constexpr std::uint16_t kParaStyleKey = 0x30;
constexpr std::uint16_t kCharStyleKey = 0x31;
constexpr std::uint16_t kOtherParaStyleKey = 0x32;

// An element header of the given type with parts and no payload: 12 units.
std::u16string Header(char16_t type) { return {28, 0, 12, 0, type, 0xFFFF, 4, 0, 12, 0, 0, 31}; }
// The second and third units of the open tag and the second of the close tag include its length, 7
// and 5. With the 12-unit header, an element that starts at n has its first content unit at n +
// 19, which is where the fixed positions in the tests below come from.
std::u16string PartOpen() { return {28, 1, 7, 0, 0, 1, 29}; }
std::u16string PartClose() { return {30, 5, 0, 1, 31}; }

// A character record that differs from the default only in the flag saying it may hold attributes
// of its own. The tests set single fields on top of it.
CharAttr Direct() {
  CharAttr a;
  a.flags = kCharAttrMayDiffer;
  return a;
}

// Adds helpers for writing character records at positions in the main text. Paragraph records are
// stored in the text itself, as a block at the start of the paragraph, so positions must be taken
// after the last SetRecord.
class TextPartResolutionTest : public testing::TextPartFixture {
 protected:
  // The first unit after the paragraph's block.
  std::int32_t AfterBlock(std::int32_t paragraph = 0) {
    // Without a block there is nothing to skip, and the paragraph's own start is the answer.
    CParaRecordBlock block(mainText());
    std::int32_t start = 0, length = 0;
    if (!block.Locate(paragraph) || !block.GetPosition(start, length)) return paragraph;
    return start + length;
  }
  // A failed ASSERT leaves only this helper; the test that called it goes on and is reported as
  // failed.
  void Write(std::int32_t pos, const CharAttr& a) { ASSERT_EQ(mainText()->WriteCharAttrs(pos, 1, &a), 1); }
};

// --- colour format levels --------------------------------------------------------------------------

// Each level adds its own colour over the one below; the levels keep their
// own answers, and the character reads the highest that gives one.
TEST_F(TextPartResolutionTest, CharacterColourAtEachLevel) {
  PageStyleRecord& page = AddPageStyle(kPageStyleKey);
  StyleFormatRecord& paraStyle = AddStyleFormat(kParaStyleKey);
  StyleFormatRecord& charStyle = AddStyleFormat(kCharStyleKey);
  Insert(u"abc");
  SetRecord(0, {kParaStyleKey});
  // Record 20 holds a 32-bit colour in two units.
  SetRecord(20, {0x0055, 0});  // low unit first
  doc().CharColor = 0x11;
  page.Attrs.CharColor = 0x22;
  paraStyle.CharColor = 0x44;
  charStyle.CharColor = 0x66;
  // Taken after both records are in the paragraph, because each SetRecord may lengthen the block
  // and move the text.
  const std::int32_t a = AfterBlock();
  CharAttr styled = Direct();
  styled.charStyleKey = kCharStyleKey;
  Write(a + 1, styled);
  // Keeps the character style as well, so the unit has both 0x66 from the style and 0x77 of its
  // own, and its own must win.
  CharAttr own = styled;
  own.charColor = 0x77;
  Write(a + 2, own);

  auto part = Open();
  ASSERT_EQ(part->UsePageStyle(kPageStyleKey), 1);
  part->LoadParagraph(0);
  part->SetPosition(a);
  EXPECT_EQ(part->GetDocColorFormat().charColor, 0x11u);
  EXPECT_EQ(part->GetPageColorFormat().charColor, 0x22u);
  EXPECT_EQ(part->GetStyleColorFormat().charColor, 0x44u);
  EXPECT_EQ(part->GetParaColorFormat().charColor, 0x55u);
  EXPECT_EQ(part->GetParaCharColor(), 0x55u);
  // Unit 0 is visited again at the end: after units with a style and an own colour, nothing of
  // them may be left and the paragraph's 0x55 must return.
  const struct {
    std::int32_t offset;
    std::uint32_t color;
  } cases[] = {{0, 0x55}, {1, 0x66}, {2, 0x77}, {0, 0x55}};
  for (const auto& c : cases) {
    part->SetPosition(a + c.offset);
    EXPECT_EQ(part->GetCharLongAttr(), c.color) << "unit " << c.offset;
  }

  // A footnote part puts its area format above the page style.
  doc().FormatPart.CharColor = 0x33;
  auto footnote = Open(TextId{TextId::kFootnote});
  // The page style's 0x22 is in force here too, so the answer 0x33 shows the order of the two
  // levels and not just that the area was read.
  ASSERT_EQ(footnote->UsePageStyle(kPageStyleKey), 1);
  EXPECT_EQ(footnote->GetStyleColorFormat().charColor, 0x33u);
}

// The page colour queries answer the page level alone; the paragraph's
// shading is looked up through the whole chain, yet only a paragraph record
// or style counts as the paragraph having one.
TEST_F(TextPartResolutionTest, PageColourQueriesAndTheParagraphsShading) {
  PageStyleRecord& page = AddPageStyle(kPageStyleKey);
  StyleFormatRecord& paraStyle = AddStyleFormat(kParaStyleKey);
  Insert(u"ab");
  doc().CharColor = 0x11;
  page.Attrs.CharColor = 0x22;
  page.Attrs.ShadowColor = 0x33;
  page.Attrs.OpenFacePattern = 50;
  page.Attrs.Pattern = 103;
  paraStyle.CharColor = 0x44;
  paraStyle.Pattern = 105;

  auto part = Open();
  // The paragraph has no style record yet, so its whole chain ends at the page style, and 103 is
  // found without HasPattern becoming true.
  ASSERT_EQ(part->UsePageStyle(kPageStyleKey), 1);
  part->LoadParagraph(0);
  EXPECT_EQ(part->GetPageCharColor(), 0x22u);
  EXPECT_EQ(part->GetPageShadowColor(), 0x33u);
  EXPECT_EQ(part->GetPageOpenFacePattern(), 500);
  EXPECT_EQ(part->GetParaPatternRaw(), 103) << "from the page style";
  EXPECT_FALSE(part->HasPattern());

  SetRecord(0, {kParaStyleKey});
  // The part was open when the record was set. Loading the paragraph again makes it read the new
  // block.
  part->LoadParagraph(0);
  EXPECT_EQ(part->GetPageCharColor(), 0x22u) << "the style is above the page level";
  EXPECT_EQ(part->GetParaPatternRaw(), 105);
  EXPECT_TRUE(part->HasPattern());
  // A record beats the style's 105. Up to 100 the stored number is a value and is given times 10,
  // so 40 reads 400.
  SetRecord(17, {40});
  part->LoadParagraph(0);
  EXPECT_EQ(part->GetParaPatternRaw(), 40);
  EXPECT_EQ(part->GetParaPatternValue(), 400);
  EXPECT_TRUE(part->HasPattern());
}

// The area level takes size, ratios, fonts and base position from the area
// record and leaves the rest to the page.
TEST_F(TextPartResolutionTest, AreaLevelTakesOnlyItsSizeFields) {
  doc().FormatPart.CharSize = 300;
  doc().FormatPart.CharHRatio = 80;
  doc().FormatPart.RomanFont = 5;
  doc().FormatPart.BasePosition = 2;
  // The angle and the switch are set in the area record as well, so that the zeros expected below
  // prove they are left out.
  doc().FormatPart.RotateAngle = 9;
  doc().FormatPart.CharSwitchA = 1;
  auto footnote = Open(TextId{TextId::kFootnote});
  const CharFormat area = footnote->GetAreaCharFormat();
  EXPECT_EQ(area.charSize, 300);
  // Ratios are kept per mille: 80 becomes 800, and the ratio the area leaves unset reads 1000,
  // which is full size.
  EXPECT_EQ(area.horzRatio, 800);
  EXPECT_EQ(area.vertRatio, 1000);
  EXPECT_EQ(area.scriptFont[2], 5);
  EXPECT_EQ(area.basePosition, 2);
  EXPECT_EQ(area.rotation, 0);
  EXPECT_EQ(area.switch18, 0);
  EXPECT_EQ(footnote->GetStyleCharFormat().charSize, 300);
  // Asked of a part without an area, the same query gives the document's size, not 0.
  EXPECT_EQ(Open()->GetAreaCharFormat().charSize, 370) << "a main text has no area";
}

// Slants are kept times 10; outline patterns per mille up to 100, above that
// 1000 x hundreds plus the rest.
TEST_F(TextPartResolutionTest, ColourFormatUnits) {
  Insert(u"a");
  // The cases lie on both sides of the change of form at 100: 100 reads 1000 and 101 reads 1001.
  // 250 is 2 x 1000 + 50 = 2050.
  const struct {
    std::uint8_t pattern;
    std::int32_t expected;
  } patterns[] = {{0, 0}, {50, 500}, {100, 1000}, {101, 1001}, {250, 2050}};
  auto part = Open();
  for (const auto& c : patterns) {
    CharAttr a = Direct();
    a.openFacePattern = c.pattern;
    a.slantHAngle = -12;
    a.shadow = 3;
    a.shadowColor = 0x808080;
    Write(0, a);
    // The record at position 0 is rewritten under the open part on each round. Without the reset
    // the part would stand at that position already and could answer from the round before.
    part->ResetState();
    part->SetPosition(0);
    EXPECT_EQ(part->GetOpenFacePattern(), c.expected) << int{c.pattern};
    // The colour format is what the levels below the character give; its own slant of -12 does not
    // enter it, while the getters below do read the character's record.
    EXPECT_EQ(part->GetCharColorFormat().slantHAngle, 0) << "the character's own record is not a level";
    EXPECT_EQ(part->GetCharShortAttr(), 3);
    EXPECT_EQ(part->GetShadowColor(), 0x808080u);
  }
  // The unit is read as a signed 16-bit number, so 0xFFF4 is -12 and gives -120.
  SetRecord(6, {0xFFF4});  // -12
  SetRecord(10, {150});
  part->LoadParagraph(0);
  EXPECT_EQ(part->GetParaColorFormat().slantHAngle, -120);
  EXPECT_EQ(part->GetParaOpenFacePattern(), 1050);
}

// --- paragraph value chains ---------------------------------------------------------------------------

// Each chain is set from the document page style up, one level at a time;
// the answer and its recorded source must follow.
TEST_F(TextPartResolutionTest, ParagraphValueChainsNameTheirSource) {
  PageStyleRecord& page = AddPageStyle(kPageStyleKey);
  StyleFormatRecord& style = AddStyleFormat(kParaStyleKey);
  Insert(u"a");
  SetRecord(0, {kParaStyleKey});
  using Set = std::function<void(std::int32_t)>;
  using Get = std::function<std::int32_t(CTextPart&)>;
  // One row for each chain: how to set it in the document, the page style and the paragraph style,
  // and which record code carries it. The setters refer to records of this test, so the table must
  // not outlive it.
  const struct {
    const char* name;
    CTextPart::ParaAttr attr;
    Get get;
    Set doc, page, style;
    std::uint16_t code;
    char16_t recordData;
    std::int32_t recordValue;
  } chains[] = {
      {"value 48", CTextPart::ParaAttr::kValue48, [](CTextPart& p) { return p.GetParaValue48(); },
       [&](std::int32_t v) { doc().ExtInt1 = v; }, [&](std::int32_t v) { page.Attrs.ExtInt1 = v; },
       [&](std::int32_t v) { style.ExtInt1 = v; }, 48, 6, 6},
      {"value 49", CTextPart::ParaAttr::kValue49, [](CTextPart& p) { return p.GetParaValue49(); },
       [&](std::int32_t v) { doc().ExtInt2 = v; }, [&](std::int32_t v) { page.Attrs.ExtInt2 = v; },
       [&](std::int32_t v) { style.ExtInt2 = v; }, 49, 0xFFFA, -6},
      {"value 62 first", CTextPart::ParaAttr::kValue62First, [](CTextPart& p) { return p.GetParaValue62(0); },
       [&](std::int32_t v) { doc().ExtByte4 = static_cast<std::uint8_t>(v); },
       [&](std::int32_t v) { page.Attrs.ExtByte4 = static_cast<std::uint8_t>(v); },
       [&](std::int32_t v) { style.ExtByte4 = static_cast<std::uint8_t>(v); }, 62, 6, 6},
      {"value 63", CTextPart::ParaAttr::kValue63, [](CTextPart& p) { return p.GetParaValue63(); },
       [&](std::int32_t v) { doc().JESpace = static_cast<std::uint8_t>(v); },
       [&](std::int32_t v) { page.Attrs.JESpace = static_cast<std::uint8_t>(v); },
       [&](std::int32_t v) { style.JESpace = static_cast<std::uint8_t>(v); }, 63, 6, 6},
      {"value 64", CTextPart::ParaAttr::kValue64, [](CTextPart& p) { return p.GetParaValue64(); },
       [&](std::int32_t v) { doc().ParenOverlap = static_cast<std::uint8_t>(v); },
       [&](std::int32_t v) { page.Attrs.ParenOverlap = static_cast<std::uint8_t>(v); },
       [&](std::int32_t v) { style.ParenOverlap = static_cast<std::uint8_t>(v); }, 64, 6, 6},
      {"switch 53", CTextPart::ParaAttr::kSwitch53, [](CTextPart& p) { return p.GetParaSwitch53(); },
       [&](std::int32_t v) { doc().ExtByte1 = static_cast<std::uint8_t>(v); },
       [&](std::int32_t v) { page.Attrs.ExtByte1 = static_cast<std::uint8_t>(v); },
       [&](std::int32_t v) { style.ExtByte1 = static_cast<std::uint8_t>(v); }, 53, 0, 0},
  };
  for (const auto& c : chains) {
    // The values rise with the level, 3, 4, 5, and lower ones stay set while higher ones are
    // added. An answer of 3 at the second step would mean that the page style was passed over.
    const struct {
      const char* level;
      const Set* set;
      std::int32_t value;
      std::uint8_t source;
    } levels[] = {
        {"document page style", &c.doc, 3, para_source::kDocPageStyle},
        {"page style in force", &c.page, 4, para_source::kPageStyle},
        {"paragraph style", &c.style, 5, para_source::kStyle},
    };
    for (const auto& l : levels) {
      (*l.set)(l.value);
      // Opened again for each level, so that the part has no value or source left from the level
      // before.
      auto part = Open();
      ASSERT_EQ(part->UsePageStyle(kPageStyleKey), 1);
      part->LoadParagraph(0);
      EXPECT_EQ(c.get(*part), l.value) << c.name << " from the " << l.level;
      EXPECT_EQ(part->GetParaAttrSource(c.attr), l.source) << c.name << " from the " << l.level;
    }
    if (c.code == 62) {
      // Record 62 has three units. Only the first belongs to the value tested here, and the others
      // are filled with 0xFF.
      SetRecord(62, {c.recordData, 0xFF, 0xFF});
    } else {
      SetRecord(c.code, {c.recordData});
    }
    auto part = Open();
    part->LoadParagraph(0);
    // The style still holds 5, so the record has to win. For switch 53 the record's value is 0,
    // which shows that a stored 0 counts as set, and 0xFFFA must read as -6.
    EXPECT_EQ(c.get(*part), c.recordValue) << c.name << " from the record";
    EXPECT_EQ(part->GetParaAttrSource(c.attr), para_source::kRecord) << c.name;
  }
}

TEST_F(TextPartResolutionTest, CharacterOverridesSwitch53) {
  Insert(u"ab");
  SetRecord(53, {1});
  const std::int32_t a = AfterBlock();
  CharAttr off = Direct();
  // Two-bit field at bit 14: 0 leaves the switch to the paragraph and 1 means off. The unit
  // therefore answers 0 although the paragraph says 1, and the next unit, with no record written,
  // answers 1.
  off.flags |= 1u << 14;
  Write(a, off);
  auto part = Open();
  part->LoadParagraph(0);
  part->SetPosition(a);
  EXPECT_EQ(part->GetParaSwitch53(), 0) << "the character's own switch";
  part->SetPosition(a + 1);
  EXPECT_EQ(part->GetParaSwitch53(), 1) << "the paragraph's";
}

TEST_F(TextPartResolutionTest, TabStopsAndLineMarksFromRecordStyleOrDefault) {
  StyleFormatRecord& style = AddStyleFormat(kParaStyleKey);
  Insert(u"a");
  doc().DocTabKind = 1;
  doc().DocTabCount = 2;
  doc().DocTabPositions[0] = 300;
  doc().DocTabPositions[1] = 700;
  std::int32_t count = 0;
  std::uint8_t kinds[32] = {};
  std::int32_t positions[32] = {};

  auto part = Open();
  part->LoadParagraph(0);
  // The return value is the form of the positions, taken from the same level as the stops
  // themselves: 1 from the document here, 0 from the style and 1 again from the record below.
  EXPECT_EQ(part->GetParaTabStops(count, kinds, positions), 1);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(positions[1], 700);
  EXPECT_EQ(part->GetParaAttrSource(CTextPart::ParaAttr::kTabStops), para_source::kDocPageStyle);
  // GetParaTabCount leaves out the document's stops: GetParaTabStops has just given two of them,
  // yet the count is 0. A caller cannot use it to size what GetParaTabStops fills.
  EXPECT_EQ(part->GetParaTabCount(), 0) << "no record and no style";
  EXPECT_EQ(part->GetParaChainedLine(), 0);

  SetRecord(0, {kParaStyleKey});
  style.TabCount = 1;
  style.TabPositionKind = 0;
  style.TabKinds[0] = 2;
  style.TabPositions[0] = 4;
  style.ChainedLine = 1;
  style.ContentLine = 3;
  part = Open();
  part->LoadParagraph(0);
  // The style's single stop replaces the document's two as a whole; the lists are not merged.
  EXPECT_EQ(part->GetParaTabStops(count, kinds, positions), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(kinds[0], 2);
  EXPECT_EQ(positions[0], 4);
  EXPECT_EQ(part->GetParaAttrSource(CTextPart::ParaAttr::kTabStops), para_source::kStyle);
  EXPECT_EQ(part->GetParaChainedLine(), 1);
  EXPECT_EQ(part->GetParaContentLine(), 3);

  // After the form and the count come pairs of kind and position, here 5 at 100 and 6 at 200.
  SetRecord(42, {1, 2, 5, 100, 6, 200});  // form 1, two stops
  SetRecord(44, {0});
  SetRecord(45, {7});
  part = Open();
  part->LoadParagraph(0);
  EXPECT_EQ(part->GetParaTabStops(count, kinds, positions), 1);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(kinds[1], 6);
  EXPECT_EQ(positions[1], 200);
  EXPECT_EQ(part->GetParaTabCount(), 2);
  // An explicit 0 in the record is an answer, not a missing value, so the chain stops there and
  // does not reach the style's 1.
  EXPECT_EQ(part->GetParaChainedLine(), 0) << "the record's off wins over the style's on";
  EXPECT_EQ(part->GetParaAttrSource(CTextPart::ParaAttr::kChainedLine), para_source::kRecord);
  EXPECT_EQ(part->GetParaCommentLine(), 1);
}

// --- the character's own switches ---------------------------------------------------------------------

TEST_F(TextPartResolutionTest, SwitchesOfTheCharactersRecord) {
  Insert(u"a\n");
  using Get = std::int32_t (CTextPart::*)();
  // Most fields are two bits holding the value plus one, so that 0 can mean not set: adjustment 1
  // is off and 2 is on, side dots 3 reads 2. Switch 18 is the other way round, with 1 on and 2
  // off, and the division field answers 1 for a stored 3.
  const struct {
    const char* name;
    int shift;
    std::uint32_t stored;
    Get get;
    std::int32_t expected;
  } cases[] = {
      {"adjustment off", 0, 1, &CTextPart::GetCharAdjustment, 0},
      {"adjustment on", 0, 2, &CTextPart::GetCharAdjustment, 1},
      {"reverse on", 2, 2, &CTextPart::GetReverse, 1},
      {"reverse off", 2, 1, &CTextPart::GetReverse, 0},
      {"base position 1", 10, 1, &CTextPart::GetBasePosition, 0},
      {"base position 3", 10, 3, &CTextPart::GetBasePosition, 2},
      {"switch 18 stored 1", 18, 1, &CTextPart::GetCharSwitch18, 1},
      {"switch 18 stored 2", 18, 2, &CTextPart::GetCharSwitch18, 0},
      {"no division off", 20, 1, &CTextPart::GetProhibitDivide, 0},
      {"no division on, second flag", 20, 3, &CTextPart::GetProhibitDivide, 1},
      {"closeness on", 22, 2, &CTextPart::GetCloseness, 1},
      {"closeness off", 22, 1, &CTextPart::GetCloseness, 0},
      {"side dots 2", 24, 3, &CTextPart::GetAsideDot, 2},
      {"side dots 0", 24, 1, &CTextPart::GetAsideDot, 0},
  };
  for (const auto& c : cases) {
    CharAttr a = Direct();
    a.flags |= c.stored << c.shift;
    Write(0, a);
    // The line break gets the same record as the letter, so its 0 comes from the kind of unit and
    // not from missing attributes.
    Write(1, a);
    auto part = Open();
    part->SetPosition(0);
    EXPECT_EQ(((*part).*c.get)(), c.expected) << c.name;
    part->SetPosition(1);
    EXPECT_EQ(((*part).*c.get)(), 0) << c.name << " at a line break";
  }
  CharAttr a = Direct();
  a.flags |= 3u << 16;
  Write(0, a);
  Write(1, kDefaultCharAttr);
  auto part = Open();
  // Takes the position as an argument, with no SetPosition before it, and gives the stored two
  // bits as they are: 3 stays 3.
  EXPECT_EQ(part->GetPositionSwitch16(0), 3);
  EXPECT_EQ(part->GetPositionSwitch16(1), 0) << "a unit without direct attributes";
}

TEST_F(TextPartResolutionTest, BaseShiftAndCharacterSpaceForms) {
  StyleFormatRecord& charStyle = AddStyleFormat(kCharStyleKey);
  charStyle.CharSpaceKind = 1;
  charStyle.CharSpace = 120;
  Insert(u"abcd");
  CharAttr relative = Direct();
  // Bits 12 and 8 start the two-bit forms of base shift and spacing: 1 is relative and 2 absolute.
  relative.flags |= (1u << 12) | (1u << 8);
  relative.baseShift = 5;
  relative.charSpace = 3;
  Write(0, relative);
  CharAttr absolute = Direct();
  absolute.flags |= (2u << 12) | (2u << 8);
  absolute.baseShift = 5;
  absolute.charSpace = 3;
  Write(1, absolute);
  CharAttr styled = Direct();
  styled.charStyleKey = kCharStyleKey;
  Write(2, styled);
  // A relative shift is stored in hundredths and answered per mille, so 5 reads 50. An absolute
  // shift and both forms of spacing are not scaled. The first part of each pair is 0 for relative
  // and 1 for absolute.
  const struct {
    std::int32_t pos;
    FormValue shift, space;
  } cases[] = {
      {0, {0, 50}, {0, 3}},
      {1, {1, 5}, {1, 3}},
      {2, {0, 0}, {1, 120}},
      {3, {0, 0}, {0, 13}},  // the line's spacing of the A4 default
  };
  auto part = Open();
  for (const auto& c : cases) {
    part->SetPosition(c.pos);
    EXPECT_EQ(part->GetBaseShift(), c.shift) << c.pos;
    EXPECT_EQ(part->GetCharSpace(), c.space) << c.pos;
  }
}

// --- elements ------------------------------------------------------------------------------------------------

// "a" [type 72: "xy"] "b": inside the element the text is underlined in
// 0x00FF0000 unless the unit says otherwise; walking out leaves it.
TEST_F(TextPartResolutionTest, MarkedElementOverridesUntilLeft) {
  Insert(u"a" + Header(72) + PartOpen() + u"xy" + PartClose() + u"b");
  // "a" is unit 0, the header 1 to 12, the open tag 13 to 19, "xy" 20 and 21, the close tag 22 to
  // 26, and "b" 27.
  constexpr std::int32_t x = 20, y = 21, b = 27;
  CharAttr own = Direct();
  own.charColor = 0x123456;
  // An underline of 0 written into the record is a choice of its own and switches the element's
  // underline off. The decoration colour is not set, so the unit at y still shows the element's.
  CharAttrRef(own).SetUnderline(0);
  Write(y, own);
  const struct {
    std::int32_t pos;
    int depth;
    std::int32_t underline;
    std::uint32_t color, decoColor;
  } walk[] = {
      {0, 0, 0, 0, 0},
      {x, 1, 1, 0x00FF0000, 0x00FF0000},
      {y, 1, 0, 0x123456, 0x00FF0000},
      {b, 0, 0, 0, 0},
      {x, 1, 1, 0x00FF0000, 0x00FF0000},  // back into it
      {0, 0, 0, 0, 0},
  };
  // One part makes the whole walk, so each step starts from the element state of the one before.
  // That is how an override left behind after the element would be noticed.
  auto part = Open();
  for (const auto& w : walk) {
    part->SetPosition(w.pos);
    EXPECT_EQ(part->GetCharDecoration(0), w.underline) << w.pos;
    EXPECT_EQ(part->GetCharLongAttr(), w.color) << w.pos;
    EXPECT_EQ(part->GetDecoColor(), w.decoColor) << w.pos;
    EXPECT_EQ(part->GetElementDepth(), w.depth) << w.pos;
  }
  part->SetPosition(x);
  EXPECT_EQ(part->GetElementType(), 72);
  // The element's position is that of its header's first unit, not of its open tag or its text.
  EXPECT_EQ(part->GetElementPos(), 1);
  EXPECT_TRUE(part->GetStateBits() & CTextPart::kStateElementOverrides);
}

// Layout steps one character at a time: the character level kept between
// steps must follow each change of style and each element entered or left.
TEST_F(TextPartResolutionTest, StepByStepTheCharacterLevelFollowsStylesAndElements) {
  // The strike-through comes from the style and the underline from the element, so the two can be
  // told apart when one of them is wrongly kept.
  StyleFormatRecord& charStyle = AddStyleFormat(kCharStyleKey);
  charStyle.StrikeThrough = 3;
  Insert(u"ab" + Header(72) + PartOpen() + u"xy" + PartClose() + u"cd");
  // Two letters stand before the element here, so everything is one unit further on than in the
  // walk above: the header starts at 2 and "xy" is at 21 and 22.
  constexpr std::int32_t a = 0, b = 1, x = 21, y = 22, c = 28, d = 29;
  CharAttr styled = Direct();
  styled.charStyleKey = kCharStyleKey;
  Write(a, styled);
  Write(d, styled);
  const struct {
    std::int32_t pos;
    std::int32_t strike, underline;
    std::uint32_t color;
  } walk[] = {
      {a, 3, 0, 0}, {b, 0, 0, 0}, {x, 0, 1, 0x00FF0000}, {y, 0, 1, 0x00FF0000}, {c, 0, 0, 0}, {d, 3, 0, 0},
  };
  auto part = Open();
  // The second pass begins by going from d straight back to a, two units with the same style and
  // an element between them.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& w : walk) {
      part->SetPosition(w.pos);
      EXPECT_EQ(part->GetCharDecoration(2), w.strike) << w.pos;
      EXPECT_EQ(part->GetCharDecoration(0), w.underline) << w.pos;
      EXPECT_EQ(part->GetCharLongAttr(), w.color) << w.pos;
    }
  }
}

// "a" [type 50, header blue: "p" [type 72: "x"] "q"] "b". The innermost
// element wins; its part's open tag names the character style.
TEST_F(TextPartResolutionTest, NestedElementsAndTheirPartsCharacterStyle) {
  StyleFormatRecord& charStyle = AddStyleFormat(kCharStyleKey);
  charStyle.StrikeThrough = 3;
  Insert(u"a" + Header(50) + PartOpen() + u"p" + Header(72) + PartOpen() + u"x" + PartClose() + u"q" + PartClose() +
         u"b");
  // The outer header is at 1 to 12 and its open tag at 13 to 19. The inner header follows "p" at
  // 21, its open tag is at 33 to 39, "x" is at 40 and its close tag ends at 45, which puts "q" at
  // 46 and "b" at 52.
  constexpr std::int32_t outer = 1, p = 20, innerOpen = 33, x = 40, q = 46, b = 52;
  CharAttr blue = Direct();
  blue.charColor = 0x0000FF;
  blue.shadow = 2;
  // Attributes written on the first unit of an element's header apply to all of its content, the
  // inner element included, unless something closer sets them.
  Write(outer, blue);
  CharAttr styledPart = Direct();
  styledPart.charStyleKey = kCharStyleKey;
  // For a part the record sits on the first unit of its open tag. Its character style reaches "x"
  // but not "q", which is outside the inner part.
  Write(innerOpen, styledPart);

  // At x three sources mix: the colour is the inner element's, the shadow 2 comes from the outer
  // header because the inner element sets none, and the strike-through is from the style on the
  // open tag.
  const struct {
    std::int32_t pos;
    int depth;
    std::uint32_t color;
    std::int32_t shadow, strike;
  } walk[] = {
      {p, 1, 0x0000FF, 2, 0},
      {x, 2, 0x00FF0000, 2, 3},
      {q, 1, 0x0000FF, 2, 0},
      {b, 0, 0, 0, 0},
      {x, 2, 0x00FF0000, 2, 3},  // back into both
      {p, 1, 0x0000FF, 2, 0},
      {innerOpen + 3, 2, 0x00FF0000, 2, 3},  // inside the inner part's open tag
      {x, 2, 0x00FF0000, 2, 3},
  };
  auto part = Open();
  for (const auto& w : walk) {
    part->SetPosition(w.pos);
    EXPECT_EQ(part->GetElementDepth(), w.depth) << w.pos;
    EXPECT_EQ(part->GetCharLongAttr(), w.color) << w.pos;
    EXPECT_EQ(part->GetCharShortAttr(), w.shadow) << w.pos;
    EXPECT_EQ(part->GetCharDecoration(2), w.strike) << w.pos;
  }

  // The count is taken from the inside out. With 1 the outer element's shadow disappears while the
  // inner part's style still gives its strike-through.
  part->EnterNestedElements(x, 1);
  EXPECT_EQ(part->GetElementDepth(), 1) << "only the innermost";
  EXPECT_EQ(part->GetElementType(), 72);
  EXPECT_EQ(part->GetCharShortAttr(), 0) << "the outer element is not entered";
  EXPECT_EQ(part->GetCharDecoration(2), 3);
  // A count beyond the nesting is cut to the two elements there are, and 0 below leaves them all.
  part->EnterNestedElements(x, 5);
  EXPECT_EQ(part->GetElementDepth(), 2) << "as many as there are";
  EXPECT_EQ(part->GetCharShortAttr(), 2);
  part->EnterNestedElements(x, 0);
  EXPECT_EQ(part->GetElementDepth(), 0);
}

TEST_F(TextPartResolutionTest, CallerOverrideComesBelowEverythingElse) {
  Insert(u"ab");
  CharAttr own = Direct();
  own.charColor = 0x0000AA;
  Write(1, own);
  CharAttr caller = Direct();
  caller.charColor = 0x00BB00;
  // The override still lies above the document's size: unit 0 has nothing of its own, so its cell
  // is 500 wide and not 370.
  caller.charSize = 500;
  auto part = Open();
  part->SetCallerOverride(&caller);
  part->SetPosition(0);
  EXPECT_EQ(part->GetCharLongAttr(), 0x00BB00u);
  EXPECT_EQ(part->GetCharCellWidth(), 500);
  part->SetPosition(1);
  EXPECT_EQ(part->GetCharLongAttr(), 0x0000AAu) << "the character's own colour wins";
  // Null removes the override. The position is then set again so that the unit is worked out
  // without it, and colour and width return to the document's 0 and 370.
  part->SetCallerOverride(nullptr);
  part->SetPosition(0);
  EXPECT_EQ(part->GetCharLongAttr(), 0u);
  EXPECT_EQ(part->GetCharCellWidth(), 370);
}

// --- decorations -----------------------------------------------------------------------------------------------

TEST_F(TextPartResolutionTest, EffectiveDecorationsTakeEachFieldFromTheHighestLevel) {
  StyleFormatRecord& charStyle = AddStyleFormat(kCharStyleKey);
  charStyle.StrikeThrough = 1;
  // Up to 100 a pattern is a value and above it a kind, so the style's 105 and the unit's 30 would
  // fill different fields of the summary.
  charStyle.Pattern = 105;  // kind 5
  Insert(u"a");
  SetRecord(13, {2});             // underline
  SetRecord(21, {0x00FF, 0});     // decoration colour
  const std::int32_t a = AfterBlock();
  CharAttr own = Direct();
  own.charStyleKey = kCharStyleKey;
  own.pattern = 30;
  CharAttrRef(own).SetDecorationField1(4);  // over-line
  own.decoColor = 0x00FF00;
  Write(a, own);

  auto part = Open();
  part->LoadParagraph(0);
  part->SetPosition(a);
  CharDecorationSummary paragraph;
  // This overload gives the paragraph's decorations, not the unit's: the character style's
  // strike-through and the unit's over-line are absent although the part stands on that unit.
  part->GetCharDecoration(paragraph);
  CharDecorationSummary expectedParagraph;
  expectedParagraph.underLine = 2;
  expectedParagraph.decoColor = expectedParagraph.decoColor2 = 0x0000FF;
  EXPECT_EQ(paragraph, expectedParagraph);

  CharDecorationSummary effective;
  part->GetEffectiveCharDecoration(effective);
  // The underline comes from the paragraph, the strike-through from the style, and the over-line,
  // pattern and colour from the unit. The pattern kind stays at its default: the unit's value
  // replaces the style's shading as a whole instead of being set beside its kind 5.
  CharDecorationSummary expected;
  expected.patternValue = 300;  // the unit's 30, over the style's kind 5
  expected.underLine = 2;
  expected.strikeThrough = 1;
  expected.upperLine = 4;
  expected.decoColor = expected.decoColor2 = 0x00FF00;
  EXPECT_EQ(effective, expected);
}

// A line break reports no decoration, except the strike-through, underline
// and colour of its own record inside an element of type 65 or 66.
TEST_F(TextPartResolutionTest, DecorationsAtABreakUnit) {
  Insert(u"\n" + Header(65) + PartOpen() + u"\n" + PartClose() + Header(67) + PartOpen() + u"\n" + PartClose());
  CharAttr own = Direct();
  CharAttrRef(own).SetStrikeout(2);
  CharAttrRef(own).SetUnderline(1);
  // This field is set too, but it is not expected in any answer, not even inside the element of
  // type 65.
  CharAttrRef(own).SetDecorationField3(3);
  own.decoColor = 0x0A0B0C;
  // The first element starts at 1, so its break is at 1 + 19 = 20. It ends at 25, the second
  // starts at 26, and that break is at 45.
  const std::int32_t inside65 = 20, inside67 = 45;
  for (std::int32_t pos : {0, inside65, inside67}) Write(pos, own);
  CharDecorationSummary struck;
  struck.strikeThrough = 2;
  struck.underLine = 1;
  struck.decoColor = struck.decoColor2 = 0x0A0B0C;
  const struct {
    std::int32_t pos;
    CharDecorationSummary expected;
  } cases[] = {{0, {}}, {inside65, struck}, {inside67, {}}};
  auto part = Open();
  for (const auto& c : cases) {
    part->SetPosition(c.pos);
    CharDecorationSummary out;
    // Filled beforehand, so that a call which leaves the summary alone is noticed. The old 9 must
    // be gone even where there is nothing to report.
    out.charBorder = 9;
    part->GetEffectiveCharDecoration(out);
    EXPECT_EQ(out, c.expected) << c.pos;
  }
}

// --- fonts ---------------------------------------------------------------------------------------------------

TEST_F(TextPartResolutionTest, FontsByScriptClass) {
  StyleFormatRecord& charStyle = AddStyleFormat(kCharStyleKey);
  charStyle.RomanFont = 9;
  doc().JapaneseFont = 1;
  // 0xFFFE and 0xFFFD are references and not font numbers, so the answers below must show 1 and 2
  // in their place.
  doc().KanaFont = 0xFFFE;    // as the Japanese font
  doc().RomanFont = 2;
  doc().NumericFont = 0xFFFD;  // as the Roman font
  doc().BaseShiftKind = 0;
  doc().BaseShift = 4;
  Insert(u"aあ5漢bc");
  CharAttr ownFont = Direct();
  ownFont.fontId = 7;
  Write(4, ownFont);
  CharAttr styled = Direct();
  styled.charStyleKey = kCharStyleKey;
  Write(5, styled);

  auto part = Open();
  // GetFontDescriptor answers true for a unit with no record of its own. Unit 4 has its own font
  // 7, which GetCurrentFont gives while the descriptor keeps the Roman 2; the style's Roman font 9
  // at unit 5 reaches both.
  const struct {
    std::int32_t pos;
    std::uint16_t descriptorFont, currentFont;
    bool plain;
  } cases[] = {
      {0, 2, 2, true}, {1, 1, 1, true}, {2, 2, 2, true}, {3, 1, 1, true},
      {4, 2, 7, false},  // the descriptor carries the formats only
      {5, 9, 9, false},
  };
  for (const auto& c : cases) {
    part->SetPosition(c.pos);
    FontDescriptor d;
    EXPECT_EQ(part->GetFontDescriptor(d), c.plain) << c.pos;
    EXPECT_EQ(d.font, c.descriptorFont) << c.pos;
    // A relative shift of 4 is 40 per mille, and 370 x 40 / 1000 = 14.8 is cut to 14.
    EXPECT_EQ(d.baseShift, 14) << "40 per mille of 370";
    char16_t unit = 0;
    EXPECT_EQ(part->GetCurrentFont(0, unit), c.currentFont) << c.pos;
    EXPECT_EQ(unit, mainText()->GetUnit(c.pos));
  }
  part->SetPosition(4);
  char16_t unit = 0;
  EXPECT_EQ(part->GetCurrentFont(-1, unit), 2) << "mode -1 asks the character format only";
  part->SetPosition(5);
  FontDescriptor d;
  static_cast<void>(part->GetFontDescriptor(d));  // the fields are checked below
  EXPECT_EQ(d.styleKey, kCharStyleKey);

  std::uint16_t fonts[4] = {};
  // The four fonts come out with the references resolved, 1, 1, 2, 2. The descriptor names the
  // style, but its Roman font 9 is not among them.
  part->GetScriptFonts(d, fonts);
  EXPECT_EQ(fonts[0], 1);
  EXPECT_EQ(fonts[1], 1);
  EXPECT_EQ(fonts[2], 2);
  EXPECT_EQ(fonts[3], 2);
}

TEST_F(TextPartResolutionTest, EffectiveCharacterSize) {
  StyleFormatRecord& charStyle = AddStyleFormat(kCharStyleKey);
  charStyle.CharSize = 460;
  Insert(u"abc");
  CharAttr own = Direct();
  own.charSize = 480;
  Write(0, own);
  CharAttr styled = Direct();
  styled.charStyleKey = kCharStyleKey;
  Write(1, styled);
  const struct {
    std::int32_t pos;
    std::int32_t size;
    bool irregular;
  } cases[] = {{2, 370, false}, {0, 480, true}, {1, 460, true}};
  for (const auto& c : cases) {
    // A new part for each case, so a flag raised by one unit cannot count for the next.
    auto part = Open();
    part->SetPosition(c.pos);
    EXPECT_EQ(part->GetEffectiveCharSize(false), c.size) << c.pos;
    // True asks for the half-width size: 480 gives 240, 460 gives 230 and 370 gives 185.
    EXPECT_EQ(part->GetEffectiveCharSize(true), c.size / 2) << c.pos;
    // The flag goes up when the size comes from the unit's own record or from its character style,
    // and stays down when the document's size applies.
    EXPECT_EQ((part->GetLayoutState() & CTextPart::kIrregularChar) != 0, c.irregular) << c.pos;
  }
}

// A size a style, area or document record gives past what a character's own
// record can hold comes from a damaged file: it is taken as the largest size,
// a negative one as none, and every size a character can have as it is.
TEST_F(TextPartResolutionTest, RecordSizesPastTheLargestAreTheLargest) {
  // 0xFFFF is the largest a 16-bit size can hold. The rows test the step at that limit, 0xFFFF and
  // 0x10000, and the signed one below 0. 0x8000 must stay positive and not be taken for a negative
  // 16-bit number.
  const struct {
    std::int32_t given;
    std::int32_t taken;
  } cases[] = {{0x687A0172, 0xFFFF}, {0x7FFFFFFE, 0xFFFF}, {0x10000, 0xFFFF}, {0xFFFF, 0xFFFF},
               {0x8000, 0x8000},     {370, 370},           {-1, 0},           {INT32_MIN, 0}};
  StyleFormatRecord& paraStyle = AddStyleFormat(kParaStyleKey);
  StyleFormatRecord& charStyle = AddStyleFormat(kCharStyleKey);
  Insert(u"abc");
  SetRecord(0, {kParaStyleKey}, 0);
  CharAttr styled = Direct();
  styled.charStyleKey = kCharStyleKey;
  Write(1, styled);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    // All levels get the same size, so each getter can be checked against one expected value,
    // whichever level it reads.
    doc().CharSize = c.given;
    doc().FormatPart.CharSize = c.given;
    paraStyle.CharSize = c.given;
    charStyle.CharSize = c.given;
    // Opened after the records have changed, so no size from the previous round is kept.
    auto part = Open();
    EXPECT_EQ(part->GetDocCharFormat().charSize, c.taken);
    EXPECT_EQ(part->GetDocCharSize(), c.taken);
    part->LoadParagraph(0);
    EXPECT_EQ(part->GetParaCharFormat().charSize, c.taken) << "the paragraph's style";
    part->SetPosition(1);
    EXPECT_EQ(part->GetCharFormat().charSize, c.taken) << "the character's style";
    EXPECT_EQ(part->GetEffectiveCharSize(false), c.taken);
    auto footnote = Open(TextId{TextId::kFootnote});
    EXPECT_EQ(footnote->GetAreaCharFormat().charSize, c.taken) << "the footnote area";
    EXPECT_EQ(footnote->GetPageCharSize(), c.taken);
  }
}

// --- paragraphs in turn ------------------------------------------------------------------------------------------

// Two paragraphs with different styles: the style level must follow the paragraph.
TEST_F(TextPartResolutionTest, StyleLevelFollowsTheParagraph) {
  StyleFormatRecord& first = AddStyleFormat(kParaStyleKey);
  StyleFormatRecord& second = AddStyleFormat(kOtherParaStyleKey);
  first.CharSize = 420;
  second.CharSize = 450;
  second.CharColor = 0x99;
  Insert(u"abcd");
  // The later paragraph gets its record first: a block put in at 0 moves everything behind it, and
  // position 2 would no longer be right.
  SetRecord(0, {kOtherParaStyleKey}, 2);
  SetRecord(0, {kParaStyleKey}, 0);
  // The first paragraph's block now lies in front, followed by its two letters, so the second
  // paragraph starts two units after that block.
  const std::int32_t secondParagraph = AfterBlock(0) + 2;

  auto part = Open();
  // A position before the text selects nothing and answers 0.
  EXPECT_EQ(part->SelectParagraph(-1), 0);
  EXPECT_EQ(part->SelectParagraph(0), 1);
  EXPECT_EQ(part->GetStyleCharFormat().charSize, 420);
  EXPECT_EQ(part->GetParaCharFormat().charSize, 420);
  // The first style sets no colour, so the document's 0 shows; 0x99 after the move then proves
  // that the style level was built again.
  EXPECT_EQ(part->GetParaCharColor(), 0u);
  EXPECT_EQ(part->SelectParagraph(secondParagraph), 1);
  EXPECT_EQ(part->GetStyleCharFormat().charSize, 450);
  EXPECT_EQ(part->GetParaCharFormat().charSize, 450);
  EXPECT_EQ(part->GetParaCharColor(), 0x99u);
  part->SetPosition(AfterBlock(secondParagraph));
  EXPECT_EQ(part->GetCharFormat().charSize, 450);
}

// --- lookups -------------------------------------------------------------------------------------------------------

TEST_F(TextPartResolutionTest, ForbiddenCharacterSearches) {
  const std::u16string head = u"、。)";
  std::fill(std::begin(doc().LineStartForbidden), std::end(doc().LineStartForbidden), 0);
  std::copy(head.begin(), head.end(), doc().LineStartForbidden);
  // The table has no end mark, so the search has to stop at the table's size. A miss then answers
  // index 129, while a miss in the marked list answers 3, the number of characters before the
  // mark.
  std::fill(std::begin(doc().LineEndForbidden), std::end(doc().LineEndForbidden), u'x');  // no end mark
  auto part = Open();
  const struct {
    bool lineHead;
    char16_t unit;
    bool found;
    int index;
  } cases[] = {
      {true, u'、', true, 0}, {true, u')', true, 2}, {true, u'a', false, 3},
      {false, u'x', true, 0}, {false, u'y', false, 129},
  };
  for (const auto& c : cases) {
    int index = -1;
    const bool found = c.lineHead ? part->FindLineHeadForbidden(c.unit, index) : part->FindLineEndForbidden(c.unit, index);
    EXPECT_EQ(found, c.found) << static_cast<int>(c.unit);
    EXPECT_EQ(index, c.index) << static_cast<int>(c.unit);
  }
}

// "a" [ruled-line tag 1..12] "b" [tag 14..25] "c": each entry reads the cell
// before it, the tag's own first unit where a tag ends there.
TEST_F(TextPartResolutionTest, RuledLineShadingBeforeEachTag) {
  Insert(u"abc");
  CKeisenTags tags(mainText());
  CharAttr kinded = Direct();
  kinded.pattern = 104;
  // Inserted from the back: the tag at 1 goes in second, so position 2 still lies between "b" and
  // "c" when it is used.
  ASSERT_EQ(tags.InsertTag(2, 1, 2, 0, 0, nullptr, 0, &kinded), 12);
  CharAttr valued = Direct();
  valued.pattern = 50;
  valued.decoColor = 0x0000FF;
  ASSERT_EQ(tags.InsertTag(1, 3, 3, 0, 0, nullptr, 0, &valued), 12);
  CLayoutArea area;
  // The positions just behind the tags are 13 and 26, so the cells read are 12 and 25, the last
  // units of the tags. Entry 1 reads cell 0, the plain letter "a".
  for (std::int32_t pos : {13, 26, 1}) area.AddRuledLineTag(pos);
  CLayoutArea empty;

  auto part = Open();
  // Values no answer gives, so a field that was written can be told from one left alone.
  const RuledLineShading untouched{-7, -7, 7, 7, 7};
  // A pattern of 50 is a value and reads 500, and 104 is kind 4 with value 0. The differs flag
  // compares the tag's two values: 3 and 3 are equal, 1 and 2 are not. A cell without shading
  // still answers 1 but writes nothing, so a caller must not take 1 to mean that the shading was
  // filled in.
  const struct {
    const char* what;
    const CLayoutArea* area;
    int index;
    int answer;
    bool differs;
    RuledLineShading shading;
  } cases[] = {
      {"shading value", &area, 0, 1, false, {0, 500, 0x0000FF, 3, 3}},
      {"shading kind, tag values differ", &area, 1, 1, true, {4, 0, 0, 1, 2}},
      {"cell without shading", &area, 2, 1, false, untouched},
      {"index past the list", &area, 3, 0, false, untouched},
      {"area without ruled lines", &empty, 0, 0, false, untouched},
      {"no area", nullptr, 0, 0, false, untouched},
  };
  for (const auto& c : cases) {
    bool differs = false;
    RuledLineShading s = untouched;
    EXPECT_EQ(part->GetRuledLineShading(c.area ? c.area->GetRuledLineTags() : nullptr, c.index, differs, s), c.answer) << c.what;
    EXPECT_EQ(differs, c.differs) << c.what;
    EXPECT_EQ(s.patternKind, c.shading.patternKind) << c.what;
    EXPECT_EQ(s.patternValue, c.shading.patternValue) << c.what;
    EXPECT_EQ(s.decoColor, c.shading.decoColor) << c.what;
    EXPECT_EQ(s.value1, c.shading.value1) << c.what;
    EXPECT_EQ(s.value2, c.shading.value2) << c.what;
  }
  // With unit 0 the kind is found from the position alone, at the tag's first unit 1 and its last
  // unit 12. Position 2 is inside the tag, and giving 31, the value that ends a tag, does not make
  // it one. Letters and a negative position answer -1.
  const struct {
    std::int32_t pos;
    char16_t unit;
    std::int32_t kind;
  } kinds[] = {{1, 0, 48}, {12, 0, 48}, {0, 0, -1}, {13, 0, -1}, {1, 28, 48}, {2, 31, -1}, {-1, 0, -1}};
  for (const auto& k : kinds) EXPECT_EQ(part->GetTagKindAt(k.pos, k.unit), k.kind) << k.pos;
}

TEST_F(TextPartResolutionTest, MergeFieldTextIsCutAndEnded) {
  ASSERT_NE(owner.model.GetMergeData(1), nullptr);
  auto part = Open();
  // The count includes the end mark: room for 3 gives two characters, and room for 1 gives an
  // empty string. Field numbers start at 1, and 0 or a number past the fields also gives an empty
  // string, ended properly.
  const struct {
    std::int32_t field, count;
    std::int32_t length;
    std::u16string text;
  } cases[] = {
      {1, 10, 3, u"項目１"},  // without a source a field shows its name
      {2, 3, 2, u"項目"},
      {1, 1, 0, u""},
      {0, 10, 0, u""},
      {99, 10, 0, u""},
  };
  for (const auto& c : cases) {
    char16_t buffer[10];
    // The filler makes a missing end mark visible, because the string read back would then run on
    // into it.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_EQ(part->GetMergeFieldText(c.field, buffer, c.count), c.length) << c.field << "/" << c.count;
    EXPECT_EQ(std::u16string(buffer), c.text) << c.field << "/" << c.count;
  }
  char16_t one = u'#';
  // With no room the buffer must not be touched, not even for the end mark.
  EXPECT_EQ(part->GetMergeFieldText(1, &one, 0), 0) << "no room even for the end";
  EXPECT_EQ(one, u'#');
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

// The typesetting values come from the document page style where it keeps
// them; the others are what no page style changes: the middle dot, colon and
// semicolon are no punctuation, a hyphen keeps two characters a side, the
// two justification widenings are unbounded and the last line's value is 0.
TEST_F(TextPartResolutionTest, TypesettingComesFromThePageStyleOverTheUnstoredDefaults) {
  // These three bytes fill the punctuation handling in this order, entries 0, 1 and 2, with
  // different values so that a swap shows.
  doc().ParenOverlap = 1;
  doc().ExtByte5 = 2;
  doc().ExtByte6 = 3;
  doc().DocByte7 = 2;
  // Five different widths, so that the maximum and minimum or the two Japanese spacings cannot
  // change places unnoticed.
  doc().DocValue6 = 400;
  doc().DocValue7 = 900;
  doc().DocValue8 = 200;
  doc().DocValue9 = 250;
  doc().DocValue10 = 125;
  Insert(u"abc");
  auto part = Open();
  ASSERT_NE(part, nullptr);
  const TypesettingSettings t = part->GetTypesetting();
  EXPECT_EQ(t.punctuationHandling[0], 1);
  EXPECT_EQ(t.punctuationHandling[1], 2);
  EXPECT_EQ(t.punctuationHandling[2], 3);
  EXPECT_EQ(t.pairMode, 2);
  EXPECT_EQ(t.latinSpaceWidth, 400);
  EXPECT_EQ(t.maximumSpaceWidth, 900);
  EXPECT_EQ(t.minimumSpaceWidth, 200);
  EXPECT_EQ(t.japaneseLatinSpacing, 250);
  EXPECT_EQ(t.japaneseDigitSpacing, 125);
  // From here on nothing was set above; the values expected are the fixed defaults.
  EXPECT_FALSE(t.middleMarksArePunctuation);
  EXPECT_EQ(t.hyphenMinimumPerSide, 2);
  EXPECT_EQ(t.maximumJapaneseExpansion, TypesettingSettings::kUnlimited);
  EXPECT_EQ(t.maximumLatinExpansion, TypesettingSettings::kUnlimited);
  EXPECT_EQ(t.lastLineValue, 0);
}

}  // namespace
}  // namespace mavo::ovmavo
