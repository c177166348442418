// Editing as a script goes: what a change does to the lines after it, where
// the pane's caret stands after the script moves it, footnotes made at the
// caret and undone, and the width manager of a variable space.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_output_fixture.h"
#include "platform/window/beep.h"

namespace mavo::host {
namespace {

using testing::kBytesOf;
using testing::kTextOf;
using testing::ScriptOutputTest;

class ScriptEditFollow : public ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(script, "=edit-follow"); }
  // The members, a byte reader and notes(): the footnote text as saved by
  // SaveAs in its text form, one line a "|".
  static std::string NotesPrologue(const std::string& folder) {
    return std::string("local doc = Control.Document\nlocal ed, cur = doc.Edit, doc.Cursor\n") + kBytesOf +
           "local function notes() doc:SaveAs('" + folder + "/n.txt', nil, nil, nil, 13); "
           "return (bytes('" + folder + "/n.txt'):gsub('<0D><0A>', '|')) end\n";
  }
};

// Three pages of short paragraphs; the first paragraph's rank is set and
// taken away again (by level 0, and by a shift past the last level). The
// lines on the later pages still start where their paragraphs do: a letter
// typed at a row's first column heads its paragraph.
TEST_F(ScriptEditFollow, ARankTakenAwayLeavesTheLinesOnLaterPagesOnTheirText) {
  for (const char* take : {"r:Rank(0)", "r:RankShift(7)"}) {
    const std::string out = Run(std::string("local doc = Control.Document\nlocal ed, cur = doc.Edit, doc.Cursor\n") +
                                kTextOf +
                                "for i = 1, 90 do ed:Insert(string.rep(string.char(97 + i % 26), i % 7 + 1)); "
                                "ed:InsertReturn() end\n"
                                "cur:JumpStart()\n"
                                "doc.RangeMode = 1; doc.UnitRange = 1; doc:StartRange(); cur:Right(1)\n"
                                "local r = doc.Ranges:Add(); doc.RangeMode = 0\n"
                                "out('set', r:Rank(3))\n"
                                "out('taken', " + take + ")\n"
                                "for page = 2, 3 do cur:Jump(page, 1); cur.Row = 5; cur.Column = 1; ed:Insert('X') end\n"
                                "local bad = {}\n"
                                "for p in (text(doc) .. '/'):gmatch('([^/]*)/') do\n"
                                "  if p:find('X', 2, true) then bad[#bad + 1] = p end\n"
                                "end\n"
                                "local _, typed = text(doc):gsub('X', '')\n"
                                "out('typed', typed, 'inside', table.concat(bad, ','))\n");
    EXPECT_EQ(out, "set\t0\ntaken\t0\ntyped\t2\tinside\t\n") << take;
  }
}

// The pane's caret holder follows the script's moves though the control has
// no focus: X, Y is the caret cell's corner, X2, Y2 its far one.
TEST_F(ScriptEditFollow, ThePanesCaretFollowsTheScriptsMoves) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local ed, cur = doc.Edit, doc.Cursor\n"
      "ed:Insert('abc'); ed:InsertReturn(); ed:Insert('def')\n"
      "cur:JumpStart()\n"
      "local a = cur:ScreenCordinate()\n"
      "cur:Right()\n"
      "local b = cur:ScreenCordinate()\n"
      "cur:Jump(1, 2)\n"
      "local c = cur:ScreenCordinate()\n"
      "out('right', b.X > a.X, b.X == a.X2, b.Y == a.Y, b.X2 - b.X == a.X2 - a.X)\n"
      "out('down', c.X == a.X, c.Y >= a.Y2, c.Y2 - c.Y == a.Y2 - a.Y)\n");
  EXPECT_EQ(out, "right\ttrue\ttrue\ttrue\ttrue\ndown\ttrue\ttrue\ttrue\n");
}

// Footnotes made at the caret: a numbered one, one after a format without a
// number (its mark is the format's text, and the next one is numbered
// again), one with a fixed number. Typing goes on after each mark; the notes'
// texts stand in the order of their marks; the marks' numbers show once the
// saved file is opened again.
TEST_F(ScriptEditFollow, FootnotesMadeAtTheCaretKeepTheirMarksTextsAndNumbers) {
  const std::string folder = Folder();
  const std::string out = Run(std::string("local doc = Control.Document\nlocal ed, cur = doc.Edit, doc.Cursor\n") + kTextOf +
                              kBytesOf +
                              "ed:Insert('abc'); ed:InsertReturn(); ed:Insert('def')\n"
                              "cur.Row = 1; cur.Column = 3\n"
                              "out('numbered', ed:InsertFootnote('', -1))\n"
                              "ed:Insert('x')\n"
                              "doc.FootnoteFormat.Format = '#'\n"
                              "cur.Row = 1; cur.Column = 1\n"
                              "out('literal', ed:InsertFootnote('', -1))\n"
                              "cur.Row = 2; cur.Column = 2\n"
                              "out('fixed', ed:InsertFootnote('', 5))\n"
                              "ed:Insert('y')\n"
                              "out('notes', doc:SaveAs('" + folder + "/n.txt', nil, nil, nil, 13), bytes('" + folder + "/n.txt'))\n"
                              "out('saved', doc:SaveAs('" + folder + "/f.omd'))\n"
                              "out('loaded', doc:Load('" + folder + "/f.omd'), text(doc))\n"
                              "cur.Row = 1; cur.Column = 1\n"
                              "out('first', ed:InsertFootnote('', -1))\n"
                              "out('again', doc:SaveAs('" + folder + "/f.omd'), doc:Load('" + folder + "/f.omd'), text(doc))\n");
  EXPECT_EQ(out,
            "numbered\ttrue\n"
            "literal\ttrue\n"
            "fixed\ttrue\n"
            "notes\t0\t#<0D><0A>*1<0D><0A>*5<0D><0A>\n"
            "saved\t0\n"
            "loaded\t0\t#ab*1xc/d*5yef\n"
            "first\ttrue\n"
            "again\t0\t0\t*1#ab*2xc/d*5yef\n");
}

// Lines typed one after another into a footnote's text stay in the order
// they were typed, each Return takes the caret to the next row, and the file
// keeps them so: with the notes after the text, and with the notes at the
// page's foot, where the note's area grows with every line and goes on over
// the pages after.
TEST_F(ScriptEditFollow, LinesTypedIntoAFootnoteStayInOrderAndTheCaretGoesDownWithThem) {
  const std::string folder = Folder();
  struct Case {
    const char* setup;
    int lines;
  };
  for (const Case& c : {Case{"", 60}, Case{"doc.PageSetup:__SetDocumentFootNote(1, 5, 2, 1)\n", 40}}) {
    SCOPED_TRACE(c.setup);
    const std::string n = std::to_string(c.lines);
    const std::string out = Run(
        std::string("local doc = Control.Document\nlocal ed, cur = doc.Edit, doc.Cursor\n") + kBytesOf + c.setup +
        "local function notes() doc:SaveAs('" + folder + "/n.txt', nil, nil, nil, 13); "
        "return (bytes('" + folder + "/n.txt'):gsub('<0D><0A>', '|')) end\n"
        "ed:Insert('abc'); cur.Column = 3; ed:InsertFootnote(nil, -1)\n"
        "cur:JumpStart(); cur.Column = 3; cur:JumpFootnote()\n"
        "local rows, want = {}, {'*1'}\n"
        "for i = 1, " + n + " do\n"
        "  ed:Insert('line ' .. i); ed:Insert('\\n')\n"
        "  if cur.Row ~= i + 1 or cur.Column ~= 1 then rows[#rows + 1] = i .. ':' .. cur.Row .. ',' .. cur.Column end\n"
        "  want[#want + 1] = 'line ' .. i .. '|'\n"
        "end\n"
        "local expected = table.concat(want) .. '|'\n"
        "out('rows', table.concat(rows, ' '))\n"
        "out('typed', notes() == expected)\n"
        "out('reloaded', doc:SaveAs('" + folder + "/f.omd'), doc:Load('" + folder + "/f.omd'), notes() == expected)\n");
    EXPECT_EQ(out, "rows\t\ntyped\ttrue\nreloaded\t0\t0\ttrue\n");
  }
}

// A footnote's text of several lines is one text: the next footnote's text
// goes after all of its lines, and deleting its mark takes all of them along,
// in the document and in its file.
TEST_F(ScriptEditFollow, AFootnoteOfSeveralLinesKeepsThemTogether) {
  const std::string folder = Folder();
  const std::string out = Run(
      NotesPrologue(folder) +
      "local function body() cur.Row = 1; cur.Column = 1; return cur:JumpFootnote() end\n"
      "ed:Insert('abcdef'); cur.Column = 3; ed:InsertFootnote(nil, -1)\n"
      "cur:JumpStart(); cur.Column = 3; cur:JumpFootnote()\n"
      "ed:Insert('one a\\none b\\none c')\n"
      "out('back', body())\n"
      "cur.Row = 1; cur.Column = 6; out('second', ed:InsertFootnote(nil, -1))\n"
      "cur.Row = 1; cur.Column = 6; cur:JumpFootnote(); ed:Insert('TWO')\n"
      "out('notes', notes())\n"
      "out('reloaded', body(), doc:SaveAs('" + folder + "/f.omd'), doc:Load('" + folder + "/f.omd'), notes())\n"
      "cur.Row = 1; cur.Column = 3; out('deleted', ed:Delete(1), notes())\n");
  EXPECT_EQ(out,
            "back\ttrue\n"
            "second\ttrue\n"
            "notes\t*1one a|one b|one c|*2TWO|\n"
            "reloaded\ttrue\t0\t0\t*1one a|one b|one c|*2TWO|\n"
            // The note left shows its new number at once.
            "deleted\t0\t*1TWO|\n");
}

// A whole-line delete never takes a footnote's first line, which holds the
// note's head: refused (501), the note whole; the note's next line goes, and
// the file keeps what is left.
TEST_F(ScriptEditFollow, DeleteLineKeepsAFootnotesFirstLineAndTakesItsNextOne) {
  const std::string folder = Folder();
  const std::string out = Run(
      NotesPrologue(folder) +
      "local function note() cur:JumpStart(); cur.Column = 3; return cur:JumpFootnote() end\n"
      "ed:Insert('abcdef'); cur.Column = 3; ed:InsertFootnote(nil, -1)\n"
      "note(); ed:Insert('one a\\none b\\none c')\n"
      "note(); cur.Row = 1; out('first', ed:DeleteLine(1), notes())\n"
      "note(); cur.Row = 2; out('second', ed:DeleteLine(1), notes())\n"
      "out('reloaded', doc:SaveAs('" + folder + "/d.omd'), doc:Load('" + folder + "/d.omd'), notes())\n");
  EXPECT_EQ(out,
            "first\t501\t*1one a|one b|one c|\n"
            "second\t0\t*1one a|one c|\n"
            "reloaded\t0\t0\t*1one a|one c|\n");
}

// A footnote made and undone leaves neither its mark, its text nor its link:
// the next footnote is the first one. Made again by redo, it comes back
// with its link; a deleted mark brought back by undo keeps its number. The
// saved file is opened again to read the numbers the links give.
TEST_F(ScriptEditFollow, UndoAndRedoOfAFootnoteTakeItsLinkAlong) {
  const std::string folder = Folder();
  const std::string notes = folder + "/n.txt";
  const std::string file = folder + "/f.omd";
  const std::string out = Run(std::string("local doc = Control.Document\nlocal ed, cur = doc.Edit, doc.Cursor\n") +
                              kTextOf + kBytesOf +
                              "local function notes() doc:SaveAs('" + notes + "', nil, nil, nil, 13); "
                              "local _, n = bytes('" + notes + "'):gsub('<0D><0A>', ''); return n end\n"
                              "local function reloaded() doc:SaveAs('" + file + "'); doc:Load('" + file + "'); "
                              "return text(doc) end\n"
                              "ed:Insert('abcdef'); doc:UndoStorage()\n"
                              "cur.Row = 1; cur.Column = 3\n"
                              "out('made', ed:InsertFootnote('', -1))\n"
                              "doc:Undo()\n"
                              "out('undone', text(doc), notes())\n"
                              "cur.Row = 1; cur.Column = 5\n"
                              "out('other', ed:InsertFootnote('', -1), reloaded(), notes())\n"
                              "doc:UndoStorage(); cur.Row = 1; cur.Column = 2\n"
                              "out('before', ed:InsertFootnote('', -1))\n"
                              "doc:Undo(); doc:Redo()\n"
                              "out('redone', reloaded(), notes())\n"
                              "doc:UndoStorage(); cur.Row = 1; cur.Column = 2\n"
                              "out('deleted', ed:Delete(1), text(doc):sub(1, 2))\n"
                              "doc:Undo(); doc:UndoStorage()\n"
                              "cur.Row = 1; cur.Column = 11\n"
                              "out('back', ed:InsertFootnote('', -1), reloaded(), notes())\n");
  EXPECT_EQ(out,
            "made\ttrue\n"
            "undone\tabcdef\t0\n"
            "other\ttrue\tabcd*1ef\t1\n"
            "before\ttrue\n"
            "redone\ta*1bcd*2ef\t2\n"
            "deleted\t0\tab\n"
            "back\ttrue\ta*1bcd*2ef*3\t3\n");
}

// The variable-space manager takes the space at the caret: its relative
// width, a width that follows it and never falls below the least one.
// Reflect writes the width the manager was given into the space, relative
// or absolute, and it stays so in the saved file. Once deleted the manager
// answers nothing; on plain text it has no box and writes nothing.
TEST_F(ScriptEditFollow, TheVariableSpaceManagerSetsTheWidthOfTheSpaceAtTheCaret) {
  const std::string folder = Folder();
  const std::string out = Run(
      "local doc = Control.Document\nlocal ed, cur = doc.Edit, doc.Cursor\n"
      "local cc = doc.CurrentCharacter\n"
      "ed:Insert('ab')\n"
      "cur.Column = 2\n"
      "out('space', ed:InsertVariableSpace(0, 0, 0, 2, 1))\n"
      "cur.Column = 2\n"
      "local m = ed:CreateVariableSpaceManager()\n"
      "local w = m.Width\n"
      "out('made', m.RelWidth, m.AbsWidth, w > 0, m.MinWidth <= w, m.Height > 0)\n"
      "m.RelWidth = 4\n"
      "out('wider', m.RelWidth, m.Width == 2 * w, cc.VariableSpace.RelWidth)\n"
      "m:Reflect()\n"
      "out('reflected', cc.VariableSpace.RelWidth)\n"
      "m.Width = 0\n"
      "out('least', m.Width == m.MinWidth)\n"
      "m.AbsWidth = 5\n"
      "m:Reflect()\n"
      "out('absolute', m.RelWidth, m.AbsWidth, cc.VariableSpace.AbsWidth, cc.VariableSpace.RelWidth)\n"
      "m:Delete()\n"
      "out('deleted', m.Width)\n"
      "doc:SaveAs('" + folder + "/v.omd'); doc:Load('" + folder + "/v.omd')\n"
      "cur.Column = 2\n"
      "out('reloaded', cc.VariableSpace.AbsWidth)\n"
      "cur.Column = 1\n"
      "local n = ed:CreateVariableSpaceManager()\n"
      "n.RelWidth = 3\n"
      "n:Reflect()\n"
      "cur.Column = 2\n"
      "out('plain', n ~= nil, cc.VariableSpace.AbsWidth)\n"
      "n:Delete()\n");
  EXPECT_EQ(out,
            "space\ttrue\n"
            "made\t2.0\tnil\ttrue\ttrue\ttrue\n"
            "wider\t4.0\ttrue\t2.0\n"
            "reflected\t4.0\n"
            "least\ttrue\n"
            "absolute\tnil\t5.0\t5.0\tnil\n"
            "deleted\tnil\n"
            "reloaded\t5.0\n"
            "plain\ttrue\t5.0\n");
}

// A range's evenly-spacing manager spreads the range's characters over the
// width set on it: the run reads back through the manager at the caret and
// keeps its width across save and reload; the Edit's cancel at the caret and
// the range's cancel take runs away and leave the text. A range evenly
// spacing cannot take (a line range) hands out nothing and leaves the width
// designation.
TEST_F(ScriptEditFollow, ARangesEvenlySpacingManagerSpreadsTheRangeOverItsWidth) {
  const std::string folder = Folder();
  const std::string out = Run(
      "local doc = Control.Document\nlocal ed, cur = doc.Edit, doc.Cursor\n" + std::string(testing::kMakeRange) +
      "ed:Insert('abcdef\\nxyz')\n"
      "local line = range(2, 1, 1, 1, 1)\n"
      "out('line', string.format('%08X', line:IsExecutable(1)), line:CreateEvenlySpacingManager(), Control.FunctionMode)\n"
      "doc.Ranges:Release(2)\n"
      "local function spread(width, absolute)\n"
      "  local r = range(1, 1, 2, 1, 5)\n"  // "bcd"
      "  local m = r:CreateEvenlySpacingManager()\n"
      "  local made = m ~= nil and Control.FunctionMode\n"
      "  m:Reflect()\n"  // no width set yet: nothing is spread
      "  if absolute then m.AbsWidth = width else m.RelWidth = width end\n"
      "  local set = {m.RelWidth, m.AbsWidth}\n"
      "  m:Reflect()\n"
      "  m:Delete()\n"
      "  doc.Ranges:Release(2)\n"
      "  return made, set[1], set[2], Control.FunctionMode\n"
      "end\n"
      "local function run()\n"
      "  cur:JumpStart(); cur.Column = 2\n"
      "  local e = ed:CreateEvenlySpacingManager()\n"
      "  local rel, abs = e and e.RelWidth, e and e.AbsWidth\n"
      "  if e then e:Delete() end\n"
      "  cur:JumpStart(); cur.Column = 2\n"
      "  return rel, abs, doc.CurrentCharacter.EvenlySpacing ~= nil\n"
      "end\n"
      "local function first() local r = range(1, 1, 1, 1, 7); local s = r:GetString(); doc.Ranges:Release(2); return s end\n"
      "out('spread', spread(6))\n"
      "out('run', run())\n"
      "doc:SaveAs('" + folder + "/e.omd'); doc:Load('" + folder + "/e.omd')\n"
      "out('reloaded', run())\n"
      "cur:JumpStart(); cur.Column = 2\n"
      "out('cancel', ed:CancelEvenlySpacing(), run())\n"
      "out('text', first())\n"
      "out('spread', spread(20, true))\n"
      "out('absolute', run())\n"
      "local all = range(1, 1, 1, 1, 7)\n"
      "out('range cancel', all:CancelEvenlySpacing())\n"
      "doc.Ranges:Release(2)\n"
      "out('gone', run())\n"
      "out('text', first())\n");
  EXPECT_EQ(out,
            "line\t01010FD5\tnil\t1\n"
            "spread\t13\t6.0\tnil\t1\n"
            "run\t6.0\tnil\ttrue\n"
            "reloaded\t6.0\tnil\ttrue\n"
            "cancel\ttrue\tnil\tnil\tfalse\n"
            "text\tabcdef\n"
            "spread\t13\tnil\t20.0\t1\n"
            "absolute\tnil\t20.0\ttrue\n"
            "range cancel\ttrue\n"
            "gone\tnil\tnil\tfalse\n"
            "text\tabcdef\n");
}

// A range's manager measures its box from the range: the least width is a
// character's pitch, the width the range's own, limited as a put asks; no width is
// set on it until one is put.
TEST_F(ScriptEditFollow, ARangesManagerMeasuresItsBoxFromTheRange) {
  const std::string out = Run(
      "local doc = Control.Document\nlocal ed, cur = doc.Edit, doc.Cursor\n" + std::string(testing::kMakeRange) +
      "ed:Insert('abcdef')\n"
      "local r = range(1, 1, 2, 1, 5)\n"  // "bcd": three letters, each narrower than a character
      "local m = r:CreateEvenlySpacingManager()\n"
      "local least = m.MinWidth\n"
      "out('box', least > 0, m.Width > least and m.Width < 3 * least, m.Height > 0, m.RelWidth, m.AbsWidth)\n"
      "m.Width = 0\n"
      "out('least', m.Width == least, m.RelWidth)\n"
      "m.Width = 100000\n"
      "out('line', m.Width > 3 * least, m.Width < 100000)\n"
      "m:Delete()\n"
      "out('gone', Control.FunctionMode)\n");
  EXPECT_EQ(out,
            "box\ttrue\ttrue\ttrue\tnil\tnil\n"
            "least\ttrue\t1.0\n"
            "line\ttrue\ttrue\n"
            "gone\t1\n");
}

// The manager's Right and Left move the box's far edge with the caret, a
// normal step by a character and a fine one by less; any other count does
// nothing. A width past the line holds at its end. xovDelete gives the
// manager up and puts the caret back in the text where the box began.
TEST_F(ScriptEditFollow, TheVariableSpaceManagersEdgeFollowsItsStepsAndXovDeleteReturnsToTheText) {
  const std::string out = Run(
      "local doc = Control.Document\nlocal ed, cur = doc.Edit, doc.Cursor\n"
      "ed:Insert('abcdef')\n"
      "cur.Column = 3\n"
      "out('space', ed:InsertVariableSpace(0, 0, 0, 2, 1))\n"
      "cur.Column = 3\n"
      "local m = ed:CreateVariableSpaceManager()\n"
      "local w = m.Width\n"
      "out('odd counts', m:Right(3), m:Left(0), m.Width == w)\n"
      "out('normal', m:Right(2), m.Width > w)\n"
      "local w2 = m.Width\n"
      "out('fine', m:Left(1), m.Width < w2, m.Width > w)\n"
      "m.Width = 100000000\n"
      "local long = m.Width\n"
      "out('line end', long < 100000000, long > w2)\n"
      "m.RelWidth = 1.25\n"
      "out('tenths', m.RelWidth)\n"
      "m:xovDelete()\n"
      "out('back', cur.Column, m.Width)\n");
  EXPECT_EQ(out,
            "space\ttrue\n"
            "odd counts\tfalse\tfalse\ttrue\n"
            "normal\ttrue\ttrue\n"
            "fine\ttrue\ttrue\ttrue\n"
            "line end\ttrue\ttrue\n"
            "tenths\t1.2\n"
            "back\t3\tnil\n");
}

// The footnote jump goes from a mark to the start of its text, where typing
// goes into the note, and from the note's head back to its mark; elsewhere
// it answers false and the caret stays.
TEST_F(ScriptEditFollow, TheFootnoteJumpGoesFromTheMarkToItsTextAndBack) {
  const std::string folder = Folder();
  const std::string out = Run(std::string("local doc = Control.Document\nlocal ed, cur = doc.Edit, doc.Cursor\n") +
                              kBytesOf +
                              "local function notes() doc:SaveAs('" + folder + "/n.txt', nil, nil, nil, 13); "
                              "return bytes('" + folder + "/n.txt') end\n"
                              "ed:Insert('abc')\n"
                              "cur.Column = 2\n"
                              "out('made', ed:InsertFootnote('', -1))\n"
                              "cur.Column = 1\n"
                              "out('plain', cur:JumpFootnote(), cur.Column)\n"
                              "cur.Column = 2\n"
                              "out('to text', cur:JumpFootnote())\n"
                              "ed:Insert('note')\n"
                              "out('typed', notes())\n"
                              "cur.Column = 1\n"
                              "out('back', cur:JumpFootnote())\n"
                              "ed:Insert('y')\n"
                              "doc:SaveAs('" + folder + "/j.omd'); doc:Load('" + folder + "/j.omd')\n"
                              "out('body', doc.Edit:SelectAll(1, false) and doc.Ranges:Add():GetString(5)[1])\n");
  EXPECT_EQ(out,
            "made\ttrue\n"
            "plain\tfalse\t1\n"
            "to text\ttrue\n"
            "typed\t*1note<0D><0A>\n"
            "back\ttrue\n"
            "body\tay*1bc\n");
}

// With the page style's notes switched off the notes have nowhere to show:
// the jump from a mark beeps and leaves the caret on the mark. Switched on
// again, the jump reaches the note.
TEST_F(ScriptEditFollow, TheFootnoteJumpBeepsAndStaysWhileThePageStyleHidesTheNotes) {
  static_cast<void>(platform::TakeBeepCount());
  const std::string out = Run(
      "local doc = Control.Document\nlocal ed, cur = doc.Edit, doc.Cursor\n"
      "ed:Insert('abc')\n"
      "cur.Column = 2; ed:InsertFootnote('', -1)\n"
      "doc.PageSetup:__SetDocumentFootNote(0, 5, 1, 1)\n"
      "cur.Row = 1; cur.Column = 2\n"
      "out('hidden', cur:JumpFootnote(), cur.Row, cur.Column)\n"
      "ed:Insert('x')\n"
      "doc.PageSetup:__SetDocumentFootNote(1, 5, 1, 1)\n"
      "cur.Row = 1; cur.Column = 3\n"
      "out('shown', cur:JumpFootnote())\n"
      "ed:Insert('n')\n"
      "out('text', doc.Edit:SelectAll(1, false) and doc.Ranges:Add():GetString(5)[1])\n");
  EXPECT_EQ(platform::TakeBeepCount(), 1u) << "one refused jump";
  EXPECT_EQ(out, "hidden\tfalse\t1\t2\nshown\ttrue\ntext\t*1n\n");
}

// A footnote made between two footnotes of a loaded file gets its text
// between theirs, and keeps it there through the next save; a mark taken out
// takes only its own note along. The current layout keeps unnumbered marks
// (each note shows its letter); the older one numbered marks (the new note
// shows its placeholder until numbered).
TEST_F(ScriptEditFollow, AFootnoteMadeBetweenTwoLoadedOnesHasItsTextBetweenTheirs) {
  const std::string folder = Folder();
  const struct {
    const char* type;
    const char* ext;
    const char* make;
    const char* between;
    const char* expected;
  } layouts[] = {
      {"nil", "omd", "note(5, 'C'); note(2, 'A')", "note(4, 'B')",
       "loaded\t0\tA<0D><0A>C<0D><0A>\n"
       "between\tA<0D><0A>B<0D><0A>C<0D><0A>\n"
       "again\tA<0D><0A>B<0D><0A>C<0D><0A>\n"
       "cut\tA<0D><0A>C<0D><0A>\n"},
      {"60", "obw", "note(2); note(6)", "note(4)",
       "loaded\t0\t*1<0D><0A>*2<0D><0A>\n"
       "between\t*1<0D><0A>*2<0D><0A>*3<0D><0A>\n"
       "again\t*1<0D><0A>*2<0D><0A>*3<0D><0A>\n"
       "cut\t*1<0D><0A>*2<0D><0A>\n"},
  };
  for (const auto& layout : layouts) {
    const std::string b = folder + "/b." + layout.ext;
    const std::string c = folder + "/c." + layout.ext;
    const std::string out = Run(std::string("local doc = Control.Document\nlocal ed, cur = doc.Edit, doc.Cursor\n") +
                                kBytesOf +
                                "local function notes() doc:SaveAs('" + folder + "/n.txt', nil, nil, nil, 13); "
                                "return bytes('" + folder + "/n.txt') end\n"
                                // A format without a number marks only the next note, with its text.
                                "local function note(column, mark)\n"
                                "  if mark then doc.FootnoteFormat.Format = mark end\n"
                                "  cur.Row = 1; cur.Column = column; ed:InsertFootnote('', -1)\n"
                                "end\n"
                                "ed:Insert('abcdef')\n" +
                                layout.make + "\n"
                                "out('saved', doc:SaveAs('" + b + "', nil, nil, nil, " + layout.type + "))\n"
                                "out('loaded', doc:Load('" + b + "'), notes())\n" +
                                layout.between + "\n"
                                "out('between', notes())\n"
                                "doc:SaveAs('" + c + "', nil, nil, nil, " + layout.type + "); doc:Load('" + c + "')\n"
                                "out('again', notes())\n"
                                "cur.Row = 1; cur.Column = 4; ed:Delete(1)\n"
                                "out('cut', notes())\n");
    EXPECT_EQ(out, std::string("saved\t0\n") + layout.expected) << layout.type;
  }
}

// The current character's footnote reads the mark at the caret afresh:
// the number of a numbered mark with no text of its own, the literal text
// of an unnumbered one, and nothing once the caret has left the mark. A
// mark made without a character style names none.
TEST_F(ScriptEditFollow, TheCurrentFootnoteReadsTheMarkAtTheCaret) {
  const std::string out = Run(
      "local doc = Control.Document\nlocal ed, cur = doc.Edit, doc.Cursor\n"
      "ed:Insert('abc')\n"
      "cur.Column = 2\n"
      "ed:InsertFootnote('', -1)\n"
      "cur.Column = 1\n"
      "out('plain', doc.CurrentCharacter.Footnote == nil)\n"
      "cur.Column = 2\n"
      "local f = doc.CurrentCharacter.Footnote\n"
      "out('numbered', f.Number, '[' .. f.String .. ']', f.Size, f.Style)\n"
      "doc.FootnoteFormat.Format = '#'\n"
      "cur.Column = 1\n"
      "ed:InsertFootnote('', -1)\n"
      "cur.Column = 1\n"
      "local g = doc.CurrentCharacter.Footnote\n"
      "out('literal', g.Number, g.String, g.Size)\n"
      "cur.Column = 2\n"
      "out('moved', f.Number, f.String, f.Size, f.Style)\n"
      "cur.Column = 3\n"
      "out('second', doc.CurrentCharacter.Footnote.Number)\n");
  EXPECT_EQ(out,
            "plain\ttrue\n"
            "numbered\t1\t[]\t1\t\n"
            "literal\t0\t#\t1\n"
            "moved\t-1\tnil\tnil\tnil\n"
            "second\t1\n");
}

// Numbering made at the caret, one at the head of each paragraph: each reads
// back its number, fixed start and level through the current character, a
// fixed start goes on counting from it and one outside 0-999 counts as none;
// plain text has none. Undo takes the last one out and redo brings it back.
TEST_F(ScriptEditFollow, NumberingMadeAtTheCaretCountsItsLevelAndReadsBack) {
  const std::string out = Run(
      "local doc = Control.Document\nlocal ed, cur = doc.Edit, doc.Cursor\n"
      "ed:Insert('plain'); ed:InsertReturn()\n"
      "local made = {}\n"
      "for _, v in ipairs({{1, -1}, {2, -1}, {2, -1}, {1, -1}, {2, -1}, {1, 5}, {1, -1}, {1, 1000}}) do\n"
      "  made[#made + 1] = tostring(ed:InsertNumbering(v[1], v[2]))\n"
      "  ed:Insert('x'); ed:InsertReturn()\n"
      "end\n"
      "out('made', table.concat(made, ','))\n"
      "local function at(row)\n"
      "  cur:JumpStart(); for _ = 2, row do cur:Down() end; cur.Column = 1\n"
      "  return doc.CurrentCharacter.Numbering\n"
      "end\n"
      "out('plain', at(1) == nil)\n"
      "for row = 2, 9 do\n"
      "  local n = at(row)\n"
      "  out(row, n.Number, n.InitialNumber, n.formatNumber, n:IsRefered())\n"
      "end\n"
      "cur:JumpEnd(); doc:UndoStorage()\n"
      "out('last', ed:InsertNumbering(1, -1))\n"
      "cur.Column = 1\n"
      "out('made', doc.CurrentCharacter.Numbering.Number)\n"
      "doc:UndoStorage(); doc:Undo()\n"
      "cur:JumpEnd(); cur.Column = 1\n"
      "out('undone', doc.CurrentCharacter.Numbering == nil)\n"
      "doc:Redo()\n"
      "cur:JumpEnd(); cur.Column = 1\n"
      "out('redone', doc.CurrentCharacter.Numbering.Number)\n");
  EXPECT_EQ(out,
            "made\t0,0,0,0,0,0,0,0\n"
            "plain\ttrue\n"
            "2\t1\t-1\t1\tfalse\n"
            "3\t1\t-1\t2\tfalse\n"
            "4\t2\t-1\t2\tfalse\n"
            "5\t2\t-1\t1\tfalse\n"
            "6\t1\t-1\t2\tfalse\n"
            "7\t5\t5\t1\tfalse\n"
            "8\t6\t-1\t1\tfalse\n"
            "9\t7\t-1\t1\tfalse\n"
            "last\t0\n"
            "made\t8\n"
            "undone\ttrue\n"
            "redone\t8\n");
}

// A text file inserted by IEdit.InsertFile goes in as whole lines before
// the caret's line: plain text with its line ends (type 10; a last line
// without one gets one, so the caret's line stays whole), a comma-separated
// file field by field as lines (11) or as a row of tabs (12); the caret
// keeps its row and column, where the first line that went in now stands.
// A missing file fails and the text stays.
TEST_F(ScriptEditFollow, ATextFileInsertedGoesInAsLinesBeforeTheCaretsLine) {
  const std::string folder = Folder();
  const std::string out = Run(std::string("local doc = Control.Document\nlocal ed, cur = doc.Edit, doc.Cursor\n") +
                              kTextOf +
                              "local function write(name, bytes) local f = io.open('" + folder +
                              "/' .. name, 'wb'); f:write(bytes); f:close(); return '" + folder + "/' .. name end\n"
                              "local plain = write('in.txt', 'one\\r\\ntwo')\n"
                              "local csv = write('in.csv', 'x,\"y,z\"\\r\\n')\n"
                              "for _, c in ipairs({{plain, 10}, {csv, 11}, {csv, 12}}) do\n"
                              "  doc:Load(write('base.txt', 'abc\\r\\ndef'), nil, 10)\n"
                              "  cur.Row = 2; cur.Column = 2\n"
                              "  out(c[2], ed:InsertFile(c[1], nil, c[2]), text(doc), cur.Row, cur.Column)\n"
                              "end\n"
                              "out('missing', ed:InsertFile('" + folder + "/none.txt', nil, 10), text(doc))\n");
  // The range's text shows a tab as a space.
  EXPECT_EQ(out,
            "10\t0\tabc/one/two/def\t2\t2\n"
            "11\t0\tabc/x/y,z/def\t2\t2\n"
            "12\t0\tabc/x y,z/def\t2\t2\n"
            "missing\t16844856\tabc/x y,z/def\n");
}

// A document file inserted by IEdit.InsertFile goes in as whole lines before
// the caret's line as a text file does, its last line given a line end, and
// the caret keeps its row and column.
TEST_F(ScriptEditFollow, ADocumentFileInsertedGoesInAsLinesBeforeTheCaretsLine) {
  const std::string folder = Folder();
  const std::string out = Run(std::string("local doc = Control.Document\nlocal ed, cur = doc.Edit, doc.Cursor\n") +
                              kTextOf +
                              "ed:Insert('one\\ntwo')\n"
                              "out('saved', doc:SaveAs('" + folder + "/part.omd'))\n"
                              "local f = io.open('" + folder + "/base.txt', 'wb'); f:write('abc\\r\\ndef'); f:close()\n"
                              "doc:Load('" + folder + "/base.txt', nil, 10)\n"
                              "cur.Row = 2; cur.Column = 2\n"
                              "out('inserted', ed:InsertFile('" + folder + "/part.omd'), text(doc), cur.Row, cur.Column)\n");
  EXPECT_EQ(out,
            "saved\t0\n"
            "inserted\t0\tabc/one/two/def\t2\t2\n");
}

// A correction's text made longer or shorter by a script moves the lines
// after it along: a letter typed at a later row's first column heads that
// row's paragraph, also on the next page, and the file keeps the new text.
TEST_F(ScriptEditFollow, ACorrectionsNewTextLeavesTheLinesAfterItOnTheirText) {
  const std::string folder = Folder();
  for (const char* replacement : {"string.rep('w', 200)", "'Z'"}) {
    SCOPED_TRACE(replacement);
    const std::string out = Run(std::string("local doc = Control.Document\nlocal ed, cur = doc.Edit, doc.Cursor\n") +
                                kTextOf +
                                "for i = 1, 60 do ed:Insert('p' .. i .. 'abcdef'); ed:InsertReturn() end\n"
                                "cur:JumpStart(); cur.Column = 2; ed:CorrectionInsert('XY')\n"
                                "cur.Row = 1; cur.Column = 2\n"
                                "local new = " + replacement + "\n"
                                "doc.Present.Correction.Text = new\n"
                                "out('text', doc.Present.Correction.Text == new)\n"
                                "for _, row in ipairs({5, 20, 40}) do cur.Row = row; cur.Column = 1; ed:Insert('Q') end\n"
                                "local function check()\n"
                                "  local t, bad = text(doc), {}\n"
                                "  for p in (t .. '/'):gmatch('([^/]*)/') do\n"
                                "    if p:find('Q', 2, true) then bad[#bad + 1] = p end\n"
                                "  end\n"
                                "  local _, typed = t:gsub('Q', '')\n"
                                "  return typed, table.concat(bad, ',')\n"
                                "end\n"
                                "out('typed', check())\n"
                                "out('reloaded', doc:SaveAs('" + folder + "/c.omd'), doc:Load('" + folder + "/c.omd'), check())\n"
                                "cur:JumpStart(); cur.Column = 2; out('kept', doc.Present.Correction.Text == new)\n");
    EXPECT_EQ(out, "text\ttrue\ntyped\t3\t\nreloaded\t0\t0\t3\t\nkept\ttrue\n");
  }
}

// A script's Insert of several lines is one member call and one undo step,
// in the main text as in a footnote's: one undo takes back every line it
// made, one redo brings them all back. A repeated InsertReturn or DeleteLine
// is one step too. Inputs made by separate calls stay steps of their own, and
// the text redone is the text the file keeps.
TEST_F(ScriptEditFollow, AMultiLineInsertIsOneUndoStepInTheTextAndInAFootnote) {
  const std::string folder = Folder();
  const std::string text = Run(std::string("local doc = Control.Document\nlocal ed, cur = doc.Edit, doc.Cursor\n") +
                               kTextOf +
                               "out('insert', ed:Insert('abc\\tdef\\nghi\\r\\njkl\\n'), ed:Insert('w'), text(doc))\n"
                               "doc:Undo(); out('undo', text(doc))\n"
                               "doc:Undo(); out('undo', text(doc))\n"
                               "doc:Redo(); out('redo', text(doc))\n"
                               "cur.Row = 2; cur.Column = 1\n"
                               "out('returns', ed:InsertReturn(3), text(doc))\n"
                               "doc:Undo(); out('undo', text(doc))\n"
                               "cur.Row = 1; cur.Column = 1\n"
                               "out('lines', ed:DeleteLine(2), text(doc))\n"
                               "doc:Undo(); out('undo', text(doc))\n"
                               "out('kept', doc:SaveAs('" + folder + "/one.omd'), doc:Load('" + folder + "/one.omd'), text(doc))\n");
  EXPECT_EQ(text,
            "insert\t0\t0\tabc def/ghi/jkl/w\n"
            "undo\tabc def/ghi/jkl\n"
            "undo\t\n"
            "redo\tabc def/ghi/jkl\n"
            "returns\t0\tabc def////ghi/jkl\n"
            "undo\tabc def/ghi/jkl\n"
            "lines\t0\tjkl\n"
            "undo\tabc def/ghi/jkl\n"
            "kept\t0\t0\tabc def/ghi/jkl\n");
  const std::string note = Run(std::string("local doc = Control.Document\nlocal ed, cur = doc.Edit, doc.Cursor\n") +
                               kTextOf +
                               "ed:Insert('abc'); cur.Column = 3; ed:InsertFootnote(nil, -1)\n"
                               "cur:JumpStart(); cur.Column = 3; cur:JumpFootnote()\n"
                               "out('note', ed:Insert('one a\\none b\\r\\none c'), text(doc))\n"
                               "doc:Undo(); out('undo', text(doc))\n"
                               "doc:Redo(); out('redo', text(doc))\n");
  EXPECT_EQ(note, "note\t0\t*1one a/one b/one c/\nundo\t*1/\nredo\t*1one a/one b/one c/\n");
}

// A leader asked for on a line below the text goes there as typed text
// would: the text reaches down to that line, filled out to the caret's
// column, and the file keeps it.
TEST_F(ScriptEditFollow, ALeaderBelowTheTextGoesInWhereTypingWould) {
  const std::string folder = Folder();
  const std::string out = Run(std::string("local doc = Control.Document\nlocal ed, cur = doc.Edit, doc.Cursor\n") +
                              kTextOf +
                              "ed:Insert('abc')\n"
                              "cur.Row = 3; cur.Column = 4\n"
                              "out('leader', ed:InsertLeader(1, 0, 0), text(doc))\n"
                              "cur.Row = 3; cur.Column = 5; ed:Insert('Z')\n"
                              "out('kept', doc:SaveAs('" + folder + "/leader.omd'), doc:Load('" + folder + "/leader.omd'), text(doc))\n");
  EXPECT_EQ(out, "leader\ttrue\tabc//    \nkept\t0\t0\tabc//    Z\n");
}

// An element a script inserts by command is an undo step of its own: the
// typing before it stays when it is undone, and comes back with it on redo.
// The caret goes on behind the element, so the typing after it follows it.
TEST_F(ScriptEditFollow, AnElementInsertedByCommandIsUndoneWithoutTheTypingBeforeIt) {
  const std::string out = Run(std::string("local doc = Control.Document\nlocal ed, cur = doc.Edit, doc.Cursor\n") +
                              kTextOf +
                              "ed:Insert('abc'); cur.Column = 2\n"
                              "out('leader', ed:InsertLeader(1, 0, 0), text(doc))\n"
                              "doc:Undo(); out('undo', text(doc))\n"
                              "doc:Redo(); out('redo', text(doc))\n"
                              "ed:Insert('xyz'); cur.Column = 2\n"
                              "out('space', ed:InsertVariableSpace(0, 0, 0, 2, 1), text(doc))\n"
                              "doc:Undo(); out('undo', text(doc))\n");
  EXPECT_EQ(out, "leader\ttrue\ta bc\nundo\tabc\nredo\ta bc\nspace\ttrue\ta\t xyzbc\nundo\ta xyzbc\n");
}

// After undoing a footnote's typed lines and redoing some of them, the
// caret stands after the last input redone, and a letter typed there goes
// there: the note's lines follow the text that came back.
TEST_F(ScriptEditFollow, TypingAfterRedoInAFootnoteGoesAfterTheLastInputRedone) {
  struct Case {
    int redone;
    const char* caret;
    const char* text;
  };
  const Case cases[] = {{1, "1,8", "*1one aZ/"},
                        {2, "2,1", "*1one a/Z/"},
                        {3, "2,6", "*1one a/one bZ/"},
                        {4, "3,1", "*1one a/one b/Z/"},
                        {5, "3,6", "*1one a/one b/one cZ/"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.redone);
    const std::string out = Run(std::string("local doc = Control.Document\nlocal ed, cur = doc.Edit, doc.Cursor\n") +
                                kTextOf +
                                "ed:Insert('abc'); cur.Column = 3; ed:InsertFootnote(nil, -1)\n"
                                "cur:JumpStart(); cur.Column = 3; cur:JumpFootnote()\n"
                                "ed:Insert('one a'); ed:InsertReturn(); ed:Insert('one b'); ed:InsertReturn(); "
                                "ed:Insert('one c')\n"
                                "for i = 1, 5 do doc:Undo() end\n"
                                "for i = 1, " + std::to_string(c.redone) + " do doc:Redo() end\n"
                                "out(cur.Row .. ',' .. cur.Column)\n"
                                "ed:Insert('Z'); out(text(doc))\n");
    EXPECT_EQ(out, std::string(c.caret) + "\n" + c.text + "\n");
  }
}

}  // namespace
}  // namespace mavo::host
