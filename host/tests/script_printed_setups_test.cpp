// What a document prints on the page setups users choose besides the
// default: a page of 30 characters a line, a vertical portrait page and a
// vertical landscape page of 30 characters. Each document is made by a
// script, saved, and converted by `mavo convert`; the tests read the PDF as
// pdftotext and pdftoppm read it: ready-made tables in the line's own
// columns, ruby that moves nothing when its reading fits, notes written as
// the body is, objects showing their picture, headers of three parts, a
// table of contents of the document as it stands, and the caret going on
// behind a leader or a variable space.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/tests/page_setup_arguments.h"
#include "host/tests/printed_page.h"
#include "host/tests/run_mavo.h"
#include "host/tests/script_output_fixture.h"
#include "platform/print/tests/pdf_words.h"

namespace mavo::host {
namespace {

using platform::testing::PdfWord;

constexpr double kPointsPerMm = 72.0 / 25.4;
// The paper's margins on every side as the page setup starts: 30 mm.
constexpr double kMargin = 30 * kPointsPerMm;
constexpr double kA4Short = 210 * kPointsPerMm;
constexpr double kA4Long = 297 * kPointsPerMm;
// The character size of a new document, 3.7 mm.
constexpr double kCharSize = 10.488188976378;

struct PageSetup {
  const char* name;
  int flow;       // 1 across, 2 down the page
  int halves;     // half-width columns a line
  bool landscape;
  [[nodiscard]] bool Vertical() const { return flow == 2; }
  [[nodiscard]] int Characters() const { return halves / 2; }
  // The paper along a line and the text's length there, in points.
  [[nodiscard]] double PaperAlong() const {
    if (!Vertical()) return landscape ? kA4Long : kA4Short;
    return landscape ? kA4Short : kA4Long;
  }
  [[nodiscard]] double LineLength() const { return PaperAlong() - 2 * kMargin; }
  [[nodiscard]] double Pitch() const { return LineLength() / Characters(); }
};

const PageSetup kSetups[] = {
    {"30 x 40 across", 1, 60, false},
    {"vertical portrait", 2, 80, false},
    {"vertical landscape of 30", 2, 60, true},
};

// setup(flow, halves, landscape): the document's page setup as the user
// gives it in the page dialog, the rest as it was.
std::string SetupScript(const PageSetup& p) {
  return std::string(testing::kPageSetupArguments) +
         "local function setup(flow, halves, landscape)\n"
         "  local s = Control.Document.PageSetup\n"
         "  s:__Initialize()\n"
         "  local v = values(s)\n"
         "  v[5] = flow; v[13] = halves; v[46] = 0\n"
         "  if landscape then v[2], v[3] = v[3], v[2] end\n"
         "  s:__SetDocumentStyle(table.unpack(v, 1, #NAMES))\n"
         "  s:Reflect()\n"
         "  s:__End()\n"
         "end\n"
         "setup(" + std::to_string(p.flow) + ", " + std::to_string(p.halves) + ", " +
         (p.landscape ? "true" : "false") + ")\n"
         "local doc = Control.Document\n"
         "local ed, cur = doc.Edit, doc.Cursor\n";
}

// Where a word starts along its line: across, its left; down, its top.
double Along(const PdfWord& w, bool vertical) { return vertical ? w.yMin : w.xMin; }
double Across(const PdfWord& w, bool vertical) { return vertical ? w.xMin : w.yMin; }

const PdfWord* Find(const std::vector<PdfWord>& words, const std::string& text, int nth = 0) {
  for (const PdfWord& w : words) {
    if (w.text == text && nth-- == 0) return &w;
  }
  return nullptr;
}

const PdfWord* FindStarting(const std::vector<PdfWord>& words, const std::string& start) {
  for (const PdfWord& w : words) {
    if (w.text.rfind(start, 0) == 0) return &w;
  }
  return nullptr;
}

std::string Listing(const std::vector<PdfWord>& words) {
  std::string s;
  for (const PdfWord& w : words) {
    s += w.text + " (" + std::to_string(w.xMin) + ", " + std::to_string(w.yMin) + ") ";
  }
  return s;
}

// The longest straight run of ink on the page: along rows, or down columns.
int LongestRun(const testing::PrintedPage& page, bool downColumns) {
  int best = 0;
  const int outer = downColumns ? page.Width() : page.Height();
  const int inner = downColumns ? page.Height() : page.Width();
  for (int a = 0; a < outer; ++a) {
    int run = 0;
    for (int b = 0; b < inner; ++b) {
      const bool dark = downColumns ? page.Dark(a, b) : page.Dark(b, a);
      run = dark ? run + 1 : 0;
      best = std::max(best, run);
    }
  }
  return best;
}

class ScriptPrintedSetups : public testing::ScriptOutputTest {
 protected:
  void SetUp() override {
    ScriptOutputTest::SetUp();
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  }
  // The script run, its document saved as name.omd, converted to name.pdf;
  // what the script wrote.
  std::string Print(const std::string& script, const std::string& name, std::vector<PdfWord>& words,
                    int* pages = nullptr) {
    const std::filesystem::path folder(Folder());
    const std::string file = (folder / (name + ".omd")).string();
    const std::string out = Run(script + "out('saved', doc:SaveAs('" + file + "'))\n", "=printed");
    const testing::RunResult converted = testing::RunMavo(Folder(), "convert " + name + ".omd " + name + ".pdf");
    EXPECT_EQ(converted.exitCode, 0) << converted.output;
    words = platform::testing::ReadPdfWords(folder / (name + ".pdf"), pages);
    return out;
  }
  std::filesystem::path Pdf(const std::string& name) const { return std::filesystem::path(Folder()) / (name + ".pdf"); }
};


// A ready-made table of three cells takes the columns of the line it stands
// on: its cells are (line columns - 1) / 3 columns wide, its rules stay
// inside the text, and each cell takes typing.
TEST_F(ScriptPrintedSetups, AReadyMadeTableTakesTheColumnsOfItsLine) {
  for (const PageSetup& p : kSetups) {
    SCOPED_TRACE(p.name);
    std::vector<PdfWord> words;
    const std::string out = Print(SetupScript(p) +
        "ed:Insert('表の前\\n表の後')\n"
        "local mk = ed:CreateKeisenMake(1)\n"
        "cur.Row = 2; cur.Column = 1\n"
        "out('form', mk:DrawRegularForm(1, 2, 3, 0))\n"
        "mk:Delete()\n"
        "local list = doc.KeisenCellContents\n"
        "local first = {}\n"
        "for i = 1, list.Count do\n"
        "  local c = list:Item(i)\n"
        "  if c.Ldp == 3 then first[#first + 1] = c.Column end\n"
        "end\n"
        "out('cells', #first)\n"
        // An empty cell takes typing at its first column; a cell and its
        // rule take the cell's width and two more.
        "local cw = " + std::to_string((p.Characters() - 1) / 3) + "\n"
        "for i, mark in ipairs({'Ａ', 'Ｂ', 'Ｃ'}) do\n"
        "  cur.Row = 3; cur.Column = 3 + (i - 1) * (cw + 2)\n"
        "  out('typed', ed:Insert(mark))\n"
        "end\n",
        "table", words);
    EXPECT_EQ(out, "form\ttrue\ncells\t3\ntyped\t0\ntyped\t0\ntyped\t0\nsaved\t0\n");
    const int cw = (p.Characters() - 1) / 3;
    const double expected = p.LineLength() * 3 * cw / p.Characters();
    const testing::PrintedPage page(Pdf("table"));
    ASSERT_GT(page.Width(), 0);
    const int run = LongestRun(page, p.Vertical());
    EXPECT_NEAR(run, expected, 3.0) << "the rules along the line";
    EXPECT_LT(run, p.LineLength());
    // The last cell's text stands inside the table, before the text's end.
    const PdfWord* last = Find(words, "Ｃ");
    ASSERT_NE(last, nullptr) << Listing(words);
    EXPECT_LT(Along(*last, p.Vertical()), kMargin + expected);
  }
}

// A ruby whose reading fits its base moves nothing after it; a wider one
// pushes the rest of the line on by what it is wider, once.
TEST_F(ScriptPrintedSetups, ARubyMovesTheTextAfterItOnlyByWhatItsReadingIsWider) {
  const auto print = [&](const PageSetup& p, const std::string& reading, std::vector<PdfWord>& words) {
    std::string script = SetupScript(p) + "ed:Insert('前漢字 後 の 文。\\n二行目です。')\n";
    if (!reading.empty()) {
      script += "cur.Row = 1; cur.Column = 2; cur.OnSelectRange = 1; cur:Right(2)\n"
                "local r = doc.Ranges:Add(); cur.OnSelectRange = 0\n"
                "out('ruby', r:SetRuby('" + reading + "', false, 2))\n"
                "doc.Ranges:Release(2)\n";
    }
    return Print(script, "ruby", words);
  };
  for (const PageSetup& p : kSetups) {
    SCOPED_TRACE(p.name);
    std::vector<PdfWord> plain, fitting, wide;
    EXPECT_EQ(print(p, "", plain), "saved\t0\n");
    EXPECT_EQ(print(p, "かんじ", fitting), "ruby\ttrue\nsaved\t0\n");
    EXPECT_EQ(print(p, "かんじかんじかんじ", wide), "ruby\ttrue\nsaved\t0\n");
    const bool v = p.Vertical();
    // The base takes two columns; the reading is set at half the size.
    const double widened = 9 * kCharSize / 2 - 2 * p.Pitch();
    ASSERT_GT(widened, 5.0);
    for (const char* word : {"後", "の", "文"}) {
      SCOPED_TRACE(word);
      const PdfWord* a = FindStarting(plain, word);
      const PdfWord* b = FindStarting(fitting, word);
      const PdfWord* c = FindStarting(wide, word);
      ASSERT_TRUE(a && b && c) << Listing(fitting);
      EXPECT_NEAR(Along(*b, v), Along(*a, v), 0.5) << Listing(fitting);
      EXPECT_NEAR(Along(*c, v) - Along(*a, v), widened, 1.0) << Listing(wide);
    }
  }
}

// A note on a vertical page is written down the page as its body is, at the
// page's left, beyond the separator; across, it stands at the page's foot.
TEST_F(ScriptPrintedSetups, NotesAreWrittenTheWayTheirPageIs) {
  for (const PageSetup& p : kSetups) {
    SCOPED_TRACE(p.name);
    std::vector<PdfWord> words;
    const std::string out = Print(SetupScript(p) +
        "doc.PageSetup:__SetDocumentFootNote(1, 5, 2, 2)\n"
        "ed:Insert('脚注のある本文です。')\n"
        "cur:Jump(1, 1); cur.Row = 1; cur.Column = 3; out('note', ed:InsertFootnote('', -1))\n"
        "cur:Jump(1, 1); cur.Row = 1; cur.Column = 3; cur:JumpFootnote(); out('typed', ed:Insert('甲乙丙'))\n",
        "note", words);
    EXPECT_EQ(out, "note\ttrue\ntyped\t0\nsaved\t0\n");
    const bool v = p.Vertical();
    // Read as one word or one word a character.
    const PdfWord* whole = Find(words, "甲乙丙");
    const PdfWord* head = whole ? whole : Find(words, "甲");
    const PdfWord* tail = whole ? whole : Find(words, "丙");
    const PdfWord* body = FindStarting(words, "脚");
    ASSERT_TRUE(head && tail && body) << Listing(words);
    const double extent = v ? tail->yMax - head->yMin : tail->xMax - head->xMin;
    EXPECT_GT(extent, 2.5 * kCharSize) << "along the page's lines: " << Listing(words);
    EXPECT_NEAR(Across(*head, v), Across(*tail, v), 1.0) << Listing(words);
    if (v) {
      EXPECT_LT(head->xMax, body->xMin) << "the note at the page's left";
    } else {
      EXPECT_GT(head->yMin, body->yMax + 100) << "the note at the page's foot";
    }
  }
}

// An object made from a file prints its presentation, the file's name on
// its label, where the object stands in the text.
TEST_F(ScriptPrintedSetups, AnObjectPrintsItsPicture) {
  const std::string source = (std::filesystem::path(Folder()) / "label.txt").string();
  std::ofstream(source) << "the object's content\n";
  const PageSetup across{"default", 1, 80, false};
  for (const PageSetup& p : {across, kSetups[0], kSetups[1]}) {
    SCOPED_TRACE(p.name);
    std::vector<PdfWord> words;
    const std::string out = Print(SetupScript(p) +
        "ed:Insert('絵の前\\n\\n絵の後')\n"
        "cur.Row = 2; cur.Column = 1\n"
        "out('added', doc.OleObjects:AddFromFile('pic', '" + source + "', 0) ~= nil)\n",
        "object", words);
    EXPECT_EQ(out, "added\ttrue\nsaved\t0\n");
    const PdfWord* label = Find(words, "label.txt");
    const PdfWord* before = Find(words, "絵の前");
    ASSERT_NE(label, nullptr) << Listing(words);
    if (!p.Vertical()) {
      ASSERT_NE(before, nullptr);
      EXPECT_GT(label->yMin, before->yMax) << "below the line before it";
    }
  }
}

// A header of three parts prints them at the start, the middle and the end
// of the text's width; a footer of one centred part in the middle. A
// vertical portrait page keeps them across its head.
TEST_F(ScriptPrintedSetups, AHeaderOfThreePartsStandsLeftCentreAndRight) {
  const PageSetup across{"default", 1, 80, false};
  for (const PageSetup& p : {across, kSetups[0], kSetups[1]}) {
    SCOPED_TRACE(p.name);
    std::vector<PdfWord> words;
    int pages = 0;
    const std::string out = Print(SetupScript(p) +
        "ed:Insert('一頁目')\n"
        "ed:InsertPageBreak()\n"
        "ed:Insert('二頁目')\n"
        "local pd = doc.PageDecoSetup\n"
        "out('get', pd:Get())\n"
        "pd.Head.LeftText, pd.Head.CenterText, pd.Head.RightText = '左端', '中央', '右端'\n"
        "pd.Head.Visible = 1\n"
        "pd.Foot.CenterText = '足元'\n"
        "pd.Foot.Visible = 1\n"
        "out('reflect', pd:Reflect())\n",
        "header", words, &pages);
    EXPECT_EQ(out, "get\t1\nreflect\t1\nsaved\t0\n");
    EXPECT_EQ(pages, 2);
    const double left = kMargin;
    const double right = kA4Short - kMargin;
    const double middle = (left + right) / 2;
    for (int sheet = 0; sheet < 2; ++sheet) {
      SCOPED_TRACE(sheet);
      const auto on = [&](const char* text) -> const PdfWord* {
        for (const PdfWord& w : words) {
          if (w.text == text && w.sheet == sheet) return &w;
        }
        return nullptr;
      };
      const PdfWord* a = on("左端");
      const PdfWord* b = on("中央");
      const PdfWord* c = on("右端");
      const PdfWord* foot = on("足元");
      ASSERT_TRUE(a && b && c && foot) << Listing(words);
      EXPECT_NEAR(a->xMin, left, 1.0);
      // The line's own length ends within a point or two of the margin.
      EXPECT_NEAR(c->xMax, right, 2.5);
      EXPECT_NEAR((b->xMin + b->xMax) / 2, middle, 2.0);
      EXPECT_NEAR(a->yMin, c->yMin, 0.5) << "one line";
      EXPECT_NEAR((foot->xMin + foot->xMax) / 2, middle, 1.5);
    }
  }
}

// A new document's table of contents lists its headings with their pages,
// each number at the line's end; a heading edited after a script counted
// the entries is listed as it reads now.
TEST_F(ScriptPrintedSetups, ATableOfContentsListsTheHeadingsAsTheyStand) {
  const std::string make =
      "ed:Insert('\\n第一の見出し\\n本文です。\\n')\n"
      "ed:InsertPageBreak()\n"
      "ed:Insert('第二の見出し\\n本文です。')\n"
      "cur.Page = 1; cur.Row = 2; doc.CurrentParagraph.Style.ContentLine = 1\n"
      "cur.Page = 2; cur.Row = 1; doc.CurrentParagraph.Style.ContentLine = 1\n";
  const PageSetup across{"default", 1, 80, false};
  for (const PageSetup& p : {across, kSetups[0]}) {
    SCOPED_TRACE(p.name);
    std::vector<PdfWord> words;
    std::string out = Print(SetupScript(p) + make +
        "cur.Page = 1; cur.Row = 1; cur.Column = 1\n"
        "out('contents', ed:InsertTableOfContents())\n",
        "contents", words);
    EXPECT_EQ(out, "contents\t0\nsaved\t0\n");
    const struct {
      const char* heading;
      const char* page;
    } lines[] = {{"第一の見出し", "1"}, {"第二の見出し", "2"}};
    for (const auto& l : lines) {
      const PdfWord* heading = Find(words, l.heading);
      const PdfWord* page = Find(words, l.page);
      ASSERT_TRUE(heading && page) << Listing(words);
      EXPECT_EQ(heading->sheet, 0);
      EXPECT_NEAR(page->yMin, heading->yMin, 0.5) << "on the heading's line";
      EXPECT_NEAR(page->xMax, kA4Short - kMargin, 2.5) << "at the line's end";
    }
    // The list was counted, then a heading changed.
    out = Print(SetupScript(p) + make +
        "out('count', doc.ContentEntries.Count)\n"
        "cur.Page = 1; cur.Row = 2; cur.Column = 1; ed:Insert('改訂')\n"
        "cur.Page = 1; cur.Row = 1; cur.Column = 1\n"
        "out('contents', ed:InsertTableOfContents())\n",
        "contents", words);
    EXPECT_EQ(out, "count\t2\ncontents\t0\nsaved\t0\n");
    const PdfWord* listed = Find(words, "改訂第一の見出し");
    const PdfWord* heading = Find(words, "改訂第一の見出し", 1);
    ASSERT_TRUE(listed && heading) << Listing(words);
    EXPECT_LT(listed->yMin, heading->yMin) << "the list before the heading";
  }
}

// A ready-made table takes as many lines as it is high and no more: the
// text ends where it ended, on the page where the same empty lines end.
TEST_F(ScriptPrintedSetups, AReadyMadeTableAddsNoLinesAfterTheText) {
  const PageSetup across{"default", 1, 80, false};
  for (const PageSetup& p : {across, kSetups[0], kSetups[1], kSetups[2]}) {
    SCOPED_TRACE(p.name);
    std::vector<PdfWord> words;
    int pages = 0;
    const std::string table = Print(SetupScript(p) +
        "ed:Insert('大きな表\\n表の下')\n"
        "local mk = ed:CreateKeisenMake(1)\n"
        "cur.Row = 2; cur.Column = 1\n"
        "out('form', mk:DrawRegularForm(1, 20, 3, 0))\n"
        "mk:Delete()\n"
        "cur:JumpEnd()\n"
        "out('end', cur.Page, cur.Row)\n",
        "rows", words, &pages);
    EXPECT_EQ(table, "form\ttrue\nend\t1\t23\nsaved\t0\n");
    EXPECT_EQ(pages, 1);
    // Down the page each character is a word of its own.
    const PdfWord* below = Find(words, "表の下");
    if (!below) below = Find(words, "下");
    ASSERT_NE(below, nullptr) << Listing(words);
    EXPECT_EQ(below->sheet, 0);
  }
}

// After a leader or a variable space the caret stands behind it, as after a
// page-number field: what is typed next follows it.
TEST_F(ScriptPrintedSetups, TypingGoesOnBehindALeaderAndAVariableSpace) {
  const PageSetup across{"default", 1, 80, false};
  for (const PageSetup& p : {across, kSetups[1]}) {
    SCOPED_TRACE(p.name);
    std::vector<PdfWord> words;
    const std::string out = Print(SetupScript(p) + testing::kTextOf +
        "ed:Insert('ＡＡ')\n"
        "local c0 = cur.Column\n"
        "out('leader', ed:InsertLeader(100, 0, 0), cur.Column - c0)\n"
        "ed:Insert('ＢＢ')\n"
        "local c1 = cur.Column\n"
        "out('space', ed:InsertVariableSpace(1, 0, 0, 10, 0), cur.Column - c1)\n"
        "ed:Insert('ＣＣ')\n"
        "out('field', pcall(function() return ed:InsertPageNumberField() end))\n"
        "ed:Insert('ＤＤ\\n目次の項目')\n"
        "ed:InsertLeader(100, 0, 0)\n"
        "ed:Insert('１２')\n"
        "out('text', text())\n",
        "order", words);
    EXPECT_EQ(out, "leader\ttrue\t1\nspace\ttrue\t1\nfield\ttrue\ttrue\n"
                   "text\tＡＡ ＢＢ\tＣＣ1ＤＤ/目次の項目 １２\nsaved\t0\n");
    const bool v = p.Vertical();
    const PdfWord* item = Find(words, "目次の項目");
    const PdfWord* number = Find(words, "１２");
    if (!item) item = Find(words, "目");
    if (!number) number = Find(words, "１");
    ASSERT_TRUE(item && number) << Listing(words);
    EXPECT_GT(Along(*number, v), Along(*item, v) + 100) << "the number behind the leader, at the line's end";
  }
}

// A block counts the columns of the line's grid: cut, it leaves as many
// spaces as it took characters, on every page setup.
TEST_F(ScriptPrintedSetups, ABlockCutLeavesTheColumnsItTook) {
  const PageSetup across{"default", 1, 80, false};
  const std::string row = "abcde" + std::string(21, ' ') + "ghij";
  for (const PageSetup& p : {across, kSetups[0], kSetups[1], kSetups[2]}) {
    SCOPED_TRACE(p.name);
    const std::string out = Run(SetupScript(p) + testing::kTextOf +
        "local line = string.rep('abcdefghij', 3)\n"
        "ed:Insert(line .. '\\n' .. line .. '\\n' .. line)\n"
        "cur.Row = 1; cur.Column = 27\n"
        "doc.RangeMode = 1; doc.UnitRange = 5; doc:StartRange()\n"
        "cur:Down(1); cur:Right(10)\n"
        "local r = doc.Ranges:Add()\n"
        "doc.RangeMode = 0\n"
        "out('block', r.StartColumn, r.EndColumn, table.concat(r:GetString(5), '/'))\n"
        "out('cut', doc.Ranges:Cut(), text())\n",
        "=block");
    EXPECT_EQ(out, "block\t6\t27\tfghijabcdefghijabcdef/fghijabcdefghijabcdef/fghijabcdefghijabcdef\n"
                   "cut\t0\t" + row + "/" + row + "/" + row + "\n");
  }
}

}  // namespace
}  // namespace mavo::host
