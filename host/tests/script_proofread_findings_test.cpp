// What a checker script does with what it found: findings replaced,
// highlighted, jumped to and given rubies through Document.Proofread, and
// the selection ranges that decide what is checked.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_output_fixture.h"

namespace mavo::host {
namespace {

// Every script here starts with the same locals, so doc, ed, cur, k and the helpers need no
// setting up. text() gets its answer by selecting the whole text and letting shown() read and
// release that range, so it must not be called while a script still needs a selection of its own.
class ScriptProofreadFindings : public testing::ScriptOutputTest {
 protected:
  // Hides the fixture's Run so that a test passes its script alone. The base is named in full
  // because a bare Run would find only this one-argument function. The helpers come first, since a
  // Lua local can be used only after its declaration.
  std::string Run(const std::string& script) {
    return ScriptOutputTest::Run(std::string(kHelpers) + testing::kMakeRange + script, "=findings");
  }
  // text(): the whole text, paragraphs joined by '/'; shown(): what the open
  // range holds, taken off afterwards.
  static constexpr char kHelpers[] = R"(
local doc = Control.Document
local ed, cur = doc.Edit, doc.Cursor
local k = doc.Proofread
local function shown()
  local r = doc.Ranges:Add()
  local s = r and table.concat(r:GetString(5), '/') or '<no range>'
  doc.Ranges:Release(2)
  return s
end
local function text()
  ed:SelectAll(1, false)
  return shown()
end
local function try(f) local ok = pcall(f) return ok end
-- typed('ab', 'cd'): the paragraphs typed in; s(p): a paragraph's string or 'none'
local function typed(...)
  for i, line in ipairs({...}) do
    if i > 1 then ed:InsertReturn() end
    ed:Insert(line)
  end
end
local function s(p) return p and p.Strings or 'none' end
-- history(n): the strings of the newest n visits
local function history(n)
  local seen = {}
  for i = 0, n - 1 do seen[#seen + 1] = s(k:Item('Current', false, i)) end
  return table.concat(seen, ' ')
end
-- walk(label): every paragraph from the start, the session ended afterwards
local function walk(label)
  local seen = {}
  local p = k:Item('Start')
  while p ~= nil do seen[#seen + 1] = p.Strings; p = k:Item('Next') end
  out(label, table.concat(seen, ' '))
  k:Delete()
end
)";
};

// Each finding is stored from wherever the focus stands when Add is called. The paragraph p is
// filled again by the walk, so after Next its focus lies in the second line and finding 3 covers
// 'ij' there.
TEST_F(ScriptProofreadFindings, AFindingKeepsItsPlaceWhileTheTextAroundItChanges) {
  const std::string out = Run(R"(
ed:Insert('ab cd ef')
ed:InsertReturn()
ed:Insert('gh ij')
local p = k:Item('Start')
local f, c = p.Focus, k.CheckedStrings
f.Offset = 0; f.Length = 2; c:Add(1)
f.Offset = 6; f.Length = 2; c:Add(2)
k:Item('Next')
p.Focus.Offset = 3; p.Focus.Length = 2; c:Add(3)
out(c:Item(1).Replacability, c:Item(2).Replacability)
c:Item(1):Replace('WXYZ')
out(text())
c:Item(2):Replace('q')
out(text())
c:Item(1):Replace('1')
c:Item(3):Replace('J')
out(text())
-- typing before a finding moves it too
cur:JumpStart()
ed:Insert('>>')
c:Item(2):Replace('end')
out(text(), c:Item(2).PrecedingString)
)");
  // Finding 2 starts at offset 6. Replacing 'ab' by 'WXYZ' moves it to 8, putting '1' in place of
  // 'WXYZ' moves it to 5, and typing '>>' moves it to 7. A finding also covers its own
  // replacement, which is why item 1 can be replaced twice. The empty last column is the
  // PrecedingString.
  EXPECT_EQ(out,
            "true\ttrue\n"
            "WXYZ cd ef/gh ij\n"
            "WXYZ cd q/gh ij\n"
            "1 cd q/gh J\n"
            ">>1 cd end/gh J\t\n");
}

// A highlight is a state and not a count: set twice, it goes with one false. Focus and finding
// each keep their own, so the new item 4 reads false although the focus it was made from is
// highlighted. Showing one also moves the caret, offset 3 giving column 4.
TEST_F(ScriptProofreadFindings, AHighlightIsShownUntilTakenOffOrTheParagraphIsFilledAgain) {
  const std::string out = Run(R"(
ed:Insert('ab cd ef')
ed:InsertReturn()
ed:Insert('gh ij')
local p = k:Item('Start')
local f = p.Focus
f.Offset = 3; f.Length = 2
f.Highlight = true
out('on', f.Highlight, cur.Column, shown())
f.Highlight = true
f.Highlight = false
out('off', f.Highlight, shown())
f.Offset = 6
f:Jump(0, 0, 10, 10)
out('jump', f.Highlight, cur.Column, shown())
k.CheckedStrings:Add(4)
local i = k.CheckedStrings:Item(4)
out('item', i.Highlight)
k:Item('Next')
out('filled', f.Highlight)
i:Jump(1, 2, 3, 4)
out('item jump', i.Highlight, cur.Row, cur.Column, shown())
)");
  // The highlight stands in a reverse region of its own (its rectangles:
  // ProofreadTest.HighlightsStandInARegionOfTheirOwnAndAJumpAddsItsBox),
  // never as a selection a script could take for its own.
  EXPECT_EQ(out,
            "on\ttrue\t4\t<no range>\n"
            "off\tfalse\t<no range>\n"
            "jump\ttrue\t7\t<no range>\n"
            "item\tfalse\n"
            "filled\tfalse\n"
            "item jump\ttrue\t1\t7\t<no range>\n");
}

// For code 3, IsExecutable gives 0 while the letters can be replaced and another number once the
// ruby is there; code 1 still gives 0. The ruby changes neither the paragraph's string nor the
// focus's length, so a script can learn of it only by asking.
TEST_F(ScriptProofreadFindings, ARubyOverTheFocusLeavesItsLettersUnreplaceable) {
  const std::string out = Run(R"(
ed:Insert('ab cd ef')
local p = k:Item('Start')
local f, c = p.Focus, k.CheckedStrings
f.Offset = 3; f.Length = 2
out('before', f:IsExecutable(3), f.Replacability)
f:SetRuby('しー')
out('after', p.Strings, f.Length, f.Replacability, f:IsExecutable(3) ~= 0, f:IsExecutable(1))
cur.Column = 4
out('ruby', doc.CurrentCharacter.Ruby.String)
-- a finding over the ruby holds its tags: not replaced
f.Offset = 1; f.Length = 5
c:Add(0)
out('item', c:Item(0).Replacability, c:Item(0):IsExecutable(3) ~= 0)
c:Item(0):Replace('x')
out(text())
-- an empty finding takes no ruby and is no failure
f.Offset = 0; f.Length = 0
c:Add(1)
out('empty', try(function() c:Item(1):SetRuby('x') end), try(function() f:SetRuby('x') end), text())
)");
  // Replace on the finding from offset 1 to 6, which encloses the ruby, raises no error and leaves
  // the text alone. The two values after 'empty' say only that the calls did not fail; the text
  // behind them shows that nothing changed.
  EXPECT_EQ(out,
            "before\t0\ttrue\n"
            "after\tab cd ef\t2\tfalse\ttrue\t0\n"
            "ruby\tしー\n"
            "item\tfalse\ttrue\n"
            "ab cd ef\n"
            "empty\ttrue\ttrue\tab cd ef\n");
}

// The range in row 3 was added first and so is walked first. An end column is left out: columns 1
// to 6 give 'third' and 3 to 9 give 'rst li'. Delete(false) ends the session but keeps both
// ranges; a plain Delete removes them, and the next Start then walks the whole text from its first
// line.
TEST_F(ScriptProofreadFindings, SelectionRangesAreWalkedInListOrderAndDeleteTakesThemAway) {
  const std::string out = Run(R"(
ed:Insert('first line')
ed:InsertReturn()
ed:Insert('second line')
ed:InsertReturn()
ed:Insert('third line')
range(0, 3, 1, 3, 6)
range(0, 1, 3, 1, 9)
local p = k:Item('Start')
while p ~= nil do
  out('[' .. p.Strings .. ']', p.Connection, k.Progress, k.IsEndOfRange)
  p = k:Item('Next')
end
k:Delete(false)
out('kept', doc.Ranges.Count)
k:Item('Start')
k:Delete()
out('gone', doc.Ranges.Count, k:Item('Start').Strings)
)");
  // eleven units in all: the first range's five walked and the second's first place, 6 * 100 / 11
  EXPECT_EQ(out,
            "[third]\t3\t54\tfalse\n"
            "[rst li]\t3\t100\ttrue\n"
            "kept\t2\n"
            "gone\t0\tfirst line\n");
}

// The focus offset is the caret's column less one, with length 0. The read also counts as a visit:
// after Next, the visit one back is 'bcde'.
TEST_F(ScriptProofreadFindings, TheCaretsParagraphIsReadWithTheFocusAtTheCaret) {
  const std::string out = Run(R"(
ed:Insert('a')
ed:InsertReturn()
ed:Insert('bcde')
ed:InsertReturn()
ed:Insert('fg')
local function at(row, column, move)
  cur.Row = row; cur.Column = column
  local p = k:Item('Cursor', move)
  out(row, column, '[' .. p.Strings .. ']', p.Focus.Offset, p.Focus.Length)
end
at(2, 3)
out('then', k:Item('Next').Strings, k:Item('Current', false, 1).Strings)
at(1, 1)
at(3, 3)
at(3, 9)  -- past the text: no paragraph holds the caret
)");
  // Column 3 of 'fg' lies just behind its last letter and still belongs to the paragraph, at
  // offset 2. Column 9 gives a paragraph with an empty string and not nil, so a script cannot test
  // for nil to find that the caret is outside the text.
  EXPECT_EQ(out,
            "2\t3\t[bcde]\t2\t0\n"
            "then\tfg\tbcde\n"
            "1\t1\t[a]\t0\t0\n"
            "3\t3\t[fg]\t2\t0\n"
            "3\t9\t[]\t0\t0\n");
}

// In extended mode nothing is marked until SetLogicalStartPosition is called, so the first jump
// returns nil. The mark is set on b before the walk goes on to c, and the jump then leads back to
// b.
TEST_F(ScriptProofreadFindings, TheLogicalStartTakesTheWalkBackToTheMarkedParagraph) {
  const std::string out = Run(R"(
ed:Insert('a')
ed:InsertReturn()
ed:Insert('b')
ed:InsertReturn()
ed:Insert('c')
ed:InsertReturn()
ed:Insert('d')
k.ExtendedMode = 1
k:Item('Start')
k:Item('Next')
out('unmarked', s(k:Item('LogicalStart')))
k:SetLogicalStartPosition(-3)  -- the newest, b
k:Item('Next')
out('back', s(k:Item('LogicalStart')), s(k:Item('Next')))
out('history', s(k:Item('Current', false, 0)), s(k:Item('Current', false, 1)), s(k:Item('Current', false, 2)),
    s(k:Item('Current', false, 3)))
-- without extended mode every paragraph handed out is marked
k.ExtendedMode = 0
k:Item('Start')
k:Item('Next')
out('plain', s(k:Item('LogicalStart')), s(k:Item('Next')))
)");
  // The jump drops the visits made after the mark: once c is read again the history is c, b, a,
  // and not c, b, c, b, a.
  EXPECT_EQ(out,
            "unmarked\tnone\n"
            "back\tb\tc\n"
            "history\tc\tb\ta\tnone\n"
            "plain\tb\tc\n");
}

// The history keeps places, not copies of strings, so the visit to 'cd' reads 'Xd' after the
// correction and 'cd' again after the undo. Item('Undo') then hands out the paragraph whose
// correction was taken back.
TEST_F(ScriptProofreadFindings, AnUndoneCorrectionTakesTheCheckerAndItsHistoryBack) {
  const std::string out = Run(R"(
ed:Insert('ab')
ed:InsertReturn()
ed:Insert('cd')
ed:InsertReturn()
ed:Insert('ef')
out('none yet', s(k:Item('Undo')))
k:Item('Start')
local p = k:Item('Next')
p.Focus.Length = 1
p.Focus:Replace('X')
out('walked on', s(k:Item('Next')), text(), history(3))
-- the step holds the correction and the paragraph handed out after it
doc:Undo()
out('undone', text(), history(3))
out('back to', s(k:Item('Undo')))
doc:Undo()
doc:Redo()
doc:Redo()
out('redone', text(), history(3))
)");
  // The two redos restore what the two undos took, so the Item('Undo') between them must leave the
  // steps waiting for redo untouched. Before any correction was undone the same call gives nil.
  EXPECT_EQ(out,
            "none yet\tnone\n"
            "walked on\tef\tab/Xd/ef\tef Xd ab\n"
            "undone\tab/cd/ef\tcd ab none\n"
            "back to\tcd\n"
            "redone\tab/Xd/ef\tef Xd ab\n");
}

// The jump back to 'cd' frees the visit to 'ef', and the following Next takes that one up again.
// This is the difference from a plain walk, where undoing the correction also removes the
// paragraph handed out after it.
TEST_F(ScriptProofreadFindings, VisitsLeftByAJumpToTheLogicalStartAreReusedWithoutUndoRecords) {
  const std::string out = Run(R"(
typed('ab', 'cd', 'ef')
k.ExtendedMode = 1
k:Item('Start')
k:Item('Next')
k:Item('Next')
k:SetLogicalStartPosition(1)
local p = k:Item('LogicalStart')
p.Focus.Length = 1
p.Focus:Replace('X')
out('walked on', s(k:Item('Next')), text(), history(4))
-- the visit came from the spare ones: the undo takes the correction alone back
doc:Undo()
out('undone', text(), history(4))
)");
  // After the undo 'ef' is still the newest visit, while the text is back to 'cd'.
  EXPECT_EQ(out,
            "walked on\tef\tab/Xd/ef\tef Xd ab none\n"
            "undone\tab/cd/ef\tef cd ab none\n");
}

// Here the correction is made in an older visit, 'ab', and the jump to the mark on 'cd' follows
// it. One doc:Undo must then still leave Item('Undo') able to find 'ab'. The output relies on that
// call running before history(3) in the same argument list.
TEST_F(ScriptProofreadFindings, AnUndoneJumpToTheLogicalStartKeepsTheHistoryForTheUndoItem) {
  const std::string out = Run(R"(
typed('ab', 'cd', 'ef')
local function jumpAndUndo(extended)
  k.ExtendedMode = extended
  k:Item('Start')
  k:Item('Next')
  k:Item('Next')
  k:SetLogicalStartPosition(1)
  local p = k:Item('Current', false, 2)
  p.Focus.Length = 1
  p.Focus:Replace('X')
  -- the paragraph read again is not the newest visit, which keeps its own place
  out('replaced', history(3))
  out('jumped', s(k:Item('LogicalStart')), text(), history(3))
  doc:Undo()
  out('undo item', s(k:Item('Undo')), text(), history(3))
  k:Delete()
end
jumpAndUndo(1)
-- an undo without the jump: the history is cut back to the paragraph
k.ExtendedMode = 1
k:Item('Start')
k:Item('Next')
local p = k:Item('Current', false, 1)
p.Focus.Length = 1
p.Focus:Replace('X')
k:Item('Next')
doc:Undo()
out('cut', s(k:Item('Undo')), history(3))
)");
  // The first case ends with two visits, 'ab' as the newest in front of the first visit to 'ab'.
  // The second, without a jump, ends with one.
  EXPECT_EQ(out,
            "replaced\tef cd Xb\n"
            "jumped\tcd\tXb/cd/ef\tcd Xb none\n"
            "undo item\tab\tab/cd/ef\tab ab none\n"
            "cut\tab\tab none none\n");
}

// Two insertions at a visit's start are told apart. The 'c' an undo brings back had been lost from
// that start, so the visit takes it in again and reads 'cd'. A newly typed 'Z' pushes the start
// along, so the visit still reads 'ab' although the line is now 'Zab'.
TEST_F(ScriptProofreadFindings, AVisitWhoseStartLostItsTextTakesItBackWithAnUndo) {
  const std::string out = Run(R"(
typed('ab', 'cd', 'ef')
range(0, 1, 1, 3, 3)
k:Item('Start')
k:Item('Next')
cur.Row = 2; cur.Column = 1
ed:Delete(1)
out('deleted', text(), s(k:Item('Current', false, 0)))
doc:Undo()
out('undone', text(), s(k:Item('Current', false, 0)), s(k:Item('Current', false, 1)))
-- a visit whose start lost nothing moves on with an insertion there
cur.Row = 1; cur.Column = 1
ed:Insert('Z')
out('inserted', text(), s(k:Item('Current', false, 0)), s(k:Item('Current', false, 1)))
k:Delete()
)");
  EXPECT_EQ(out,
            "deleted\tab/d/ef\td\n"
            "undone\tab/cd/ef\tcd\tab\n"
            "inserted\tZab/cd/ef\tcd\tab\n");
}

// The loop must test for nil and not for an empty string, because decorations without text are
// handed out too, as empty paragraphs. The counter h gives each finding a number of its own, and
// TargetNo tells the body, 0, from the decorations, 2.
TEST_F(ScriptProofreadFindings, ThePrintScreenChecksThePageDecorationsAfterTheText) {
  const std::string out = Run(R"(
ed:Insert('body')
doc.PageSetup.PageNumberDecoration = 'p. ?'
local function targets(label)
  local seen = {}
  local p = k:Item('Start')
  local h = 0
  while p ~= nil do
    k.CheckedStrings:Add(h)
    seen[#seen + 1] = '[' .. p.Strings .. ']' .. k.CheckedStrings:Item(h).TargetNo
    h = h + 1
    p = k:Item('Next')
  end
  out(label, table.concat(seen, ' '))
  k:Delete()
end
local panes = Control.Panes
panes.ScreenType = 3
targets('print')
panes.ScreenType = 2
targets('image')
)");
  // the document page style's nine decorations, the page number's text first
  EXPECT_EQ(out,
            "print\t[body]0 [p. ?]2 []2 []2 []2 []2 []2 []2 []2 []2\n"
            "image\t[body]0\n");
}

// Only 'cd' is a comment line. The last walk repeats the image screen with DisplayCommentLine
// still true, which shows that the setting counts on the draft screen alone. walk() ends its
// session, so each screen starts from the first paragraph.
TEST_F(ScriptProofreadFindings, TheDraftScreenChecksCommentLinesWhileItShowsThem) {
  const std::string out = Run(R"(
typed('ab', 'cd', 'ef')
cur.Row = 2; cur.Column = 1
doc.CurrentParagraph.Style.CommentLine = 1
local panes = Control.Panes
walk('image')
panes.ScreenType = 1
panes:Item(1).DraftSetup.DisplayCommentLine = false
walk('draft hidden')
panes:Item(1).DraftSetup.DisplayCommentLine = true
walk('draft shown')
panes.ScreenType = 2
walk('image shown')
)");
  EXPECT_EQ(out,
            "image\tab ef\n"
            "draft hidden\tab ef\n"
            "draft shown\tab cd ef\n"
            "image shown\tab ef\n");
}

// 'ab' has rank 1, 'ef' rank 2, 'cd' none, and 'gh' is a content line. RankDisplay is put back to
// 0 before the contents are picked out, so that the level does not filter that walk as well.
TEST_F(ScriptProofreadFindings, TheDraftScreenChecksTheRanksItShowsAndThePickedOutContents) {
  const std::string out = Run(R"(
typed('ab', 'cd', 'ef', 'gh')
cur.Row = 1; cur.Column = 1
doc.CurrentParagraph.Rank = 1
cur.Row = 3; cur.Column = 1
doc.CurrentParagraph.Rank = 2
cur.Row = 4; cur.Column = 1
doc.CurrentParagraph.Style.ContentLine = 1
local panes = Control.Panes
panes.ScreenType = 1
walk('all levels')
panes.RankDisplay = 1
walk('level 1')
panes.RankDisplay = 2
walk('level 2')
panes.ScreenType = 2
walk('image')
panes.ScreenType = 1
panes.RankDisplay = 0
panes.PickOutContents = true
walk('contents')
)");
  // A level shows its own rank and those above it, so level 2 gives 'ab' and 'ef', and unranked
  // lines drop out. The image screen walks all four although RankDisplay is still 2.
  EXPECT_EQ(out,
            "all levels\tab cd ef gh\n"
            "level 1\tab\n"
            "level 2\tab ef\n"
            "image\tab cd ef gh\n"
            "contents\tgh\n");
}

// The rectangle holds columns 2 and 3 of each row, but the walk runs as through one stretch of
// text, from row 1, column 2 to the end of the last piece in row 3. It therefore takes 'd', all of
// 'efgh' and the 'i', which lie outside the rectangle.
TEST_F(ScriptProofreadFindings, ARectangleIsWalkedFromItsFirstPieceToItsLast) {
  const std::string out = Run(R"(
typed('abcd', 'efgh', 'ijkl')
local r = range(5, 1, 2, 3, 4)
out('rectangle', table.concat(r:GetString(5), '/'))
walk('walked')
)");
  EXPECT_EQ(out,
            "rectangle\tbc/fg/jk\n"
            "walked\tbcd efgh ijk\n");
}

// Letters on a row of a ruled table can be replaced, unless correction mode
// is on; the ruled line itself is never shown as a finding. A plain line
// stays replaceable in correction mode.
TEST_F(ScriptProofreadFindings, InCorrectionModeARowOfARuledTableIsNotReplaceable) {
  // The focus f is shared by all the steps, and each() leaves it on the last case, offset 1 and
  // length 1. Offset and length are therefore set again before a hyphenation point or a highlight
  // is tried.
  const std::string out = Run(R"(
typed('abc', 'def', 'ghi', 'jkl')
cur.Row = 2; cur.Column = 2
local mk = ed:CreateKeisenMake(1)
mk:SetStartPosition()
cur.Row = 3; cur.Column = 9
mk:SetEndPosition()
out('drawn', mk:Draw())
local plain = k:Item('Start')
local f = plain.Focus
f.Offset = 1; f.Length = 2
k.CheckedStrings:Add(1)
local row = k:Item('Next')
f = row.Focus
-- cases: the focus's offset, its length
local cases = {{1, 2}, {0, 2}, {1, 1}}
local function each(label)
  local seen = {}
  for _, c in ipairs(cases) do
    f.Offset = c[1]; f.Length = c[2]
    seen[#seen + 1] = tostring(f.Replacability)
  end
  out(label, table.concat(seen, ' '), k.CheckedStrings:Item(1).Replacability)
end
each('normal')
doc.CorrectionMode = true
each('correcting')
-- a hyphenation point goes only where the focus may be changed
f.Offset = 1; f.Length = 2
f.Hyphenations:Add(1)
out('no point', f.Hyphenations.Count)
doc.CorrectionMode = false
f.Hyphenations:Add(1)
out('a point', f.Hyphenations.Count)
f.Hyphenations:RemoveAll()
each('again')
-- the ruled line's stand-in cannot be shown
f.Offset = 0; f.Length = 2
f.Highlight = true
out('on the ruled line', f.Highlight)
f.Offset = 1
f.Highlight = true
out('on its letters', f.Highlight)
)");
  // The three values follow the order of cases; the second is false even in normal mode because
  // offset 0 takes in the ruled line. Where a point or a highlight is refused no error is raised,
  // so the script has to read Count or Highlight back to know.
  EXPECT_EQ(out,
            "drawn\t0\n"
            "normal\ttrue false true\ttrue\n"
            "correcting\tfalse false false\ttrue\n"
            "no point\t0\n"
            "a point\t1\n"
            "again\ttrue false true\ttrue\n"
            "on the ruled line\tfalse\n"
            "on its letters\ttrue\n");
}

}  // namespace
}  // namespace mavo::host
