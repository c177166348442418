// Proofreading as a checker script does it: the document's session walked
// paragraph by paragraph through Document.Proofread.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_output_fixture.h"

namespace mavo::host {
namespace {

// Runs Lua scripts against a document and compares what they print, with tabs between the values
// of one out call. Run puts the same helpers before every script, so doc, ed, cur, k and para are
// at hand as locals. A walk begins with Item('Start') and moves on with Item('Next') until that
// gives nil; Item('Current') reads earlier paragraphs again. The focus and the checked strings
// refer to the paragraph the walk is at, so the scripts start a walk before using them.
class ScriptProofread : public testing::ScriptOutputTest {
 protected:
  // The base Run has to be named with its class because this one hides it.
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(std::string(kHelpers) + script, "=proofread"); }
  // para(p): a paragraph object's string, length and connection bits.
  static constexpr char kHelpers[] = R"(
local doc = Control.Document
local ed, cur = doc.Edit, doc.Cursor
local k = doc.Proofread
local function para(p)
  if p == nil then return 'none' end
  return table.concat({'[' .. p.Strings .. ']', p.Length, p.Connection}, ' ')
end
)";
};

// The first read already reports the end and a progress of 100, so Next gives nil, which para
// prints as none.
TEST_F(ScriptProofread, AnEmptyDocumentGivesOneEmptyParagraphAndEndsTheRange) {
  const std::string out = Run(R"(
out(para(k:Item('Start')), k.IsEndOfRange, k.Progress)
out(para(k:Item('Next')))
)");
  EXPECT_EQ(out,
            "[] 0 3\ttrue\t100\n"
            "none\n");
}

TEST_F(ScriptProofread, TheWalkGivesEachParagraphAsTheCheckerReadsIt) {
  const std::string out = Run(R"(
ed:Insert('ab')
ed:InsertTab()
ed:Insert('c\u{AD}d\u{A9}')
ed:InsertReturn()
ed:Insert('二行目')
ed:InsertReturn()
ed:Insert('z')
cur:JumpStart()
out(para(k:Item('Start')), k.IsEndOfRange)
local first = k.Progress
out(para(k:Item('Next')), k.IsEndOfRange, first > 0 and first < k.Progress and k.Progress < 100)
out(para(k:Item('Next')), k.IsEndOfRange, k.Progress)
out(para(k:Item('Next')))
)");
  // a tab and characters 127-255 read as spaces, a soft hyphen as "-"
  EXPECT_EQ(out,
            "[ab c-d ] 7 3\tfalse\n"
            "[二行目] 3 3\tfalse\ttrue\n"
            "[z] 1 3\ttrue\t100\n"
            "none\n");
}

// After Start and two Next the newest entry is three, so offset 2 reaches back to one. Offsets
// outside the history and an unknown command give nil instead of raising. The caret is still at
// the end of the text, yet Start reads the first paragraph.
TEST_F(ScriptProofread, HistoryEntriesAreReadAgainByTheirOffsetFromTheNewest) {
  const std::string out = Run(R"(
ed:Insert('one')
ed:InsertReturn()
ed:Insert('two')
ed:InsertReturn()
ed:Insert('three')
ed:InsertReturn()
ed:Insert('four')
k:Item('Start')
k:Item('Next')
k:Item('Next')
out(para(k:Item('Current', false, 0)), para(k:Item('Current', false, 2)))
out(para(k:Item('Current', false, 99)), para(k:Item('Current', false, -1)), para(k:Item('Bogus')))
-- the walk goes on where it was
out(para(k:Item('Next')))
)");
  EXPECT_EQ(out,
            "[three] 5 3\t[one] 3 3\n"
            "none\tnone\tnone\n"
            "[four] 4 3\n");
}

// Offset 2 with length 3 just fits abcde (2 + 3 = 5); length 4 would reach 6. Offset 5 is accepted
// after length 3, so an offset is checked against the string alone. f is fetched once and still
// follows the walk to xy, where offset 3 is too far.
TEST_F(ScriptProofread, TheFocusStaysInsideItsParagraph) {
  const std::string out = Run(R"(
ed:Insert('abcde')
ed:InsertReturn()
ed:Insert('xy')
local f = k:Item('Start').Focus
local function try(field, v) local ok = pcall(function() f[field] = v end) return ok end
out(f.Offset, f.Length)
out(try('Offset', 2), try('Length', 3), f.Offset, f.Length)
-- past the end of the string: refused, the old values stay
out(try('Length', 4), try('Offset', 6), try('Offset', -1), try('Length', -1), f.Offset, f.Length)
out(try('Offset', 5), f.Offset)
-- the next paragraph starts with an empty focus
k:Item('Next')
out(f.Offset, f.Length, try('Offset', 3))
)");
  EXPECT_EQ(out,
            "0\t0\n"
            "true\ttrue\t2\t3\n"
            "false\tfalse\tfalse\tfalse\t2\t3\n"
            "true\t5\n"
            "0\t0\tfalse\n");
}

// Entry 1 asks for three bytes before 漢字 and gets half of う as a space, then え; its five bytes
// after are abc padded with two spaces. Entries keep their context when the focus moves. Count is
// the highest index plus one, so 0, 1 and 3 give 4 while Item(2) raises; at index 2147483647 it
// stays at that number.
TEST_F(ScriptProofread, CheckedStringsKeepTheirContextInBytesOfTheMultibyteForm) {
  const std::string out = Run(R"(
ed:Insert('あいうえ漢字abc')
local p = k:Item('Start')
local c = k.CheckedStrings
local function try(f) local ok = pcall(f) return ok end
local function item(h)
  local i = c:Item(h)
  return table.concat({i.TargetNo, '[' .. i.PrecedingString .. ']', '[' .. i.FollowingString .. ']'}, ' ')
end
p.Focus.Offset = 4
p.Focus.Length = 2
c:Add(0, 4, 2)
c:Add(1, 3, 5)
p.Focus.Offset = 0
p.Focus.Length = 1
c:Add(3, 3, 3)
out(c.Count, item(0), item(1), item(3))
out(try(function() c:Item(2) end), try(function() c:Item(9) end), try(function() c:Add(-1) end),
    try(function() c:Add(4, 130) end), try(function() c:Add(4, 0, 129) end), c.Count)
c:Add(2147483647)
out(c.Count, item(2147483647))
c:RemoveAll()
out(c.Count, try(function() c:Item(0) end))
)");
  // four double-byte characters are eight bytes: four bytes give two; a character cut in two reads as a space
  EXPECT_EQ(out,
            "4\t0 [うえ] [ab]\t0 [ え] [abc  ]\t0 [   ] [い ]\n"
            "false\tfalse\tfalse\tfalse\ttrue\t5\n"
            "2147483647\t0 [] []\n"
            "0\tfalse\n");
}

TEST_F(ScriptProofread, ACheckedStringsLineCountsFromTheFirstLineOfItsPage) {
  const std::string out = Run(R"(
ed:Insert('a')
ed:InsertReturn()
ed:Insert('b')
ed:InsertPageBreak()
ed:Insert('c')
ed:InsertReturn()
ed:Insert('d')
local c = k.CheckedStrings
local p = k:Item('Start')
local n = 0
while p ~= nil do
  p.Focus.Length = 1
  c:Add(n)
  local i = c:Item(n)
  out(p.Strings, i.PageNo, i.LineNo)
  n = n + 1
  p = k:Item('Next')
end
)");
  EXPECT_EQ(out, "a\t1\t1\nb\t1\t2\nc\t2\t1\nd\t2\t2\n");
}

// Of two spaces after ab one stays, and an ideographic space counts as a space too. The focus then
// covers the new text (length 3), and Next still finds the following paragraph after the edit.
TEST_F(ScriptProofread, ReplacingTheFocusTakesAtMostOneFollowingSpace) {
  const struct {
    const char* text;
    // Lua source, pasted unquoted as the second argument of Replace.
    const char* following;
    const char* expected;
  } cases[] = {
      {"ab  cd", "true", "[xyz cd] 3 [next]"},
      {"ab\u3000cd", "true", "[xyzcd] 3 [next]"},
      {"ab cd", "false", "[xyz cd] 3 [next]"},
      {"ab cd", "nil", "[xyz cd] 3 [next]"},
  };
  for (const auto& c : cases) {
    const std::string out = Run(std::string("ed:Insert('") + c.text + "')\n"
                                "ed:InsertReturn()\n"
                                "ed:Insert('next')\n"
                                "local p = k:Item('Start')\n"
                                "p.Focus.Length = 2\n"
                                "p.Focus:Replace('xyz', " + c.following + ")\n"
                                "out(table.concat({'[' .. p.Strings .. ']', p.Focus.Length, '[' .. k:Item('Next').Strings .. ']'}, ' '))\n");
    EXPECT_EQ(out, std::string(c.expected) + "\n") << c.text << " " << c.following;
  }
}

// Point n lies after the n-th character: 1 splits a from b and 5 splits d from e, while 3 and 4
// touch the hyphen and are dropped without an error. 0 and 7 raise. Reading the paragraph again
// empties the focus, so its length is set to 6 before the points are counted.
TEST_F(ScriptProofread, HyphenationPointsStandOnlyBetweenLettersOfTheText) {
  const std::string out = Run(R"(
ed:Insert('abc-de')
ed:InsertReturn()
ed:Insert('next')
local p = k:Item('Start')
local f = p.Focus
f.Length = 6
local h = f.Hyphenations
local function try(g) local ok = pcall(g) return ok end
h:Add(1)
h:Add(3)  -- before "-"
h:Add(4)  -- "-" itself
h:Add(5)
h:Add(5)  -- there already
out(h.Count, h:Item(1), h:Item(2), try(function() h:Item(3) end), try(function() h:Add(7) end), try(function() h:Add(0) end))
-- read again from the text: the points are there, not shown in the string
out(k:Item('Current', false, 0).Strings, f.Length)
f.Length = 6
out(h.Count, h:Item(2))
h:RemoveAll()
out(h.Count)
k:Item('Current', false, 0)
f.Length = 6
out(h.Count, p.Strings)
-- the walk goes on after the paragraph
out(k:Item('Next').Strings)
)");
  EXPECT_EQ(out,
            "2\t1\t5\tfalse\tfalse\tfalse\n"
            "abc-de\t0\n"
            "2\t5\n"
            "0\n"
            "0\tabc-de\n"
            "next\n");
}

// The list ends with 1 so that a mode is set when Delete is called, and the 0 printed afterwards
// shows a reset. Delete also ends the range, so Next gives nil.
TEST_F(ScriptProofread, ModesAndMarksKeepToTheirRange) {
  const std::string out = Run(R"(
ed:Insert('ab')
local function try(f) local ok = pcall(f) return ok end
for _, v in ipairs({5, -1, 1}) do
  k.ExtendedMode = v
  out('mode', v, k.ExtendedMode)
end
out('mark before a walk', try(function() k:SetLogicalStartPosition(0) end))
k:Item('Start')
out('mark', try(function() k:SetLogicalStartPosition(-3) end), try(function() k:SetLogicalStartPosition(1) end))
k:Delete()
out('deleted', k.ExtendedMode, k.IsEndOfRange, para(k:Item('Next')))
)");
  EXPECT_EQ(out,
            "mode\t5\t0\n"
            "mode\t-1\t0\n"
            "mode\t1\t1\n"
            "mark before a walk\tfalse\n"
            "mark\ttrue\tfalse\n"
            "deleted\t0\ttrue\tnone\n");
}

}  // namespace
}  // namespace mavo::host
