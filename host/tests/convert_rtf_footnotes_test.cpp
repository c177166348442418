// An RTF file's footnotes through `mavo convert` as a user runs it: each
// becomes a footnote of the document, its mark in the text and its text
// among the notes, saved, printed at the foot of its page and read back by a
// script that edits them as typed ones.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor-control/rendering/tests/pdf_text_pages.h"
#include "host/tests/run_mavo.h"
#include "host/tests/script_output_fixture.h"

namespace mavo::host {
namespace {

using testing::Quoted;
using testing::RunMavo;
using testing::RunResult;

bool HavePdfTextTool() { return std::system("command -v pdftotext >/dev/null 2>&1") == 0; }

// An RTF document of the page words and the body, with a Japanese font.
std::string RtfDocument(const std::string& page, const std::string& body) {
  return "{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128 IPAMincho;}}" + page + "\n" + body + "}";
}

// A footnote group as writers put it after the text it notes.
std::string Note(const std::string& text) {
  return "{\\super\\chftn{\\footnote\\pard\\plain{\\super\\chftn}" + text + "}}";
}

class ConvertRtfFootnotes : public testing::ScriptOutputTest {
 protected:
  std::filesystem::path At(const std::string& name) const { return std::filesystem::path(Folder()) / name; }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(At(name), std::ios::binary) << bytes;
  }
  RunResult Convert(const std::string& in, const std::string& out) const {
    return RunMavo(Folder(), "convert " + Quoted(in) + " " + Quoted(out));
  }
  // The text of each page of a printed PDF, without blanks.
  std::vector<std::string> PdfPages(const std::string& pdf) const {
    return ovmavo::testing::PdfTextPages(testing::RunIn(Folder(), "pdftotext -layout " + Quoted(pdf) + " -").output);
  }
  // A script's start: text() the body, marks shown; notes() the notes'
  // texts as a text file writes them, each line ended by "|".
  std::string Script(const std::string& body) {
    return Run(std::string(testing::kTextOf) + testing::kBytesOf +
                   "local doc = Control.Document\n"
                   "local ed, cur = doc.Edit, doc.Cursor\n"
                   "local function notes()\n"
                   "  doc:SaveAs('" + At("notes.txt").string() + "', nil, nil, nil, 13)\n"
                   "  return (bytes('" + At("notes.txt").string() + "'):gsub('<0D><0A>', '|'))\n"
                   "end\n" + body,
               "=rtf footnotes");
  }
};

// Three notes on the pages users have: the default one, a vertical page and
// a narrow one. Each note is a footnote of the document: numbered
// in the order of its mark, its text headed by its number, a note's second
// paragraph a line of its own; printed on the page of its mark; and the
// loaded document edits them as typed ones: a note made before them numbers
// them on, a jump from a mark reaches its text.
TEST_F(ConvertRtfFootnotes, SeveralNotesBecomeTheDocumentsFootnotesOnEveryPage) {
  const std::string body = "\\pard Alpha" + Note("First note.") + " beta" + Note("Second note.\\par Its second line.\\par") +
                           "\\par\\pard \\u26412?\\u25991?" + Note("\\u27880?\\u12398?\\u26412?\\u25991? Third.") +
                           " end.\\par";
  const struct {
    const char* name;
    const char* page;
    int flow;  // the loaded document's text flow, as the page setup tells it
  } cases[] = {
      {"default", "\\paperw11906\\paperh16838", 1},
      {"vertical", "\\vertdoc\\paperw11906\\paperh16838", 2},
      // About thirty characters a line: the notes' lines wrap.
      {"narrow", "\\paperw11906\\paperh16838\\margl2764\\margr2764", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = c.name;
    Write(name + ".rtf", RtfDocument(c.page, body));
    RunResult r = Convert(name + ".rtf", name + ".omd");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Nothing is left out, so nothing is said but the file written.
    EXPECT_EQ(r.output, name + ".omd\n");

    const std::string out = Script(
        "out('load', doc:Load('" + At(name + ".omd").string() + "'), doc.PageSetup.__TextFlow)\n"
        "out(text(), notes())\n"
        "cur:Jump(1, 1); cur.Row = 1; cur.Column = 1; ed:InsertFootnote('', -1)\n"
        "cur.Row = 1; cur.Column = 1; out('jump', cur:JumpFootnote()); ed:Insert('Made here.')\n"
        "cur.Row = 1; cur.Column = 1; cur:JumpFootnote()\n"
        "out(text(), notes())\n"
        "out('saved', doc:SaveAs('" + At(name + ".edited.omd").string() + "'))\n");
    EXPECT_EQ(out, "load\t0\t" + std::to_string(c.flow) + "\n"
                   "Alpha*1 beta*2/\xE6\x9C\xAC\xE6\x96\x87*3 end.\t*1First note.|*2Second note.|Its second line.|"
                   "*3<92><8D><82><CC><96>{<95><B6> Third.|\n"
                   "jump\ttrue\n"
                   "*1Alpha*2 beta*3/\xE6\x9C\xAC\xE6\x96\x87*4 end.\t*1Made here.|*2First note.|"
                   "*3Second note.|Its second line.|*4<92><8D><82><CC><96>{<95><B6> Third.|\n"
                   "saved\t0\n");

    if (!HavePdfTextTool()) continue;
    r = Convert(name + ".rtf", name + ".pdf");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<std::string> pages = PdfPages(name + ".pdf");
    ASSERT_EQ(pages.size(), 1u);
    // Upright and turned characters of a vertical page come out of the PDF
    // apart: the pieces are looked for one by one.
    for (const char* shown : {"*1Firstnote.", "*2Secondnote.", "Itssecondline.", "\xE6\xB3\xA8\xE3\x81\xAE\xE6\x9C\xAC\xE6\x96\x87", "Third."}) {
      EXPECT_NE(pages[0].find(shown), std::string::npos) << shown << " on " << pages[0];
    }
    // The edited document prints its new note too.
    r = Convert(name + ".edited.omd", name + ".edited.pdf");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string edited = PdfPages(name + ".edited.pdf").at(0);
    EXPECT_NE(edited.find("*1Madehere."), std::string::npos) << edited;
    EXPECT_NE(edited.find("*2Firstnote."), std::string::npos) << edited;
  }
}

// A long document, 400 paragraphs of 100 characters over many pages with a
// note on every fourth (a hundred notes): each note is numbered in turn and
// prints on the page its mark is on.
TEST_F(ConvertRtfFootnotes, TheNotesOfALongDocumentPrintOnTheirMarksPages) {
  std::string body;
  constexpr int kParagraphs = 400;
  constexpr int kEvery = 4;
  for (int i = 1; i <= kParagraphs; ++i) {
    char head[16];
    std::snprintf(head, sizeof head, "P%03d", i);
    body += "\\pard " + std::string(head) + std::string(48, 'x') + std::string(24, ' ') + std::string(24, 'y');
    if (i % kEvery == 0) body += Note("Note of " + std::string(head) + ".");
    body += "\\par\n";
  }
  Write("long.rtf", RtfDocument("\\paperw11906\\paperh16838", body));
  RunResult r = Convert("long.rtf", "long.omd");
  ASSERT_EQ(r.exitCode, 0) << r.output;

  const std::string out = Script(
      "out('load', doc:Load('" + At("long.omd").string() + "'))\n"
      "local t = text()\n"
      "local marks = {}\n"
      "for p, n in t:gmatch('(P%d%d%d)[xy ]+%*(%d+)') do marks[#marks + 1] = p .. '=' .. n end\n"
      "out('units', utf8.len(t) > 40000, table.concat(marks, ' '))\n"
      "out(notes())\n");
  std::string marks;
  std::string notes;
  for (int i = kEvery, n = 1; i <= kParagraphs; i += kEvery, ++n) {
    char head[16];
    std::snprintf(head, sizeof head, "P%03d", i);
    marks += (marks.empty() ? "" : " ") + std::string(head) + "=" + std::to_string(n);
    notes += "*" + std::to_string(n) + "Note of " + head + ".|";
  }
  EXPECT_EQ(out, "load\t0\nunits\ttrue\t" + marks + "\n" + notes + "\n");

  if (!HavePdfTextTool()) return;
  r = Convert("long.rtf", "long.pdf");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::vector<std::string> pages = PdfPages("long.pdf");
  ASSERT_GT(pages.size(), 10u);
  for (int i = kEvery, n = 1; i <= kParagraphs; i += kEvery, ++n) {
    char head[16];
    std::snprintf(head, sizeof head, "P%03d", i);
    const std::string mark = "yyyy*" + std::to_string(n);
    const std::string note = "*" + std::to_string(n) + "Noteof" + head + ".";
    // The mark itself, not one of a longer number.
    auto holdsMark = [&mark](const std::string& page) {
      for (std::size_t at = page.find(mark); at != std::string::npos; at = page.find(mark, at + 1)) {
        const std::size_t after = at + mark.size();
        if (after == page.size() || page[after] < '0' || page[after] > '9') return true;
      }
      return false;
    };
    std::size_t markPage = pages.size();
    std::size_t notePage = pages.size();
    for (std::size_t p = 0; p < pages.size(); ++p) {
      if (markPage == pages.size() && holdsMark(pages[p])) markPage = p;
      if (pages[p].find(note) != std::string::npos) notePage = p;
    }
    EXPECT_LT(markPage, pages.size()) << head;
    EXPECT_EQ(notePage, markPage) << note;
  }
}

// A note in a table's cell keeps its mark in the cell; a footnote inside a
// note, which a note cannot hold, leaves the note's own text whole; notes
// restarted on each page by the file are numbered so.
TEST_F(ConvertRtfFootnotes, NotesInCellsAndNotesThatRestartOnEachPage) {
  const std::string box = "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                          "\\clbrdrr\\brdrs\\brdrw10";
  Write("cells.rtf",
        RtfDocument("\\paperw11906\\paperh16838",
                    "\\pard before\\par\\trowd" + box + "\\cellx2835" + box + "\\cellx5669"
                    "\\pard\\intbl one" + Note("In a cell.") + "\\cell two\\cell\\row"
                    "\\pard after" + Note("Outer {\\footnote inner} words.") + "\\par"));
  ASSERT_EQ(Convert("cells.rtf", "cells.omd").exitCode, 0);
  Write("pages.rtf", RtfDocument("\\paperw11906\\paperh16838\\ftnrstpg",
                                 "\\pard a" + Note("A.") + "b" + Note("B.") + "\\par\\page\\pard c" + Note("C.") + "\\par"));
  ASSERT_EQ(Convert("pages.rtf", "pages.omd").exitCode, 0);
  const std::string out = Script(
      "out('load', doc:Load('" + At("cells.omd").string() + "'))\n"
      "out(text(), notes())\n"
      "out('load', doc:Load('" + At("pages.omd").string() + "'), doc.PageSetup.__FootNoteNumber)\n");
  EXPECT_EQ(out,
            "load\t0\n"
            "before one*1two after*2\t*1In a cell.|*2Outer  words.|\n"
            "load\t0\t1.0\n");
  if (!HavePdfTextTool()) return;
  ASSERT_EQ(Convert("pages.omd", "pages.pdf").exitCode, 0);
  const std::vector<std::string> pages = PdfPages("pages.pdf");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages[0].find("a*1b*2"), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("*1A.*2B."), std::string::npos) << pages[0];
  EXPECT_NE(pages[1].find("c*1"), std::string::npos) << pages[1];
  EXPECT_NE(pages[1].find("*1C."), std::string::npos) << pages[1];
}

// An RTF file inserted into a document that has notes of its own: its notes
// join the document's, numbered in the order of the marks.
TEST_F(ConvertRtfFootnotes, AnRtfFileInsertedJoinsItsNotesToTheDocuments) {
  Write("part.rtf", RtfDocument("", "\\pard abc" + Note("Inserted one.") + "def" + Note("Inserted two.") + "\\par"));
  const std::string out = Script(
      "ed:Insert('xy'); ed:InsertFootnote('', -1); ed:Insert('z')\n"
      "cur.Row = 1; cur.Column = 3; cur:JumpFootnote(); ed:Insert('Own.')\n"
      "cur.Row = 1; cur.Column = 1; cur:JumpFootnote()\n"
      "cur.Row = 1; cur.Column = 1\n"
      "out('inserted', ed:InsertFile('" + At("part.rtf").string() + "', nil, 102))\n"
      "out(text(), notes())\n");
  EXPECT_EQ(out,
            "inserted\t0\n"
            "abc*1def*2/xy*3z\t*1Inserted one.|*2Inserted two.|*3Own.|\n");
}

}  // namespace
}  // namespace mavo::host
