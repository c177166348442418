// Footnote marks of a loaded document as printed after its page style's
// footnote settings or its mark format changed: the numbered ones are made
// again, a mark made with a literal text keeps it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "editor-control/rendering/tests/pdf_text_pages.h"
#include "host/tests/run_mavo.h"
#include "host/tests/script_output_fixture.h"
#include "host/tests/stored_stream.h"
#include "platform/print/print_document.h"
#include "platform/storage/tests/scratch_path.h"

namespace mavo::host {
namespace {

bool HavePdfText() { return std::system("command -v pdftotext >/dev/null 2>&1") == 0; }

// notes(): the notes' texts saved as a text file at path, each ended by "|"
// (needs bytes()).
std::string NotesOf(const std::string& path) {
  return "local function notes() doc:SaveAs('" + path + "', nil, nil, nil, 13); "
         "return (bytes('" + path + "'):gsub('<0D><0A>', '|')) end\n";
}

// A script's start: note(page, column, words) puts a footnote mark at the
// column of the page's first row and types its text.
const std::string kNoteScriptStart =
    "local doc = Control.Document\n"
    "local ed, cur = doc.Edit, doc.Cursor\n"
    "local function note(page, column, words)\n"
    "  cur:Jump(page, 1); cur.Row = 1; cur.Column = column; ed:InsertFootnote('', -1)\n"
    "  cur:Jump(page, 1); cur.Row = 1; cur.Column = column; cur:JumpFootnote(); ed:Insert(words)\n"
    "  cur.Row = 1; cur.Column = 1; cur:JumpFootnote()\n"
    "end\n";

// The text of each page of a printed PDF.
std::vector<std::string> PdfPagesOf(const std::filesystem::path& folder, const std::string& pdf) {
  return ovmavo::testing::PdfTextPages(testing::RunIn(folder.string(), "pdftotext -layout '" + pdf + "' -").output);
}

// 120 lines of text, then, on the first one, a note of `length` lines
// "L1".."Ln" and after its mark a note "SECOND"; the document saved as file.
std::string LongNoteScript(int length, const std::string& file) {
  return kNoteScriptStart +
         "doc.PageSetup:__SetDocumentFootNote(1, 5, 2, 2)\n"
         "for i = 1, 120 do ed:Insert('line' .. i); ed:InsertReturn() end\n"
         "local long = {}\n"
         "for i = 1, " + std::to_string(length) + " do long[#long + 1] = 'L' .. i end\n"
         "note(1, 2, table.concat(long, '\\n')); note(1, 4, 'SECOND')\n"
         "out('saved', doc:SaveAs('" + file + "'))\n";
}

class ScriptFootnoteMarks : public testing::ScriptOutputTest {
 protected:
  struct Damaged {
    std::filesystem::path folder;
    std::string file;
    std::string common;  // a script's start: note() and notes() (the notes' text file)
  };
  // "a*1b*2c" with the notes "A" and "B" saved in a folder of its own, then
  // the file's "FootnoteLink" chain made to come back on itself: the first
  // entry's next names itself.
  void SaveWithDamagedLinks(const char* name, Damaged& out) {
    out.folder = platform::testing::ScratchFile(name);
    std::filesystem::remove_all(out.folder);
    std::filesystem::create_directories(out.folder);
    out.file = (out.folder / "notes.omd").string();
    const std::string notes = (out.folder / "n.txt").string();
    out.common = std::string(testing::kBytesOf) + testing::kTextOf +
        "local doc = Control.Document\n"
        "local ed, cur = doc.Edit, doc.Cursor\n" + testing::kNoteAt +
        NotesOf(notes);
    ASSERT_EQ(Run(out.common + "ed:Insert('abc')\nnote(1, 2, 'A'); note(1, 5, 'B')\n"
                  "out(text(), notes(), doc:SaveAs('" + out.file + "'))\n", name),
              "a*1b*2c\t*1A|*2B|\t0\n");
    ASSERT_NO_FATAL_FAILURE(testing::RewriteStoredStream(out.file, u"FootnoteLink", [](std::vector<std::uint8_t>& bytes) {
      ASSERT_GE(bytes.size(), 70u);
      bytes[14] = bytes[36];
      bytes[15] = bytes[37];
    }));
  }
};

TEST_F(ScriptFootnoteMarks, ALiteralMarkKeepsItsTextWhenThePageStyleRenumbersTheNotes) {
  const std::filesystem::path folder = platform::testing::ScratchFile("script_footnote_marks");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "marks.omd").string();
  const std::filesystem::path pdf = folder / "marks.pdf";
  ASSERT_EQ(Run("local doc = Control.Document\n"
                "local ed = doc.Edit\n"
                "ed:Insert('ab'); doc.FootnoteFormat.Format = '#'; ed:InsertFootnote('', -1)\n"
                "ed:Insert('cd'); ed:InsertFootnote('', -1); ed:Insert('ef')\n"
                "out('saved', doc:SaveAs('" + file + "'))\n",
                "footnote_marks"),
            "saved\t0\n");
  const struct {
    const char* change;
    const char* marks;
  } cases[] = {
      // Notes at the page's foot, numbered on from page to page.
      {"doc.PageSetup:__SetDocumentFootNote(1, 5, 2, 1)", "ab#cd*1ef"},
      {"doc.FootnoteFormat.Format = '(%1)'", "ab#cd(1)ef"},
  };
  if (!HavePdfText()) GTEST_SKIP() << "no pdftotext";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    platform::SetPrintDestination({pdf.string(), platform::PrintFileKind::kPdf, 1});
    const std::string printed = Run(
        "local doc = Control.Document\n"
        "out('loaded', doc:Load('" + file + "'))\n" + c.change + "\n"
        "out('print', doc:PrintOut(1, 2, 1, false, 1, false, 0, false, 0, 0, 0, 0, 0, 0, 0, true))\n",
        "footnote_marks");
    platform::ClearPrintDestination();
    EXPECT_EQ(printed, "loaded\t0\nprint\t0\n");
    const std::vector<std::string> pages = PdfPagesOf(folder, pdf.string());
    ASSERT_FALSE(pages.empty());
    EXPECT_NE(pages[0].find(c.marks), std::string::npos) << pages[0];
  }
}

// Notes at the foot of the pages of their marks, each note laid out when its
// page is: two on the first page, one on each of the next two. A first note
// that grows by two lines, and its undo, leave every later note on its page.
TEST_F(ScriptFootnoteMarks, EachPagesNotesStandAtItsFootThroughAnEditOfAnEarlierNote) {
  if (!HavePdfText()) GTEST_SKIP() << "no pdftotext";
  const std::filesystem::path folder = platform::testing::ScratchFile("script_footnote_feet");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path pdf = folder / "feet.pdf";
  const std::string prologue =
      kNoteScriptStart +
      "local function print() return doc:PrintOut(1, 3, 1, false, 1, false, 0, false, 0, 0, 0, 0, 0, 0, 0, true) end\n"
      "doc.PageSetup:__SetDocumentFootNote(1, 5, 2, 2)\n"
      "ed:Insert('ab'); ed:InsertPageBreak(); ed:Insert('c'); ed:InsertPageBreak(); ed:Insert('d')\n"
      "note(1, 3, 'NOTEB'); note(1, 2, 'NOTEA'); note(2, 2, 'NOTEC'); note(3, 2, 'NOTED')\n";
  // After the first note's text: its mark takes two columns.
  const std::string grow = "cur:Jump(1, 1); cur.Row = 1; cur.Column = 2; cur:JumpFootnote(); cur.Column = 8\n"
                           "ed:Insert('\\nLONGER\\nLONGEST')\n";
  const struct {
    std::string step;
    std::vector<std::string> pages;
  } cases[] = {
      {"", {"a*1b*2*1NOTEA*2NOTEB-1-", "c*3*3NOTEC-2-", "d*4*4NOTED-3-"}},
      {grow, {"a*1b*2*1NOTEALONGERLONGEST*2NOTEB-1-", "c*3*3NOTEC-2-", "d*4*4NOTED-3-"}},
      {grow + "doc:Undo()\n", {"a*1b*2*1NOTEA*2NOTEB-1-", "c*3*3NOTEC-2-", "d*4*4NOTED-3-"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    platform::SetPrintDestination({pdf.string(), platform::PrintFileKind::kPdf, 1});
    // Laid out and printed once before the step, so that the step changes a layout.
    const std::string printed =
        Run(prologue + "out('before', print())\n" + c.step + "out('print', print())\n", "footnote_feet");
    platform::ClearPrintDestination();
    EXPECT_EQ(printed, "before\t0\nprint\t0\n");
    EXPECT_EQ(PdfPagesOf(folder, pdf.string()), c.pages);
  }
}

// A note too long for its page goes on over pages of notes alone; in the
// saved document converted to PDF, the notes after it, on its page and on
// later ones, each show once, after it.
TEST_F(ScriptFootnoteMarks, TheNotesAfterOneThatGoesOnOverPagesOfNotesShowOnce) {
  if (!HavePdfText()) GTEST_SKIP() << "no pdftotext";
  const std::filesystem::path folder = platform::testing::ScratchFile("script_footnote_long");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "long.omd").string();
  const std::string pdf = (folder / "long.pdf").string();
  ASSERT_EQ(Run(LongNoteScript(80, file),
                "footnote_long"),
            "saved\t0\n");
  const testing::RunResult converted = testing::RunMavo(folder.string(), "convert '" + file + "' '" + pdf + "'");
  ASSERT_EQ(converted.exitCode, 0) << converted.output;
  std::string all;
  for (const std::string& page : PdfPagesOf(folder, pdf)) {
    all += page;
  }
  for (const char* shown : {"*1L1L2L3", "*2SECOND"}) {
    std::size_t count = 0;
    for (std::size_t at = all.find(shown); at != std::string::npos; at = all.find(shown, at + 1)) ++count;
    EXPECT_EQ(count, 1u) << shown << "\n" << all;
  }
  EXPECT_LT(all.find("*1L1L2L3"), all.find("*2SECOND"));
}


// A note of 40 or 60 lines goes on over two pages of notes alone after the
// page of its mark; printed in the same process, and saved and converted,
// every one of its lines shows once, in order, and the next note follows it
// on the last of those pages.
TEST_F(ScriptFootnoteMarks, EveryLineOfANoteThatGoesOnOverPagesOfNotesPrintsOnceInOrder) {
  if (!HavePdfText()) GTEST_SKIP() << "no pdftotext";
  const std::filesystem::path folder = platform::testing::ScratchFile("script_footnote_lines");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "lines.omd").string();
  const std::string printed = (folder / "printed.pdf").string();
  const std::string converted = (folder / "converted.pdf").string();
  for (const int length : {40, 60}) {
    SCOPED_TRACE(length);
    std::string lines = "*1";
    for (int i = 1; i <= length; ++i) lines += "L" + std::to_string(i);
    platform::SetPrintDestination({printed, platform::PrintFileKind::kPdf, 1});
    const std::string out = Run(
        LongNoteScript(length, file) +
        "out('print', doc:PrintOut(1, 99, 1, false, 1, false, 0, false, 0, 0, 0, 0, 0, 0, 0, true))\n",
        "footnote_lines");
    platform::ClearPrintDestination();
    EXPECT_EQ(out, "saved\t0\nprint\t0\n");
    const testing::RunResult run = testing::RunMavo(folder.string(), "convert '" + file + "' '" + converted + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Printed in the same process and converted from the saved file: the
    // mark's page, then the note's two pages, the next note right after its
    // last line; no note line anywhere else.
    for (const std::string& pdf : {printed, converted}) {
      SCOPED_TRACE(pdf);
      const std::vector<std::string> pages = PdfPagesOf(folder, pdf);
      ASSERT_GE(pages.size(), 4u);
      EXPECT_EQ(pages[1] + pages[2], lines + "*2SECOND");
      for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i == 1 || i == 2) continue;
        for (const char* note : {"L1", "SECOND"}) EXPECT_EQ(pages[i].find(note), std::string::npos) << pages[i];
      }
    }
  }
}

// A range saved as a document of its own carries the links of the marks it
// holds: in the loaded file each mark reaches its text, the notes numbered
// in their new order. A range without marks carries no notes.
TEST_F(ScriptFootnoteMarks, ARangeSavedAloneKeepsItsMarksLinkedToTheirTexts) {
  const std::filesystem::path folder = platform::testing::ScratchFile("script_footnote_range");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string part = (folder / "part.omd").string();
  const std::string notes = (folder / "n.txt").string();
  const std::string out = Run(std::string(testing::kTextOf) + testing::kBytesOf +
      "local doc = Control.Document\n"
      "local ed, cur = doc.Edit, doc.Cursor\n" + testing::kMakeRange + testing::kNoteAt +
      // The note's number and the row of its text, seen from the mark at row, column.
      "local function reach(row, column)\n"
      "  cur.Row = row; cur.Column = column\n"
      "  local number = doc.CurrentCharacter.Footnote and doc.CurrentCharacter.Footnote.Number\n"
      "  if not cur:JumpFootnote() then return tostring(number) .. ' unreached' end\n"
      "  local s = tostring(number) .. ' ' .. cur.Row\n"
      "  cur.Row = 1; cur.Column = 1; cur:JumpFootnote()\n"
      "  return s\n"
      "end\n"
      "local function saveLines(first, last)\n"
      "  local r = range(2, first, 1, last, 1)\n"
      "  local saved = r:SaveAs('" + part + "')\n"
      "  doc.Ranges:Release(2)\n"
      "  return saved\n"
      "end\n"
      "ed:Insert('abc\\ndef\\nghi\\njkl')\n"
      "note(1, 2, 'first'); note(2, 2, 'second'); note(3, 2, 'third')\n"
      "out('made', text(), reach(2, 2), reach(3, 2))\n"
      "out('saved', saveLines(2, 3), doc:Load('" + part + "'))\n"
      "out('loaded', text(), reach(1, 2), reach(2, 2))\n"
      "out('notes', doc:SaveAs('" + notes + "', nil, nil, nil, 13), bytes('" + notes + "'))\n"
      "cur:JumpEnd(); ed:Insert('xyz')\n"
      "out('without marks', saveLines(3, 3), doc:Load('" + part + "'), text(), doc:SaveAs('" + notes +
      "', nil, nil, nil, 13) ~= 0)\n",
      "footnote_range");
  EXPECT_EQ(out,
            "made\ta*1bc/d*2ef/g*3hi/jkl\t2 2\t3 3\n"
            "saved\t0\t0\n"
            "loaded\td*1ef/g*2hi\t1 1\t2 2\n"
            "notes\t0\t*1second<0D><0A>*2third<0D><0A>\n"
            "without marks\t0\t0\txyz\ttrue\n");
}

// With the notes at the foot of the page a point there reaches the note's
// text, and a point above takes the caret back into the main text.
TEST_F(ScriptFootnoteMarks, APointInTheNotesAtThePageFootTakesTheCaretIntoTheNote) {
  const std::string out = Run(std::string(testing::kTextOf) +
      "local doc = Control.Document\n"
      "local ed, cur = doc.Edit, doc.Cursor\n" + testing::kNoteAt +
      "local function point(row, column)\n"
      "  cur.Row = row; cur.Column = column\n"
      "  local p = cur:GetPosition()\n"
      "  return {p['X方向位置'] + 0.3, p['Y方向位置'] + 0.5, p['ページ番号']}\n"
      "end\n"
      "local function jump(p)\n"
      "  return table.concat({cur:JumpPosition(table.unpack(p)), cur:GetText(), cur.Row, cur.Column}, ' ')\n"
      "end\n"
      "doc.PageSetup:__SetDocumentFootNote(1, 5, 2, 1)\n"
      "ed:Insert('abcdef\\nghij')\n"
      "note(1, 3, 'note words')\n"
      "cur.Row = 1; cur.Column = 3; cur:JumpFootnote()\n"
      "local inNote = point(1, 5)\n"
      "cur.Row = 1; cur.Column = 1; cur:JumpFootnote()\n"
      "local inMain = point(2, 2)\n"
      "out('into the note', jump(inNote)); ed:Insert('X')\n"
      "out('back', jump(inMain)); ed:Insert('Y')\n"
      "out('main', text())\n"
      "cur.Row = 1; cur.Column = 3; cur:JumpFootnote()\n"
      "out('notes', text())\n",
      "footnote_point");
  EXPECT_EQ(out,
            "into the note\t0 20 1 5\n"
            "back\t0 1 2 2\n"
            "main\tab*1cdef/gYhij\n"
            "notes\t*1noXte words/\n");  // a note ends with its paragraph
}

// Other notes' numbers follow an edit before them at once: the text and
// the notes saved as text straight after each edit, nothing drawn between.
// Each case starts from marks on rows 2 and 3; "long" first puts text in
// before every mark, so that their last known places lie behind them.
TEST_F(ScriptFootnoteMarks, OtherNotesNumbersFollowAnEditBeforeThemBeforeAnythingIsDrawn) {
  const std::filesystem::path folder = platform::testing::ScratchFile("script_footnote_follow");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string body = (folder / "body.txt").string();
  const std::string notes = (folder / "notes.txt").string();
  const struct {
    const char* edit;
    const char* text;
    const char* notes;
  } cases[] = {
      {"cur.Row = 1; cur.Column = 2; ed:InsertFootnote('', -1)", "a*1bc<0D><0A>d*2ef<0D><0A>g*3hi",
       "*1<0D><0A>*2<0D><0A>*3<0D><0A>"},
      {"cur.Row = 2; cur.Column = 2; ed:Delete(1)", "abc<0D><0A>def<0D><0A>g*1hi", "*1<0D><0A>"},
      {"cur.Row = 2; cur.Column = 2; doc:UndoStorage(); ed:Delete(1); doc:Undo()",
       "abc<0D><0A>d*1ef<0D><0A>g*2hi", "*1<0D><0A>*2<0D><0A>"},
      {"cur.Row = 1; cur.Column = 2; doc:UndoStorage(); ed:InsertFootnote('', -1); doc:Undo(); doc:Redo()",
       "a*1bc<0D><0A>d*2ef<0D><0A>g*3hi", "*1<0D><0A>*2<0D><0A>*3<0D><0A>"},
      {"cur.Row = 1; cur.Column = 1; ed:Insert('long '); cur.Row = 3; cur.Column = 1; ed:InsertFootnote('', -1)",
       "long abc<0D><0A>d*1ef<0D><0A>*2g*3hi", "*1<0D><0A>*2<0D><0A>*3<0D><0A>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edit);
    const std::string out = Run(std::string(testing::kBytesOf) +
                                    "local doc = Control.Document\n"
                                    "local ed, cur = doc.Edit, doc.Cursor\n"
                                    "ed:Insert('abc\\ndef\\nghi')\n"
                                    "cur.Row = 2; cur.Column = 2; ed:InsertFootnote('', -1)\n"
                                    "cur.Row = 3; cur.Column = 2; ed:InsertFootnote('', -1)\n" +
                                    c.edit + "\n"
                                    "out(doc:SaveAs('" + body + "', nil, nil, nil, 10), bytes('" + body + "'))\n"
                                    "out(doc:SaveAs('" + notes + "', nil, nil, nil, 13), bytes('" + notes + "'))\n",
                                "footnote_follow");
    EXPECT_EQ(out, std::string("0\t") + c.text + "\n0\t" + c.notes + "\n");
  }
}

// Notes start again at 1 on each page unless the page style numbers them on
// through the document; a change of that setting renumbers them at once.
TEST_F(ScriptFootnoteMarks, NotesStartAgainOnEachPageUnlessNumberedThroughTheDocument) {
  const std::filesystem::path folder = platform::testing::ScratchFile("script_footnote_pages");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string notes = (folder / "n.txt").string();
  const std::string out = Run(std::string(testing::kBytesOf) +
      "local doc = Control.Document\n"
      "local ed = doc.Edit\n" + NotesOf(notes) +
      "ed:Insert('a'); ed:InsertFootnote('', -1); ed:Insert('b'); ed:InsertFootnote('', -1)\n"
      "ed:InsertPageBreak(); ed:Insert('c'); ed:InsertFootnote('', -1)\n"
      "out('by page', notes())\n"
      "doc.PageSetup:__SetDocumentFootNote(1, 5, 2, 2)\n"
      "out('through', notes())\n"
      "doc.PageSetup:__SetDocumentFootNote(1, 5, 2, 1)\n"
      "out('by page again', notes())\n",
      "footnote_pages");
  EXPECT_EQ(out,
            "by page\t*1|*2|*1|\n"
            "through\t*1|*2|*3|\n"
            "by page again\t*1|*2|*1|\n");
}

// IEdit.InsertFootnote makes a note with or without arguments, and a note
// made between two others gets its text between theirs. The footnote object
// reads the mark at the caret: a numbered mark shows no literal text and
// counts one unit; held past the mark it answers -1.
TEST_F(ScriptFootnoteMarks, ANoteMadeBetweenTwoOthersTakesItsTextBetweenTheirs) {
  const std::filesystem::path folder = platform::testing::ScratchFile("script_footnote_between");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string notes = (folder / "n.txt").string();
  const std::string out = Run(std::string(testing::kBytesOf) +
      "local doc = Control.Document\n"
      "local ed, cur = doc.Edit, doc.Cursor\n" + NotesOf(notes) +
      // A note at the caret, its text typed in it, the caret back in the body.
      "local function note(column, words, ...)\n"
      "  cur.Row = 1; cur.Column = column\n"
      "  local made = ed:InsertFootnote(...)\n"
      "  cur.Row = 1; cur.Column = column; cur:JumpFootnote(); ed:Insert(words)\n"
      "  cur.Row = 1; cur.Column = 1; cur:JumpFootnote()\n"
      "  return made\n"
      "end\n"
      "ed:Insert('abc')\n"
      "out('no arguments', note(4, 'C'))\n"
      "out('first', note(2, 'A', '', -1))\n"
      "out('notes', notes())\n"
      // Between the two marks, before "c": after "a", the two columns of "*1" and "b".
      "out('between', note(5, 'B', '', -1))\n"
      "out('notes', notes())\n"
      "cur.Row = 1; cur.Column = 2\n"
      "local f = doc.CurrentCharacter.Footnote\n"
      "out('read', f.Number, '[' .. f.String .. ']', f.Size)\n"
      "cur.Row = 1; cur.Column = 1\n"
      "out('plain', f.Number, doc.CurrentCharacter.Footnote == nil)\n",
      "footnote_between");
  EXPECT_EQ(out,
            "no arguments\ttrue\n"
            "first\ttrue\n"
            "notes\t*1A|*2C|\n"
            "between\ttrue\n"
            "notes\t*1A|*2B|*3C|\n"
            "read\t1\t[]\t1\n"
            "plain\t-1\ttrue\n");
}

// A note made with the caret on a mark's "*" or on its number goes before
// that mark, and its text before that mark's text: the notes keep the order
// of their marks. The words typed through each new mark's jump show where
// its text went.
TEST_F(ScriptFootnoteMarks, ANoteMadeOnAMarkTakesItsTextBeforeThatMarksText) {
  const std::filesystem::path folder = platform::testing::ScratchFile("script_footnote_on_mark");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string notes = (folder / "n.txt").string();
  const std::string body = (folder / "b.txt").string();
  const std::string out = Run(std::string(testing::kBytesOf) +
      "local doc = Control.Document\n"
      "local ed, cur = doc.Edit, doc.Cursor\n" + NotesOf(notes) +
      "local function body() doc:SaveAs('" + body + "', nil, nil, nil, 10); return bytes('" + body + "') end\n"
      "local function note(column, words)\n"
      "  cur.Row = 1; cur.Column = column\n"
      "  local made = ed:InsertFootnote('', -1)\n"
      "  cur.Row = 1; cur.Column = column; cur:JumpFootnote(); ed:Insert(words)\n"
      "  cur.Row = 1; cur.Column = 1; cur:JumpFootnote()\n"
      "  return made\n"
      "end\n"
      "ed:Insert('abc')\n"
      "out('first', note(2, 'A'), body(), notes())\n"
      "out('on star', note(2, 'S'), body(), notes())\n"
      "out('on one', note(3, 'O'), body(), notes())\n",
      "footnote_on_mark");
  EXPECT_EQ(out,
            "first\ttrue\ta*1bc\t*1A|\n"
            "on star\ttrue\ta*1*2bc\t*1S|*2A|\n"
            "on one\ttrue\ta*1*2*3bc\t*1O|*2S|*3A|\n");
}

// A file whose "FootnoteLink" chain comes back on itself loads without its
// links, the marks keeping their texts. A note made afterwards takes an id
// no old mark or text carries: taking it out again leaves the old notes'
// texts whole (the old code gave it the first old note's id, and its
// deletion took that note's text).
TEST_F(ScriptFootnoteMarks, ANoteMadeAfterADamagedLinkStreamTakesAnIdOfItsOwn) {
  Damaged d;
  ASSERT_NO_FATAL_FAILURE(SaveWithDamagedLinks("footnote_damaged", d));
  const std::string out = Run(d.common +
      "out('loaded', doc:Load('" + d.file + "'), text(), notes())\n"
      "cur.Row = 1; cur.Column = 8; out('made', ed:InsertFootnote('', -1), text(), notes())\n"
      "cur.Row = 1; cur.Column = 8; ed:Delete(1)\n"
      "out('deleted', text(), notes())\n", "footnote_damaged");
  EXPECT_EQ(out,
            "loaded\t0\ta*1b*2c\t*1A|*2B|\n"
            "made\ttrue\ta*1b*2c*1\t*1A|*2B|*1|\n"
            "deleted\ta*1b*2c\t*1A|*2B|\n");
}

// Marks of a file loaded without its damaged "FootnoteLink" stream have no
// links; deleting one takes its note's text with it, undo brings both back,
// and the notes saved without it load as they were left (the old code
// refused to delete a mark whose link was missing).
TEST_F(ScriptFootnoteMarks, MarksLoadedWithoutTheirLinksAreDeletedWithTheirTextsAndComeBackWithUndo) {
  Damaged d;
  ASSERT_NO_FATAL_FAILURE(SaveWithDamagedLinks("footnote_unlinked", d));
  const std::string again = (d.folder / "again.omd").string();
  const std::string out = Run(d.common +
      "out('loaded', doc:Load('" + d.file + "'), text(), notes())\n"
      "cur.Row = 1; cur.Column = 2; ed:Delete(1)\n"
      "out('first out', text(), notes())\n"
      "doc:Undo()\n"
      "out('undone', text(), notes())\n"
      "cur.Row = 1; cur.Column = 5; ed:Delete(1)\n"
      "out('second out', text(), notes())\n"
      "out('saved', doc:SaveAs('" + again + "'), doc:Load('" + again + "'), text(), notes())\n"
      "cur.Row = 1; cur.Column = 2; ed:Delete(1)\n"
      "out('reloaded first out', text(), notes())\n", "footnote_unlinked");
  EXPECT_EQ(out,
            "loaded\t0\ta*1b*2c\t*1A|*2B|\n"
            "first out\tab*2c\t*2B|\n"
            "undone\ta*1b*2c\t*1A|*2B|\n"
            "second out\ta*1bc\t*1A|\n"
            "saved\t0\t0\ta*1bc\t*1A|\n"
            "reloaded first out\tabc\t\n");
}

// The mark format a script gives: a full-width number item, an escaped "%"
// before a letter number, and a format whose bad escape leaves no number
// item, which marks the next note only and keeps the numbered format.
TEST_F(ScriptFootnoteMarks, MarksFollowTheItemsOfTheFormatAScriptGives) {
  const struct {
    const char* format;
    const char* read;
    const char* marks;
  } cases[] = {
      {"%１)", "%１)", "ab１)２)"},
      {"\\\\%%a", "\\%%a", "ab%a%b"},
      {"*\\\\q%1", "*%1", "ab**1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    const std::string out = Run(std::string(testing::kTextOf) +
        "local doc = Control.Document\n"
        "local ed, ff = doc.Edit, doc.FootnoteFormat\n"
        "ed:Insert('ab')\n"
        "ff.Format = '" + c.format + "'\n"
        "out(ff.Format)\n"
        "ed:InsertFootnote('', -1); ed:InsertFootnote('', -1)\n"
        "out(text())\n",
        "footnote_formats");
    EXPECT_EQ(out, std::string(c.read) + "\n" + c.marks + "\n");
  }
}

// The chains of a saved "FootnoteLink" stream: per link its id, the links
// before and after it among all notes, and among the numbered ones.
struct StoredLink {
  int id, prev, next, prevNumbered, nextNumbered, number;
};
std::vector<StoredLink> StoredLinks(const std::string& file) {
  std::vector<std::uint8_t> bytes;
  testing::RewriteStoredStream(file, u"FootnoteLink", [&](std::vector<std::uint8_t>& b) { bytes = b; });
  const auto word = [&](std::size_t at) {
    const int v = bytes.size() >= at + 2 ? (bytes[at] << 8) | bytes[at + 1] : -2;
    return v == 0xFFFF ? -1 : v;
  };
  std::vector<StoredLink> links;
  constexpr std::size_t kFirst = 10, kEntry = 30, kBody = 4;
  for (int i = 0, n = word(8); i < n; ++i) {
    const std::size_t at = kFirst + static_cast<std::size_t>(i) * kEntry + kBody;
    links.push_back({word(at + 22), word(at + 2), word(at), word(at + 16), word(at + 14), word(at + 18)});
  }
  return links;
}

// Deleting the middle one of three notes joins the first and the third in
// both chains, and the third takes the middle one's number at once; the file
// keeps the joined chains, and undo brings the middle note back between them.
TEST_F(ScriptFootnoteMarks, DeletingTheMiddleOfThreeNotesJoinsItsNeighboursInBothChains) {
  const std::filesystem::path folder = platform::testing::ScratchFile("script_footnote_middle");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string notes = (folder / "n.txt").string();
  const std::string three = (folder / "three.omd").string();
  const std::string two = (folder / "two.omd").string();
  const std::string out = Run(std::string(testing::kTextOf) + testing::kBytesOf +
      "local doc = Control.Document\n"
      "local ed, cur = doc.Edit, doc.Cursor\n" + testing::kNoteAt + NotesOf(notes) +
      "ed:Insert('abc')\n"
      "note(1, 2, 'A'); note(1, 5, 'B'); note(1, 8, 'C')\n"
      "out('three', text(), notes(), doc:SaveAs('" + three + "'))\n"
      "doc:UndoStorage()\n"
      "cur.Row = 1; cur.Column = 5; ed:Delete(1)\n"
      "out('middle out', text(), notes(), doc:SaveAs('" + two + "'))\n"
      "doc:Undo()\n"
      "out('undone', text(), notes())\n"
      "out('loaded', doc:Load('" + two + "'), text(), notes())\n"
      "cur.Row = 1; cur.Column = 8; ed:InsertFootnote('', -1)\n"
      "cur.Row = 1; cur.Column = 5; ed:InsertFootnote('', -1)\n"
      "out('made again', text(), notes())\n",
      "footnote_middle");
  EXPECT_EQ(out,
            "three\ta*1b*2c*3\t*1A|*2B|*3C|\t0\n"
            "middle out\ta*1bc*2\t*1A|*2C|\t0\n"
            "undone\ta*1b*2c*3\t*1A|*2B|*3C|\n"
            "loaded\t0\ta*1bc*2\t*1A|*2C|\n"
            "made again\ta*1b*2c*3*4\t*1A|*2|*3C|*4|\n");
  const std::vector<StoredLink> before = StoredLinks(three);
  ASSERT_EQ(before.size(), 3u);
  const int a = before[0].id, c = before[2].id;
  const std::vector<StoredLink> after = StoredLinks(two);
  ASSERT_EQ(after.size(), 2u);
  const struct {
    const char* what;
    int got, want;
  } chains[] = {
      {"first", after[0].id, a},           {"its next", after[0].next, c},
      {"its next numbered", after[0].nextNumbered, c}, {"its number", after[0].number, 1},
      {"third", after[1].id, c},           {"its previous", after[1].prev, a},
      {"its previous numbered", after[1].prevNumbered, a}, {"its number", after[1].number, 2},
      {"first's previous", after[0].prev, -1}, {"third's next", after[1].next, -1},
  };
  for (const auto& link : chains) EXPECT_EQ(link.got, link.want) << link.what;
}

}  // namespace
}  // namespace mavo::host
