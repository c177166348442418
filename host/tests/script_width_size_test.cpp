// The width conversion and the character size kinds as the user runs them:
// the command by name on ranges designated ahead or with queued answers,
// the conversion dialog scripted, and the document's text and shapes read
// back character by character and from the saved file, with the recorded
// statements.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_format_fixture.h"

namespace mavo::host {
namespace {

using testing::ScriptFormatTest;

class ScriptWidthConversion : public ScriptFormatTest {};

TEST_F(ScriptWidthConversion, Explore) {
  const std::string out = RunFormat(R"LUA(
local cases = {
  {'ＡＢ　カナ１２', {1, 1, 0, 0, 0, 0}},
  {'ＡＢ　カナ１２', {0, 0, 1, 0, 1, 0}},
  {'ab ｶﾅ12!', {2, 2, 2, 2, 2, 2}},
}
dialogs({0, 0, 0, 0})
for _, c in ipairs(cases) do
  doc.Edit:SelectAll(1, false); doc.Edit:Delete(); doc.Edit:Insert(c[1])
  STORE['全半変換'] = function() SETDIALOGDATA({'全半変換', c[2]}) end
  mark(1, 7)
  ZENHANCONVERT('全角半角')
  out(text(), opened(), record(), Ranges.Count, Window.NeutralMode)
end
local path = FOLDER .. '/width.omd'
out(doc:SaveAs(path), doc:Load(path), text())
)LUA");
  EXPECT_EQ(out, "");
}

TEST_F(ScriptWidthConversion, ExploreNoRanges) {
  const std::string out = RunFormat(R"LUA(
doc.Edit:Insert('ＡＢＣＤＥＦ')
SETDIALOGDATA({'全半変換', {1, 0, 0, 0, 0, 0}})
function OpenDialog(name) out('dialog', name, Keys.Mode, Window.NeutralMode, WorkPlace:PendingAnswers()); return 0 end
function Probe() out('probe', Keys.Mode, doc.UnitRange, Window.NeutralMode); RANGEFUNC_PARA(); out('para', doc.UnitRange); RANGEFUNC_LINE(); out('line', doc.UnitRange); RANGEFUNC_MOJI(); Start() end
at(1, 1); WorkPlace:QueueAnswer('Probe', 'End')
ZENHANCONVERT('全角半角')
out(text(), record(), Keys.Mode, Window.NeutralMode, Ranges.Count)
function OpenDialog(name) return 1 end
at(1, 1); WorkPlace:QueueAnswer('Probe', 'End')
ZENHANCONVERT('全角半角')
out(text(), record(), WorkPlace:PendingAnswers()); drain()
function OpenDialog(name) error('dialog broke') end
mark(1, 2)
ZENHANCONVERT('全角半角')
out(text(), Window.NeutralMode, Ranges.Count, boxes())
doc.UnitRange = 5
mark(1, 2)
out(Ranges.Count, Ranges:Item(1).Unit)
)LUA");
  EXPECT_EQ(out, "");
}

class ScriptCharSizeKinds : public ScriptFormatTest {};

TEST_F(ScriptCharSizeKinds, Explore) {
  const std::string out = RunFormat(R"LUA(
doc.Edit:Insert('あいうえお')
mark(1, 2)
local values, states = ByRef(), ByRef()
Ranges:Item(1).CharStyle:GetCharAttribute(values, states)
local keys = {}
for k, v in pairs(values.Value) do keys[#keys + 1] = tostring(k) .. '=' .. tostring(v) end
table.sort(keys)
out(table.concat(keys, ' '))
Ranges:Release(2)
for kind = 1, 8 do
  mark(2, 2)
  local a = {}
  a[1] = 7.0; a[32] = 1
  Ranges:Item(1).CharStyle:SetCharAttribute(table.unpack(a, 1, 32))
  Ranges:Release(2)
  record()
  mark(2, 2)
  __CHARSIZESET('倍角', kind)
  out(kind, cols('CharSize', 5), cols('CharVRatio', 5), cols('CharHRatio', 5), record(), Ranges.Count)
end
)LUA");
  EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace mavo::host
