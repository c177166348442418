// Web pages as users have them: UTF-8 and other declared code sets, a
// page with a picture opened in the program as it is registered, a table of
// thirty columns, and the export's looks and bytes read back by Python's
// html.parser.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/tests/run_mavo.h"
#include "host/tests/script_output_fixture.h"
#include "platform/settings/registry_key.h"
#include "platform/text/codepage.h"

namespace mavo::host {
namespace {

using testing::kTextOf;
using testing::RunIn;
using testing::RunMavo;
using testing::RunResult;

void WriteFile(const std::filesystem::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// The head of the Python checks: the page's bytes in data, its declared charset in cs.
constexpr char kReadPage[] = R"py(
import re, sys
from html.parser import HTMLParser
data = open(sys.argv[1], 'rb').read()
cs = re.search(rb'charset=([A-Za-z0-9_\-]+)', data).group(1).decode()
)py";

bool HavePython() { return std::system("python3 -c 'import html.parser' >/dev/null 2>&1") == 0; }

class ScriptHtmlPages : public testing::ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) {
    return ScriptOutputTest::Run("local dir = '" + Folder() + "'\nlocal doc = Control.Document\n" + kTextOf + script,
                                 "=html pages");
  }
  std::filesystem::path At(const std::string& name) const { return std::filesystem::path(Folder()) / name; }
  // A page's bytes in a code set by Python's codecs: true when written.
  bool WriteEncoded(const std::string& name, const std::string& utf8, const char* codec) {
    WriteFile(At(name + ".utf8"), utf8);
    const std::string line = "python3 -c \"import sys; open(sys.argv[2], 'wb').write(open(sys.argv[1], encoding='utf-8')"
                             ".read().encode('" + std::string(codec) + "'))\" '" + name + ".utf8' '" + name + "'";
    return RunIn(Folder(), line).exitCode == 0;
  }
};

// Each page loads as the characters it holds: by its mark, its META
// charset in either form, the code set Load is given, or detection.
TEST_F(ScriptHtmlPages, APageLoadsInTheCodeSetItDeclares) {
  if (!HavePython()) GTEST_SKIP() << "no python3";
  struct Case {
    const char* name;
    std::string head;
    const char* codec;
    const char* loadSet;  // Load's code-set argument, or nil
    const char* text;     // the page's two paragraphs, '/' between
  };
  const char* const kUnicode = "日本語のページ ①髙～/二段落 café";
  const Case cases[] = {
      {"meta.html", "<meta charset=\"utf-8\">", "utf-8", "nil", kUnicode},
      {"content.html", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">", "utf-8", "nil",
       kUnicode},
      {"mark.html", "", "utf-8-sig", "nil", kUnicode},
      {"plain.html", "", "utf-8", "nil", kUnicode},
      {"utf16.html", "", "utf-16", "nil", kUnicode},
      {"sjis.html", "<META HTTP-EQUIV=\"content-type\" CONTENT=\"text/html;charset=Shift_JIS\">", "cp932", "nil",
       "日本語のページ ①髙～/二段落 cafe"},
      {"euc.html", "<meta charset='euc-jp'>", "euc_jp", "nil", "日本語のページ/二段落 cafe"},
      {"given.html", "", "euc_jp", "'EUC-JP'", "日本語のページ/二段落 cafe"},
  };
  std::string script;
  std::string expected;
  for (const Case& c : cases) {
    std::string paras = c.text;
    paras = "<p>" + paras.replace(paras.find('/'), 1, "</p><p>") + "</p>";
    const std::string page = "<html><head>" + c.head + "<title>t</title></head><body>" + paras + "</body></html>";
    ASSERT_TRUE(WriteEncoded(c.name, page, c.codec)) << c.name;
    script += "out('" + std::string(c.name) + "', doc:Load(dir .. '/" + c.name + "', nil, 'HTML', " + c.loadSet +
              "), text())\n";
    expected += std::string(c.name) + "\t0\t" + c.text + "\n";
  }
  EXPECT_EQ(Run(script), expected);
}

// A UTF-8 page of a user's size: 40,000 units in 400 paragraphs.
TEST_F(ScriptHtmlPages, ALongUtf8PageLoadsWhole) {
  std::string page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>\n";
  for (int i = 1; i <= 400; ++i) {
    std::string line = std::to_string(1000 + i);
    for (int k = 0; k < 96; ++k) line += "語";
    page += "<p>" + line + "</p>\n";
  }
  WriteFile(At("long.html"), page + "</body></html>\n");
  const std::string out = Run(
      "out('load', doc:Load(dir .. '/long.html', nil, 'HTML'))\n"
      "local t = text()\n"
      "out('units', utf8.len(t), select(2, t:gsub('語', '')), t:sub(1, 4), t:find('1400' .. string.rep('語', 96), 1, true) ~= nil)\n");
  EXPECT_EQ(out, "load\t0\nunits\t40399\t38400\t1001\ttrue\n");
}

// A page with a picture opens in the program as registered by
// `mavo register`: the picture stands in the text as the program's picture
// control, the document saves and loads with it, and its HTML names the file.
TEST_F(ScriptHtmlPages, APageWithAPictureOpensInTheProgramAsRegistered) {
  // Pictures are fetched into the download folder the settings name.
  const std::filesystem::path downloads = At("downloads");
  std::filesystem::create_directories(downloads);
  platform::RegistryKey html;
  ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::LocalMachine, "SOFTWARE\\Orvane\\Common\\HTML", html),
            platform::ERROR_SUCCESS);
  ASSERT_EQ(html.SetString("DOWNLOADFOLDER", downloads.string()), platform::ERROR_SUCCESS);
  // A GIF of 32 by 16 pixels: the control takes its size from the file.
  WriteFile(At("icon.gif"), std::string("GIF89a\x20\x00\x10\x00\x00\x00\x00;", 14));
  const RunResult registered = RunMavo(Folder(), "register");
  ASSERT_EQ(registered.exitCode, 0) << registered.output;
  ASSERT_NE(registered.output.find("registered libmavopicture.so (result 0x00000000)"), std::string::npos) << registered.output;
  WriteFile(At("pictures.html"),
            "<html><head><meta charset=\"utf-8\"></head><body><p>前の段落</p>"
            "<p><img src=\"photo.png\" width=\"120\" height=\"60\" alt=\"写真\"> 写真の説明</p>"
            "<p>後の段落 <img src=\"icon.gif\"></p></body></html>");
  // The program as a user runs it, in a process of its own.
  WriteFile(At("pictures.lua"),
            "local doc = Control.Document\n"
            "local function text()\n"
            "  doc.Edit:SelectAll(1, false)\n"
            "  local r = doc.Ranges:Add()\n"
            "  local s = table.concat(r:GetString(5), '/')\n"
            "  doc.Ranges:Release(2)\n"
            "  return s\n"
            "end\n"
            "print('load', doc:Load('" + At("pictures.html").string() + "', nil, 'HTML'))\n"
            "local o = doc.OleObjects\n"
            "print('objects', o.Count, o:Item(1).ProgID, o:Item(2).ProgID)\n"
            "local t = text()\n"
            "print('texts', t:find('前の段落', 1, true) ~= nil, t:find('写真の説明', 1, true) ~= nil, "
            "t:find('後の段落', 1, true) ~= nil)\n"
            "print('omd', doc:SaveAs('pictures.omd'), doc:Load('pictures.omd'), doc.OleObjects.Count)\n"
            "print('html', doc:SaveAs('" + At("back.html").string() + "', nil, nil, nil, 105))\n");
  const RunResult run = RunMavo(Folder(), "script pictures.lua");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output,
            "load\t0\n"
            "objects\t2\tOV.PictureCtrl.1\tOV.PictureCtrl.1\n"
            "texts\ttrue\ttrue\ttrue\n"
            "omd\t0\t0\t2\n"
            "html\t0\n");
  std::ifstream in(At("back.html"), std::ios::binary);
  const std::string back{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(back.find("<IMG SRC=\"photo.png\" WIDTH=\"120\" HEIGHT=\"60\""), std::string::npos) << back;
  EXPECT_NE(back.find("<IMG SRC=\"icon.gif\" WIDTH=\"32\" HEIGHT=\"16\""), std::string::npos) << back;
}

// Tables wider than the line: every cell's text arrives, and a table that
// fits stays a ruled-line table.
TEST_F(ScriptHtmlPages, ATableWiderThanTheLineKeepsEveryCellsText) {
  std::string script =
      "local function cells(n)\n"
      "  local t, seen = text(), 0\n"
      "  for r = 0, 2 do for i = 0, n - 1 do\n"
      "    if t:find('r' .. r .. 'c' .. i .. '%f[^%d]') then seen = seen + 1 end\n"
      "  end end\n"
      "  return seen\n"
      "end\n"
      "local function ruled()\n"
      "  local cur, n = doc.Cursor, 0\n"
      "  for row = 1, 4 do\n"
      "    cur.Row = row; cur.Column = 1\n"
      "    if type(doc.Present.KeisenLineStatus) == 'table' then n = n + 1 end\n"
      "  end\n"
      "  return n > 0\n"
      "end\n";
  std::string expected;
  for (int n : {3, 10, 20, 30, 50}) {
    std::string rows;
    for (int r = 0; r < 3; ++r) {
      rows += "<tr>";
      for (int i = 0; i < n; ++i) rows += "<td>r" + std::to_string(r) + "c" + std::to_string(i) + "</td>";
      rows += "</tr>";
    }
    const std::string name = "t" + std::to_string(n) + ".html";
    WriteFile(At(name), "<html><head><meta charset=\"utf-8\"></head><body><p>前</p><table border=1>" + rows +
                            "</table><p>後</p></body></html>");
    script += "out(" + std::to_string(n) + ", doc:Load(dir .. '/" + name + "', nil, 'HTML'), cells(" +
              std::to_string(n) + "), text():find('前', 1, true) == 1, text():sub(-3) == '後')\n";
    expected += std::to_string(n) + "\t0\t" + std::to_string(3 * n) + "\ttrue\ttrue\n";
  }
  script += "doc:Load(dir .. '/t3.html', nil, 'HTML')\nout('t3 ruled', ruled())\n";
  expected += "t3 ruled\ttrue\n";
  EXPECT_EQ(Run(script), expected);
}

// The export of looks set on ranges, read by Python's html.parser: the
// tags around each word; underline and strike-through are not bold.
TEST_F(ScriptHtmlPages, TheExportWritesUnderlineAndStrikeAsTheirOwnTags) {
  if (!HavePython()) GTEST_SKIP() << "no python3";
  const std::string out = Run(
      "local cur = doc.Cursor\n"
      "doc.Edit:Insert('太字 斜体 下線 赤色 取消 普通')\n"
      "for _, l in ipairs({{1, 'Bold', true}, {4, 'Italic', true}, {7, 'UnderLine', 1}, {10, 'CharColor', 0x0000FF},\n"
      "                    {13, 'StrikeThrough', 1}}) do\n"
      "  cur.Row = 1; cur.Column = l[1]; doc.RangeMode = 1; doc.UnitRange = 0; doc:StartRange(); cur:Right(2)\n"
      "  local r = doc.Ranges:Add(); doc.RangeMode = 0\n"
      "  r.CharStyle[l[2]] = l[3]\n"
      "  doc.Ranges:Release(2)\n"
      "end\n"
      "out('html', doc:SaveAs(dir .. '/looks.html', nil, nil, nil, 105))\n");
  ASSERT_EQ(out, "html\t0\n");
  WriteFile(At("tags.py"), std::string(kReadPage) + R"py(
class Tags(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.open, self.words = [], []
    def handle_starttag(self, tag, attrs):
        if tag == 'font':
            tag = 'red' if dict(attrs).get('color', '').upper() == '#FF0000' else ''
        self.open.append(tag)
    def handle_endtag(self, tag):
        if self.open: self.open.pop()
    def handle_data(self, d):
        for w in d.split():
            self.words.append(w + ':' + '+'.join(sorted(t for t in self.open if t in ('b', 'i', 'u', 's', 'strike', 'red'))))
p = Tags()
p.feed(data.decode(cs))
print(' '.join(p.words))
)py");
  const RunResult r = RunIn(Folder(), "python3 tags.py looks.html");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output, "太字:b 斜体:i 下線:u 赤色:red 取消:strike 普通:\n");
}

// Characters the code page holds beyond Shift_JIS (NEC and IBM rows, and
// six it maps elsewhere) go as numeric references: a reader decoding the
// declared Shift_JIS gets every character of a long text back.
TEST_F(ScriptHtmlPages, TheExportsBytesAreTheCharsetItDeclares) {
  if (!HavePython()) GTEST_SKIP() << "no python3";
  const std::string line = "①②Ⅻ㈱№℡髙﨑 ～∥－￠￡￢ 〜‖−¢£¬ 日本語のかなカナｶﾅ é€𠮷";
  const std::string out = Run(
      "local lines = {}\n"
      "for i = 1, 500 do lines[i] = '" + line + "' end\n"
      "doc.Edit:Insert(table.concat(lines, '\\n'))\n"
      "out('html', doc:SaveAs(dir .. '/bytes.html', nil, nil, nil, 105))\n");
  ASSERT_EQ(out, "html\t0\n");
  WriteFile(At("text.py"), std::string(kReadPage) + R"py(
class Text(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.paras, self.inp = [], False
    def handle_starttag(self, tag, attrs):
        if tag == 'p': self.paras.append('')
    def handle_data(self, d):
        if self.paras: self.paras[-1] += d.strip('\r\n')
t = Text()
t.feed(data.decode(cs, errors='strict'))
print(cs, len(t.paras), len(set(t.paras)))
print(t.paras[0])
)py");
  const RunResult r = RunIn(Folder(), "python3 text.py bytes.html");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output, "Shift_JIS 500 1\n" + line + "\n");
  // Read back by the program itself, the text is what was written.
  const std::string again = Run(
      "out('load', doc:Load(dir .. '/bytes.html', nil, 'HTML'))\n"
      "local t = text()\n"
      "out('same', t:sub(1, #'" + line + "') == '" + line + "')\n");
  EXPECT_EQ(again, "load\t0\nsame\ttrue\n");
}

}  // namespace
}  // namespace mavo::host
