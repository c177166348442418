// Searching as a script searches: the document's search members by name, the
// outcome read back from Document.SearchResult.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_output_fixture.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::host {
namespace {

using namespace platform;

// Drives the document's search functions from Lua and checks the printed outcome, which is mostly
// read from the one SearchResult object the searches fill. A search leaves the caret where it was;
// Jump on the result moves it or selects the match, and a later caret search starts from there.
// SearchString returns a code that is 0 even when nothing matched, so Status has to be read to
// know whether there was a match. Tests that edit read the text back through a temporary range.
class ScriptSearch : public testing::ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(std::string(kHelpers) + script, "=search"); }
  // found(): the result object's answer in one line.
  static constexpr char kHelpers[] =
      "local doc = Control.Document\n"
      "local ed, cur = doc.Edit, doc.Cursor\n"
      "local function found()\n"
      "  local r = doc.SearchResult\n"
      "  return table.concat({tostring(r.Status), r.String1, r.String2, r.xovStartTDP, r.xovEndTDP,\n"
      "                       r.Page, r.Row, r.Column, tostring(r.StringStatus), r.SearchKind}, ' ')\n"
      "end\n"
      // text(): the whole text, paragraphs joined by '/'
      "local function text()\n"
      "  ed:SelectAll(1, false)\n"
      "  local r = doc.Ranges:Add()\n"
      "  local s = r and table.concat(r:GetString(5), '/') or '<no range>'\n"
      "  doc.Ranges:Release(2)\n"
      "  return s\n"
      "end\n";
};

TEST_F(ScriptSearch, AStringSearchReportsTheMatchInTheResultObject) {
  // Units are 東0 京1 と2 日3 本4 と5 日6 本7, and the end offset is exclusive, so 日本 is 3 5. The second
  // search finds と at 2, before the earlier match, because searching alone does not move the
  // caret. Jumping to the match at 3 puts the caret on its first unit, which mode 0 passes over,
  // so the next hit is 6.
  const std::string out = Run(
      "ed:Insert('東京と日本と日本')\n"
      "cur:JumpStart()\n"
      "out(doc:SearchString('日本', false, true, 0, false), found())\n"
      "out(doc:SearchString('と', false, true, 0, false), found())\n"
      // from the match the caret jumps to, the next search passes over it
      "doc.SearchResult:Jump(3)\n"
      "out(doc:SearchString('日本', false, true, 0, false), found())\n"
      "doc.SearchResult:Jump(3)\n"
      "out(doc:SearchString('日本', false, true, 0, false), found())\n"
      "out(doc:SearchString('大阪', false, true, 0, false), found())\n");
  EXPECT_EQ(out,
            "0\ttrue 日本 日本 3 5 0 0 0 true 1\n"
            "0\ttrue と と 2 3 0 0 0 true 1\n"
            "0\ttrue 日本 日本 3 5 0 0 0 true 1\n"
            "0\ttrue 日本 日本 6 8 0 0 0 true 1\n"
            // nothing found: the kind of the last success stays
            "0\tfalse   0 1 0 0 0 false 1\n");
}

TEST_F(ScriptSearch, ARejectedExpressionGivesItsPositionAndCode) {
  // After the C++ and Lua escapes the first two expressions are \&abc and ab\x. ErrorPosition
  // counts from 1 and points at the backslash, giving 1 and 3; an accepted expression sets it back
  // to 0.
  const std::string out = Run(
      "ed:Insert('abc')\n"
      "cur:JumpStart()\n"
      "out(doc:SearchString('\\\\&abc', false, true, 1, false), doc.SearchResult.ErrorPosition)\n"
      "out(doc:SearchString('ab\\\\x', false, true, 1, false), doc.SearchResult.ErrorPosition)\n"
      "out(doc:SearchString('b', false, true, 1, false), doc.SearchResult.ErrorPosition)\n");
  EXPECT_EQ(out,
            "16844304\t1\n"
            "16844304\t3\n"
            "0\t0\n");
}

TEST_F(ScriptSearch, MatchingRulesApplyOnlyWhenAskedAndAreKept) {
  // The third argument decides whether the document's rules apply. With it abc matches ABC at 0;
  // without it the exact abc at 4, and MatchCase still reads true. かな without the rule gives code
  // 0 and a false Status: finding nothing is not an error. The rejected \( must leave both
  // settings on as well.
  const std::string out = Run(
      "ed:Insert('ABC abc カナ')\n"
      "cur:JumpStart()\n"
      "doc.MatchCase = true\n"
      "doc.MatchKanaHiraKata = true\n"
      "out(doc.MatchCase, doc.MatchKanaHiraKata)\n"
      "doc:SearchString('abc', false, true, 1, false)\n"
      "out('rules', doc.SearchResult.xovStartTDP)\n"
      "doc:SearchString('abc', false, false, 1, false)\n"
      "out('exact', doc.SearchResult.xovStartTDP, doc.MatchCase)\n"
      "out('kana', doc:SearchString('かな', false, true, 1, false), doc.SearchResult.Status)\n"
      "out('exact kana', doc:SearchString('かな', false, false, 1, false), doc.SearchResult.Status)\n"
      "out('failed', doc:SearchString('\\\\(', false, false, 1, false), doc.MatchCase, doc.MatchKanaHiraKata)\n");
  EXPECT_EQ(out,
            "true\ttrue\n"
            "rules\t0\n"
            "exact\t4\ttrue\n"
            "kana\t0\ttrue\n"
            "exact kana\t0\tfalse\n"
            "failed\t16844304\ttrue\ttrue\n");
}

TEST_F(ScriptSearch, AMatchAcrossChunksIsFound) {
  // 1023 units and then the only match: the first chunk of 1024 ends inside it.
  const std::string out = Run(
      "ed:Insert(string.rep('x', 1023) .. '日本' .. string.rep('y', 50))\n"
      "cur:JumpStart()\n"
      "out(doc:SearchString('日本', false, true, 1, false), found())\n");
  // 日 is unit 1023, the last of the first chunk, and 本 is unit 1024, the first of the next, so a
  // search treating chunks separately would miss the pair.
  EXPECT_EQ(out, "0\ttrue 日本 日本 1023 1025 0 0 0 true 1\n");
}

TEST_F(ScriptSearch, JumpHighlightsTheMatchAsARange) {
  // table.unpack passes exactly as many arguments as the row holds, so Jump is called with one and
  // with five. Kinds 1 and 2 leave the match selected, and Ranges:Add makes that selection
  // readable. Kind 0 comes last, after jumps that did select, and must leave nothing to add.
  const std::string out = Run(
      "ed:Insert('東京と日本と日本')\n"
      "cur:JumpStart()\n"
      "doc:SearchString('と日', false, true, 0, false)\n"
      "for _, args in ipairs({{1}, {2}, {1, 0, 0, 100, 20}, {0}}) do\n"
      "  local code = doc.SearchResult:Jump(table.unpack(args))\n"
      "  local r = doc.Ranges:Add()\n"
      "  out(#args, args[1], code, r and table.concat(r:GetString(5), '/') or '<no range>')\n"
      "  doc.Ranges:Release(2)\n"
      "end\n");
  EXPECT_EQ(out,
            "1\t1\t0\tと日\n"
            "1\t2\t0\tと日\n"
            "5\t1\t0\tと日\n"
            "1\t0\t0\t<no range>\n");
}

TEST_F(ScriptSearch, BackwardFindsTheLastMatchBeforeTheCaret) {
  // The three 日本 start at 0, 3 and 6. Each Jump(3) puts the caret at the start of the match, so
  // the same call steps from 6 to 3 to 0. Nothing lies above 0, and the last search reports a
  // false Status instead of wrapping round to the end.
  const std::string out = Run(
      "ed:Insert('日本A日本B日本C')\n"
      "cur:JumpEnd()\n"
      "out(doc:SearchString('日本', true, true, 0, false), doc.SearchResult.xovStartTDP)\n"
      "doc.SearchResult:Jump(3)\n"
      "out(doc:SearchString('日本', true, true, 0, false), doc.SearchResult.xovStartTDP)\n"
      "doc.SearchResult:Jump(3)\n"
      "out(doc:SearchString('日本', true, true, 0, false), doc.SearchResult.xovStartTDP)\n"
      "doc.SearchResult:Jump(3)\n"
      "out(doc:SearchString('日本', true, true, 0, false), doc.SearchResult.Status)\n");
  EXPECT_EQ(out,
            "0\t6\n"
            "0\t3\n"
            "0\t0\n"
            "0\tfalse\n");
}

TEST_F(ScriptSearch, BackwardAMatchOpenAtAChunksEndIsCompletedFromTheTextAbove) {
  // The first chunk of 1024 ends inside the match; backward it is read last.
  const struct {
    // A Lua expression appended to the text, or empty for none.
    const char* tail;
    // Expected start and end offsets; in the last row the second 日本 starts at 1023 + 2 + 50 =
    // 1075.
    const char* found;
  } cases[] = {
      {"", "1023 1025"},
      {"'y'", "1023 1025"},
      {"'日本' .. string.rep('y', 50)", "1075 1077"},  // the later one
  };
  for (const auto& c : cases) {
    // An empty tail must add no '..', since a concatenation without a right operand is a Lua
    // syntax error.
    const std::string tail = *c.tail ? std::string(" .. ") + c.tail : "";
    const std::string out = Run("ed:Insert(string.rep('x', 1023) .. '日本' .. string.rep('y', 50)" + tail + ")\n"
                                "cur:JumpEnd()\n"
                                "out(doc:SearchString('日本', true, true, 0, false), found())\n");
    EXPECT_EQ(out, std::string("0\ttrue 日本 日本 ") + c.found + " 0 0 0 true 1\n") << c.tail;
  }
}

TEST_F(ScriptSearch, PositionSearchIgnoresItsDirectionAndKeepsTheKinds) {
  const std::string out = Run(
      "ed:Insert('abcabc')\n"
      "for _, c in ipairs({{'ca', 0}, {'bc', 2}, {'bc', 5}, {'zz', 0}}) do\n"
      "  out(c[1], doc:xovSearchString(c[1], true, true, c[2]), doc.SearchResult.Status, doc.SearchResult.xovStartTDP,\n"
      "      doc.SearchResult.SearchKind, doc.SearchResult.StringStatus)\n"
      "end\n");
  // The return value is 1 for a match and 0 for none, unlike SearchString's codes. Searching bc
  // from 5 finds nothing although one stands at 1, which a backward search would reach. SearchKind
  // and StringStatus stay 0 and false even after a match.
  EXPECT_EQ(out,
            "ca\t1\ttrue\t2\t0\tfalse\n"
            "bc\t1\ttrue\t4\t0\tfalse\n"
            "bc\t0\tfalse\t0\t0\tfalse\n"
            "zz\t0\tfalse\t0\t0\tfalse\n");
}

TEST_F(ScriptSearch, RangeSearchTakesTheWholeRangeOrStartsFromTheCaret) {
  // The range is made from the selection before the caret moves, so it still covers all three ab,
  // at 0, 3 and 6. The call itself returns nil; its outcome is in the document's SearchResult.
  const std::string out = Run(
      "ed:Insert('ab ab ab')\n"
      "ed:SelectAll(1, false)\n"
      "local r = doc.Ranges:Add()\n"
      "cur:JumpStart()\n"
      "for _, mode in ipairs({1, 0, 2}) do\n"
      "  out(mode, r:SearchString('ab', true, true, mode), doc.SearchResult.Status, doc.SearchResult.xovStartTDP,\n"
      "      doc.SearchResult.SearchKind)\n"
      "end\n");
  // 1: from the range's start; 0 passes over the caret's unit, 2 takes it in.
  EXPECT_EQ(out,
            "1\tnil\ttrue\t0\t0\n"
            "0\tnil\ttrue\t3\t0\n"
            "2\tnil\ttrue\t0\t0\n");
}

TEST_F(ScriptSearch, WildcardCapturesFillTheMatch) {
  const std::string out = Run(
      "ed:Insert('tel 12-34 end')\n"
      "cur:JumpStart()\n"
      "out(doc:SearchString('\\\\?\\\\?-\\\\?\\\\?', false, true, 1, false), found())\n");
  // Each \? takes one unit, so two on either side of the '-' at 6 give 4 to 9. String1 keeps the
  // expression as written, String2 the text it matched.
  EXPECT_EQ(out, "0\ttrue \\?\\?-\\?\\? 12-34 4 9 0 0 0 true 1\n");
}

TEST_F(ScriptSearch, TheFoundMatchIsReplacedByItsTemplateWithItsCaptures) {
  const struct {
    const char* search;
    const char* replacement;
    const char* expected;
  } cases[] = {
      {"\\\\?-\\\\?", "\\\\?+\\\\?", "0\tx1+2y"},
      {"\\\\?-\\\\?", "\\\\x", "0\txxy"},
      {"\\\\?-\\\\?", "z\\\\", "0\txz\\y"},
      {"\\\\?-\\\\?", "\\\\?\\\\?\\\\?", "16844353\tx1-2y"},  // one capture too many
      {"\\\\?-\\\\?", "\\\\*", "16844353\tx1-2y"},
  };
  // The match is 1-2 with captures 1 and 2, which fill \? in order: \?+\? gives 1+2. \x writes a
  // plain x, and a backslash ending the template stays itself. A refused template returns 16844353
  // and leaves the text as it was.
  for (const auto& c : cases) {
    const std::string out = Run(std::string("ed:Insert('x1-2y')\n"
                                            "cur:JumpStart()\n"
                                            "doc:SearchString('") + c.search + "', false, true, 1, false)\n"
                                "out(doc.SearchResult:ReplaceString('" + c.replacement + "'), text())\n");
    EXPECT_EQ(out, std::string(c.expected) + "\n") << c.replacement;
  }
}

TEST_F(ScriptSearch, CapturesPast128AreLeftOut) {
  // 130 wildcards capture 130 units; the result keeps the first 128.
  for (const auto& [n, expected] : {std::pair{128, "0\t128"}, std::pair{129, "16844353\t130"}}) {
    // Text and match are both 130 units. A template of 128 \? shortens the text to 128; the 129th
    // asks for a capture that was not kept, so the whole replacement fails and the length stays
    // 130. The text is all digits, so the byte count from # equals the units.
    const std::string out = Run(
        "ed:Insert(string.rep('0123456789', 13))\n"
        "cur:JumpStart()\n"
        "doc:SearchString(string.rep('\\\\?', 130), false, true, 1, false)\n"
        "out(doc.SearchResult:ReplaceString(string.rep('\\\\?', " + std::to_string(n) + ")), #text())\n");
    EXPECT_EQ(out, std::string(expected) + "\n") << n;
  }
}

TEST_F(ScriptSearch, EscapeStopsASearchOnlyWhenStoppingIsEnabled) {
  // The key goes to the thread's queue as a key-down would.
  ASSERT_TRUE(PostMessage(HWND{}, WM_KEYDOWN, VK_ESCAPE, 0));
  std::string out = Run(
      "ed:Insert('abc')\n"
      "cur:JumpStart()\n"
      "out(doc:SearchString('b', false, true, 1, false), doc.SearchResult.Status)\n");
  EXPECT_EQ(out, "0\ttrue\n");
  // Flags of 0 look at the message without removing it, so the same Escape is still pending for
  // the second search.
  MSG msg;
  ASSERT_TRUE(PeekMessage(msg, HWND{}, WM_KEYDOWN, WM_KEYDOWN, 0));  // still queued
  EXPECT_EQ(msg.wParam, VK_ESCAPE);
  out = Run(
      "ed:Insert('abc')\n"
      "cur:JumpStart()\n"
      "out(doc:SearchString('b', false, true, 1, true), doc.SearchResult.Status)\n");
  // b is in the text, but the pending Escape ends the search with its own code and no match, and
  // the key is taken from the queue.
  EXPECT_EQ(out, "16844303\tfalse\n");
  EXPECT_FALSE(PeekMessage(msg, HWND{}, WM_KEYDOWN, WM_KEYDOWN, 0));
}

}  // namespace
}  // namespace mavo::host
