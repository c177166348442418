// Numbering references and page references as a script makes them: a point
// designated first, then the reference at the caret, which shows the number
// or the page of what it points at, jumps there and back, and comes and
// goes with undo and redo.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/tests/script_output_fixture.h"
#include "host/tests/stored_stream.h"

namespace mavo::host {
namespace {

using testing::kTextOf;
using testing::ScriptOutputTest;

class ScriptReferences : public ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) {
    return ScriptOutputTest::Run(std::string("local doc = Control.Document\n"
                                             "local ed, cur, cc = doc.Edit, doc.Cursor, doc.CurrentCharacter\n") +
                                     kTextOf + script,
                                 "=references");
  }
  // "第１章n1/第２章n2/see 第１章" (a reference to the first numbering) saved,
  // then the file's "NumberingLink" stream damaged: its entry count claims
  // far more entries than it holds.
  void SaveWithDamagedLinks(const std::string& file) {
    ASSERT_EQ(Run("for i = 1, 2 do ed:InsertNumbering(1, -1); ed:Insert('n' .. i); ed:InsertReturn() end\n"
                  "ed:Insert('see ')\n"
                  "cur.Row = 1; cur.Column = 1; ed:PointReferNumbering()\n"
                  "cur:JumpEnd(); ed:InsertReferNumbering()\n"
                  "out(text(), doc:SaveAs('" + file + "'))\n"),
              "第１章n1/第２章n2/see 第１章\t0\n");
    ASSERT_NO_FATAL_FAILURE(ClaimFarMoreLinks(file, u"NumberingLink"));
  }
  // The link stream's count (after its version words and total length)
  // claims far more links than it holds.
  static void ClaimFarMoreLinks(const std::string& file, const char16_t* stream) {
    ASSERT_NO_FATAL_FAILURE(testing::RewriteStoredStream(file, stream, [](std::vector<std::uint8_t>& bytes) {
      ASSERT_GE(bytes.size(), 10u);
      bytes[8] = 0x01;
      bytes[9] = 0x00;
    }));
  }
};

// Three numberings of level 1; a reference to the second reads its number
// and shows it once laid out (the saved file read back); a numbering made
// before the target moves both on. Designating plain text fails with its
// code, and without a designated point nothing is made.
TEST_F(ScriptReferences, AReferenceShowsTheNumberOfItsNumberingAndFollowsIt) {
  const std::string folder = Folder();
  const std::string out = Run(
      "for i = 1, 3 do ed:InsertNumbering(1, -1); ed:Insert('n' .. i); ed:InsertReturn() end\n"
      "ed:Insert('see ')\n"
      "out('no point', ed:InsertReferNumbering())\n"
      "cur.Row = 1; cur.Column = 5\n"
      "out('plain', string.format('0x%08X', ed:PointReferNumbering()))\n"
      "cur.Row = 2; cur.Column = 1\n"
      "out('point', ed:PointReferNumbering(), doc.ReferPoint.Numbering)\n"
      "cur:JumpEnd()\n"
      "out('made', ed:InsertReferNumbering())\n"
      "cur.Row = 4; cur.Column = 5\n"
      "out('reads', cc.ReferNumbering.Number, cc.Numbering == nil)\n"
      "cur.Row = 1; cur.Column = 1\n"
      "ed:InsertNumbering(1, -1); ed:Insert('n0'); ed:InsertReturn()\n"
      "cur.Row = 5; cur.Column = 5\n"
      "out('moved on', cc.ReferNumbering.Number)\n"
      "doc:SaveAs('" + folder + "/r.omd'); doc:Load('" + folder + "/r.omd')\n"
      "out('loaded', text())\n");
  EXPECT_EQ(out,
            "no point\tfalse\n"
            "plain\t0x01011B8D\n"
            "point\t0\t1\n"
            "made\ttrue\n"
            "reads\t2\ttrue\n"
            "moved on\t3\n"
            "loaded\t第１章n0/第２章n1/第３章n2/第４章n3/see 第３章\n");
}

// Numberings and a reference follow an edit before them at once, read
// straight after it (nothing drawn, nothing loaded): a numbering put in
// first, deleted, the deletion undone and redone.
TEST_F(ScriptReferences, NumbersMovedByAnEditShowAtOnceInTheText) {
  const std::string out = Run(
      "ed:Insert('x'); ed:InsertReturn()\n"
      "ed:InsertNumbering(1, -1); ed:Insert('a'); ed:InsertReturn()\n"
      "ed:InsertNumbering(1, -1); ed:Insert('b'); ed:InsertReturn(); ed:Insert('see ')\n"
      "cur.Row = 3; cur.Column = 1; ed:PointReferNumbering()\n"
      "cur:JumpEnd(); ed:InsertReferNumbering()\n"
      "out('made', text())\n"
      "cur.Row = 1; cur.Column = 1; ed:InsertNumbering(1, -1)\n"
      "out('first', text())\n"
      "doc:UndoStorage(); cur.Row = 1; cur.Column = 1; ed:Delete(1)\n"
      "out('deleted', text())\n"
      "doc:Undo()\n"
      "out('undone', text())\n"
      "doc:Redo()\n"
      "out('redone', text())\n");
  EXPECT_EQ(out,
            "made\tx/第１章a/第２章b/see 第２章\n"
            "first\t第１章x/第２章a/第３章b/see 第３章\n"
            "deleted\tx/第１章a/第２章b/see 第２章\n"
            "undone\t第１章x/第２章a/第３章b/see 第３章\n"
            "redone\tx/第１章a/第２章b/see 第２章\n");
}

// The jumps between a numbering and its reference, either member from
// either side; undo takes the reference out and redo brings it back.
TEST_F(ScriptReferences, JumpsGoBetweenANumberingAndItsReferenceAndUndoTakesTheReferenceOut) {
  const std::string out = Run(
      "ed:Insert('x'); ed:InsertReturn(); ed:InsertNumbering(1, 4); ed:Insert('target'); ed:InsertReturn()\n"
      "ed:Insert('see ')\n"
      "cur.Row = 2; cur.Column = 1; ed:PointReferNumbering()\n"
      "cur.Row = 3; cur.Column = 5; doc:UndoStorage()\n"
      "out('made', ed:InsertReferNumbering())\n"
      "cur.Row = 3; cur.Column = 5\n"
      "out('to numbering', cur:JumpNumbering(), cur.Row, cc.Numbering and cc.Numbering.Number)\n"
      "out('back', cur:JumpReferNumbering(), cur.Row, cc.ReferNumbering and cc.ReferNumbering.Number)\n"
      "cur.Row = 3; cur.Column = 1\n"
      "out('plain', cur:JumpNumbering(), cur:JumpReferNumbering(), cur:JumpReferPage(), cur.Row, cur.Column)\n"
      "doc:UndoStorage(); doc:Undo()\n"
      "cur.Row = 3; cur.Column = 5\n"
      "out('undone', cc.ReferNumbering == nil)\n"
      "doc:Redo()\n"
      "cur.Row = 3; cur.Column = 5\n"
      "out('redone', cc.ReferNumbering and cc.ReferNumbering.Number)\n");
  EXPECT_EQ(out,
            "made\ttrue\n"
            "to numbering\ttrue\t2\t4\n"
            "back\ttrue\t3\t4\n"
            "plain\tfalse\tfalse\tfalse\t3\t1\n"
            "undone\ttrue\n"
            "redone\t4\n");
}

// A numbering taken out and brought back by undo keeps its fixed start and
// its reference; while it is gone the reference points at nothing.
TEST_F(ScriptReferences, UndoBringsBackADeletedNumberingWithItsStartAndItsReference) {
  const std::string out = Run(
      "ed:InsertNumbering(1, 7); ed:Insert('a'); ed:InsertReturn(); ed:Insert('see ')\n"
      "cur.Row = 1; cur.Column = 1; ed:PointReferNumbering()\n"
      "cur:JumpEnd(); ed:InsertReferNumbering()\n"
      "local function ref() cur.Row = 2; cur.Column = 5; return cc.ReferNumbering.Number end\n"
      "doc:UndoStorage(); cur.Row = 1; cur.Column = 1\n"
      "out('deleted', ed:Delete(1), ref())\n"
      "doc:UndoStorage(); doc:Undo()\n"
      "cur.Row = 1; cur.Column = 1\n"
      "local n = cc.Numbering\n"
      "out('back', n.Number, n.InitialNumber, n:IsRefered(), ref())\n"
      "doc:Redo()\n"
      "out('redone', ref())\n");
  EXPECT_EQ(out,
            "deleted\t0\t-1\n"
            "back\t7\t7\ttrue\t7\n"
            "redone\t-1\n");
}

// Without an initial value a numbering counts on, as one made with -1 does;
// a value of 0 fixes the number at 0.
TEST_F(ScriptReferences, ANumberingMadeWithoutAnInitialValueCountsOn) {
  const std::string out = Run(
      "ed:InsertNumbering(1); ed:Insert('a'); ed:InsertReturn()\n"
      "ed:InsertNumbering(1); ed:Insert('b'); ed:InsertReturn()\n"
      "ed:InsertNumbering(1, 0); ed:Insert('c')\n"
      "local got = {}\n"
      "for row = 1, 3 do cur.Row = row; cur.Column = 1; local n = cc.Numbering\n"
      "  got[#got + 1] = n.Number .. ':' .. n.InitialNumber end\n"
      "out('numbers', table.concat(got, ','))\n");
  EXPECT_EQ(out, "numbers\t1:-1,2:-1,0:0\n");
}

// Numbers as the text shows them: a level-2 numbering starts again after
// each level-1 one (its parent); an initial value fixes a number and the
// next of its level counts on from it, a value above 999 is no initial
// value; a reference whose numbering was deleted shows one "=" for each byte
// its text had.
TEST_F(ScriptReferences, NumbersFollowTheLevelsTheInitialValuesAndADeletedTarget) {
  const struct {
    const char* script;
    const char* text;
  } cases[] = {
      {"for i, level in ipairs({1, 2, 2, 1, 2}) do\n"
       "  ed:InsertNumbering(level, -1); ed:Insert('n' .. i); ed:InsertReturn() end\n",
       "第１章n1/第１節n2/第２節n3/第２章n4/第１節n5"},
      {"for i, initial in ipairs({-1, 5, -1, 1000}) do\n"
       "  ed:InsertNumbering(1, initial); ed:Insert('n' .. i); ed:InsertReturn() end\n",
       "第１章n1/第５章n2/第６章n3/第７章n4"},
      {"for i = 1, 2 do ed:InsertNumbering(1, -1); ed:Insert('n' .. i); ed:InsertReturn() end\n"
       "ed:Insert('see ')\n"
       "cur.Row = 2; cur.Column = 1; ed:PointReferNumbering()\n"
       "cur:JumpEnd(); ed:InsertReferNumbering()\n"
       "cur.Row = 2; cur.Column = 1; ed:Delete(1)\n",
       "第１章n1/n2/see ======"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(Run(std::string(c.script) + "out(text())\n"), std::string(c.text) + "\n");
  }
}

// The numbering formats a script sets show in the numbers made after: a
// format of its own, a level-2 format that takes the number of its level-1
// parent first, and a level 2 with no parent, which counts on through the
// level-1 numberings. The file keeps the format.
TEST_F(ScriptReferences, NumbersShowTheFormatsAndParentsAScriptSets) {
  const std::string folder = Folder();
  const struct {
    const char* setting;
    const char* text;
  } cases[] = {
      {"n:Item(1).Format = '§%１'", "§１n1/第１節n2/第２節n3/§２n4/第１節n5"},
      {"n:Item(2).Format = '%{1}%１－%１'", "第１章n1/１－１n2/１－２n3/第２章n4/２－１n5"},
      {"n:Item(2).ParentNumber = -1", "第１章n1/第１節n2/第２節n3/第２章n4/第３節n5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    const std::string out = Run(std::string("local n = doc.NumberingFormats\n") + c.setting + "\n"
        "for i, level in ipairs({1, 2, 2, 1, 2}) do\n"
        "  ed:InsertNumbering(level, -1); ed:Insert('n' .. i); ed:InsertReturn() end\n"
        "out(text())\n"
        "out(doc:SaveAs('" + folder + "/f.omd'), doc:Load('" + folder + "/f.omd'), text())\n");
    EXPECT_EQ(out, std::string(c.text) + "\n0\t0\t" + c.text + "\n");
  }
}

// A page reference on the first page to a point on the second reads that
// page back, jumps to its target, and shows the page once laid out (the
// saved file read back).
TEST_F(ScriptReferences, APageReferenceShowsThePageOfItsTargetAndJumpsThere) {
  const std::string folder = Folder();
  const std::string out = Run(
      "ed:Insert('see '); ed:InsertReturn()\n"
      "for i = 1, 80 do ed:Insert('line ' .. i); ed:InsertReturn() end\n"
      "cur:Jump(2, 1); cur.Column = 3\n"
      "local row = cur.Row\n"
      "out('point', ed:PointReferPage(), doc.ReferPoint.Page)\n"
      "cur:Jump(1, 1); cur.Column = 5\n"
      "out('made', ed:InsertReferPage())\n"
      "cur.Column = 5\n"
      "out('reads', cc.ReferPage and cc.ReferPage.Number)\n"
      "out('jump', cur:JumpReferPage(), cur.Page, cur.Row == row)\n"
      "doc:SaveAs('" + folder + "/p.omd'); doc:Load('" + folder + "/p.omd')\n"
      "out('loaded', text():match('^[^/]*'))\n");
  EXPECT_EQ(out,
            "point\t0\t2\n"
            "made\ttrue\n"
            "reads\t2\n"
            "jump\ttrue\t2\ttrue\n"
            "loaded\tsee P.2参照\n");
}

// A page reference made at the caret is one step of the history with the
// target put at the designated point: undo takes both out, redo puts both
// back, and the saved file brings back what redo showed, still pointing.
TEST_F(ScriptReferences, UndoTakesAPageReferenceOutWithItsTargetAndRedoPutsBothBack) {
  const std::string folder = Folder();
  const std::string out = Run(
      "ed:Insert('see \\nabcdef'); doc:UndoStorage()\n"
      "cur.Row = 2; cur.Column = 3; out('point', ed:PointReferPage())\n"
      "cur.Row = 1; cur.Column = 5; out('made', ed:InsertReferPage(), text())\n"
      "doc:UndoStorage(); doc:Undo()\n"
      "cur.Row = 1; cur.Column = 5\n"
      "out('undone', text(), cc.ReferPage == nil, cur:JumpReferPage())\n"
      "doc:Redo()\n"
      "cur.Row = 1; cur.Column = 5\n"
      "out('redone', text(), cc.ReferPage and cc.ReferPage.Number, cur:JumpReferPage(), cur.Row, cur.Column)\n"
      "out('saved', doc:SaveAs('" + folder + "/u.omd'), doc:Load('" + folder + "/u.omd'), text())\n"
      "cur.Row = 1; cur.Column = 5\n"
      "out('loaded', cc.ReferPage and cc.ReferPage.Number, cur:JumpReferPage(), cur.Row, cur.Column)\n");
  EXPECT_EQ(out,
            "point\t0\n"
            "made\ttrue\tsee P.1参照/abcdef\n"
            "undone\tsee /abcdef\ttrue\tfalse\n"
            "redone\tsee P.1参照/abcdef\t1\ttrue\t2\t3\n"
            "saved\t0\t0\tsee P.1参照/abcdef\n"
            "loaded\t1\ttrue\t2\t3\n");
}

// A numbering, a reference and a footnote show their own texts as soon as
// they are made, before anything is laid out or shown: a range's text and a
// text file read them, the caret stands after them, and what is typed next
// follows them. Undo takes a footnote's mark and its head out together, redo
// brings both back with their texts.
TEST_F(ScriptReferences, GeneratedTextsShowAtOnceWithTheCaretAfterThem) {
  const std::string folder = Folder();
  const std::string out = Run(
      "local function notes() doc:SaveAs('" + folder + "/n.txt', nil, nil, nil, 13)\n"
      "  local f = io.open('" + folder + "/n.txt', 'rb'); local b = f:read('a'); f:close()\n"
      "  return (b:gsub('\\r\\n', '|')) end\n"
      "ed:InsertNumbering(1, -1)\n"
      "out('numbering', text(), cur.Column)\n"
      "ed:Insert('a'); ed:InsertReturn(); ed:Insert('see ')\n"
      "cur.Row = 1; cur.Column = 1; ed:PointReferNumbering()\n"
      "cur.Row = 2; cur.Column = 5; ed:InsertReferNumbering()\n"
      "out('reference', text(), cur.Column)\n"
      "ed:Insert('b'); doc:UndoStorage()\n"
      "ed:InsertFootnote(nil, 12)\n"
      "out('footnote', text(), cur.Column, notes())\n"
      "doc:UndoStorage(); doc:Undo()\n"
      "out('undone', text(), notes())\n"
      "doc:Redo()\n"
      "cur.Row = 2; cur.Column = 12; ed:Insert('c')\n"
      "out('typed', text(), notes())\n");
  EXPECT_EQ(out,
            "numbering\t第１章\t4\n"
            "reference\t第１章a/see 第１章\t8\n"
            "footnote\t第１章a/see 第１章b*12\t12\t*12|\n"
            "undone\t第１章a/see 第１章b\t\n"
            "typed\t第１章a/see 第１章b*12c\t*12|\n");
}

// A numbering made after nine others and before them all moves a reference
// on the line above from the ninth to the tenth, one unit longer: the lines
// follow, so the caret stands after the new numbering on its own row and what
// is typed at the end of the reference's row goes there.
TEST_F(ScriptReferences, AReferenceGrowingAboveANewNumberingLeavesTheCaretAfterIt) {
  const std::string out = Run(
      "ed:Insert('see '); ed:InsertReturn()\n"
      "for i = 1, 9 do ed:InsertNumbering(1, -1); ed:Insert('n' .. i); ed:InsertReturn() end\n"
      "cur.Row = 10; cur.Column = 1; ed:PointReferNumbering()\n"
      "cur.Row = 1; cur.Column = 5; ed:InsertReferNumbering()\n"
      "cur.Row = 2; cur.Column = 1; ed:InsertNumbering(1, -1)\n"
      "out('caret', cur.Row, cur.Column)\n"
      "ed:Insert('X')\n"
      "cur.Row = 1; cur.Column = 9; ed:Insert('!')\n"
      "out('text', text())\n");
  EXPECT_EQ(out,
            "caret\t2\t4\n"
            "text\tsee 第１０章!/第１章X第２章n1/第３章n2/第４章n3/第５章n4/第６章n5/第７章n6/第８章n7/"
            "第９章n8/第１０章n9\n");
}

// A box's text numbers in a set of its own: the first numbering made there
// switches to that set and answers so, the next one there answers 0, and the
// first one back in the body switches again.
TEST_F(ScriptReferences, ANumberingInABoxsTextSwitchesToItsOwnSetAndAnswersSo) {
  const std::string out = Run(
      "ed:Insert('body')\n"
      "local box = doc.LayoutBoxes:Add('box', 60, 80, 60, 30)\n"
      // The box's offsets count from the body's corner, the jump's point from the page's.
      "out('box', box ~= nil, cur:JumpPosition(120, 120, 1), cur:GetText())\n"
      "out('first there', string.format('0x%08X', ed:InsertNumbering(1)))\n"
      "out('next there', ed:InsertNumbering(1))\n"
      "out('body', cur:JumpText(1, 1), cur:GetText())\n"
      "cur:JumpEnd()\n"
      "out('first in the body', string.format('0x%08X', ed:InsertNumbering(1)))\n"
      "out('next in the body', ed:InsertNumbering(1))\n");
  EXPECT_EQ(out,
            "box\ttrue\t0\t30\n"
            "first there\t0x01011B5A\n"
            "next there\t0\n"
            "body\t0\t1\n"
            "first in the body\t0x01011B5A\n"
            "next in the body\t0\n");
}

// In a box's text too the numberings after a new one move on at once, read
// straight after the insertion (the box numbers in a set of its own).
TEST_F(ScriptReferences, NumberingsInABoxsTextMoveOnAtOnceAfterANewOneBeforeThem) {
  const std::string out = Run(
      "ed:Insert('body')\n"
      "doc.LayoutBoxes:Add('box', 60, 80, 60, 30)\n"
      "cur:JumpPosition(120, 120, 1); cur.Row = 1; cur.Column = 1\n"
      "ed:InsertNumbering(1); ed:Insert('a'); ed:InsertReturn(); ed:InsertNumbering(1); ed:Insert('b')\n"
      "out('made', text())\n"
      "cur.Row = 1; cur.Column = 1; ed:InsertNumbering(1); ed:Insert('z'); ed:InsertReturn()\n"
      "out('first', text())\n"
      "doc:UndoStorage(); cur.Row = 1; cur.Column = 1; ed:Delete(1)\n"
      "out('deleted', text())\n");
  EXPECT_EQ(out,
            "made\t第１章a/第２章b\n"
            "first\t第１章z/第２章a/第３章b\n"
            "deleted\tz/第１章a/第２章b\n");
}

// A range saved as a document of its own carries the links of its
// numberings and of the reference to one of them: in the loaded file they
// count from the first one the range holds, and the reference follows its
// numbering and jumps to it.
TEST_F(ScriptReferences, ARangeSavedAloneKeepsItsNumberingsAndReferencesLinked) {
  const std::string part = Folder() + "/part.omd";
  const std::string out = Run(std::string(testing::kMakeRange) +
      "for i = 1, 3 do ed:InsertNumbering(1, -1); ed:Insert('n' .. i); ed:InsertReturn() end\n"
      "ed:Insert('see ')\n"
      "cur.Row = 2; cur.Column = 1; ed:PointReferNumbering()\n"
      "cur:JumpEnd(); ed:InsertReferNumbering()\n"
      "out('made', text())\n"
      "out('saved', range(2, 2, 1, 4, 1):SaveAs('" + part + "'))\n"
      "doc.Ranges:Release(2)\n"
      "out('loaded', doc:Load('" + part + "'), text())\n"
      "cur.Row = 1; cur.Column = 1\n"
      "out('numbering', cc.Numbering and cc.Numbering.Number)\n"
      "cur.Row = 3; cur.Column = 5\n"
      "out('reference', cc.ReferNumbering and cc.ReferNumbering.Number, cur:JumpNumbering(), cur.Row)\n");
  EXPECT_EQ(out,
            "made\t第１章n1/第２章n2/第３章n3/see 第２章\n"
            "saved\t0\n"
            "loaded\t0\t第１章n2/第２章n3/see 第１章\n"
            "numbering\t1\n"
            "reference\t1\ttrue\t1\n");
}

// A file whose "NumberingLink" stream is cut short loads without its links
// and references, the elements keeping their texts. A numbering and a
// reference made afterwards take ids no old element carries: the new ones
// show and follow their own links, and the old ones are left as they were
// (the old code gave the new ones the old elements' ids, one link to two
// elements each).
TEST_F(ScriptReferences, ANumberingMadeAfterADamagedLinkStreamTakesAnIdOfItsOwn) {
  const std::string file = Folder() + "/damaged.omd";
  ASSERT_NO_FATAL_FAILURE(SaveWithDamagedLinks(file));
  const std::string out = Run(
      "out('loaded', doc:Load('" + file + "'), text())\n"
      "cur.Row = 3; cur.Column = 1; ed:InsertNumbering(1, 4); ed:Insert('new'); ed:InsertReturn()\n"
      "out('numbered', text())\n"
      "cur.Row = 3; cur.Column = 1; ed:PointReferNumbering()\n"
      "cur:JumpEnd(); ed:InsertReferNumbering()\n"
      "out('referred', text())\n"
      "cur.Row = 3; cur.Column = 1\n"
      "out('new one', cc.Numbering and cc.Numbering.Number, cc.Numbering and cc.Numbering:IsRefered())\n"
      "cur.Row = 1; cur.Column = 1\n"
      "out('old one', cc.Numbering.Number)\n"
      "cur.Row = 4; cur.Column = 8\n"
      "out('new reference', cc.ReferNumbering and cc.ReferNumbering.Number)\n"
      "cur.Row = 3; cur.Column = 1; ed:Delete(1)\n"
      "out('new one out', text())\n"
      "cur.Row = 4; cur.Column = 8\n"
      "out('new reference', cc.ReferNumbering and cc.ReferNumbering.Number)\n");
  EXPECT_EQ(out,
            "loaded\t0\t第１章n1/第２章n2/see 第１章\n"
            "numbered\t第１章n1/第２章n2/第４章new/see 第１章\n"
            "referred\t第１章n1/第２章n2/第４章new/see 第１章第４章\n"
            "new one\t4\ttrue\n"
            "old one\t-1\n"
            "new reference\t4\n"
            "new one out\t第１章n1/第２章n2/new/see 第１章======\n"
            "new reference\t-1\n");
}

// Numberings and references of a file loaded without its damaged
// "NumberingLink" stream have no links; the user can still delete them, undo
// brings them back, and the text saved without them loads as it was left
// (the old code refused to delete an element whose link was missing).
TEST_F(ScriptReferences, NumberingsLoadedWithoutTheirLinksAreDeletedAndComeBackWithUndo) {
  const std::string file = Folder() + "/damaged.omd";
  const std::string again = Folder() + "/again.omd";
  ASSERT_NO_FATAL_FAILURE(SaveWithDamagedLinks(file));
  const std::string out = Run(
      "out('loaded', doc:Load('" + file + "'), text())\n"
      "cur.Row = 1; cur.Column = 1; ed:Delete(1)\n"
      "out('numbering out', text())\n"
      "cur.Row = 3; cur.Column = 5; ed:Delete(1)\n"
      "out('reference out', text())\n"
      "doc:Undo(); out('undone', text())\n"
      "doc:Undo(); out('undone', text())\n"
      "cur.Row = 2; cur.Column = 1; ed:Delete(1)\n"
      "out('second out', text())\n"
      "out('saved', doc:SaveAs('" + again + "'), doc:Load('" + again + "'), text())\n"
      "cur.Row = 3; cur.Column = 5; ed:Delete(1)\n"
      "out('reloaded reference out', text())\n");
  EXPECT_EQ(out,
            "loaded\t0\t第１章n1/第２章n2/see 第１章\n"
            "numbering out\tn1/第２章n2/see 第１章\n"
            "reference out\tn1/第２章n2/see \n"
            "undone\tn1/第２章n2/see 第１章\n"
            "undone\t第１章n1/第２章n2/see 第１章\n"
            "second out\t第１章n1/n2/see 第１章\n"
            "saved\t0\t0\t第１章n1/n2/see 第１章\n"
            "reloaded reference out\t第１章n1/n2/see \n");
}

// A reference whose numbering is not met in the loaded text (its stored
// target names a link no numbering of the text carries) becomes plain text:
// its characters stay, and no reference answers there any more.
TEST_F(ScriptReferences, AReferenceWhoseNumberingIsNotInTheLoadedTextBecomesPlainText) {
  const std::string file = Folder() + "/orphan.omd";
  ASSERT_EQ(Run("ed:InsertNumbering(1, -1); ed:Insert('n1'); ed:InsertReturn()\n"
                "ed:Insert('see ')\n"
                "cur.Row = 1; cur.Column = 1; ed:PointReferNumbering()\n"
                "cur:JumpEnd(); ed:InsertReferNumbering()\n"
                "cur.Row = 2; cur.Column = 5\n"
                "out(text(), cc.ReferNumbering ~= nil, doc:SaveAs('" + file + "'))\n"),
            "第１章n1/see 第１章\ttrue\t0\n");
  ASSERT_NO_FATAL_FAILURE(
      testing::RewriteStoredStream(file, u"NumberingReferenceLink", [](std::vector<std::uint8_t>& bytes) {
        ASSERT_GE(bytes.size(), 22u);
        // The first reference's target: link 99.
        bytes[18] = 0x00;
        bytes[19] = 0x63;
      }));
  const std::string out = Run(
      "out('loaded', doc:Load('" + file + "'), text())\n"
      "cur.Row = 2; cur.Column = 5\n"
      "out('reference', cc.ReferNumbering == nil)\n"
      "cur.Row = 1; cur.Column = 1\n"
      "out('numbering', cc.Numbering and cc.Numbering.Number)\n");
  EXPECT_EQ(out,
            "loaded\t0\t第１章n1/see 第１章\n"
            "reference\ttrue\n"
            "numbering\t1\n");
}

// A saved document whose "PageReferenceLink" stream is damaged opens with its
// text; the reference loaded without its link is deleted and comes back with
// undo, and a new reference takes an id of its own: deleting the old one
// leaves the new one its link (sharing the id, it showed "=======" once read
// back). The old code refused the whole file.
TEST_F(ScriptReferences, PageReferencesLoadedWithoutTheirLinksAreDeletedAndComeBackWithUndo) {
  const std::string file = Folder() + "/pages.omd";
  const std::string again = Folder() + "/pages-again.omd";
  ASSERT_EQ(Run("ed:Insert('see '); ed:InsertReturn(); ed:Insert('here')\n"
                "cur.Row = 2; cur.Column = 1; ed:PointReferPage()\n"
                "cur.Row = 1; cur.Column = 5; ed:InsertReferPage()\n"
                "out(text(), doc:SaveAs('" + file + "'))\n"),
            "see P.1参照/here\t0\n");
  ASSERT_NO_FATAL_FAILURE(ClaimFarMoreLinks(file, u"PageReferenceLink"));
  const std::string out = Run(
      "out('loaded', doc:Load('" + file + "'), text())\n"
      "cur.Row = 1; cur.Column = 5; ed:Delete(1)\n"
      "out('reference out', text())\n"
      "doc:Undo(); out('undone', text())\n"
      "cur.Row = 1; cur.Column = 1; out('point', ed:PointReferPage())\n"
      "cur.Row = 2; cur.Column = 6; ed:Insert(' and '); out('made', ed:InsertReferPage(), text())\n"
      // The old reference goes again: the new one keeps its link.
      "cur.Row = 1; cur.Column = 6; ed:Delete(1)\n"
      "out('old out', text())\n"
      "out('saved', doc:SaveAs('" + again + "'), doc:Load('" + again + "'), text())\n"
      "cur.Row = 2; cur.Column = 11; out('reads', cc.ReferPage and cc.ReferPage.Number)\n");
  EXPECT_EQ(out,
            "loaded\t0\tsee P.1参照/here\n"
            "reference out\tsee /here\n"
            "undone\tsee P.1参照/here\n"
            "point\t0\n"
            "made\ttrue\tsee P.1参照/here and P.1参照\n"
            "old out\tsee /here and P.1参照\n"
            "saved\t0\t0\tsee /here and P.1参照\n"
            "reads\t1\n");
}

}  // namespace
}  // namespace mavo::host
