// HTML out of documents as a user makes them: a script builds the text and
// saves it as HTML by name, `mavo convert` turns a document file into HTML,
// and an outside parser reads what was written.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/tests/run_mavo.h"
#include "host/tests/script_output_fixture.h"
#include "platform/com/module_loader.h"
#include "platform/com/tests/test_object_server.h"
#include "platform/text/codepage.h"

namespace mavo::host {
namespace {

using testing::RunIn;
using testing::RunMavo;
using testing::RunResult;

std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Parses with Python's html.parser: the declared charset, what was left open
// or closed out of order among headings, A, P, B and FONT, and the text
// decoded by the declared charset with references resolved.
constexpr char kChecker[] = R"py(
import re, sys
from html.parser import HTMLParser
data = open(sys.argv[1], 'rb').read()
cs = re.search(rb'charset=([A-Za-z0-9_\-]+)', data).group(1).decode()
text = data.decode(cs)
WATCH = {'h1', 'h2', 'h3', 'h4', 'h5', 'h6', 'a', 'p', 'b', 'font'}
class Check(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack, self.bad, self.out = [], [], []
    def handle_starttag(self, tag, attrs):
        if tag in WATCH: self.stack.append(tag)
    def handle_endtag(self, tag):
        if tag not in WATCH: return
        if self.stack and self.stack[-1] == tag: self.stack.pop()
        else: self.bad.append(tag)
    def handle_data(self, d): self.out.append(d)
c = Check()
c.feed(text)
c.close()
sys.stdout.write('charset=%s open=%s bad=%s\n%s' % (cs, c.stack, c.bad, ''.join(c.out)))
)py";

// Tables as Python's html.parser reads them: TABLE, TR and TD left open or
// closed out of order, and the text of every cell in order, "|" between.
constexpr char kTableChecker[] = R"py(
import re, sys
from html.parser import HTMLParser
data = open(sys.argv[1], 'rb').read()
cs = re.search(rb'charset=([A-Za-z0-9_\-]+)', data).group(1).decode()
class Check(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack, self.bad, self.cells, self.tables = [], [], [], 0
    def handle_starttag(self, tag, attrs):
        if tag in ('table', 'tr', 'td'): self.stack.append(tag)
        if tag == 'td': self.cells.append('')
        if tag == 'table': self.tables += 1
    def handle_endtag(self, tag):
        if tag not in ('table', 'tr', 'td'): return
        if self.stack and self.stack[-1] == tag: self.stack.pop()
        else: self.bad.append(tag)
    def handle_data(self, d):
        if 'td' in self.stack: self.cells[-1] += d.strip()
c = Check()
c.feed(data.decode(cs))
c.close()
sys.stdout.write('tables=%d open=%s bad=%s\n%s' % (c.tables, c.stack, c.bad, '|'.join(c.cells)))
)py";

// The tables of the body as Python's html.parser reads them: for the
// outermost table its WIDTH, CELLPADDING and CELLSPACING, then for each table
// inside it its own WIDTH ("-" when none) and its widest row, the sum of the
// WIDTHs of that row's cells.
constexpr char kOuterTableChecker[] = R"py(
import re, sys
from html.parser import HTMLParser
data = open(sys.argv[1], 'rb').read()
cs = re.search(rb'charset=([A-Za-z0-9_\-]+)', data).group(1).decode()
class Check(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.depth, self.outer, self.inner, self.row = 0, None, [], 0
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == 'table':
            self.depth += 1
            if self.depth == 1 and self.outer is None:
                self.outer = '%s,%s,%s' % (a.get('width', '-'), a.get('cellpadding', '-'), a.get('cellspacing', '-'))
            if self.depth == 2: self.inner.append([a.get('width', '-'), 0])
        if tag == 'tr' and self.depth == 2: self.row = 0
        if tag == 'td' and self.depth == 2:
            self.row += int(a.get('width', '0'))
            self.inner[-1][1] = max(self.inner[-1][1], self.row)
    def handle_endtag(self, tag):
        if tag == 'table': self.depth -= 1
c = Check()
c.feed(data.decode(cs))
c.close()
sys.stdout.write('outer=%s inner=%s sum=%d' % (c.outer, ' '.join('%s/%d' % (w, r) for w, r in c.inner), sum(r for w, r in c.inner)))
)py";

// Two boxes drawn on rows 1 to 3, columns 1 to 9 and 15 to 25, the second
// line holding the Lua expression given, the others empty.
std::string TwoBoxes(const std::string& secondLine) {
  return "ed:Insert('\\n' .. " + secondLine + " .. '\\n\\n\\n')\n"
         "local mk = ed:CreateKeisenMake(1)\n"
         "local function draw(r0, c0, r1, c1)\n"
         "  cur.Row = r0; cur.Column = c0; mk:SetStartPosition()\n"
         "  cur.Row = r1; cur.Column = c1; mk:SetEndPosition()\n"
         "  return mk:Draw()\n"
         "end\n"
         "out('left', draw(1, 1, 3, 9))\n"
         "out('right', draw(1, 15, 3, 25))\n"
         "mk:Delete()\n";
}

class ConvertHtml : public testing::ScriptOutputTest {
 protected:
  void SetUp() override {
    ScriptOutputTest::SetUp();
    folder_ = std::filesystem::path(home_.folder()) / ("html-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  std::string Script(const std::string& body) {
    return Run("local doc = Control.Document\n"
               "local ed, cur = doc.Edit, doc.Cursor\n"
               "local dir = '" + folder_.string() + "'\n"
               "local function sel(row, from, to)\n"
               "  cur.Row = row; cur.Column = from\n"
               "  cur.OnSelectRange = 1\n"
               "  cur:Right(to - from)\n"
               "  local r = doc.Ranges:Add()\n"
               "  cur.OnSelectRange = 0\n"
               "  return r\n"
               "end\n" + body,
               "=html");
  }
  // The body's markup between <BODY> and </BODY>, as UTF-8.
  std::string Body(const std::string& file) {
    const std::string bytes = Read(folder_ / file);
    const std::string text = platform::Utf16ToUtf8(platform::AnsiToUnicode(bytes));
    const std::size_t open = text.find("<BODY>\r\n");
    const std::size_t close = text.find("</BODY>");
    if (open == std::string::npos || close == std::string::npos) return "no body: " + text;
    return text.substr(open + 8, close - open - 8);
  }
  platform::TempSettingsHome home_;
  std::filesystem::path folder_;
};

TEST_F(ConvertHtml, ASavedDocumentReadsBackThroughAnOutsideParserInItsDeclaredCharset) {
  if (std::system("python3 -c 'import html.parser' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  const std::string out = Script(
      "ed:Insert('日本語の本文と太字とここ\\n漢字の行 café')\n"
      "local r = sel(1, 8, 10)\n"
      "r.CharStyle.Bold = true\n"
      "doc.Ranges:Release(2)\n"
      "local ruby = sel(2, 1, 3)\n"
      "out('ruby', ruby:SetRuby('かんじ', false, 2))\n"
      "doc.Ranges:Release(2)\n"
      "cur.Row = 1; cur.Column = 13\n"
      "out('link', ed:InsertHyperlink('リンク', 'http://example.com/a b.html', 'top'))\n"
      "out('omd', doc:SaveAs(dir .. '/doc.omd'))\n");
  EXPECT_EQ(out, "ruby\ttrue\nlink\ttrue\nomd\t0\n");
  RunResult r = RunMavo(folder_.string(), "convert doc.omd out.html");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output, "out.html\n");
  std::ofstream(folder_ / "check.py") << kChecker;
  r = RunIn(folder_.string(), "python3 check.py out.html");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.substr(0, r.output.find('\n')), "charset=Shift_JIS open=[] bad=[]");
  const std::string text = r.output.substr(r.output.find('\n') + 1);
  EXPECT_NE(text.find("日本語の本文と太字とここリンク"), std::string::npos) << text;
  EXPECT_NE(text.find("漢字(かんじ)の行 café"), std::string::npos) << "é has no Shift-JIS code: " << text;
  const std::string body = Body("out.html");
  EXPECT_NE(body.find("<B>太字</B>"), std::string::npos) << body;
  EXPECT_NE(body.find("<A HREF=\"http://example.com/a%20b.html#top\">"), std::string::npos) << body;
  EXPECT_NE(body.find("caf&#233;"), std::string::npos) << body;
}

TEST_F(ConvertHtml, LeadersVariableSpacesEmptyParagraphsAndKeptLinksAsSaveAsWritesThem) {
  const std::string out = Script(
      "ed:Insert('\\n前\\nあ\\n\\nmail')\n"
      "cur.Row = 1; cur.Column = 1\n"
      "out('leader', ed:InsertLeader(1, 255, 0))\n"
      "cur.Row = 2; cur.Column = 2\n"
      "out('leader after text', ed:InsertLeader(1, 255, 0))\n"
      "cur.Row = 3; cur.Column = 2\n"
      "out('space', ed:InsertVariableSpace(12, 0, 0, 10, 1))\n"
      "cur.Row = 5; cur.Column = 5\n"
      "out('mail', ed:InsertHyperlink('me', 'mailto:a@b.c', ''))\n"
      "out('save', doc:SaveAs(dir .. '/page.html', nil, nil, nil, 105))\n");
  EXPECT_EQ(out, "leader\ttrue\nleader after text\ttrue\nspace\ttrue\nmail\ttrue\nsave\t0\n");
  EXPECT_EQ(Body("page.html"),
            "<HR WIDTH=\"100%\" SIZE=\"1\" COLOR=\"#FF0000\">\r\n"
            "<P><FONT SIZE=\"3\">前</FONT></P>\r\n"
            "<P><FONT SIZE=\"3\">あ</FONT><FONT SIZE=\"3\" COLOR=\"#000000\">&#65374;&#65374;&#65374;&#65374;&#65374;</FONT></P>\r\n"
            "<P>　</P>\r\n"
            "<P><FONT SIZE=\"3\">mail</FONT><A HREF=\"mailto:a@b.c\"><FONT SIZE=\"3\">me</FONT></A></P>\r\n");
}


// An HTML file opened as a user opens it: `mavo convert page.html doc.omd`
// reads it into a document, which then writes its heading, bold run, list
// items and link back as HTML an outside parser reads closed.
TEST_F(ConvertHtml, AnHtmlFileOpensAsADocumentAndWritesItsStructureBack) {
  if (std::system("python3 -c 'import html.parser' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  std::ofstream(folder_ / "page.html", std::ios::binary)
      << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\n<HTML><HEAD><TITLE>T</TITLE></HEAD>\n"
         "<BODY><H1>Title line</H1>\n<P>Plain <B>bold</B> then\n a <A HREF=\"mailto:me@example.com\">mail link</A>."
         "</P>\n<OL TYPE=\"I\" START=\"900\"><LI>nine hundred</OL><UL><LI>dot</UL></BODY></HTML>\n";
  RunResult r = RunMavo(folder_.string(), "convert page.html doc.omd");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  r = RunMavo(folder_.string(), "convert doc.omd back.html");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::ofstream(folder_ / "check.py") << kChecker;
  r = RunIn(folder_.string(), "python3 check.py back.html");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.substr(0, r.output.find('\n')), "charset=Shift_JIS open=[] bad=[]");
  EXPECT_NE(Read(folder_ / "back.html").find("<TITLE>T</TITLE>"), std::string::npos) << "the file's title stays";
  const std::string body = Body("back.html");
  EXPECT_NE(body.find("<H1>Title line</H1>"), std::string::npos) << body;
  EXPECT_NE(body.find("<B>bold</B>"), std::string::npos) << body;
  EXPECT_NE(body.find("Plain <B>"), std::string::npos) << "the space stays outside the bold run: " << body;
  EXPECT_NE(body.find("<A HREF=\"mailto:me@example.com\">"), std::string::npos) << body;
  EXPECT_NE(body.find("mail link"), std::string::npos) << body;
  EXPECT_NE(body.find("CM.nine hundred"), std::string::npos) << body;
  EXPECT_NE(body.find("\xE3\x83\xBB" "dot"), std::string::npos) << body;
}

// A script opens an HTML file by the document's Load and finds its text
// with the markup read; a file that is not HTML stays the text it was.
TEST_F(ConvertHtml, LoadOfAnHtmlFileFromAScriptGivesItsParagraphs) {
  std::ofstream(folder_ / "a.html", std::ios::binary)
      << "<HTML><BODY><P>first &amp; one</P><P>second</P></BODY></HTML>";
  std::ofstream(folder_ / "b.html", std::ios::binary) << "no markup <here>\n";
  const std::string out = Script(
      "local function all()\n"
      "  doc.Edit:SelectAll(1, false)\n"
      "  local s = doc.Ranges:Add():GetString()\n"
      "  doc.Ranges:Release(2)\n"
      "  return s\n"
      "end\n"
      "out('load', doc:Load(dir .. '/a.html', nil, 'HTML'))\n"
      "out('text', all())\n"
      "out('plain', doc:Load(dir .. '/b.html', nil, 'HTML'))\n"
      "out('text', all())\n");
  // The range's string leaves the paragraph ends out.
  EXPECT_EQ(out, "load\t0\ntext\tfirst & onesecond\nplain\t0\ntext\tno markup <here>\n");
}

// A ruled-line table goes out as an HTML table and comes back as one: an
// HTML file with a bordered table, a link in a cell, is opened as a
// document, written as HTML, and that HTML opened again.
TEST_F(ConvertHtml, ARuledTableGoesOutAsAnHtmlTableAndComesBackRuled) {
  if (std::system("python3 -c 'import html.parser' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  std::ofstream(folder_ / "page.html", std::ios::binary)
      << "<HTML><BODY><P>before</P><TABLE BORDER=1><TR><TD>a1</TD><TD>b <A HREF=\"http://example.com/x\">link</A>"
         "</TD></TR><TR><TD>c</TD><TD>d</TD></TR></TABLE><P>after</P></BODY></HTML>\n";
  RunResult r = RunMavo(folder_.string(), "convert page.html doc.omd");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  r = RunMavo(folder_.string(), "convert doc.omd back.html");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::ofstream(folder_ / "tables.py") << kTableChecker;
  r = RunIn(folder_.string(), "python3 tables.py back.html");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string head = r.output.substr(0, r.output.find('\n'));
  EXPECT_NE(head.find("open=[] bad=[]"), std::string::npos) << r.output;
  const std::string cells = r.output.substr(r.output.find('\n') + 1);
  EXPECT_NE(cells.find("a1|blink|c|d"), std::string::npos) << r.output;
  const std::string body = Body("back.html");
  EXPECT_LT(body.find("before"), body.find("<TABLE")) << body;
  EXPECT_LT(body.find("</TABLE>"), body.find("after")) << body;
  EXPECT_NE(body.find("BORDER=\"1\""), std::string::npos) << body;
  EXPECT_NE(body.find("<A HREF=\"http://example.com/x\">"), std::string::npos) << body;
  // Opened again: the cells' texts stand in ruled rows.
  const std::string out = Script(
      "out('load', doc:Load(dir .. '/back.html', nil, 'HTML'))\n"
      "local p = doc.Present\n"
      "local ruled = 0\n"
      "for row = 1, 8 do\n"
      "  cur.Row = row; cur.Column = 1\n"
      "  if type(p.KeisenLineStatus) == 'table' then ruled = ruled + 1 end\n"
      "end\n"
      "out('ruled', ruled >= 2)\n"
      "doc.Edit:SelectAll(1, false)\n"
      "local s = doc.Ranges:Add():GetString()\n"
      "out('texts', s:find('a1', 1, true) ~= nil, s:find('link', 1, true) ~= nil, s:find('after', 1, true) ~= nil)\n");
  EXPECT_EQ(out, "load\t0\nruled\ttrue\ntexts\ttrue\ttrue\ttrue\n");
}

// Footnotes go to one area after the text, behind a rule, each its own
// paragraph in the order of its mark; a note is a comment at its place, and
// the comment read back is the note again.
TEST_F(ConvertHtml, FootnotesFollowTheTextAndNotesAreCommentsThatComeBack) {
  const std::string out = Script(
      "ed:Insert('first line\\nsecond line')\n" + std::string(testing::kNoteAt) +
      "note(1, 6, 'note one')\n"
      "note(2, 7, 'note two')\n"
      "cur.Row = 2; cur.Column = 1\n"
      "out('comment', ed:InsertComment('see here', 'Sato'))\n"
      "out('save', doc:SaveAs(dir .. '/notes.html', nil, nil, nil, 105))\n"
      "out('load', doc:Load(dir .. '/notes.html', nil, 'HTML'))\n"
      "local found = nil\n"
      "for row = 1, 6 do\n"
      "  for column = 1, 4 do\n"
      "    cur.Row = row; cur.Column = column\n"
      "    found = found or doc.Present.Comment.context\n"
      "  end\n"
      "end\n"
      "out('back', found)\n");
  EXPECT_EQ(out, "comment\t0\nsave\t0\nload\t0\nback\tsee here\n");
  const std::string body = Body("notes.html");
  const std::size_t rule = body.find("<HR>");
  ASSERT_NE(rule, std::string::npos) << body;
  EXPECT_LT(body.find("second"), rule) << body;
  const std::size_t one = body.find("note one"), two = body.find("note two");
  EXPECT_GT(one, rule) << body;
  EXPECT_GT(two, one) << body;
  EXPECT_NE(body.find("</P>", one), std::string::npos);
  EXPECT_LT(body.find("</P>", one), two) << "each note its own paragraph: " << body;
  EXPECT_NE(body.find("<!--see here-->"), std::string::npos) << body;
}
// Footnote marks go out with the numbers their order gives, however they
// were inserted: the marks are numbered anew before the export reads them.
TEST_F(ConvertHtml, FootnoteMarksGoOutNumberedInTheirOrder) {
  const std::string out = Script(
      "ed:Insert('first line\\nsecond line')\n" + std::string(testing::kNoteAt) +
      "note(2, 7, 'note two')\n"
      "note(1, 6, 'note one')\n"
      "out('save', doc:SaveAs(dir .. '/marks.html', nil, nil, nil, 105))\n");
  EXPECT_EQ(out, "save\t0\n");
  const std::string body = Body("marks.html");
  EXPECT_NE(body.find("first*1 line"), std::string::npos) << body;
  EXPECT_NE(body.find("second*2 line"), std::string::npos) << body;
  EXPECT_NE(body.find("*1note one"), std::string::npos) << body;
  EXPECT_NE(body.find("*2note two"), std::string::npos) << body;
}
// An object in a footnote goes out with the footnote area, and its figure
// file is placed beside the HTML file like one of the main text's.
TEST_F(ConvertHtml, AnObjectInAFootnoteHasItsFigureFilePlacedBesideTheHtml) {
  ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/" + platform::testobject::kModuleFileName),
            platform::S_OK);
  const std::string out = Script(
      "ed:Insert('first line\\nsecond line')\n" + std::string(testing::kNoteAt) +
      "note(1, 6, 'note one')\n"
      "cur.Row = 1; cur.Column = 6; cur:JumpFootnote()\n"
      "cur.Column = 9\n"
      "out('object', doc.OleObjects:Add('fig', 'Mavo.TestObject.1') ~= nil)\n"
      "out('save', doc:SaveAs(dir .. '/noted.html', nil, nil, nil, 105))\n");
  EXPECT_EQ(out, "object\ttrue\nsave\t0\n");
  const std::string body = Body("noted.html");
  const std::size_t rule = body.find("<HR>");
  ASSERT_NE(rule, std::string::npos) << body;
  EXPECT_GT(body.find("<IMG SRC=\"noted_fig1.gif\""), rule) << body;
  EXPECT_EQ(Read(folder_ / "noted_fig1.gif").substr(0, 6), "GIF89a") << "the footnote's figure is placed";
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::temp_directory_path() / "noted_fig1.gif"))
      << "the temporary figure is gone once placed";
}
// A page with a ruled table, a picture and a link opens as a document with
// a ruled-line table, a picture frame and a link; saved as HTML it parses
// with every TABLE, TR and TD closed, and opened again it has all three.
TEST_F(ConvertHtml, ATablePictureAndLinkGoOutAndComeBack) {
  if (std::system("python3 -c 'import html.parser' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/" + platform::testobject::kModuleFileName),
            platform::S_OK);
  std::ofstream(folder_ / "page.html", std::ios::binary)
      << "<HTML><BODY><P>see <A HREF=\"http://example.com/x\">the link</A></P>"
         "<P>pic<IMG SRC=\"http://example.com/p.gif\" WIDTH=30 HEIGHT=20>end</P>"
         "<TABLE BORDER=1><TR><TD>a1</TD><TD>b1</TD></TR><TR><TD>a2</TD><TD>b2</TD></TR></TABLE>"
         "<P>after</P></BODY></HTML>\n";
  const std::string look =
      "local function look()\n"
      "  local p = doc.Present\n"
      "  local ruled = 0\n"
      "  for row = 1, 10 do\n"
      "    cur.Row = row; cur.Column = 1\n"
      "    if type(p.KeisenLineStatus) == 'table' then ruled = ruled + 1 end\n"
      "  end\n"
      "  local o = doc.OleObjects\n"
      "  out('objects', o.Count, o.Count > 0 and o:Item(1).ProgID or '')\n"
      "  out('ruled', ruled >= 2)\n"
      "  doc.Edit:SelectAll(1, false)\n"
      "  local s = doc.Ranges:Add():GetString()\n"
      "  doc.Ranges:Release(2)\n"
      "  out('texts', s:find('the link', 1, true) ~= nil, s:find('b2', 1, true) ~= nil)\n"
      "end\n";
  std::string out = Script(look +
                           "out('load', doc:Load(dir .. '/page.html', nil, 'HTML'))\n"
                           "look()\n"
                           "out('save', doc:SaveAs(dir .. '/back.html', nil, nil, nil, 105))\n");
  const std::string seen = "objects\t1\tOV.PictureCtrl.1\nruled\ttrue\ntexts\ttrue\ttrue\n";
  EXPECT_EQ(out, "load\t0\n" + seen + "save\t0\n");
  std::ofstream(folder_ / "tables.py") << kTableChecker;
  const RunResult r = RunIn(folder_.string(), "python3 tables.py back.html");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("open=[] bad=[]"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("a1|b1|a2|b2"), std::string::npos) << r.output;
  const std::string body = Body("back.html");
  EXPECT_NE(body.find("<A HREF=\"http://example.com/x\">"), std::string::npos) << body;
  EXPECT_NE(body.find("<IMG SRC=\"http://example.com/p.gif\" WIDTH=\"30\" HEIGHT=\"20\""), std::string::npos) << body;
  out = Script(look + "out('load', doc:Load(dir .. '/back.html', nil, 'HTML'))\nlook()\n" +
               "out('save', doc:SaveAs(dir .. '/again.html', nil, nil, nil, 105))\n");
  EXPECT_EQ(out, "load\t0\n" + seen + "save\t0\n");
  const std::string again = Body("again.html");
  EXPECT_NE(again.find("<A HREF=\"http://example.com/x\">"), std::string::npos) << "the link came back: " << again;
  EXPECT_NE(again.find("<IMG SRC=\"http://example.com/p.gif\" WIDTH=\"30\" HEIGHT=\"20\""), std::string::npos) << again;
}

// A table narrower than the text goes out beside a blank region, both laid
// out by an outer table; opened again, the outer table only lays them out
// and the table keeps its rows and border, round after round.
TEST_F(ConvertHtml, ANarrowTableKeepsItsRowsThroughTwoRoundTrips) {
  if (std::system("python3 -c 'import html.parser' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  std::ofstream(folder_ / "page.html", std::ios::binary)
      << "<HTML><BODY><P>before</P><TABLE BORDER=1 WIDTH=200><TR><TD>a1</TD><TD>b1</TD></TR>"
         "<TR><TD>a2</TD><TD>b2</TD></TR></TABLE><P>after</P></BODY></HTML>\n";
  for (const char* step : {"convert page.html doc.omd", "convert doc.omd back.html", "convert back.html doc2.omd",
                           "convert doc2.omd back2.html"}) {
    const RunResult r = RunMavo(folder_.string(), step);
    ASSERT_EQ(r.exitCode, 0) << step << ": " << r.output;
  }
  std::ofstream(folder_ / "tables.py") << kTableChecker;
  const RunResult r = RunIn(folder_.string(), "python3 tables.py back2.html");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("open=[] bad=[]"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("a1|b1|a2|b2"), std::string::npos) << r.output;
  const std::string body = Body("back2.html");
  EXPECT_NE(body.find("BORDER=\"1\""), std::string::npos) << body;
  EXPECT_LT(body.find("b1"), body.find("</TR>")) << "a1 and b1 make the first row: " << body;
  EXPECT_GT(body.find("a2"), body.find("</TR>")) << body;
}

// Two ruled boxes side by side on the same lines go out as tables set side
// by side in one outer table: no border, CELLPADDING and CELLSPACING 0, as
// wide as its tables together; the tables inside carry no WIDTH.
TEST_F(ConvertHtml, TwoBoxesSideBySideGoOutInAnOuterTableAsWideAsBoth) {
  if (std::system("python3 -c 'import html.parser' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  const std::string out = Script(TwoBoxes("''") + "out('save', doc:SaveAs(dir .. '/boxes.html', nil, nil, nil, 105))\n");
  EXPECT_EQ(out, "left\t0\nright\t0\nsave\t0\n");
  std::ofstream(folder_ / "outer.py") << kOuterTableChecker;
  const RunResult r = RunIn(folder_.string(), "python3 outer.py boxes.html");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string body = Body("boxes.html");
  // outer=WIDTH,CELLPADDING,CELLSPACING inner=width/row ... sum=N
  const std::size_t inner = r.output.find(" inner="), sum = r.output.find(" sum=");
  ASSERT_TRUE(inner != std::string::npos && sum != std::string::npos) << r.output;
  const std::string total = r.output.substr(sum + 5);
  EXPECT_EQ(r.output.substr(0, inner), "outer=" + total + ",0,0") << r.output << "\n" << body;
  int tables = 0;
  for (std::size_t at = inner + 7; at < sum; at = r.output.find(' ', at) + 1) {
    EXPECT_EQ(r.output.substr(at, 2), "-/") << "a table inside has no WIDTH: " << r.output;
    ++tables;
    if (r.output.find(' ', at) >= sum) break;
  }
  EXPECT_GE(tables, 2) << r.output;
  EXPECT_NE(std::stoi(total), 0) << r.output;
  EXPECT_EQ(body.find("<TABLE"), body.find("<TABLE CELLPADDING=\"0\" CELLSPACING=\"0\" WIDTH=\"" + total +
                                           "\"><TR><TD VALIGN=\"TOP\"><TABLE BORDER=\"1\""))
      << body;
}

// Text typed at the first column of each box's empty cell on a row that
// held only blanks stays in that cell: the export writes it in its box's
// table and goes through, every table closed.
TEST_F(ConvertHtml, TextTypedIntoTheCellsOfTwoBoxesIsWrittenInTheirTables) {
  if (std::system("python3 -c 'import html.parser' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  // Column 3 is the left box's cell; with "west" in it the right box's cell begins at column 23.
  const std::string out = Script(TwoBoxes("string.rep(' ', 30)") +
                                 "cur.Row = 2; cur.Column = 3\n"
                                 "out('west', ed:Insert('west'))\n"
                                 "cur.Row = 2; cur.Column = 23\n"
                                 "out('east', ed:Insert('east'))\n"
                                 "out('save', doc:SaveAs(dir .. '/typed.html', nil, nil, nil, 105))\n");
  EXPECT_EQ(out, "left\t0\nright\t0\nwest\t0\neast\t0\nsave\t0\n");
  std::ofstream(folder_ / "tables.py") << kTableChecker;
  const RunResult r = RunIn(folder_.string(), "python3 tables.py typed.html");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("open=[] bad=[]"), std::string::npos) << r.output;
  const std::string body = Body("typed.html");
  EXPECT_LT(body.find("west"), body.find("east")) << body;
  EXPECT_NE(body.find("east"), std::string::npos) << body;
  // Each word inside a bordered table, before that table ends.
  for (const char* word : {"west", "east"}) {
    const std::size_t at = body.find(word);
    ASSERT_NE(at, std::string::npos) << body;
    const std::size_t open = body.rfind("<TABLE BORDER=\"1\"", at), close = body.rfind("</TABLE>", at);
    EXPECT_TRUE(open != std::string::npos && (close == std::string::npos || close < open)) << word << ": " << body;
  }
}

// A table whose FRAME leaves its outer lines out opens with its first cells
// at the row's left edge and goes out again with every cell closed and its
// text in place.
TEST_F(ConvertHtml, ATableWithoutItsOuterLinesGoesThroughWithItsCells) {
  if (std::system("python3 -c 'import html.parser' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  std::ofstream(folder_ / "tables.py") << kTableChecker;
  for (const char* frame : {"RHS", "VOID", "BELOW", "LHS", "VSIDES"}) {
    std::ofstream(folder_ / "page.html", std::ios::binary)
        << "<HTML><BODY><P>before</P><TABLE BORDER=1 FRAME=" << frame
        << "><TR><TD>a1</TD><TD>b1</TD></TR><TR><TD>a2</TD><TD>b2</TD></TR></TABLE><P>after</P></BODY></HTML>\n";
    RunResult r = RunMavo(folder_.string(), "convert page.html doc.omd");
    ASSERT_EQ(r.exitCode, 0) << frame << ": " << r.output;
    r = RunMavo(folder_.string(), "convert doc.omd back.html");
    ASSERT_EQ(r.exitCode, 0) << frame << ": " << r.output;
    r = RunIn(folder_.string(), "python3 tables.py back.html");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("open=[] bad=[]"), std::string::npos) << frame << ": " << r.output;
    EXPECT_NE(r.output.find("a1|b1|a2|b2"), std::string::npos) << frame << ": " << r.output;
    const std::string body = Body("back.html");
    EXPECT_LT(body.find("before"), body.find("<TABLE")) << frame << ": " << body;
    EXPECT_LT(body.rfind("</TABLE>"), body.find("after")) << frame << ": " << body;
  }
}

// An object in a box's cell goes out as its figure inside the cell; when its
// figure file cannot be written (a folder stands at its name in the temporary
// folder) the cell fails and the save fails with it instead of writing a
// table cut off inside the cell.
TEST_F(ConvertHtml, AnObjectInACellGoesOutInItsCellOrFailsTheSave) {
  ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/" + platform::testobject::kModuleFileName),
            platform::S_OK);
  const std::string name = "cellobj" + std::to_string(::getpid());
  const std::filesystem::path planted = std::filesystem::temp_directory_path() / (name + "_fig1.gif");
  for (const bool blocked : {false, true}) {
    std::filesystem::remove_all(planted);
    if (blocked) std::filesystem::create_directory(planted);
    const std::string out = Script("ed:Insert('\\n\\n\\n\\n')\n"
                                   "local mk = ed:CreateKeisenMake(1)\n"
                                   "cur.Row = 1; cur.Column = 1; mk:SetStartPosition()\n"
                                   "cur.Row = 3; cur.Column = 9; mk:SetEndPosition()\n"
                                   "out('draw', mk:Draw())\n"
                                   "mk:Delete()\n"
                                   "cur.Row = 2; cur.Column = 3\n"
                                   "out('object', doc.OleObjects:Add('fig', 'Mavo.TestObject.1') ~= nil)\n"
                                   "out('save', doc:SaveAs(dir .. '/" + name + ".html', nil, nil, nil, 105))\n");
    std::filesystem::remove_all(planted);
    if (!blocked) {
      EXPECT_EQ(out, "draw\t0\nobject\ttrue\nsave\t0\n");
      const std::string body = Body(name + ".html");
      const std::size_t image = body.find("<IMG SRC=\"" + name + "_fig1.gif\"");
      ASSERT_NE(image, std::string::npos) << body;
      EXPECT_LT(body.rfind("<TD", image), image) << body;
      EXPECT_GT(body.find("</TD>", image), image) << body;
    } else {
      EXPECT_EQ(out.substr(0, out.find("save")), "draw\t0\nobject\ttrue\n");
      EXPECT_EQ(out.substr(out.find("save")), "save\t" + std::to_string(0x0101000A) + "\n") << "the failed cell fails the save";
    }
  }
}

// A table whose FRAME leaves its right line out: text typed at the end of a
// row's last cell stays in that cell through a save and a reopen, and every
// row keeps its own cells' texts when the document goes out again.
TEST_F(ConvertHtml, TextTypedIntoALastCellWithoutARightLineStaysInItsRow) {
  if (std::system("python3 -c 'import html.parser' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  std::ofstream(folder_ / "tables.py") << kTableChecker;
  for (const char* frame : {"LHS", "VOID", "HSIDES", "BOX"}) {
    std::ofstream(folder_ / "page.html", std::ios::binary)
        << "<HTML><BODY><TABLE BORDER=1 FRAME=" << frame
        << "><TR><TD WIDTH=\"25%\">a1</TD><TD WIDTH=\"25%\">b1</TD></TR><TR><TD>a2</TD><TD>b2</TD></TR></TABLE>"
           "<P>after</P></BODY></HTML>\n";
    // Row 3 is the second table row: the first column where the typing
    // lands after "b2" is the end of that cell's text.
    const std::string out = Script(
        "out('load', doc:Load(dir .. '/page.html', nil, 'HTML'))\n"
        "local function shown()\n"
        "  doc.Edit:SelectAll(1, false)\n"
        "  local s = doc.Ranges:Add():GetString()\n"
        "  doc.Ranges:Release(2)\n"
        "  return s\n"
        "end\n"
        "local typed = false\n"
        "for col = 1, 60 do\n"
        "  cur.Row = 3; cur.Column = col\n"
        "  if ed:Insert('zz') == 0 then\n"
        "    if shown():find('b2zz', 1, true) then typed = true; break end\n"
        "    doc:Load(dir .. '/page.html', nil, 'HTML')\n"
        "  end\n"
        "end\n"
        "out('typed', typed)\n"
        "out('save', doc:SaveAs(dir .. '/typed.omd'))\n"
        "out('reload', doc:Load(dir .. '/typed.omd'))\n"
        "out('html', doc:SaveAs(dir .. '/back.html', nil, nil, nil, 105))\n");
    EXPECT_EQ(out, "load\t0\ntyped\ttrue\nsave\t0\nreload\t0\nhtml\t0\n") << frame;
    const RunResult r = RunIn(folder_.string(), "python3 tables.py back.html");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("open=[] bad=[]"), std::string::npos) << frame << ": " << r.output;
    EXPECT_NE(r.output.find("|a1|b1|a2|b2zz|"), std::string::npos) << frame << ": " << r.output;
  }
}

// A line drawn on an empty row of a 40-column page goes out as a rule as wide
// as the line and standing where it stands, between the paragraphs around it.
TEST_F(ConvertHtml, ALineDrawnOnAnEmptyRowGoesOutAsARuleWhereItStands) {
  struct Case {
    int from, to;
    const char* rule;
  } cases[] = {
      {1, 20, "<HR ALIGN=\"left\" WIDTH=\"48%\" SIZE=\"1\" COLOR=\"#000000\">"},
      {21, 40, "<HR ALIGN=\"right\" WIDTH=\"48%\" SIZE=\"1\" COLOR=\"#000000\">"},
      {11, 30, "<HR ALIGN=\"center\" WIDTH=\"47%\" SIZE=\"1\" COLOR=\"#000000\">"},
      {1, 40, "<HR ALIGN=\"center\" WIDTH=\"100%\" SIZE=\"1\" COLOR=\"#000000\">"},
  };
  for (const Case& c : cases) {
    const std::string from = std::to_string(c.from), to = std::to_string(c.to);
    const std::string out = Script("ed:Insert('above\\n\\nbelow')\n"
                                   "local mk = ed:CreateKeisenMake(1)\n"
                                   "cur.Row = 2; cur.Column = " + from + "; mk:SetStartPosition()\n"
                                   "cur.Row = 2; cur.Column = " + to + "; mk:SetEndPosition()\n"
                                   "out('draw', mk:Draw())\n"
                                   "mk:Delete()\n"
                                   "out('save', doc:SaveAs(dir .. '/rule.html', nil, nil, nil, 105))\n");
    EXPECT_EQ(out, "draw\t0\nsave\t0\n") << from << "-" << to;
    EXPECT_EQ(Body("rule.html"), std::string("<P><FONT SIZE=\"3\">above</FONT></P>\r\n") + c.rule +
                                     "\r\n<P><FONT SIZE=\"3\">below</FONT></P>\r\n")
        << from << "-" << to;
  }
}
}  // namespace
}  // namespace mavo::host
