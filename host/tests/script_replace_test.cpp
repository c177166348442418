// Replacing and selecting matches as a script does: the document's and the
// range's replace-all, the search result's ReplaceString and the select-all
// members by name, the text read back through a range.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_output_fixture.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::host {
namespace {

using namespace platform;

// Drives the editor's replace and select-all calls through Lua scripts and compares the lines the
// scripts print with exact expected text. Each test hands its script to Run, which puts kHelpers
// in front, so doc, ed, cur, text() and result() are locals of the same script. A test usually
// inserts text, places the caret, makes the call and prints its code, then the text. The printed
// values depend on out's arguments being evaluated left to right, since text() must read after the
// edit. text() also selects everything and releases ranges, so scripts that look at doc.Ranges do
// it before calling text().
class ScriptReplace : public testing::ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(std::string(kHelpers) + script, "=replace"); }

  // text(): the whole text, paragraphs joined by '/'; result(): the search
  // result's status, count and place.
  static constexpr char kHelpers[] = R"(
local doc = Control.Document
local ed, cur = doc.Edit, doc.Cursor
local function text()
  ed:SelectAll(1, false)
  local r = doc.Ranges:Add()
  local s = r and table.concat(r:GetString(5), '/') or '<no range>'
  doc.Ranges:Release(2)
  return s
end
local function result()
  local r = doc.SearchResult
  return table.concat({tostring(r.Status), r.ReplaceCount, r.xovStartTDP, r.String3}, ' ')
end
)";
};

// Each case runs a script of its own, and the expected text holds only if that script starts from
// an empty document. In "aXa" with "a" to "aa", the match at 0 becomes "aa", the search resumes at
// 2, and the last "a", now at 3, is replaced: "aaXaa", count 2.
TEST_F(ScriptReplace, ReplaceAllReplacesEveryMatchOnceAndCountsThem) {
  // The expected field is the printed line without its line break: return code, text and
  // replacement count, parted by tabs.
  struct Case {
    const char* text;
    const char* search;
    const char* replacement;
    bool backward;
    const char* expected;
  } cases[] = {
      // an empty template deletes every match
      {"abXabXab", "X", "", false, "0\tababab\t2"},
      // the replacement holds the expression: the search goes on after it
      {"aXa", "a", "aa", false, "0\taaXaa\t2"},
      {"日本と日本", "日本", "東京都", false, "0\t東京都と東京都\t2"},
      // backward from the end, each match once
      {"aXa", "a", "aa", true, "0\taaXaa\t2"},
      {"abc", "z", "y", false, "0\tabc\t0"},
  };
  for (const Case& c : cases) {
    // The caret goes to the end the search sets out from, so the whole text lies ahead of it in
    // either direction.
    const std::string out = Run(std::string("ed:Insert('") + c.text + "')\n" + (c.backward ? "cur:JumpEnd()\n" : "cur:JumpStart()\n") +
                                "local code = doc:ReplaceStringAll('" + c.search + "', '" + c.replacement + "', " +
                                (c.backward ? "true" : "false") + ", false, false)\n"
                                "out(code, text(), doc.SearchResult.ReplaceCount)\n");
    EXPECT_EQ(out, std::string(c.expected) + "\n") << c.text << " " << c.search;
  }
}

// The pieces matched by the expression fill the template in order: "12-34" gives 1, 2, 3, 4 and so
// "12:34". The raw string leaves the doubled backslashes to Lua, which halves them. The expected
// line ends in a space because String3 is empty.
TEST_F(ScriptReplace, ReplaceAllWithCapturesFillsTheTemplate) {
  const std::string out = Run(R"(
ed:Insert('tel 12-34 and 56-78')
cur:JumpStart()
out(doc:ReplaceStringAll('\\?\\?-\\?\\?', '\\?\\?:\\?\\?', false, true, false), text(), result())
)");
  // the report places the caret where it was kept through the edits
  EXPECT_EQ(out, "0\ttel 12:34 and 56:78\ttrue 2 0 \n");
}

// Each template asks for more pieces than its expression captures: 'b' captures none, and '\?-\?'
// captures two where the template wants three. Replace-all answers 16844304 and SearchResult's
// ReplaceString 16844353, though the search before it succeeded.
TEST_F(ScriptReplace, AnUnexpandableTemplateChangesNothing) {
  const std::string out = Run(R"(
ed:Insert('ab-cd ab-cd')
cur:JumpStart()
out('all', doc:ReplaceStringAll('b', 'x\\*', false, true, false), text(), doc.SearchResult.ReplaceCount)
out('all', doc:ReplaceStringAll('\\?-\\?', '\\?\\?\\?', false, true, false), text())
cur:JumpStart()
out('one', doc:SearchString('b', false, true, 1, false), doc.SearchResult.Status)
out('one', doc.SearchResult:ReplaceString('\\*'), text())
)");
  EXPECT_EQ(out,
            "all\t16844304\tab-cd ab-cd\t0\n"
            "all\t16844304\tab-cd ab-cd\n"
            "one\t0\ttrue\n"
            "one\t16844353\tab-cd ab-cd\n");
}

// With no search made, or after one that found nothing, the answer is 16842753; a match already
// used up gives 16844353. Positions count characters from 0: the match at 3 grows from two
// characters to three, which moves the second 日本 from 6 to 7, where the next search finds it.
TEST_F(ScriptReplace, ReplaceStringReplacesTheLastMatchOnlyOnce) {
  const std::string out = Run(R"(
ed:Insert('東京と日本と日本')
cur:JumpStart()
out('none', doc.SearchResult:ReplaceString('x'))
out(doc:SearchString('大阪', false, true, 0, false), doc.SearchResult:ReplaceString('x'), text())
out(doc:SearchString('日本', false, true, 0, false), doc.SearchResult:ReplaceString('大阪府'), text(), result())
-- the caret stands at the replacement: the next search starts there
out(doc:SearchString('日本', false, true, 0, false), doc.SearchResult.xovStartTDP)
out('again', doc.SearchResult:ReplaceString('x'), doc.SearchResult:ReplaceString('y'), text())
)");
  EXPECT_EQ(out,
            "none\t16842753\n"
            "0\t16842753\t東京と日本と日本\n"
            "0\t0\t東京と大阪府と日本\ttrue 1 3 大阪府\n"
            "0\t7\n"
            // the second replacement finds its match gone
            "again\t0\t16844353\t東京と大阪府とx\n");
}

// The search does find a match across the paragraph break, but the single replacement refuses it
// with an error code. Replace-all passes over it and still returns 0, with a count of 0.
TEST_F(ScriptReplace, AMatchHoldingABreakIsNotReplaced) {
  const std::string out = Run(
      "ed:Insert('ab\\ncd')\n"
      "cur:JumpStart()\n"
      "out(doc:SearchString('b\\nc', false, false, 1, false), doc.SearchResult.Status)\n"
      "out(doc.SearchResult:ReplaceString('x'), text())\n"
      // a replace-all never takes such a match
      "out(doc:ReplaceStringAll('b\\nc', 'x', false, false, false), text(), doc.SearchResult.ReplaceCount)\n");
  EXPECT_EQ(out,
            "0\ttrue\n"
            "16844353\tab/cd\n"
            "0\tab/cd\t0\n");
}

// The range first ends at 8. After two replacements the third word starts at 10, so it is reached
// only because the range's end moves with the growing text. The fourth word, at 15 in the end,
// stays outside.
TEST_F(ScriptReplace, ARangeReplaceAllKeepsToTheRangeAsItGrows) {
  const std::string out = Run(R"(
ed:Insert('ab ab ab ab')
cur:JumpStart()
-- the range over the first three words, made as a select-all makes ranges
doc:SelectStringAll('ab ab ab', false, false, false)
local r = doc.Ranges:Item(1)
out(doc.Ranges.Count, table.concat(r:GetString(5), '/'))
out(r:ReplaceStringAll('ab', 'abcd', true, false), text(), doc.SearchResult.ReplaceCount)
)");
  EXPECT_EQ(out,
            "1\tab ab ab\n"
            "0\tabcd abcd abcd ab\t3\n");
}

// The old "b" stays in front of "XY", yet the count is 1: the kept text is not matched a second
// time.
TEST_F(ScriptReplace, InCorrectionModeTheReplacedTextStaysAsADeletionMark) {
  const std::string out = Run(R"(
ed:Insert('abc')
doc.CorrectionMode = true
cur:JumpStart()
out(doc:ReplaceStringAll('b', 'XY', false, false, false), doc.SearchResult.ReplaceCount)
-- the old text stays beside the new one
out(text())
doc.CorrectionMode = false
)");
  EXPECT_EQ(out, "0\t1\nabXYc\n");
}

// One Undo brings back both X, so a whole replace-all is a single step, and a ReplaceString is
// another. The text() calls in between neither add a step nor lose the redo.
TEST_F(ScriptReplace, EachReplacementIsOneUndoStep) {
  const std::string out = Run(R"(
ed:Insert('aXaXa')
cur:JumpStart()
out(doc:ReplaceStringAll('X', 'YY', false, false, false), text())
doc:Undo()
out('undo', text())
doc:Redo()
out('redo', text())
doc:SearchString('YY', false, false, 1, false)
out(doc.SearchResult:ReplaceString('Z'), text())
doc:Undo()
out('undo', text())
)");
  EXPECT_EQ(out,
            "0\taYYaYYa\n"
            "undo\taXaXa\n"
            "redo\taYYaYYa\n"
            "0\taZaYYa\n"
            "undo\taYYaYYa\n");
}

// The key press is queued before the script starts, so it is already waiting when the replace-all
// begins and no match is replaced. The script passes true as the last argument, where the other
// replace-all tests pass false.
TEST_F(ScriptReplace, EscapeStopsAReplaceAllWithItsOwnCode) {
  ASSERT_TRUE(PostMessage(HWND{}, WM_KEYDOWN, VK_ESCAPE, 0));
  const std::string out = Run(
      "ed:Insert('aaa')\n"
      "cur:JumpStart()\n"
      "out(doc:ReplaceStringAll('a', 'b', false, false, true), text(), doc.SearchResult.ReplaceCount)\n");
  EXPECT_EQ(out, "16844355\taaa\t0\n");
}

// The expected fields are code, status, match count, number of ranges and the start of the last
// match found. That start is 6 going forward, but 0 going backward, where the first word is met
// last. With the caret at 5 the match over 3 to 5 counts; at 4 it does not.
TEST_F(ScriptReplace, SelectAllMakesEveryMatchARange) {
  struct Case {
    const char* setup;
    const char* call;
    const char* expected;
  } cases[] = {
      {"cur:JumpStart()", "doc:SelectStringAll('ab', false, false, false)", "0\ttrue\t3\t3\t6"},
      // backward from the caret to the start of the text
      {"cur:JumpStart() cur:Right(5)", "doc:SelectStringAll('ab', true, false, false)", "0\ttrue\t2\t2\t0"},
      // a match that holds the caret is not before it
      {"cur:JumpStart() cur:Right(4)", "doc:SelectStringAll('ab', true, false, false)", "0\ttrue\t1\t1\t0"},
      // nothing found: the ranges made before stay as they were
      {"cur:JumpStart() doc:SelectStringAll('ab ab', false, false, false)",
       "doc:SelectStringAll('zz', false, false, false)", "0\tfalse\t0\t1\t0"},
      {"cur:JumpStart()", "doc:SelectStringAll('\\\\(', false, true, false)", "16844304\tfalse\t0\t0\t0"},
  };
  for (const Case& c : cases) {
    const std::string out = Run(std::string("ed:Insert('ab ab ab')\n") + c.setup + "\n" + "local code = " + c.call +
                                "\n"
                                "local r = doc.SearchResult\n"
                                "out(code, r.Status, r.ReplaceCount, doc.Ranges.Count, r.xovStartTDP)\n");
    EXPECT_EQ(out, std::string(c.expected) + "\n") << c.call;
  }
}

// The ranges are read directly, without text(), which would release them first.
TEST_F(ScriptReplace, SelectedMatchesAreWhatTheRangesHold) {
  const std::string out = Run(R"(
ed:Insert('日本と東京と日本')
cur:JumpStart()
out(doc:SelectStringAll('日本', false, false, false), doc.Ranges.Count)
for i = 1, doc.Ranges.Count do out(table.concat(doc.Ranges:Item(i):GetString(5), '/')) end
)");
  EXPECT_EQ(out, "0\t2\n日本\n日本\n");
}

// Stopping here has a code different from that of a stopped replace-all, and no range is left
// behind.
TEST_F(ScriptReplace, EscapeStopsASelectAllWithItsOwnCode) {
  ASSERT_TRUE(PostMessage(HWND{}, WM_KEYDOWN, VK_ESCAPE, 0));
  const std::string out = Run(
      "ed:Insert('ab ab')\n"
      "cur:JumpStart()\n"
      "out(doc:SelectStringAll('ab', false, false, true), doc.SearchResult.ReplaceCount, doc.Ranges.Count)\n");
  EXPECT_EQ(out, "16844402\t0\t0\n");
}

}  // namespace
}  // namespace mavo::host
