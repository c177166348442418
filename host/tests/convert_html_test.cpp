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
            "<P><FONT SIZE=\"3\">あ</FONT><FONT SIZE=\"3\" COLOR=\"#000000\">～～～～～</FONT></P>\r\n"
            "<P>　</P>\r\n"
            "<P><FONT SIZE=\"3\">mail</FONT><A HREF=\"mailto:a@b.c\"><FONT SIZE=\"3\">me</FONT></A></P>\r\n");
}

}  // namespace
}  // namespace mavo::host
