// The formatting commands that ask whether several ranges may take them
// together, as the user meets the refusal: two ranges that each hold a
// ruled line are refused with the editor's message before anything is
// pointed at or opened, and the ranges are given back unchanged; a command
// that does not ask goes on.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_attribute_helpers.h"

namespace mavo::host {
namespace {

using testing::kCommandHelpers;
using testing::kConversionHelpers;
using testing::kRuledTextHelpers;
using testing::ScriptAttributeTest;

class ScriptAttributeJointCheck : public ScriptAttributeTest {};

// Six rows, the third to fifth under a ruled box; the two ranges run from
// the second row into the third and from the fifth into the sixth.
TEST_F(ScriptAttributeJointCheck, TwoRangesHoldingRuledLinesAreRefusedTogether) {
  const std::string out = RunFormat(std::string(kConversionHelpers) + kCommandHelpers + kRuledTextHelpers + R"LUA(
out(ruledText())
local function two()
  doc.UnitRange = 1
  for _, row in ipairs({2, 5}) do
    at(row, 1); cur.OnSelectRange = 1; cur:Down(1); cur:Right(2); cur.OnSelectRange = 0
    Ranges:Add()
  end
  return Ranges.Count
end
local function look()
  doc.UnitRange = 1
  local t = {cols('AbsCharSpace', 5, 2), cols('AbsBaseShift', 5, 2), cols('UnderLine', 5, 6)}
  for _, row in ipairs({1, 2, 6}) do
    at(row, 1); cur.OnSelectRange = 1; cur:Right(1); cur.OnSelectRange = 0
    t[#t + 1] = tostring(Ranges:Add().Paragraph.Alignment)
    Ranges:Release(2)
  end
  return table.concat(t, ';')
end
at(1, 1); cur.OnSelectRange = 1; cur:Right(1); cur.OnSelectRange = 0
Ranges:Add().CharStyle:SetCharAttribute(nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, 3)
Ranges:Release(2)
SETDIALOGDATA({'属性01', dv({})})
function PointAt() note('point'); at(1, 1); NOTICEPOINTSTATUSCHANGED(1) end
boxes()
local cases = {
  {'CHARATTRIBUTECOPY', {}},
  {'PARAATTRIBUTECOPY', {}},
  {'CHARSPACESET', {0.5, 0}, 0},
  {'XOVTLLINELENGTH', {30.0, 5.0, nil, false}},
  {'BASESHIFTSET', {1.25, 2}, 0},
}
for _, c in ipairs(cases) do
  dialog(c[2])
  local before = look()
  local n = two()
  WorkPlace:QueueAnswer('PointAt')
  _G[c[1]]('設定', c[3])
  out(c[1], n, log(), boxes(), WorkPlace:PendingAnswers(), Ranges.Count, look() == before, record())
  drain()
  log()
end
)LUA");
  EXPECT_EQ(out,
            "0\n"
            "CHARATTRIBUTECOPY\t2\t\t複数の範囲には設定できません。\t1\t0\ttrue\t\n"
            "PARAATTRIBUTECOPY\t2\t\t複数の範囲には設定できません。\t1\t0\ttrue\t\n"
            "CHARSPACESET\t2\tempty(1)\t複数の範囲には設定できません。\t1\t0\ttrue\t\n"
            "XOVTLLINELENGTH\t2\t\t複数の範囲には設定できません。\t1\t0\ttrue\t\n"
            "BASESHIFTSET\t2\tempty(1) 属性10:1:nil,nil,nil\t\t1\t0\tfalse\tC1663(1,1.25,1)|\n");
}

}  // namespace
}  // namespace mavo::host
