// Markup read by the parser into the engine's document, as the import asks
// for it: text and ranges, tables fetched as table 0 in turn, positions that
// follow the caller's edits, and the table library's grid.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/makers/html_markup_reader.h"
#include "platform/makers/html_parser.h"
#include "platform/makers/html_records.h"
#include "platform/makers/html_table_library.h"
#include "platform/makers/maker_library.h"
#include "platform/text/codepage.h"

namespace mavo::platform {
namespace {

// Checks the way from markup to a document the caller can edit, first on the reader's own result
// and then through the loaded libraries. In the library tests the parser reads the markup and
// hands out head, frame and body blocks, the engine is set up from them, and the table library
// lays out table data fetched from the engine. Positions count units of the body text, so the
// engine must hear of each edit before it is asked again. Text buffers go back through free and
// tag data handles through the engine's own call.
std::intptr_t W(const void* p) { return reinterpret_cast<std::intptr_t>(p); }

TEST(HtmlMarkupReader, TextParagraphsRunsAndLinksStandOverTheBodysText) {
  const HtmlParsedDocument d = ReadHtmlMarkup(
      u"<HTML><HEAD><TITLE> A  title </TITLE><META NAME=keywords CONTENT=\"k1\"></HEAD>"
      u"<BODY BGCOLOR=\"#102030\" LINK=red><H2 ALIGN=right>Head</H2><P>x <B>bold <I>both</I></B> "
      u"<A HREF=\"page.html#part\">go</A></P></BODY></HTML>");
  EXPECT_EQ(d.text, u"Head\nx bold both go\n");
  EXPECT_EQ(d.title, u"A title");
  EXPECT_EQ(d.keywords, u"k1");
  // The colour is stored with red in the lowest byte, so #102030 becomes 0x302010.
  EXPECT_EQ(d.backColour, 0x302010);
  // The LINK attribute is kept as text for the frame, with quotes added round its bare value.
  EXPECT_EQ(d.frame, u" LINK=\"red\"");
  ASSERT_EQ(d.paras.size(), 2u);
  EXPECT_EQ(d.paras[0].record.kind, html_para::kH1 + 1);
  EXPECT_EQ(d.paras[0].record.alignment, html_para::kRight);
  EXPECT_EQ(d.paras[1].first, 5);
  // The second paragraph starts at 5, after "Head" and its line end, and its last unit, 19, is its
  // own line end.
  EXPECT_EQ(d.paras[1].last, 19);
  // Nested tags become runs side by side, not one inside the other: "bold " is bold alone, and
  // "both" carries both flags.
  ASSERT_EQ(d.runs.size(), 2u);
  EXPECT_EQ(d.text.substr(static_cast<std::size_t>(d.runs[0].first), 5), u"bold ");
  EXPECT_EQ(d.runs[1].flags.flag[kHtmlItalic], 1);
  EXPECT_EQ(d.runs[1].flags.flag[kHtmlBold], 1);
  ASSERT_EQ(d.links.size(), 1u);
  EXPECT_EQ(d.text.substr(static_cast<std::size_t>(d.links[0].first), 2), u"go");
  EXPECT_EQ(d.links[0].address, u"page.html");
  EXPECT_EQ(d.links[0].second, u"part");
}

// The tag counts in either letter case and anywhere in the text, but inline and paragraph tags
// alone do not make it HTML.
TEST(HtmlMarkupReader, OnlyADocumentTagMakesTextHtml) {
  EXPECT_TRUE(LooksLikeHtml(u"\n<!doctype html public>"));
  EXPECT_TRUE(LooksLikeHtml(u"text <Body> more"));
  EXPECT_FALSE(LooksLikeHtml(u"a <b>bold</b> <p> text"));
}

TEST(HtmlMarkupReader, SpansSpreadOverTheGridAndMapsJoinTheirImages) {
  const HtmlParsedDocument d = ReadHtmlMarkup(
      u"<BODY><TABLE BORDER=2><TR><TD ROWSPAN=2>a</TD><TD COLSPAN=2 BGCOLOR=#0000FF ALIGN=center>b</TD></TR>"
      u"<TR><TD></TD><TD>c</TD></TR></TABLE><IMG SRC=x.gif USEMAP=#m><MAP NAME=m><AREA SHAPE=circle "
      u"COORDS=\"1,2,3\" HREF=a.html></MAP></BODY>");
  ASSERT_EQ(d.tables.size(), 1u);
  const HtmlParsedTable& t = d.tables[0];
  EXPECT_EQ(t.border, 2);
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(t.rows[0][0].rowSpan, 2);
  EXPECT_EQ(t.rows[0][1].colSpan, 2);
  EXPECT_EQ(t.rows[0][1].background, 0xFF0000);
  EXPECT_EQ(t.rows[0][1].alignment, html_para::kCentre);
  // A row lists its cells as the markup does, not by grid column. The cell a reaches down into the
  // first column here, yet index 0 is the empty cell and index 1 is c.
  EXPECT_EQ(t.rows[1][0].first, -1) << "an empty cell has no text";
  EXPECT_EQ(d.text.substr(static_cast<std::size_t>(t.rows[1][1].first), 1), u"c");
  ASSERT_EQ(d.solids.size(), 1u);
  EXPECT_EQ(d.solids[0].code, html_solid::kImage);
  EXPECT_EQ(d.text[static_cast<std::size_t>(d.solids[0].position)], kHtmlObjectUnit);
  // The map stands after the image in the markup and is still joined to it by name.
  ASSERT_EQ(d.solids[0].map.size(), 1u);
  EXPECT_EQ(d.solids[0].map[0].shape, 2);
  EXPECT_EQ(d.solids[0].map[0].coords, (std::vector<std::int32_t>{1, 2, 3}));
}

class HtmlImportLibraries : public ::testing::Test {
 protected:
  void SetUp() override {
    engineLib_ = LoadMakerLibrary("/program/ovhte32.dll");
    parserLib_ = LoadMakerLibrary("/program/ovhp.dll");
    tableLib_ = LoadMakerLibrary("/program/ovntb32.dll");
    ASSERT_NE(engineLib_, 0u);
    ASSERT_NE(parserLib_, 0u);
    ASSERT_NE(tableLib_, 0u);
    // The added i keeps this file apart from the one the other HTML fixture names by the same
    // process id.
    rule_ = (std::filesystem::temp_directory_path() / ("mavo_rule_i" + std::to_string(::getpid()))).string();
    ASSERT_TRUE(WriteHtmlRuleFile(rule_));
    engine_ = Call("HteInitialize", {});
    parser_ = Call("HP_InitializeParser", {});
    const std::u16string path = Utf8ToUtf16(rule_);
    ASSERT_EQ(Call("HP_SetRuleFile", {parser_, W(path.c_str())}), 1);
  }
  void TearDown() override {
    Call("HP_TerminateParser", {parser_});
    Call("HteTerminate", {engine_});
    EXPECT_TRUE(FreeMakerLibrary(engineLib_));
    EXPECT_TRUE(FreeMakerLibrary(parserLib_));
    EXPECT_TRUE(FreeMakerLibrary(tableLib_));
    std::filesystem::remove(rule_);
  }
  // Searches engine, parser and table library in that order; the first that has the name is
  // called.
  std::intptr_t Call(const char* name, std::initializer_list<std::intptr_t> args) {
    MakerFunction fn = GetMakerFunction(engineLib_, name);
    if (!fn) fn = GetMakerFunction(parserLib_, name);
    if (!fn) fn = GetMakerFunction(tableLib_, name);
    EXPECT_NE(fn, nullptr) << name;
    return fn ? fn(args.begin(), args.size()) : 0;
  }
  // The markup parsed and handed to the engine; the body's text.
  std::u16string SetUpDocument(const std::u16string& html) {
    HtmlDataBlock b[3];
    EXPECT_EQ(Call("HP_ParseHtml", {parser_, W(html.c_str())}), 1);
    // This order must match the last three arguments of HteSetupDocument: head, frame, body.
    const std::int32_t ids[3] = {kHtmlHeadBlock, kHtmlFrameBlock, kHtmlBodyBlock};
    for (int i = 0; i < 3; ++i) {
      // HP_GetHtmlData reads whichever block was chosen last, so each choice must come directly
      // before its read.
      EXPECT_EQ(Call("HP_ChangeBlock", {parser_, ids[i]}), 1);
      EXPECT_EQ(Call("HP_GetHtmlData", {parser_, W(&b[i])}), 1);
    }
    EXPECT_EQ(Call("HteSetupDocument", {engine_, 1, W(&b[0]), W(&b[1]), W(&b[2])}), 1);
    // The parser's contents and the blocks are given up as soon as the engine is set up. The tests
    // read links and tables afterwards, so the engine must not lean on any of them.
    EXPECT_EQ(Call("HP_DeleteContents", {parser_}), 1);
    std::u16string text = b[2].data ? std::u16string(b[2].data, static_cast<std::size_t>(b[2].length)) : u"";
    for (HtmlDataBlock& block : b) {
      std::free(block.data);
      // Besides its text a block carries handles to tag data, which free cannot release.
      for (std::uint32_t h : block.tagData) Call("HteGlobalFreeTagUniqueDataALL", {h});
    }
    return text;
  }

  MakerLibraryHandle engineLib_ = 0, parserLib_ = 0, tableLib_ = 0;
  std::intptr_t engine_ = 0, parser_ = 0;
  std::string rule_;
};

// Units inserted at a paragraph's start are the paragraph's; a link starts
// after units inserted at its start; a table whose text is deleted leaves
// the list, so the next one is table 0; a row put in before a table is not
// the table's.
TEST_F(HtmlImportLibraries, PositionsFollowTheCallersEditsAndTablesComeAsTableZero) {
  const std::u16string text =
      SetUpDocument(u"<BODY><P><A HREF=a>ab</A></P><TABLE><TR><TD>x</TD></TR></TABLE>"
                    u"<TABLE><TR><TD>yz</TD></TR></TABLE>");
  ASSERT_EQ(text, u"ab\nx\nyz\n");
  // Three units at 0 move the link from 0..1 to 3..4 and the first table from 3..4 to 6..7.
  ASSERT_EQ(Call("HteInsertText", {engine_, 0, 3, 3}), 1);
  HtmlImportParaRecord para;
  EXPECT_EQ(Call("HteGetParaStyle", {engine_, 0, W(&para)}), 1);
  std::int32_t start = 0, last = 0;
  char16_t* address = nullptr;
  char16_t* second = nullptr;
  char16_t* base = nullptr;
  ASSERT_EQ(Call("HteGetHyperLinkData", {engine_, 0, W(&start), W(&last), W(&address), W(&second), W(&base)}), 1);
  EXPECT_EQ(start, 3);
  EXPECT_EQ(last, 4);
  EXPECT_EQ(std::u16string(address), u"a");
  std::free(address);
  ASSERT_EQ(Call("HteGetTableCount", {engine_}), 2);
  std::uint32_t data = 0;
  std::int32_t end = 0;
  ASSERT_EQ(Call("HteGetTableData", {engine_, 0, W(&data), W(&start), W(&end)}), 1);
  EXPECT_EQ(start, 6);
  EXPECT_EQ(end, 7);
  Call("HteGlobalFreeTagUniqueDataALL", {data});
  EXPECT_EQ(Call("HteIsParaInnerTable", {engine_, 6}), 1);
  // Removes the whole text of the first table, "x" and its line end. The second table, by now at
  // 8..10, moves to 6..8 and becomes table 0.
  EXPECT_EQ(Call("HteDeleteText", {engine_, 6, 2}), 1);
  // The 19 units go in exactly where the remaining table starts, so it moves as a whole to 25..27
  // and does not grow.
  EXPECT_EQ(Call("HteInsertRow", {engine_, 6, 19}), 1);
  ASSERT_EQ(Call("HteGetTableCount", {engine_}), 1);
  ASSERT_EQ(Call("HteGetTableData", {engine_, 0, W(&data), W(&start), W(&end)}), 1);
  EXPECT_EQ(start, 6 + 19);
  EXPECT_EQ(end, 6 + 19 + 2);
  Call("HteGlobalFreeTagUniqueDataALL", {data});
}

// One column a quarter of a 40-character line: 10 characters; a table
// without a border draws its lines with kind 0.
TEST_F(HtmlImportLibraries, TheTableLibraryLaysCellsOutOnTheLine) {
  const std::u16string text = SetUpDocument(u"<BODY><TABLE><TR><TD WIDTH=25%>x</TD><TD>yy</TD></TR></TABLE>");
  std::uint32_t data = 0;
  std::int32_t start = 0, end = 0;
  ASSERT_EQ(Call("HteGetTableData", {engine_, 0, W(&data), W(&start), W(&end)}), 1);
  const std::intptr_t t = Call("NtbInitialize", {});
  ASSERT_NE(t, 0);
  // Cell positions count from the table's first unit, so the text handed over must begin there and
  // not at the start of the body.
  const std::u16string units = text.substr(static_cast<std::size_t>(start));
  ASSERT_EQ(Call("NtbMakeTableData", {t, data, W(units.c_str())}), 1);
  HtmlTableShape shape;
  Call("NtbGetTable", {t, W(&shape)});
  EXPECT_EQ(shape.rows, 1);
  EXPECT_EQ(shape.columns, 2);
  // Widths exist only after this call: 25% of the 40 characters gives 10 for the first column.
  ASSERT_EQ(Call("NtbComputeTableSize", {t, 40, 20, 1, 1, 80, 160}), 1);
  HtmlGridCell cell;
  Call("NtbGetTableData", {t, 0, 0, W(&cell)});
  EXPECT_EQ(cell.width, 10);
  EXPECT_EQ(cell.first, 0);
  EXPECT_EQ(cell.end, 1);
  EXPECT_EQ(cell.line[0], 0);
  Call("NtbGetTableData", {t, 0, 1, W(&cell)});
  // Without a WIDTH the column is sized by its text; it does not take the 30 characters left on
  // the line.
  EXPECT_EQ(cell.width, 2) << "its text and a character of room";
  // The table object ends before the data it was made from is released.
  Call("NtbTerminate", {t});
  Call("HteGlobalFreeTagUniqueDataALL", {data});
}

}  // namespace
}  // namespace mavo::platform
