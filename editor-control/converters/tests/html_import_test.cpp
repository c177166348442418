// HTML files opened through the document's Load as "HTML": the text, list
// markers, links, marks, notes, kept markup, rules and tables that land in
// the main text, and files that are not HTML or are damaged.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor-control/converters/html_conversion.h"
#include "editor-control/converters/html_export_context.h"
#include "editor-control/converters/html_item_store.h"
#include "editor-control/converters/html_table_walker.h"
#include "editor-control/converters/text_format_reader.h"
#include "editor-control/converters/text_item_walker.h"
#include "editor-control/converters/html_import_items.h"
#include "editor-control/converters/html_settings.h"
#include "editor-control/docfile/tests/document_file_fixture.h"
#include "editor-control/docfile/tests/member_call.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/document/members/html_document_link.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/element_header.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/page_control_tags.h"
#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/textstore/tables/mark_tag_table.h"
#include "editor-control/textstore/tables/note_table.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_settings.h"
#include "platform/makers/html_parser.h"
#include "platform/settings/registry_key.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kOk = 0;

std::u16string Units(CTextStore& text) {
  const std::int32_t n = text.Count() - 1;
  std::u16string out(static_cast<std::size_t>(std::max(0, n)), u'\0');
  if (n > 0) {
    EXPECT_EQ(text.ReadUnits(0, n, out.data()), n);
  }
  return out;
}

// The text a reader sees: every tag and element header left out.
std::u16string Shown(CTextStore& text) {
  const std::u16string u = Units(text);
  std::u16string out;
  for (std::size_t i = 0; i < u.size();) {
    if (u[i] == 28 && i + 3 < u.size()) {
      const std::uint32_t length = u[i + 2] | (static_cast<std::uint32_t>(u[i + 3]) << 16);
      i += std::max<std::uint32_t>(1, length);
    } else if (u[i] == 30) {
      i += 5;
    } else {
      out += u[i++];
    }
  }
  return out;
}

class HtmlImport : public DocumentFileTest {
 protected:
  void SetUp() override {
    DocumentFileTest::SetUp();
    const std::string rule = (folder_ / platform::kHtmlRuleFileName).string();
    ASSERT_TRUE(platform::WriteHtmlRuleFile(rule));
    platform::RegistryKey key;
    ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::LocalMachine, kHtmlSettingsKey, key),
              platform::ERROR_SUCCESS);
    ASSERT_EQ(key.SetString(kHtmlRuleValue, rule), platform::ERROR_SUCCESS);
  }
  // The file written and opened in e; the load's result.
  std::int32_t Open(Editor& e, const std::string& html, const char* name = "page.html") {
    const std::filesystem::path file = folder_ / name;
    std::ofstream(file, std::ios::binary) << html;
    return CallMember(e.Doc(), u"Load", {U16(file), Arg(), u"HTML"}).ToLong();
  }
  CDocumentModel& Model(Editor& e) { return *e.Control().GetDocumentModel(); }
};

// The document remembers that it was read as plain text, and forgets it
// once an HTML file is read into it.
TEST_F(HtmlImport, TextThatIsNotHtmlStaysTheTextItWasRead) {
  Editor e(frame_);
  ASSERT_EQ(Open(e, "a <b>tag</b> but no document\n"), kOk);
  EXPECT_EQ(Units(e.Main()), u"a <b>tag</b> but no document\n");
  EXPECT_TRUE(DocumentOf(e.Control())->ReadHtmlAsPlainText());
  ASSERT_EQ(Open(e, "<HTML><BODY><P>a</P></BODY></HTML>", "real.html"), kOk);
  EXPECT_FALSE(DocumentOf(e.Control())->ReadHtmlAsPlainText());
}

TEST_F(HtmlImport, ParagraphsCollapseSpacesAndReadReferences) {
  Editor e(frame_);
  ASSERT_EQ(Open(e, "<HTML><BODY>\n<P>one\n  two&amp;&lt;&#x41;&#66;</P><P>x&nbsp;y</P>tail</BODY></HTML>"), kOk);
  EXPECT_EQ(Shown(e.Main()), u"one two&<AB\nx\u00A0y\ntail\n");
}

// The marker counts from the list's start: letters like spreadsheet
// columns, roman numerals below 1000, digits above.
TEST_F(HtmlImport, ListItemsBeginWithTheirMarkers) {
  struct Case {
    const char* list;
    const char16_t* shown;
  } cases[] = {
      {"<OL TYPE=\"a\" START=\"28\"><LI>x</OL>", u"ab.x\n"},
      {"<OL TYPE=\"I\" START=\"900\"><LI>x</OL>", u"CM.x\n"},
      {"<OL TYPE=\"i\" START=\"1994\"><LI>x</OL>", u"1994.x\n"},
      {"<OL TYPE=\"i\" START=\"4\"><LI>x<LI>y</OL>", u"iv.x\nv.y\n"},
      {"<OL><LI>x<LI>y</OL>", u"1.x\n2.y\n"},
      {"<OL TYPE=\"A\" START=\"26\"><LI>x<LI>y</OL>", u"Z.x\nAA.y\n"},
      {"<UL><LI>x</UL>", u"\u30FBx\n"},
  };
  for (const Case& c : cases) {
    Editor e(frame_);
    ASSERT_EQ(Open(e, std::string("<HTML><BODY>") + c.list + "</BODY></HTML>"), kOk) << c.list;
    EXPECT_EQ(Shown(e.Main()), c.shown) << c.list;
  }
}

// A link is a type-72 element around its text: the header's first unit
// underlined in blue, the address as its second part, a mail address kept
// as written.
TEST_F(HtmlImport, LinksBecomeHyperlinkElementsAroundTheirText) {
  Editor e(frame_);
  ASSERT_EQ(Open(e, "<HTML><BODY><P>go <A HREF=\"mailto:me@example.com\">mail</A> now</P></BODY></HTML>"), kOk);
  CTextStore& text = e.Main();
  ElementHeader header(&text);
  ASSERT_EQ(header.FindNextOfType(0, -1, 72, true), 1);
  EXPECT_EQ(header.Position(), 3);
  EXPECT_EQ(header.Flags(), 0x10325u);
  CharAttr look;
  ASSERT_TRUE(text.GetCharAttr(header.Position(), look));
  EXPECT_EQ(look.charColor, 0x00FF0000u);
  EXPECT_EQ(look.decoColor, 0x00FF0000u);
  EXPECT_NE(look.decoration & 0xF, 0);
  const std::u16string units = Units(text);
  EXPECT_NE(units.find(u"mail\x1e"), std::u16string::npos);
  EXPECT_NE(units.find(std::u16string{28, 1, 7, 0, 1, 0, 29} + u"mailto:me@example.com"), std::u16string::npos);
  EXPECT_EQ(Shown(text), u"go mailmailto:me@example.com now\n");
  CharAttr plain;
  ASSERT_TRUE(text.GetCharAttr(0, plain));
  EXPECT_NE(plain.charColor, 0x00FF0000u);
}

// Anchors become marks at their place, comments notes, unknown tags kept
// markup elements, scripts type-77 elements holding their content.
TEST_F(HtmlImport, AnchorsCommentsScriptsAndUnknownTagsKeepTheirPlace) {
  Editor e(frame_);
  ASSERT_EQ(Open(e, "<HTML><BODY><P>ab<A NAME=\"here\">cd</A><!--note text--><BLINK>e</BLINK>"
                    "<SCRIPT LANGUAGE=\"x\">var a = 1;</SCRIPT></P></BODY></HTML>"),
            kOk);
  CTextStore& text = e.Main();
  CMarkTagTable* marks = Model(e).GetMarkTags(0);
  ASSERT_NE(marks, nullptr);
  MarkTagEntry mark;
  ASSERT_EQ(marks->GetByName(u"here", mark), 0u);
  EXPECT_EQ(mark.position, 2) << "the mark stands before the anchor's text";
  CNoteTable* notes = Model(e).GetNotes(0);
  ASSERT_NE(notes, nullptr);
  ASSERT_EQ(notes->NoteCount(), 1u);
  ElementHeader header(&text);
  ASSERT_EQ(header.FindNextOfType(0, -1, 25, true), 1);
  std::u16string note;
  char16_t number = 0;
  ASSERT_TRUE(header.ReadPayload(0, 1, &number));
  ASSERT_EQ(notes->GetText(static_cast<std::int16_t>(number), note), 1);
  EXPECT_EQ(note, u"note text");
  ASSERT_EQ(header.FindNextOfType(0, -1, 74, true), 1);
  EXPECT_EQ(header.Flags(), 0x104404u);
  ASSERT_EQ(header.FindNextOfType(0, -1, 75, true), 1);
  ASSERT_EQ(header.FindNextOfType(0, -1, 77, true), 1);
  EXPECT_EQ(header.Flags(), 0x100404u);
  const std::u16string units = Units(text);
  EXPECT_NE(units.find(u"<BLINK>"), std::u16string::npos);
  EXPECT_NE(units.find(u"</BLINK>"), std::u16string::npos);
  EXPECT_NE(units.find(u"SCRIPT"), std::u16string::npos);
  EXPECT_NE(units.find(u"LANGUAGE=\"x\""), std::u16string::npos);
  EXPECT_NE(units.find(u"var a = 1;"), std::u16string::npos);
  EXPECT_EQ(units.find(u'\uFFFC'), std::u16string::npos) << "no object unit is left behind";
  EXPECT_EQ(units.find(std::u16string{28, 0, 18, 0, 73}), std::u16string::npos) << "no placeholder is left";
}

TEST_F(HtmlImport, ARuleOfSizeFourHasThicknessClassTwo) {
  EXPECT_EQ(HtmlRuleThicknessClass(2), 1);
  EXPECT_EQ(HtmlRuleThicknessClass(4), 2);
  EXPECT_EQ(HtmlRuleThicknessClass(5), 3);
  Editor e(frame_);
  ASSERT_EQ(Open(e, "<HTML><BODY><P>a</P><HR SIZE=4 WIDTH=\"50%\"><P>b</P></BODY></HTML>"), kOk);
  const std::u16string units = Units(e.Main());
  const std::size_t rule = units.find(std::u16string{28, 0, 17, 0, 9});
  ASSERT_NE(rule, std::u16string::npos);
  EXPECT_EQ(units[rule + 6], 0x001F);
  EXPECT_EQ(units[rule + 7], 0x0090);
  EXPECT_EQ(units[rule + 8], 2) << "thickness class";
  EXPECT_EQ(units[rule + 10], 4) << "size";
  EXPECT_GT(units[rule + 5], 0) << "half the text width";
}

// Each table is cut out in turn and written as ruled lines: a top line, then
// one line per row with a marker before each cell's text.
TEST_F(HtmlImport, TwoTablesInARowBecomeRuledLineTables) {
  Editor e(frame_);
  ASSERT_EQ(Open(e, "<HTML><BODY><P>before</P><TABLE BORDER=1><TR><TD>a</TD><TD>b</TD></TR>"
                    "<TR><TD>c</TD><TD>d</TD></TR></TABLE><TABLE><TR><TD>z</TD></TR></TABLE>"
                    "<P>after</P></BODY></HTML>"),
            kOk);
  CTextStore& text = e.Main();
  EXPECT_EQ(Shown(text), u"before\n\x0e" u"ab\x0e" u"cd\x0e" u"\x0e" u"z\x0e" u"after\n");
  // The markers of the cells in order, with their grid positions.
  CKeisenTags tags(&text);
  std::vector<std::pair<int, int>> cells;
  const std::u16string units = Units(text);
  for (std::size_t i = 0; i + 1 < units.size(); ++i) {
    if (units[i] != 28 || units[i + 1] != 48) continue;
    KeisenTagInfo info;
    ASSERT_TRUE(tags.ReadTag(static_cast<std::int32_t>(i), info));
    cells.emplace_back(info.value1, info.value2);
  }
  ASSERT_EQ(cells.size(), 10u) << "top line, 2 x (2 cells + the rest), top line, 1 cell + the rest";
  EXPECT_EQ(cells[1].first, 2) << "the first cell starts after the left line";
  EXPECT_EQ(cells[2].first, cells[1].second + 2) << "the next cell starts past the line between";
  EXPECT_EQ(cells[4], cells[1]) << "the rows share the columns";
}

// One column a quarter of the line wide: its text from grid 2 to twice its
// width, its lines at 1 and just after; a table without a border has its
// lines of kind 0, stored as style 1 marked unset.
TEST_F(HtmlImport, ACellsLinesStandAroundItsTextOnTheGrid) {
  for (const char* border : {"BORDER=1", ""}) {
    Editor e(frame_);
    ASSERT_EQ(Open(e, std::string("<HTML><BODY><TABLE ") + border +
                          "><TR><TD WIDTH=\"25%\">x</TD></TR></TABLE></BODY></HTML>"),
              kOk);
    CTextStore& text = e.Main();
    const std::u16string units = Units(text);
    // The row line: the one holding "x".
    const auto x = static_cast<std::int32_t>(units.find(u'x'));
    ASSERT_GT(x, 0);
    std::int32_t rowStart = x;
    while (rowStart > 0 && units[static_cast<std::size_t>(rowStart - 1)] != 14) --rowStart;
    CParaRecordBlock block(&text);
    ASSERT_EQ(block.AttachAt(rowStart), 1) << border;
    std::vector<char16_t> grid(400);
    std::vector<CharAttr> attrs(400);
    std::int32_t n = 0;
    ASSERT_EQ(block.ReadRecordWithCharAttrs(144, grid.data(), attrs.data(), 400, n), 1);
    ASSERT_GT(n, 40);
    const std::int32_t width = (n / 2) * 25 / 100;
    KeisenTagInfo info;
    CKeisenTags tags(&text);
    ASSERT_TRUE(tags.ReadTag(static_cast<std::int32_t>(units.rfind(std::u16string{28, 48}, x)), info));
    EXPECT_EQ(info.value1, 2);
    EXPECT_EQ(info.value2, 2 * width);
    EXPECT_EQ(grid[1] & 0x13, 0x13) << border;
    EXPECT_EQ(grid[static_cast<std::size_t>(2 * width + 1)] & 0x13, 0x13) << border;
    EXPECT_EQ(grid[static_cast<std::size_t>(width)] & 0x8, 0x8) << "the bottom line runs under the cell";
    EXPECT_EQ(attrs[1].charStyleKey, 1);
    EXPECT_EQ(attrs[1].horzRatio, std::string(border).empty() ? 1 : 0) << "unset mark: " << border;
  }
}

// A bordered table's FRAME leaves outer lines out: a row whose first cell
// has no left line starts that cell's text at grid 0 with no vertical at
// its left edge; a row without its right line ends its last cell's text at
// the cell's own edge with no vertical there; the line between the cells
// stays, and every cell keeps its text in its row.
TEST_F(HtmlImport, ATablesFrameWithoutItsLeftSideStartsTheFirstCellAtGridZero) {
  struct Case {
    const char* frame;
    bool left;   // the outer vertical at the left drawn
    bool right;  // and the one at the right
  } cases[] = {{"BOX", true, true},     {"RHS", false, true},    {"VOID", false, false},
               {"HSIDES", false, false}, {"VSIDES", true, true}, {"LHS", true, false}};
  for (const Case& c : cases) {
    Editor e(frame_);
    ASSERT_EQ(Open(e, std::string("<HTML><BODY><TABLE BORDER=1 FRAME=") + c.frame +
                          "><TR><TD WIDTH=\"25%\">x</TD><TD WIDTH=\"25%\">y</TD></TR>"
                          "<TR><TD>u</TD><TD>v</TD></TR></TABLE><P>after</P></BODY></HTML>"),
              kOk)
        << c.frame;
    CTextStore& text = e.Main();
    EXPECT_NE(Shown(text).find(u"xy\x0euv\x0e"), std::u16string::npos) << c.frame << ": every cell's text stays in its row";
    const std::u16string units = Units(text);
    const auto x = static_cast<std::int32_t>(units.find(u'x'));
    const auto y = static_cast<std::int32_t>(units.find(u'y'));
    ASSERT_GT(x, 0) << c.frame;
    std::int32_t rowStart = x;
    while (rowStart > 0 && units[static_cast<std::size_t>(rowStart - 1)] != 14) --rowStart;
    CParaRecordBlock block(&text);
    ASSERT_EQ(block.AttachAt(rowStart), 1) << c.frame;
    std::vector<char16_t> grid(400);
    std::vector<CharAttr> attrs(400);
    std::int32_t n = 0;
    ASSERT_EQ(block.ReadRecordWithCharAttrs(144, grid.data(), attrs.data(), 400, n), 1);
    const std::int32_t width = (n / 2) * 25 / 100;
    CKeisenTags tags(&text);
    KeisenTagInfo first, second;
    ASSERT_TRUE(tags.ReadTag(static_cast<std::int32_t>(units.rfind(std::u16string{28, 48}, x)), first));
    ASSERT_TRUE(tags.ReadTag(static_cast<std::int32_t>(units.rfind(std::u16string{28, 48}, y)), second));
    EXPECT_EQ(first.value1, c.left ? 2 : 0) << c.frame;
    EXPECT_EQ(first.value2, 2 * width) << c.frame;
    EXPECT_EQ(grid[0] & 0x13, 0) << c.frame;
    EXPECT_EQ(grid[1] & 0x13, c.left ? 0x13 : 0) << c.frame;
    EXPECT_EQ(grid[static_cast<std::size_t>(first.value2 + 1)] & 0x13, 0x13) << c.frame << ": the line between the cells";
    EXPECT_EQ(second.value1, first.value2 + 2) << c.frame;
    EXPECT_EQ(grid[static_cast<std::size_t>(second.value2 + 1)] & 0x13, c.right ? 0x13 : 0) << c.frame << ": the right line";
  }
}

// An empty body gives no text but the document's background image and
// colours are still taken, the colours into the pane on every screen.
TEST_F(HtmlImport, AnEmptyBodyStillTakesTheBackgroundImageAndColours) {
  Editor e(frame_);
  ASSERT_EQ(Open(e, "<HTML><HEAD><TITLE>Named</TITLE></HEAD><BODY BACKGROUND=\"back.gif\" BGCOLOR=\"#102030\" "
                    "TEXT=\"#0000FF\"></BODY></HTML>"),
            kOk);
  EXPECT_EQ(Units(e.Main()), u"");
  CTileManager* tiles = e.Control().GetTileManager();
  ASSERT_NE(tiles, nullptr);
  ASSERT_NE(tiles->ActivePane(), nullptr);
  const ViewSettings& s = tiles->ActivePane()->Settings();
  const CScreenSettings* screens[] = {&s.draft, &s.image, &s.print};
  for (const CScreenSettings* screen : screens) {
    EXPECT_EQ(screen->backColorType, 0);
    EXPECT_EQ(screen->backColor, 0x302010u);
    EXPECT_EQ(screen->charColorType, 0);
    EXPECT_EQ(screen->charColor, 0xFF0000u);
  }
  EXPECT_EQ(s.image.paperColorType, 0);
  const std::u16string url = e.Text(e.Get(u"xovHtmlBackImageFileURL"));
  EXPECT_NE(url.find(u"back.gif"), std::u16string::npos) << std::string(url.begin(), url.end());
}

// A picture needs its web control: where that control's class is not
// installed the file is refused, never opened without the picture.
TEST_F(HtmlImport, AFileWithAPictureIsRefusedWhenItsControlCannotBeMade) {
  Editor e(frame_);
  EXPECT_NE(Open(e, "<HTML><BODY><P>x<IMG SRC=\"a.gif\"></P></BODY></HTML>"), kOk);
}

// Damaged markup is read as far as it goes; nothing of it reaches the text
// as a control unit that would read as the text's own structure.
TEST_F(HtmlImport, DamagedMarkupNeverPutsControlUnitsIntoTheText) {
  const std::string damaged[] = {
      "<HTML><BODY><P>open <B>bold <I>both</P></BODY>",
      "<HTML><BODY><TABLE><TR><TD>a<TD>b<TR><TD COLSPAN=99999>c</TABLE>",
      "<HTML><BODY><TABLE><TD ROWSPAN=3>x</TD></TR><TR></TABLE></TABLE></TD>y",
      "<HTML><BODY><A HREF=\"x\"><A HREF=\"y\">z</A",
      std::string("<HTML><BODY>a\x1c\x1e\x01\x7f<P>b</P>") + "<!-- never closed",
      "<HTML><BODY><OL START=-5><LI>n<UL TYPE=square><LI><LI></UL></OL><TABLE><TABLE><TR><TD>in</TD></TR></TABLE>",
      "<HTML><BODY><P ALIGN=center>&#1114112;&#xD800;&#;&unknown;&#x41",
      "<HTML><BODY><SCRIPT>never closed",
      "<HTML><BODY><FONT SIZE=+99 COLOR=#GGGGGG FACE=>x</FONT></FONT></B>",
  };
  for (const std::string& html : damaged) {
    Editor e(frame_);
    const std::int32_t result = Open(e, html);
    if (result != kOk) continue;
    const std::u16string shown = Shown(e.Main());
    for (char16_t c : shown) {
      EXPECT_TRUE(c >= 0x20 || c == 10 || c == 14 || c == 9) << html << ": unit " << static_cast<int>(c);
    }
  }
}


// The export's tables: a document opened from HTML saved as HTML again.
class HtmlTableExport : public HtmlImport {
 protected:
  std::string Save(Editor& e, const char* name) {
    const std::filesystem::path file = folder_ / name;
    EXPECT_EQ(CallMember(e.Doc(), u"SaveAs", {U16(file), Arg(), Arg(), Arg(), 105}).ToLong(), kOk);
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

// The ruled row holding the first unit ch after "b": its record made two
// positions wider at the right, without lines.
void WidenRowOf(CTextStore& text, char16_t ch) {
  const std::u16string units = Units(text);
  const auto c = static_cast<std::int32_t>(units.find(ch, units.find(u'b')));
  ASSERT_GT(c, 0);
  std::int32_t rowStart = c;
  while (rowStart > 0 && units[static_cast<std::size_t>(rowStart - 1)] != 14) --rowStart;
  CParaRecordBlock block(&text);
  ASSERT_EQ(block.AttachAt(rowStart), 1);
  std::vector<char16_t> grid(400);
  std::vector<CharAttr> attrs(400);
  std::int32_t n = 0;
  ASSERT_EQ(block.ReadRecordWithCharAttrs(144, grid.data(), attrs.data(), 400, n), 1);
  ASSERT_GT(n, 4);
  ASSERT_LT(n, 398);
  grid[static_cast<std::size_t>(n)] = grid[static_cast<std::size_t>(n + 1)] = 0;
  std::int32_t delta = 0;
  ASSERT_EQ(block.SetRecordWithCharAttrs(144, grid.data(), attrs.data(), n + 2, delta), 1);
}

// Rows go together while their grid is as wide: a row whose ruled-line
// record holds two positions more starts a region, and a table, of its own.
TEST_F(HtmlTableExport, ARowOfAnotherGridWidthStartsATableOfItsOwn) {
  Editor e(frame_);
  ASSERT_EQ(Open(e, "<HTML><BODY><P>before</P><TABLE BORDER=1><TR><TD>a</TD><TD>b</TD></TR>"
                    "<TR><TD>c</TD><TD>d</TD></TR></TABLE><P>after</P></BODY></HTML>"),
            kOk);
  // Whether a table ends between the cells a and c.
  const auto apart = [](const std::string& html) {
    const std::size_t a = html.find(">a<"), c = html.find(">c<");
    EXPECT_NE(a, std::string::npos) << html;
    EXPECT_NE(c, std::string::npos) << html;
    return html.find("</TABLE>", a) < c;
  };
  const std::string same = Save(e, "same.html");
  EXPECT_FALSE(apart(same)) << same;

  ASSERT_NO_FATAL_FAILURE(WidenRowOf(e.Main(), u'c'));

  const std::string split = Save(e, "split.html");
  EXPECT_TRUE(apart(split)) << split;
  EXPECT_LT(split.find(">c<"), split.find(">d<")) << split;
  EXPECT_LT(split.find(">d<"), split.find("after")) << split;
}

// Text standing in front of a ruled row's cells in the row's own paragraph
// (a table whose rows begin inside a paragraph): the save goes through and
// the table goes out where it stands, after that text.
TEST_F(HtmlTableExport, ATableBeginningInsideAParagraphIsWrittenWhereItStands) {
  Editor e(frame_);
  ASSERT_EQ(Open(e, "<HTML><BODY><P>before</P><TABLE BORDER=1><TR><TD>a</TD><TD>b</TD></TR>"
                    "<TR><TD>c</TD><TD>d</TD></TR></TABLE><P>after</P></BODY></HTML>"),
            kOk);
  const std::u16string units = Units(e.Main());
  std::int32_t rowStart = static_cast<std::int32_t>(units.find(u'a', units.find(u'b')));
  ASSERT_GT(rowStart, 0);
  while (rowStart > 0 && units[static_cast<std::size_t>(rowStart - 1)] != 14) --rowStart;
  ASSERT_EQ(e.Main().InsertUnitsDefault(rowStart, 4, u"west"), 4);

  const std::string html = Save(e, "inside.html");
  const std::size_t west = html.find("west"), table = html.find("<TABLE", west);
  ASSERT_NE(west, std::string::npos) << html;
  ASSERT_NE(table, std::string::npos) << html;
  EXPECT_LT(html.find("before"), west) << html;
  EXPECT_LT(table, html.find(">a<", table)) << html;
  EXPECT_LT(html.find(">d<", table), html.find("after", table)) << html;
}

// Rows of different cell counts under each other, and a ruled row whose
// cell markers were taken out (its text then is one cell of its own): the
// save goes through, every table, row and cell closed, and every cell's
// text goes out in order.
TEST_F(HtmlTableExport, RowsOfOtherCellCountsAndARowWithoutMarkersKeepTheirTexts) {
  const auto count = [](const std::string& html, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = html.find(what); at != std::string::npos; at = html.find(what, at + 1)) ++n;
    return n;
  };
  for (const bool stripped : {false, true}) {
    Editor e(frame_);
    ASSERT_EQ(Open(e, "<HTML><BODY><P>before</P><TABLE BORDER=1><TR><TD>a</TD><TD>b</TD></TR>"
                      "<TR><TD COLSPAN=2>c</TD></TR><TR><TD>d</TD><TD>e</TD><TD>f</TD></TR></TABLE>"
                      "<P>after</P></BODY></HTML>"),
              kOk);
    if (stripped) {
      // The markers of the row holding c go.
      CTextStore& text = e.Main();
      const std::u16string units = Units(text);
      const std::size_t c = units.find(u'c', units.find(u'b'));
      ASSERT_NE(c, std::u16string::npos);
      std::size_t rowStart = c;
      while (rowStart > 0 && units[rowStart - 1] != 14) --rowStart;
      const std::size_t rowEnd = units.find(char16_t{14}, c);
      std::vector<std::int32_t> markers;
      for (std::size_t i = rowStart; i < rowEnd; ++i) {
        if (units[i] == 28 && units[i + 1] == 48) markers.push_back(static_cast<std::int32_t>(i));
      }
      ASSERT_FALSE(markers.empty());
      for (auto it = markers.rbegin(); it != markers.rend(); ++it) ASSERT_EQ(text.DeleteUnits(*it, 12), 12);
      ASSERT_EQ(Units(text).find(std::u16string{28, 48}, rowStart), Units(text).find(u'd') - 12) << "no marker left in c's row";
    }
    const std::string html = Save(e, stripped ? "stripped.html" : "spans.html");
    std::size_t at = html.find("before");
    for (const char* text : {">a<", ">b<", ">c<", ">d<", ">e<", ">f<", "after"}) {
      const std::size_t next = html.find(text, at);
      EXPECT_NE(next, std::string::npos) << text << " after " << at << ": " << html;
      if (next != std::string::npos) at = next;
    }
    EXPECT_EQ(count(html, "<TABLE"), count(html, "</TABLE>")) << html;
    EXPECT_EQ(count(html, "<TR>"), count(html, "</TR>")) << html;
    EXPECT_EQ(count(html, "<TD"), count(html, "</TD>")) << html;
  }
}

// A table of one ruled row (its top line taken out) is a table of its own:
// its cells are as wide as in the table with its top line.
TEST_F(HtmlTableExport, AOneRowTableKeepsItsCellsWidths) {
  // The WIDTH of the cell holding a text, "-" when it has none.
  const auto widthOf = [](const std::string& html, const char* text) {
    const std::size_t at = html.rfind("<TD", html.find(text));
    const std::size_t end = html.find('>', at);
    const std::size_t w = html.find(" WIDTH=\"", at);
    return w < end ? html.substr(w + 8, html.find('"', w + 8) - w - 8) : std::string("-");
  };
  std::string wholeA, wholeB;
  for (const bool oneRow : {false, true}) {
    Editor e(frame_);
    ASSERT_EQ(Open(e, "<HTML><BODY><TABLE BORDER=1><TR><TD WIDTH=\"25%\">a</TD><TD WIDTH=\"50%\">b</TD></TR>"
                      "</TABLE><P>after</P></BODY></HTML>"),
              kOk);
    if (oneRow) {
      // The top line is the text's first line, up to its line end.
      const std::u16string units = Units(e.Main());
      const std::size_t end = units.find(char16_t{14});
      ASSERT_LT(end, units.find(u'a'));
      ASSERT_EQ(e.Main().DeleteUnits(0, static_cast<std::int32_t>(end + 1)), static_cast<std::int32_t>(end + 1));
    }
    const std::string html = Save(e, oneRow ? "one.html" : "whole.html");
    const std::size_t a = html.find(">a<"), b = html.find(">b<");
    ASSERT_NE(a, std::string::npos) << html;
    ASSERT_NE(b, std::string::npos) << html;
    EXPECT_GT(html.find("</TABLE>", a), b) << "one table holds both cells: " << html;
    if (!oneRow) {
      wholeA = widthOf(html, ">a<");
      wholeB = widthOf(html, ">b<");
      EXPECT_NE(wholeA, "-") << html;
      EXPECT_NE(wholeA, wholeB) << html;
    } else {
      EXPECT_EQ(widthOf(html, ">a<"), wholeA) << html;
      EXPECT_EQ(widthOf(html, ">b<"), wholeB) << html;
    }
  }
}

// The walker alone over the opened document's text: without ruled lines it
// walks to the end and leaves the text as it was; each region becomes a
// placeholder, and a region whose grid is not twice the page's characters
// per line is followed by a column reset (a one-column tag of value 0 and a
// paragraph break) and remembers column 0.
TEST_F(HtmlTableExport, EachRegionLeavesAPlaceholderAndAnotherGridAColumnReset) {
  const auto extract = [&](Editor& e, std::vector<std::int32_t>& at, std::vector<HtmlTableRegion>& regions) {
    CHtmlDocumentLink link(*DocumentOf(e.Control()), e.Control());
    CHtmlExportContext context(link);
    ASSERT_EQ(context.Prepare(U16(folder_ / "x.html")), 1);
    CHtmlTableWalker walker(context);
    walker.SetSource(&e.Main());
    ASSERT_EQ(walker.ExtractTables(0), 1);
    const std::u16string units = Units(e.Main());
    const std::u16string head{28, 0, 18, 0, 73};
    for (std::size_t i = units.find(head); i != std::u16string::npos; i = units.find(head, i + 1)) {
      at.push_back(static_cast<std::int32_t>(i));
      CTextFormatReader reader(*e.Control().GetDocumentModel()->GetStyleTable(),
                               *e.Control().GetDocumentModel()->GetFontTable());
      ASSERT_EQ(reader.Attach(&e.Main()), 1);
      std::int32_t payload[3] = {};
      ASSERT_EQ(reader.IsPlaceholderAt(static_cast<std::int32_t>(i), payload), 1);
      EXPECT_EQ(payload[0], html_item::kTable);
      std::vector<std::uint8_t> data;
      ASSERT_EQ(context.Items()->Get(html_item::kTable, payload[1], data), 1);
      ASSERT_TRUE(ReadHtmlTableRegion(data, regions.emplace_back()));
    }
  };

  Editor plain(frame_);
  ASSERT_EQ(Open(plain, "<HTML><BODY><P>plain</P><P>text</P></BODY></HTML>"), kOk);
  const std::u16string before = Units(plain.Main());
  std::vector<std::int32_t> at;
  std::vector<HtmlTableRegion> regions;
  ASSERT_NO_FATAL_FAILURE(extract(plain, at, regions));
  EXPECT_TRUE(at.empty());
  EXPECT_EQ(Units(plain.Main()), before);

  Editor e(frame_);
  ASSERT_EQ(Open(e, "<HTML><BODY><P>before</P><TABLE BORDER=1><TR><TD>a</TD><TD>b</TD></TR>"
                    "<TR><TD>c</TD><TD>d</TD></TR></TABLE><P>after</P></BODY></HTML>"),
            kOk);
  ASSERT_NO_FATAL_FAILURE(WidenRowOf(e.Main(), u'c'));
  ASSERT_NO_FATAL_FAILURE(extract(e, at, regions));
  ASSERT_GE(at.size(), 2u);
  const std::u16string units = Units(e.Main());
  const auto reset = [&](std::int32_t placeholder) {
    CTextItemWalker walker(e.Main(), e.Control().GetDocumentModel());
    const std::int32_t next = placeholder + 18;
    if (walker.SetPosition(next) != 1 || !walker.IsPageControlTag()) return false;
    EXPECT_EQ(walker.GetControlSubtype(), CPageControlTags::kSingleColumn);
    EXPECT_EQ(walker.GetControlValue(), 0);
    EXPECT_EQ(walker.GetItemLength(), 12);
    EXPECT_EQ(units[static_cast<std::size_t>(next + 12)], u'\n');
    return true;
  };
  // The widened row is the last region; the rows above keep the page's grid.
  const std::size_t last = at.size() - 1;
  for (std::size_t i = 0; i < last; ++i) {
    EXPECT_FALSE(reset(at[i])) << i;
    EXPECT_EQ(regions[i].sourceNext, regions[i].sourceStart + 18) << i;
  }
  EXPECT_TRUE(reset(at[last]));
  EXPECT_EQ(regions[last].column, 0);
  EXPECT_EQ(regions[last].rowCount, 1);
  EXPECT_EQ(regions[last].sourceNext, regions[last].sourceStart + 18 + 13);
}
}  // namespace
}  // namespace mavo::ovmavo
