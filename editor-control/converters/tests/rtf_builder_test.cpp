// What the RTF import builds from what it reads: character records, paragraph
// records, sections and pages, table rows, fields, and the fragment's words.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/converters/tests/rtf_import_fixture.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/paragraphs/para_record_block.h"

namespace mavo::ovmavo {
namespace {

using namespace rtf_test;

// The empty first entry is colour 0 and red is colour 1, so cf1 means red and cf9 lies beyond the
// table.
const std::string kColours = "{\\colortbl;\\red255;}";

// Bits 10 and 11 hold the position: 0 for none, 1 for subscript, 3 for superscript.
std::uint32_t SuperSub(const CharAttr& a) { return (a.flags >> 10) & 3u; }
// Bits 26 and 27 hold bold: 1 switches it on, and 3 says outright that it is off, as b0 does.
std::uint32_t Bold(const CharAttr& a) { return (a.flags >> 26) & 3u; }

TEST(RtfCharacters, ConvertEachPropertyIntoTheRecord) {
  struct Case {
    const char* name;
    std::string body;  // the character x carries the properties
    // Sizes are hundredths of a millimetre with the fraction cut off, and fs counts half points:
    // fs21 is 10.5 points, or 370.4, so 370. For charscalex300 the size doubles to 846; 150
    // percent of that is three times 423 in width, and 50 percent brings the height back to 423.
    int size, horz, vert;
  } const cases[] = {
      {"default size", "x", 423, 0, 0},
      {"fs 21", "\\fs21 x", 370, 0, 0},
      {"fs 2 is raised to the least size", "\\fs2 x", 141, 0, 0},
      {"charscalex 300: wider by half, size doubled", "\\charscalex300 x", 846, 150, 50},
      {"charscalex 10: half as wide, size halved", "\\charscalex10 x", 211, 50, 200},
      {"charscalex 120 only widens", "\\charscalex120 x", 423, 120, 0},
      {"up without parameter: superscript", "\\up x", 423, 50, 50},
      {"up 6 is the neutral value", "\\up6 x", 423, 0, 0},
  };
  for (const auto& c : cases) {
    Imported r(kHeader + c.body + "}");
    ASSERT_EQ(r.code, 0) << c.name;
    const CharAttr a = r.AttrOf(u'x');
    EXPECT_EQ(a.charSize, c.size) << c.name;
    EXPECT_EQ(a.horzRatio, c.horz) << c.name;
    EXPECT_EQ(a.vertRatio, c.vert) << c.name;
  }
}

TEST(RtfCharacters, DecorationsColoursAndSwitches) {
  // Each letter sits in a group of its own, so its properties end at the brace and p at the end
  // shows the plain state again.
  Imported r(kHeader + kColours +
             "{\\ulw a}{\\ul\\ulhair b}{\\up6 c}{\\up d}{\\sub e}{\\highlight20 f}{\\highlight2 g}"
             "{\\cf1 h}{\\cf9 i}{\\b j}{\\b0 k}{\\expndtw20 l}{\\f7 m}{\\strike n}{\\caps\\v o}p}");
  ASSERT_EQ(r.code, 0);
  // The low four bits hold the underline and bits 8 to 11 the strike-through. For ulw, flag 0x10
  // is set besides.
  EXPECT_EQ(r.AttrOf(u'a').decoration & 0xF, 1);
  EXPECT_NE(r.AttrOf(u'a').flags & 0x10u, 0u);
  EXPECT_EQ(r.AttrOf(u'b').decoration & 0xF, 1);
  EXPECT_EQ(SuperSub(r.AttrOf(u'c')), 0u);
  EXPECT_EQ(SuperSub(r.AttrOf(u'd')), 3u);
  EXPECT_EQ(SuperSub(r.AttrOf(u'e')), 1u);
  // Highlight numbers do not go through the document's colour table, which has only red here: 2 is
  // blue all the same, and 20 ends at white.
  EXPECT_EQ(r.AttrOf(u'f').decoColor, 0xFFFFFFu);  // entry 8: white
  EXPECT_EQ(r.AttrOf(u'f').pattern, 100);
  EXPECT_EQ(r.AttrOf(u'g').decoColor, 0xFF0000u);  // entry 2: blue
  EXPECT_EQ(r.AttrOf(u'h').charColor, 0x0000FFu);  // red, blue-green-red
  EXPECT_EQ(r.AttrOf(u'i').charColor, 0u);         // beyond the table: colour 0
  EXPECT_EQ(Bold(r.AttrOf(u'j')), 1u);
  EXPECT_EQ(Bold(r.AttrOf(u'k')), 3u);
  // expndtw counts twips: 20 of them are one point, 35.3 hundredths of a millimetre, cut to 35.
  EXPECT_EQ(r.AttrOf(u'l').charSpace, 35);
  EXPECT_EQ((r.AttrOf(u'l').flags >> 8) & 3u, 2u);
  EXPECT_EQ(r.AttrOf(u'm').fontId, 0xFFFF);
  EXPECT_NE(r.AttrOf(u'x' == 0 ? u'a' : u'p').fontId, 0xFFFF);
  EXPECT_EQ((r.AttrOf(u'n').decoration >> 8) & 0xF, 1);
  // The o is missing because v hides it; the text that is merely struck through stays.
  EXPECT_EQ(r.Visible(), u"abcdefghijklmnp");
}

TEST(RtfCharacters, StylesCopyTheirPropertiesIntoTheText) {
  const std::string sheet =
      "{\\stylesheet{\\s1\\b\\fs40 Heading;}{\\*\\cs2\\additive\\i Emphasis;}{\\*\\cs3\\i{\\*\\keycode \\shift x} Plain;}}";
  // Both b and c have bold set before their character style. This shows the difference between the
  // two styles: cs2 is additive and leaves bold alone, while cs3 is not and switches it off.
  Imported r(kHeader + sheet + "\\s1 a\\par\\pard\\plain\\b\\cs2 b\\plain\\b\\cs3 c}");
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(r.AttrOf(u'a').charSize, 705);  // 20 points
  EXPECT_EQ(Bold(r.AttrOf(u'a')), 1u);
  // An additive character style keeps what it does not say; another replaces it all.
  EXPECT_EQ(Bold(r.AttrOf(u'b')), 1u);
  EXPECT_EQ((r.AttrOf(u'b').flags >> 28) & 3u, 1u);
  EXPECT_EQ(Bold(r.AttrOf(u'c')), 3u);
  EXPECT_EQ((r.AttrOf(u'c').flags >> 28) & 3u, 1u);
  // The styles stand in the order of the sheet and not under their numbers, so cs3 is at index 2.
  // Its keycode group is read for the shift key and does not end up in the name.
  ASSERT_EQ(r.reader->Styles().size(), 3u);
  EXPECT_FALSE(r.reader->Styles()[2].additive);
  EXPECT_TRUE(r.reader->Styles()[2].shift);
  EXPECT_EQ(r.reader->Styles()[0].name, u"Heading");
}

TEST(RtfCharacters, FontTableMapsFontsToDocumentIds) {
  Imported r("{\\rtf1{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}{\\f0 a}{\\f7 b}}");
  ASSERT_EQ(r.code, 0);
  std::int16_t arial = -1;
  ASSERT_TRUE(r.builder.Fonts().FindFontByName(u"Arial", arial));
  EXPECT_EQ(r.AttrOf(u'a').fontId, static_cast<std::uint16_t>(arial));
  // Font 7 is not in the font table, so the character gets 0xFFFF, which stands for no font.
  EXPECT_EQ(r.AttrOf(u'b').fontId, 0xFFFF);
}

// The data of record code in the block at the start of a paragraph, empty when absent.
std::vector<char16_t> Record(CTextStore& text, std::int32_t blockAt, std::uint16_t code) {
  CParaRecordBlock block(&text);
  // A paragraph without a block gives this odd unit, so it cannot pass for a block that merely
  // lacks the record, which gives an empty result.
  if (!block.AttachAt(blockAt)) return {u'\xDEAD'};
  std::vector<char16_t> data(600, 0);
  std::int32_t n = 0;
  if (!block.ReadRecord(code, data.data(), static_cast<std::int32_t>(data.size()), n)) return {};
  // The buffer is larger than the records read here; cutting it to the count lets a comparison
  // check the length too.
  data.resize(static_cast<std::size_t>(n));
  return data;
}

TEST(RtfParagraphs, WriteTheRecordsOfTheirFormat) {
  struct Case {
    const char* name;
    std::string body;
    // The records are 33 for line spacing, 34 for space before, 36 for alignment, 38 for indents
    // and 42 for tabs. Twips become hundredths of a millimetre, so 720 are 1270. In the indent
    // case the first line starts at 1270 - 635 = 635, and the right indent of 2540 is written for
    // both. The tab record counts its stops in unit 1; of the two stops at 720 the first stays.
    std::uint16_t code;
    std::vector<char16_t> data;
  } const cases[] = {
      {"justified writes no alignment", "\\qj x", 36, {}},
      {"centred", "\\qc x", 36, {1}},
      {"distributed", "\\qd x", 36, {3}},
      {"space before", "\\sb240 x", 34, {0x8000, 423}},
      {"indents", "\\li720\\fi-360\\ri1440 x", 38, {1, 1270, 2540, 635, 2540}},
      {"a repeated tab position once", "\\tx720\\tqr\\tx720\\tx1440 x", 42, {1, 2, 0, 1270, 0, 2540}},
      {"no tabs, no record", "x", 42, {}},
      {"line spacing", "\\sl360\\slmult1 x", 33, {0x8000, 635}},
  };
  for (const auto& c : cases) {
    Imported r(kHeader + c.body + "}");
    ASSERT_EQ(r.code, 0) << c.name;
    EXPECT_EQ(Record(r.builder.Text(), 0, c.code), c.data) << c.name;
  }
}

TEST(RtfSections, DefaultPageIsTheDocumentsAndNeedsNoPageStyle) {
  Imported r(kHeader + "x}");
  ASSERT_EQ(r.written, 1);
  const RtfPageGeometry& view = r.builder.ViewPage();
  // Letter paper, 12240 by 15840 twips. With 3175 off on each side, 15240 hundredths of a
  // millimetre remain for a line; the table tests below build on that width.
  EXPECT_EQ(view.width, 21590);
  EXPECT_EQ(view.height, 27940);
  EXPECT_EQ(view.left, 3175);
  EXPECT_EQ(view.right, 3175);
  EXPECT_EQ(view.top, 2469);
  EXPECT_EQ(view.bottom, 2469);
  EXPECT_TRUE(r.builder.PageStyles().empty());
  EXPECT_FALSE(HasStream(*r.storage, u"PageLayoutStyle"));
  // PasteProperty is a row of two-byte words with the high byte first, so index 1 is the low byte
  // of word 0. It is 2 in the tests with a page style, a page break or a table, and 0 without
  // them.
  EXPECT_EQ(StreamBytes(*r.storage, u"PasteProperty")[1], 0);
}

TEST(RtfSections, VerticalDocumentTurnsThePage) {
  Imported r(kHeader + "\\vertdoc x}");
  ASSERT_EQ(r.written, 1);
  // The default sheet lies on its side: width and height have changed places.
  EXPECT_EQ(r.builder.ViewPage().width, 27940);
  EXPECT_EQ(r.builder.ViewPage().height, 21590);
  EXPECT_EQ(r.builder.ViewPage().direction, 1);
}

// The units before the first x of the text, tags included.
std::u16string Before(Imported& r, char16_t what = u'x') {
  // Units inside tags are searched too, so no tag before the letter may hold a unit of the same
  // value. If the letter is absent, the whole text comes back.
  const std::u16string units = AllUnits(r.builder.Text());
  return units.substr(0, units.find(what));
}

TEST(RtfSections, MarkPageStylesBreaksAndColumns) {
  // A page-control tag: open, kind 32, length 12, 0, subtype, value low, value high, ...
  const std::u16string newPageStyle1 = {28, 32, 12, 0, 16, 1, 0, 0, 12, 0, 32, 31, 10};
  // The length of 12 runs from 28 to 31, and the line end 10 follows outside the tag. Length and
  // kind are repeated before the 31. Subtype 0 with value 1 starts two columns, and subtype 1 goes
  // back to one.
  const std::u16string twoColumns = {28, 32, 12, 0, 0, 1, 0, 0, 12, 0, 32, 31, 10};
  const std::u16string oneColumn = {28, 32, 12, 0, 1, 0, 0, 0, 12, 0, 32, 31, 10};
  {
    // Paper given without sectd is the section's paper too, as writers mean
    // it: the text starts without a page style of its own.
    Imported r(kHeader + "\\paperw11906\\paperh16838 x}");
    ASSERT_EQ(r.written, 1);
    EXPECT_EQ(Before(r).find(std::u16string{28, 32}), std::u16string::npos);
    EXPECT_TRUE(r.builder.PageStyles().empty());
    // 11906 twips are 21000.9 hundredths of a millimetre, cut to 21000.
    EXPECT_EQ(r.builder.ViewPage().width, 21000);
    EXPECT_FALSE(HasStream(*r.storage, u"PageLayoutStyle"));
    EXPECT_EQ(StreamBytes(*r.storage, u"PasteProperty")[1], 0);
  }
  {
    // A section that gives its own size keeps it over the document's.
    Imported r(kHeader + "\\paperw11906\\paperh16838\\pgwsxn12240\\pghsxn15840 x}");
    ASSERT_EQ(r.written, 1);
    EXPECT_EQ(Before(r).substr(0, newPageStyle1.size()), newPageStyle1);
    ASSERT_EQ(r.builder.PageStyles().size(), 1u);
    EXPECT_EQ(r.builder.PageStyles()[0].name, u"PageStyle 1 ");
    // 12240 twips from the section, not the 11906 given for the document.
    EXPECT_EQ(r.builder.PageStyles()[0].geometry.width, 21590);
    EXPECT_TRUE(HasStream(*r.storage, u"PageLayoutStyle"));
    EXPECT_EQ(StreamBytes(*r.storage, u"PasteProperty")[1], 2);
  }
  {
    Imported r(kHeader + "a\\sect\\sectd\\sbkpage x}");
    // The break before the second section is a form feed in the text. It needs no page style, yet
    // word 0 still becomes 2.
    EXPECT_NE(Before(r).find(u'\f'), std::u16string::npos);
    EXPECT_EQ(StreamBytes(*r.storage, u"PasteProperty")[1], 2);
  }
  {
    Imported r(kHeader + "a\\sect\\sectd\\sbknone x}");
    // A section that starts without a break leaves no mark in the text.
    EXPECT_EQ(Before(r).find(u'\f'), std::u16string::npos);
    EXPECT_EQ(StreamBytes(*r.storage, u"PasteProperty")[1], 0);
  }
  {
    Imported r(kHeader + "\\cols2 a\\sect\\sectd x}");
    EXPECT_EQ(Before(r, u'a').substr(0, twoColumns.size()), twoColumns);
    // sectd sets the section back to one column, and after two columns that has to be written out.
    EXPECT_NE(Before(r).find(oneColumn), std::u16string::npos);
  }
  {
    // A section break at the very end has nothing to mark.
    Imported r(kHeader + "a\\sect\\sectd\\cols2}");
    EXPECT_EQ(Before(r, kEndUnit).find(twoColumns), std::u16string::npos);
  }
}

TEST(RtfSections, PageStylesAreNamedByTwoDigits) {
  // The number takes two places, filled with a space on the left, and a space closes the name, so
  // all these names have the same length.
  EXPECT_EQ(RtfPageStyleName(12), u"PageStyle12 ");
  EXPECT_EQ(RtfPageStyleName(3), u"PageStyle 3 ");
}

// The positions of the table lines (each ends with 14) and their tags.
struct TableLine {
  std::int32_t start = 0;
  std::vector<KeisenTagInfo> tags;
  std::u16string text;
};

std::vector<TableLine> TableLines(CTextStore& store) {
  const std::u16string units = AllUnits(store);
  std::vector<TableLine> lines(1);
  CKeisenTags tags(&store);
  // The last unit is left out, as it is the end unit and belongs to no line.
  for (std::size_t i = 0; i + 1 < units.size();) {
    if (units[i] == 14) {
      lines.emplace_back();
      lines.back().start = static_cast<std::int32_t>(++i);
      continue;
    }
    // A tag gives its length in its third unit, and the loop jumps over it whole. A length of 0
    // would not move the loop on, so such a unit counts as text.
    if (units[i] == tag::kOpen && units[i + 2] > 0) {
      KeisenTagInfo info;
      // Tags of other kinds are not read as table tags here; they are skipped all the same and do
      // not get into the line's text.
      if (tags.ReadTag(static_cast<std::int32_t>(i), info)) lines.back().tags.push_back(info);
      i += units[i + 2];
      continue;
    }
    lines.back().text += units[i++];
  }
  // What follows the last 14 is no table line. A text without any 14 therefore gives an empty
  // list.
  lines.pop_back();  // after the last 14
  return lines;
}

// The right edges are in twips. A line of 8640 twips has 80 half-width columns of 108 twips each,
// so 3000 falls at 27.8 and 8640 at the right end.
const std::string kRow = "\\trowd\\trleft0\\cellx3000\\cellx6000\\cellx8640\\intbl a\\cell b\\cell c\\cell\\row";

TEST(RtfTables, RowAfterAParagraphTakesItsLineAsTheTopLine) {
  Imported r(kHeader + "Before\\par " + kRow + "}");
  ASSERT_EQ(r.written, 1);
  const std::vector<TableLine> lines = TableLines(r.builder.Text());
  // One row makes two lines, because the top rule needs a line above the cells; the paragraph
  // before the row supplies it.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, u"Before");
  ASSERT_EQ(lines[0].tags.size(), 1u);
  // The top line is one span over all 80 columns, whatever cells stand below it.
  EXPECT_EQ(lines[0].tags[0].value1, 0);
  EXPECT_EQ(lines[0].tags[0].value2, 80);
  EXPECT_EQ(lines[0].tags[0].value3, 255);
  EXPECT_EQ(lines[1].text, u"abc");
  ASSERT_EQ(lines[1].tags.size(), 3u);  // no filler: the cells fill the grid
  // The first cell runs from 2 to 26 and the next starts at 28. The two columns left between
  // neighbours make room for the vertical rule.
  EXPECT_EQ(lines[1].tags[0].value1, 2);
  EXPECT_EQ(lines[1].tags[0].value2, 26);
  EXPECT_EQ(lines[1].tags[1].value1, 28);
  EXPECT_EQ(lines[1].tags[2].value2, 78);
  EXPECT_EQ(Record(r.builder.Text(), lines[1].start, 2), (std::vector<char16_t>{0, 80, 0}));
  // Record 144 holds one unit of line flags for each of the 80 columns.
  EXPECT_EQ(Record(r.builder.Text(), lines[1].start, 144).size(), 80u);
  const std::vector<std::uint8_t> words = StreamBytes(*r.storage, u"PasteProperty");
  EXPECT_EQ(words[1], 2);
  EXPECT_EQ(words[15], 1);  // word 7: a table
}

TEST(RtfTables, OnlyTheLastLineOfALongParagraphMovesUp) {
  // 12-point half-width letters take 211 + 2 hundredths each: 71 fill the 152.4 mm line.
  Imported r(kHeader + std::string(100, 'a') + "\\par " + kRow + "}");
  ASSERT_EQ(r.written, 1);
  const std::vector<TableLine> lines = TableLines(r.builder.Text());
  ASSERT_EQ(lines.size(), 2u);
  // Before the table: the first line and a paragraph end of its own; then the top line.
  EXPECT_EQ(lines[0].text, std::u16string(71, u'a') + u"\n" + std::u16string(29, u'a'));
  EXPECT_EQ(lines[1].text, u"abc");
}

TEST(RtfTables, RowsLayOutTheirGrid) {
  {
    // The first cell starts at column 4: a filler from 0 to 2 stands before it.
    Imported r(kHeader + "\\trowd\\trleft270\\cellx3000\\cellx8640\\intbl a\\cell b\\cell\\row}");
    const std::vector<TableLine> lines = TableLines(r.builder.Text());
    // Nothing stands before this table, yet it still gets a top line of its own.
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[1].tags.size(), 3u);
    EXPECT_EQ(lines[1].tags[0].value1, 0);
    // 270 twips are 2.5 columns, taken down to 2. The filler covers that part, and the cell starts
    // two columns further on, past its left rule.
    EXPECT_EQ(lines[1].tags[0].value2, 2);
    EXPECT_EQ(lines[1].tags[1].value1, 4);
  }
  {
    // 1008 twips are three lines; only the first carries the texts.
    Imported r(kHeader + "\\trowd\\trrh1008\\cellx8640\\intbl a\\cell\\row}");
    const std::vector<TableLine> lines = TableLines(r.builder.Text());
    // The top line and three lines of 336 twips each for the row height.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].text, u"a");
    EXPECT_EQ(lines[2].text, u"");
    EXPECT_EQ(lines[3].text, u"");
  }
  {
    // A second row continues the table: no top line of its own; a cell past the cellx is ignored.
    Imported r(kHeader + kRow + "\\trowd\\cellx8640\\intbl d\\cell e\\cell\\row}");
    const std::vector<TableLine> lines = TableLines(r.builder.Text());
    // One top line and two rows. The second row has a single cellx, so the text e has no cell to
    // go to.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].text, u"d");

  }
}

TEST(RtfTables, CellsWithoutBordersGetThinLines) {
  Imported r(kHeader + "\\trowd\\cellx4320\\cellx8640\\intbl a\\cell b\\cell\\row}");
  const std::vector<TableLine> lines = TableLines(r.builder.Text());
  ASSERT_EQ(lines.size(), 2u);
  CParaRecordBlock block(&r.builder.Text());
  ASSERT_TRUE(block.AttachAt(lines[1].start));
  // The grid has a half column for each half-width character of the line.
  std::vector<char16_t> flags(80);
  std::vector<CharAttr> attrs(80);
  std::int32_t n = 0;
  ASSERT_TRUE(block.ReadRecordWithCharAttrs(144, flags.data(), attrs.data(), 80, n));
  // The first cell runs from column 2 to 40: its left rule at 1, its right at 41, the second's right at 79.
  for (const int column : {1, 41, 79}) {
    // 0x13 contains 1 and 2, the upper and lower half of a vertical line, so the rule runs through
    // the full height of the row.
    EXPECT_EQ(flags[column] & 0x13, 0x13) << column;
    EXPECT_EQ(attrs[column].charStyleKey, 1) << column;
    EXPECT_EQ(attrs[column].horzRatio, 1) << column;  // a rule without a kind of its own
  }
  // Bit 8 is the line under the row. Column 41 also has its vertical; the others show that the
  // line runs on under the texts.
  for (const int column : {1, 20, 40, 60}) EXPECT_NE(flags[column] & 0x8, 0) << column;  // bottom
  // The top line carries the cells' top rules.
  ASSERT_TRUE(block.AttachAt(lines[0].start));
  ASSERT_TRUE(block.ReadRecordWithCharAttrs(144, flags.data(), attrs.data(), 80, n));
  EXPECT_NE(flags[20] & 0x8, 0);
  // Column 0 lies left of the first rule at column 1, so the top line does not reach it.
  EXPECT_EQ(flags[0] & 0x8, 0);
}

TEST(RtfFields, KeepWhatAReaderSees) {
  // The backslashes are doubled twice, once for C++ and once for RTF, so the instruction itself
  // has a single one. Which part survives depends on the name: PAGE keeps its stored result, while
  // SYMBOL ignores it and makes character 183 from the instruction, provided the font is known. A
  // name in all small letters works like capitals, but a mixed one does not.
  const TextCase cases[] = {
      {"page number result", "{\\field{\\*\\fldinst PAGE }{\\fldrslt 3}}", u"3"},
      {"index makes nothing", "{\\field{\\*\\fldinst INDEX \\\\e}{\\fldrslt xx}}", u""},
      {"no instruction, no result", "{\\field{\\fldrslt xx}}", u""},
      {"lower-case name as upper", "{\\field{\\*\\fldinst page}{\\fldrslt 4}}", u"4"},
      {"mixed-case name dropped", "{\\field{\\*\\fldinst Eq \\\\o(a,b)}{\\fldrslt r}}", u""},
      {"equation without overstrike", "{\\field{\\*\\fldinst EQ \\\\f(1,2)}{\\fldrslt r}}", u""},
      {"symbol in a known font", "{\\field{\\*\\fldinst SYMBOL 183 \\\\f \"Times New Roman\" \\\\s 10}{\\fldrslt x}}",
       u"\u00b7"},
      {"symbol in an unknown font", "{\\field{\\*\\fldinst SYMBOL 183 \\\\f \"Nope\"}{\\fldrslt x}}", u""},
      {"name split over runs", "{\\field{\\*\\fldinst PA{GE}}{\\fldrslt 5}}", u"5"},
  };
  for (const TextCase& c : cases) {
    Imported r(kHeader + c.body + "}");
    ASSERT_EQ(r.code, 0) << c.name;
    EXPECT_EQ(r.Visible(), c.text) << c.name;
  }
}

TEST(RtfFields, EquationsMakeRubyAndFittedText) {
  {
    // The bytes are Shift-JIS: the raised part is the reading かな, and the part after the comma is
    // the base text 漢字.
    Imported r(kHeader + "{\\field{\\*\\fldinst \\f1 eq \\\\o\\\\ad(\\\\s\\\\up(\\'82\\'a9\\'82\\'c8),\\'8a\\'bf\\'8e\\'9a)}"
                         "{\\fldrslt x}}}");
    ASSERT_EQ(r.code, 0);
    const std::u16string units = AllUnits(r.builder.Text());
    // The field gives the reading first, but the text stores the base first. A tag of 12 units
    // opens the whole, then each part stands between a 7-unit opening and a 5-unit closing,
    // numbered 0 for the base and 1 for the reading.
    const std::u16string ruby = {28, 0, 12, 0, 5, 0, 0x205, 0x200, 12, 0, 0, 31, 28, 1, 7, 0, 0, 19, 29,
                                 u'漢', u'字', 30, 5, 0, 1, 31, 28, 1, 7, 0, 1, 146, 29,
                                 u'か', u'な', 30, 5, 0, 1, 31};
    EXPECT_NE(units.find(ruby), std::u16string::npos);

  }
  {
    Imported r(kHeader + "{\\field{\\*\\fldinst eq \\\\o\\\\ad(\\\\d\\\\fo20(),abc)}{\\fldrslt x}}}");
    ASSERT_EQ(r.code, 0);
    const std::u16string units = AllUnits(r.builder.Text());
    // Fitted text is built like ruby, with 7 in place of 5 as its subtype and only part 0, since
    // there is no reading to hold.
    const std::u16string fitted = {28, 0, 12, 0, 7, 353, 0x21D, 0, 12, 0, 0, 31, 28, 1, 7, 0, 0, 3, 29,
                                   u'a', u'b', u'c', 30, 5, 0, 1, 31};
    EXPECT_NE(units.find(fitted), std::u16string::npos);

  }
}

}  // namespace
}  // namespace mavo::ovmavo
