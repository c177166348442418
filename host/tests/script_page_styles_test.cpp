// Named page styles, the system page styles and page setups of files, as a
// macro drives them by name.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/tests/script_output_fixture.h"
#include "platform/print/print_document.h"
#include "platform/print/tests/pdf_words.h"

namespace mavo::host {
namespace {

class ScriptPageStyles : public testing::ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) {
    return ScriptOutputTest::Run(
        "local FOLDER = '" + Folder() + "'\n" + testing::kChangePageStyle + kHelpers + script, "=pagestyles");
  }

  static constexpr char kHelpers[] =
      "local function hex(n) return string.format('0x%08X', n) end\n"
      "local function raised(f, ...)\n"
      "  local ok = pcall(f, ...)\n"
      "  return ok and 'no error' or hex(Control.LastError)\n"
      "end\n";

};

TEST_F(ScriptPageStyles, AddChangeAndRemoveNamedPageStyles) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local ps = doc.PageStyles\n"
      "local ka, kb = ps:Add('A'), ps:Add('B')\n"
      "out('added', ps.Count, ka > 0, kb > 0 and kb ~= ka, ps:GetPageStyleNamebyID(kb))\n"
      "local s = ps:Item(1)\n"
      "out('item', s.styleID == ka, s.StyleName, s.TopMargin, s.LineCount)\n"
      "local names = ps:GetNameList()\n"
      "out('names', #names, names[1], names[2], s.StyleName)\n"
      "out('past the end', ps:Item(3), s.StyleName)\n"
      "ps:Item('A')\n"
      "local tabWidth, tabUnit = s.TabWidth, s.TabUnit\n"
      // Top margin 25, 20 lines; the tab width and unit given are not stored.
      "out('change', change(ps, s, {[0] = 'A2', [5] = 20, [11] = 25, [30] = 7.5, [31] = 0}))\n"
      "local a = ps:Item('A2')\n"
      "out('changed', ps.Count, a.styleID == ka, a.TopMargin, a.LineCount,\n"
      "  a.TabWidth == tabWidth and a.TabUnit == tabUnit, a.TabWidth ~= 7.5)\n"
      "out('document', doc.PageSetup.__TopMargin)\n"
      // A name another style has is refused, and nothing changes.
      "out('taken', hex(change(ps, a, {[0] = 'B', [11] = 40})), a.StyleName, ps:Item('A2').TopMargin)\n"
      // The document page style: key 0, no name; Change stores nothing.
      "for _, which in ipairs({0, ''}) do\n"
      "  local d = ps:Item(which)\n"
      "  out('document style', d.styleID, d.StyleName, d.TopMargin)\n"
      "end\n"
      "out('document change', hex(change(ps, ps:Item(0), {[11] = 45})), doc.PageSetup.__TopMargin, ps.Count)\n"
      // The text's pages take A2: it cannot go while they use it.
      "doc.Edit:Insert('page text')\n"
      "doc.Edit:SelectAll(1, false)\n"
      "doc.Ranges:Add():ChangePageStyle(ka)\n"
      "doc.Ranges:Release(2)\n"
      "out('caret style', ps:GetCaretPageStyleID() == ka)\n"
      "out('remove used', hex(ps:Remove('A2')), ps.Count)\n"
      "out('remove B', ps:Remove(2), ps.Count, ps:GetNameList()[1])\n"
      "out('remove missing', ps:Remove('none'), ps:Remove(9), ps.Count)\n");
  EXPECT_EQ(out,
            "added\t2\ttrue\ttrue\tB\n"
            "item\ttrue\tA\t30.0\t40\n"
            "names\t2\tA\tB\tB\n"
            "past the end\tnil\tB\n"
            "change\t0\n"
            "changed\t2\ttrue\t25.0\t20\ttrue\ttrue\n"
            "document\t30.0\n"
            "taken\t0x01011263\tA2\t25.0\n"
            "document style\t0\t\t30.0\n"
            "document style\t0\t\t30.0\n"
            "document change\t0x01011263\t30.0\t2\n"
            "caret style\ttrue\n"
            "remove used\t0x01011261\t2\n"
            "remove B\t0\t1\tA2\n"
            "remove missing\t0\t0\t1\n");
}

TEST_F(ScriptPageStyles, SystemPageStylesGoToAFileAndBackIntoTheDocument) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local ps = doc.PageStyles\n"
      "local sys = Control.SystemFile.PageStyles\n"
      "out('parent', sys.Parent ~= nil, sys.Count, sys:GetCaretPageStyleID(), ps:Load(FOLDER .. '/x.pfs'))\n"
      "ps:Add('A')\n"
      "change(ps, ps:Item('A'), {[11] = 25})\n"
      "out('to system', ps:AddSys_Doc('A') > 0, sys:AddSys_Doc('A'), sys.Count, sys:Item('A').TopMargin)\n"
      "local file = FOLDER .. '/styles.pfs'\n"
      "out('save', sys:Save(file), hex(sys:Save(FOLDER .. '/missing/styles.pfs')), hex(sys:Save('')))\n"
      "sys:RemoveAll()\n"
      "out('removed all', sys.Count)\n"
      "out('load', sys:Load(file), sys.Count, sys:GetNameList()[1], sys:Item(1).TopMargin)\n"
      "out('load missing', hex(sys:Load(FOLDER .. '/none.pfs')), sys.Count)\n"
      "sys:Load(file)\n"
      // Renamed in the system, the style comes back as a new style of the document.
      "out('rename', change(sys, sys:Item('A'), {[0] = 'C'}), sys:GetNameList()[1])\n"
      "out('taken back', sys:AddSys_Doc('A'), sys:AddSys_Doc('C') > 0, ps.Count, ps:Item('C').TopMargin)\n"
      // Without a document style read from a file the system has none to give.
      "out('no file record', sys:Item(0), sys:Item(''), sys:AddSys_Doc('nothing'), ps.Count)\n"
      "local saved = FOLDER .. '/doc.omd'\n"
      "doc.PageSetup:__Initialize()\n"
      "out('from file', sys:GetDocStyleFromFile(FOLDER .. '/none.omd'), doc:SaveAs(saved), sys:GetDocStyleFromFile(saved))\n"
      "local d = sys:Item(0)\n"
      "out('file record', d.styleID, d.StyleName, d.TopMargin, sys:AddSys_Doc('from file') > 0, ps.Count)\n");
  EXPECT_EQ(out,
            "parent\ttrue\t0\tnil\tnil\n"
            "to system\ttrue\t0\t1\t25.0\n"
            "save\t0\t0x0101126B\t0x0101126A\n"
            "removed all\t0\n"
            "load\t0\t1\tA\t25.0\n"
            "load missing\t0x0101126C\t0\n"
            "rename\t0\tC\n"
            "taken back\t0\ttrue\t2\t25.0\n"
            "no file record\tnil\tnil\t0\t2\n"
            "from file\t0\t0\t1\n"
            "file record\t0\t\t30.0\ttrue\t3\n");
}

// Style data goes only into a style file: saving the system page styles
// over a document is refused and the document stays whole; a text file or
// an older generation's document gives no style data.
TEST_F(ScriptPageStyles, StyleDataNeverGoesIntoADocumentAndComesOnlyFromDocumentsAndStyleFiles) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local ps = doc.PageStyles\n"
      "local sys = Control.SystemFile.PageStyles\n"
      "ps:Add('A')\n"
      "change(ps, ps:Item('A'), {[11] = 25})\n"
      "ps:AddSys_Doc('A')\n"
      "doc.Edit:Insert('kept words')\n"
      "local saved = FOLDER .. '/doc.omd'\n"
      "out('document', doc:SaveAs(saved))\n"
      "out('over document', hex(sys:Save(saved)))\n"
      "out('style file', sys:Save(FOLDER .. '/styles.pfs'))\n"
      "local f = io.open(FOLDER .. '/notes.txt', 'wb') f:write('plain words') f:close()\n"
      "sys:RemoveAll()\n"
      "out('from text', hex(sys:Load(FOLDER .. '/notes.txt')), sys.Count)\n"
      "out('from style file', sys:Load(FOLDER .. '/styles.pfs'), sys.Count, sys:Item(1).TopMargin)\n"
      "doc:Clear(2)\n"
      "doc.Edit:SelectAll(1, false)\n"
      "out('loaded', doc:Load(saved))\n"
      "doc.Edit:SelectAll(1, false)\n"
      "local r = doc.Ranges:Add()\n"
      "out('text', table.concat(r:GetString(5), '/'))\n"
      "doc.Ranges:Release(2)\n");
  EXPECT_EQ(out,
            "document\t0\n"
            "over document\t0x0101126A\n"
            "style file\t0\n"
            "from text\t0x0101126C\t0\n"
            "from style file\t0\t1\t25.0\n"
            "loaded\t0\n"
            "text\tkept words\n");
}

TEST_F(ScriptPageStyles, PageSetupsOfAFileAreAddedSavedLoadedAndWalked) {
  const std::string out = Run(
      "local sets = Control.SystemFile.PageSetups\n"
      "local a = sets:Add('私の設定')\n"
      "out('add', sets.Count, a.StyleName, a.__TopMargin, sets.Parent ~= nil)\n"
      "out('refused', raised(sets.Add, sets, string.rep('x', 33)), raised(sets.Add, sets, ''),\n"
      "  raised(sets.Add, sets, '私の設定'), sets.Count)\n"
      "local b = sets:Add(string.rep('y', 32))\n"
      "b.StyleName = 'second'\n"
      "local file = FOLDER .. '/setups.pfs'\n"
      "out('save', sets:Save(file), hex(sets:Save(FOLDER .. '/missing/setups.pfs')), hex(sets:Save('')))\n"
      "out('delete', sets:Delete(), sets.Count, a.StyleName, raised(sets.Item, sets, 1))\n"
      "out('load', sets:Load(file), sets.Count, sets:Item(1).StyleName, sets:Item('second').StyleName)\n"
      "out('missing', raised(sets.Item, sets, 'third'), raised(sets.Item, sets, 3), raised(sets.Item, sets, true))\n"
      "local walked = {}\n"
      "for s in sets._NewEnum do walked[#walked + 1] = s.StyleName end\n"
      "out('walked', table.concat(walked, ','))\n"
      "out('load bad', hex(sets:Load(FOLDER .. '/none.pfs')), sets.Count)\n");
  EXPECT_EQ(out,
            "add\t1\t私の設定\t30.0\ttrue\n"
            "refused\t0x010109FB\t0x010109FB\t0x010109F7\t1\n"
            "save\t0\t0x010109FD\t0x010109F8\n"
            "delete\t0\t0\t私の設定\t0x010109FE\n"
            "load\t0\t2\t私の設定\tsecond\n"
            "missing\t0x010109FE\t0x010109FE\t0x010109FE\n"
            "walked\t私の設定,second\n"
            "load bad\t0x010109F9\t0\n");
}

// Indent and tab positions of the document page style: each list keeps its
// unit, and the width its own.
TEST_F(ScriptPageStyles, IndentAndTabPositionsKeepTheirUnits) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local function list(v) return v == nil and 'empty' or table.concat(v, ',') end\n"
      "local ind, tab = doc.IndentSetup, doc.TabSetup\n"
      "ind.AbsIndentPosition = {10, 20.5, 30}\n"
      "out('abs', list(ind.AbsIndentPosition), list(ind.RelIndentPosition))\n"
      "ind.AbsIndentPosition = {12.345}\n"
      "out('truncated', list(ind.AbsIndentPosition))\n"
      "local forty = {}\n"
      "for i = 1, 40 do forty[i] = i end\n"
      "ind.RelIndentPosition = forty\n"
      "local kept = ind.RelIndentPosition\n"
      "out('forty', #kept, kept[1], kept[32], list(ind.AbsIndentPosition))\n"
      "ind.RelIndentPosition = {}\n"
      "out('none', list(ind.RelIndentPosition), list(ind.AbsIndentPosition))\n"
      "ind.AbsIndentWidth = 7.259\n"
      "out('indent width', ind.AbsIndentWidth, ind.RelIndentWidth)\n"
      "tab.RelTabPosition = {4, 8}\n"
      "tab.AbsTabWidth = 15.5\n"
      "out('tabs', list(tab.RelTabPosition), list(tab.AbsTabPosition), tab.AbsTabWidth, tab.RelTabWidth)\n"
      "tab.RelTabWidth = 3\n"
      "out('tab width', tab.AbsTabWidth, tab.RelTabWidth, list(tab.RelTabPosition))\n"
      "out('apart', list(ind.AbsIndentPosition), ind.AbsIndentWidth)\n");
  EXPECT_EQ(out,
            "abs\t10.0,20.5,30.0\tempty\n"
            "truncated\t12.34\n"
            "forty\t32\t1\t32\tempty\n"
            "none\tempty\tempty\n"
            "indent width\t7.25\tnil\n"
            "tabs\t4,8\tempty\t15.5\tnil\n"
            "tab width\tnil\t3\t4,8\n"
            "apart\tempty\t7.25\n");
}

// The bracket overlap of the page style a page takes reaches the layout of
// that page: printed, "あ」「い" is wider by the closing bracket's half
// space where brackets are set apart than where they overlap. Page 1 keeps
// the document's own style (overlapping), page 2 takes a named style set
// apart, page 3 one set to overlap.
TEST_F(ScriptPageStyles, ThePageStyleOfAPageDecidesWhetherItsBracketsOverlap) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  const std::string pdf = Folder() + "/brackets.pdf";
  platform::SetPrintDestination({pdf, platform::PrintFileKind::kPdf, 1});
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local ed, cur, ps = doc.Edit, doc.Cursor, doc.PageStyles\n"
      "for page = 1, 3 do\n"
      "  if page > 1 then ed:InsertPageBreak() end\n"
      "  ed:Insert('\\u{3042}\\u{300D}\\u{300C}\\u{3044}')\n"
      "end\n"
      + std::string(testing::kStyleFrom) +
      "local function styled(page, name, overlap)\n"
      "  local key = ps:Add(name)\n"
      "  local r = change(ps, ps:Item(name), {[28] = overlap})\n"
      "  styleFrom(page, key)\n"
      "  return r, ps:GetCaretPageStyleID() == key, ps:Item(name).ParenOverlap\n"
      "end\n"
      "out('apart', styled(2, 'Apart', 0))\n"
      "out('together', styled(3, 'Together', 1))\n"
      "out('document', doc.PageSetup.__ParenOverlap)\n"
      "out('print', doc:PrintOut(1, 3, 1, false, 1, false, 0, false, 0, 0, 0, 0, 0, 0, 0, true))\n");
  platform::ClearPrintDestination();
  EXPECT_EQ(out, "apart\t0\ttrue\tfalse\ntogether\t0\ttrue\ttrue\ndocument\t1\nprint\t0\n");
  int sheets = 0;
  const std::vector<platform::testing::PdfWord> words = platform::testing::ReadPdfWords(pdf, &sheets);
  ASSERT_EQ(sheets, 3);
  // The printed extent of each sheet's body line, in points: its Japanese
  // characters only (the page number's digits are left out).
  std::vector<double> left(3, 1e9), right(3, -1e9);
  for (const platform::testing::PdfWord& w : words) {
    if (w.text.empty() || static_cast<unsigned char>(w.text[0]) < 0xE0) continue;
    const auto sheet = static_cast<std::size_t>(w.sheet);
    left[sheet] = std::min(left[sheet], w.xMin);
    right[sheet] = std::max(right[sheet], w.xMax);
  }
  // The bracket gives up its half space of 370 and the grid's widening
  // (375 for 370) of it in the opening bracket after it: 187 hundredths of
  // a millimetre.
  const double overlap = 187 / 100.0 / 25.4 * 72;
  const double extent[3] = {right[0] - left[0], right[1] - left[1], right[2] - left[2]};
  EXPECT_NEAR(extent[1] - extent[0], overlap, 0.3) << "set apart on page 2";
  EXPECT_NEAR(extent[2], extent[0], 0.05) << "overlapping on page 3 as on page 1";
}

// The grid of the page style a page takes is what its pages hold: a named
// style of a number of half columns and lines, across or down, put on the
// text from page 2 on; page 1 keeps the document's 40 by 40. Each page is
// read at the caret: the rows Down reaches, the characters of the second
// row (the rest of a 50-character paragraph's first line), and which way
// its characters run on the screen.
TEST_F(ScriptPageStyles, ThePagesOfANamedStyleHoldItsGrid) {
  const struct {
    const char* what;
    int halfColumns, lines, flow;
    const char* pages;  // page: style, rows, column after the second row's end
  } cases[] = {
      {"15 by 20 across", 30, 20, 1, "1:0:40:11:across 2:1:20:16:across 3:1:20:16:across"},
      {"30 by 40 across", 60, 40, 1, "1:0:40:11:across 2:1:40:21:across 3:1:40:21:across"},
      {"30 by 20 down", 60, 20, 2, "1:0:40:11:across 2:1:20:21:down 3:1:20:21:down"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string out = Run(
        "local doc = Control.Document\n"
        "local ed, cur, ps = doc.Edit, doc.Cursor, doc.PageStyles\n"
        "local t = {}\n"
        "for i = 1, 120 do t[i] = string.rep('\\u{3042}', 50) end\n"
        "ed:Insert(table.concat(t, '\\n'))\n"
        "local key = ps:Add('Grid')\n"
        "out('change', change(ps, ps:Item('Grid'), {[2] = " + std::to_string(c.flow) + ", [3] = 0, [4] = " +
        std::to_string(c.halfColumns) + ", [5] = " + std::to_string(c.lines) + "}))\n"
        + testing::kStyleFrom + "styleFrom(2, key)\n"
        "local seen = {}\n"
        "for p = 1, 3 do\n"
        "  cur.Page = p; cur.Row = 1; cur:Down(1000)\n"
        "  local rows = cur.Row\n"
        "  cur.Row = 2; cur:EndOfLine()\n"
        "  local column = cur.Column\n"
        "  cur.Column = 1; local a = cur:ScreenCordinate()\n"
        "  cur.Column = 2; local b = cur:ScreenCordinate()\n"
        "  local way = (a.X == b.X and b.Y > a.Y) and 'down' or (a.Y == b.Y and b.X > a.X) and 'across' or '?'\n"
        "  seen[p] = p .. ':' .. ps:GetCaretPageStyleID() .. ':' .. rows .. ':' .. column .. ':' .. way\n"
        "end\n"
        "out('pages', table.concat(seen, ' '))\n");
    EXPECT_EQ(out, std::string("change\t0\npages\t") + c.pages + "\n");
  }
}

}  // namespace
}  // namespace mavo::host
