// A range over an evenly spaced run may not take what such a run cannot
// hold: the editor's check answers so for the ranges the user marks, and
// the closeness switch leaves those ranges alone, saying why.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_format_fixture.h"

namespace mavo::host {
namespace {

using testing::ScriptFormatTest;

// Row 1 holds ten characters; the three from column 3 are spread evenly
// over five columns. hold(c, n): what check 251 answers for a range of n
// characters from column c, with the range's text.
constexpr char kEvenRun[] = R"LUA(
doc.UnitRange = 1
doc.Edit:Insert('あいうえおかきくけこ'); doc.Edit:InsertReturn(); doc.Edit:Insert('さしすせそたちつてと')
mark(3, 3)
local m = Ranges:Item(1):CreateEvenlySpacingManager()
m.RelWidth = 5; m:Reflect(); m:Delete()
Ranges:Release(2)
function hold(c, n)
  mark(c, n)
  local r = Ranges:Item(1)
  local s = string.format('%X', r:IsExecutable(251)) .. ':' .. table.concat(r:GetString(5), '/')
  Ranges:Release(2)
  return s
end
)LUA";

class ScriptEvenlySpacedRefusal : public ScriptFormatTest {
 protected:
  std::string RunEven(const std::string& body) { return RunFormat(std::string(kEvenRun) + body); }
};

// A range holding the run, from its first column or from before it, or
// starting inside it, is refused with 0x1011234; one ending where the run
// begins, or starting after it, and one on another row are not.
TEST_F(ScriptEvenlySpacedRefusal, TheCheckRefusesARangeThatHoldsTheRunAndNoOther) {
  const std::string out = RunEven(R"LUA(
for _, c in ipairs({{3, 3}, {2, 5}, {1, 9}, {5, 1}, {1, 2}, {6, 2}}) do out(c[1], c[2], hold(c[1], c[2])) end
at(2, 3); cur.OnSelectRange = 1; cur:Right(3); cur.OnSelectRange = 0
out('row 2', string.format('%X', Ranges:Add():IsExecutable(251)))
Ranges:Release(2)
)LUA");
  EXPECT_EQ(out,
            "3\t3\t1011234:うえおかき\n"
            "2\t5\t1011234:いうえおかきく\n"
            "1\t9\t1011234:あいうえおかきくけこ\n"
            "5\t1\t1011234:お\n"
            "1\t2\t0:あい\n"
            "6\t2\t0:かき\n"
            "row 2\t0\n");
}

// The closeness switch over three ranges, one of them the run: the other
// two take the setting and the user is told that some ranges were left;
// over the run alone nothing changes and the user is told why.
TEST_F(ScriptEvenlySpacedRefusal, TheClosenessSwitchLeavesTheRunAndSaysSo) {
  const std::string out = RunEven(R"LUA(
mark(1, 1, 3, 3, 8, 2)
SETSTYLESOTHER('その他', 5)
out('some', cols('Closeness', 10), boxes(), record(), Ranges.Count)
mark(3, 3)
SETSTYLESOTHER('その他', 5)
out('none', cols('Closeness', 10), boxes(), record(), Ranges.Count)
)LUA");
  EXPECT_EQ(out,
            "some\t1,0,0,0,0,0,0,1,1,0\t設定できなかった範囲があります。\tC691(1)|\t0\n"
            "none\t1,0,0,0,0,0,0,1,1,0\t指定した書式を設定できる範囲がありません。\t\t0\n");
}

}  // namespace
}  // namespace mavo::host
