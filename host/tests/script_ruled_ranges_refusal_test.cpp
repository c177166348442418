// Several ranges that lie on ruled lines are refused together: the editor's
// joint check answers so, and a formatting command asks it before its
// dialog and stops with the reason.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_format_fixture.h"

namespace mavo::host {
namespace {

using testing::ScriptFormatTest;

// Six rows; a box of ruled lines from row 2 to row 5, its text rows 3 and 4. two(r1, r2): ranges
// of two characters from column 2 of rows r1 and r2.
constexpr char kRuledRows[] = R"LUA(
doc.UnitRange = 1
doc.Edit:Insert('abcdef\nghijkl\nmnopqr\nstuvwx\nyz0123\n456789')
local mk = doc.Edit:CreateKeisenMake(1)
at(2, 1); mk:SetStartPosition()
at(5, 8); mk:SetEndPosition()
out('drawn', mk:Draw())
mk:Delete()
function two(r1, r2)
  for _, r in ipairs({r1, r2}) do
    at(r, 2); cur.OnSelectRange = 1; cur:Right(2); cur.OnSelectRange = 0; Ranges:Add()
  end
end
function hex(n) return string.format('%X', n) end
)LUA";

class ScriptRuledRangesRefusal : public ScriptFormatTest {
 protected:
  std::string RunRuled(const std::string& body) { return RunFormat(std::string(kRuledRows) + body); }
};

// Two ranges on ruled rows are refused together with 0x1010FA0, in the
// range list and not in the empty pending list; one of them alone, or one
// on a row without ruled lines beside one with, is not. A range asked
// alone answers 0 for the joint check's number.
TEST_F(ScriptRuledRangesRefusal, TheJointCheckRefusesSeveralRangesOnRuledRows) {
  const std::string out = RunRuled(R"LUA(
for _, c in ipairs({{3, 4}, {1, 4}, {1, 6}}) do
  two(c[1], c[2])
  out(c[1], c[2], Ranges.Count, hex(Ranges:IsExecutable(258, 1)), hex(Ranges:IsExecutable(258, 0)),
      hex(Ranges:Item(1):IsExecutable(258)))
  Ranges:Release(2)
end
)LUA");
  EXPECT_EQ(out,
            "drawn\t0\n"
            "3\t4\t2\t1010FA0\t0\t0\n"
            "1\t4\t2\t0\t0\t0\n"
            "1\t6\t2\t0\t0\t0\n");
}

// The character style cancel over two ranges on ruled rows opens no
// dialog: the user is told that several ranges cannot take it, nothing is
// recorded and the characters keep their underlines. With one of the
// ranges off the ruled lines the dialog opens and the command goes on to
// record its statement (the spacing it takes off is none of theirs).
TEST_F(ScriptRuledRangesRefusal, TheStyleCancelStopsBeforeItsDialogOnSeveralRuledRanges) {
  const std::string out = RunRuled(R"LUA(
-- Columns 1 to 8 of the two rows, 'u' where the character is underlined.
function spacing(r1, r2)
  local t = {}
  for _, r in ipairs({r1, r2}) do
    local s = ''
    for c = 1, 8 do at(r, c); s = s .. ((doc.CurrentCharacter.Style.UnderLine or 0) ~= 0 and 'u' or '.') end
    t[#t + 1] = s
  end
  return table.concat(t, ',')
end
dialogs({0, 0})
STORE['文属解除'] = function() SETDIALOGDATA({'文属解除', {[3] = true}}) end
for _, c in ipairs({{3, 4}, {1, 4}}) do
  two(c[1], c[2])
  for i = 1, Ranges.Count do Ranges:Item(i).CharStyle.UnderLine = 2 end
  Ranges:Release(2)
  boxes(); record()
  local before = spacing(c[1], c[2])
  two(c[1], c[2])
  CHARSTYLECANCEL('文字解除', 0)
  out(c[1], c[2], before, opened(), boxes(), record() ~= '', spacing(c[1], c[2]), Ranges.Count)
  Ranges:Release(2)
end
)LUA");
  EXPECT_EQ(out,
            "drawn\t0\n"
            "3\t4\t..u.....,..u.....\t\t複数の範囲には設定できません。\tfalse\t..u.....,..u.....\t0\n"
            "1\t4\t.uu.....,..u.....\t文属解除:1\t\ttrue\t.uu.....,..u.....\t0\n");
}

}  // namespace
}  // namespace mavo::host
