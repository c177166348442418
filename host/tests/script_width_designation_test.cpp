// The width of a variable space (and of the other width elements) changed
// by a width designation as the user runs it: the wait in function mode 13
// with the width key, the confirmation by the editor's notice or through the
// width dialog, and the recorded statement worked out from the widths.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_element_commands_fixture.h"

namespace mavo::host {
namespace {

using testing::ElementScriptTest;

class ScriptWidthDesignation : public ElementScriptTest {};

// mode(): what holds during the wait: key mode, function mode, kind, and
// whether the manager is handed out.
constexpr char kWidthHelpers[] = R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
at(1, 3); doc.Edit:InsertVariableSpace(3, 255, 1, 2, 1)
function mode() return Keys.Mode .. ' ' .. GETTOLVFUNCTIONMODE() .. ' ' .. GETRECTCOMMAND() .. ' ' .. type(GETRECTOBJECT()) end
function Confirm() out('waiting', mode()); NOTICERECTSTATUSCHANGED(1) end
function Cancel() out('waiting', mode()); NOTICERECTSTATUSCHANGED(0) end
)LUA";

TEST_F(ScriptWidthDesignation, ConfirmedCancelledAndUnknownKindsOfWidthDesignation) {
  const std::string out = RunElements(std::string(kWidthHelpers) + R"LUA(
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
at(1, 3); WorkPlace:QueueAnswer('Confirm')
SETXOVQFUNCRESULT(0)
CHANGERECT('ｽﾍﾟｰｽ')
out(record(), mode(), GETSTDRECTSIZE(), GETXOVQFUNCRESULT(), GETRECTUI())
at(1, 3); WorkPlace:QueueAnswer('Cancel')
CHANGERECT('ｽﾍﾟｰｽ')
out(record(), mode(), GETXOVQFUNCRESULT())
WorkPlace:QueueAnswer('Confirm')
CHANGERECT('いい')
SETRECORDMACROFLG(0)
out(record(), mode(), WorkPlace:PendingAnswers())
drain()
at(1, 3); out(doc.CurrentCharacter.VariableSpace.RelWidth)
)LUA");
  // The space's relative width 2.0 is also the standard one: 0 more. The
  // user's key style (2) shows normal key mode 1 as 1001; the unknown kind
  // waits for nothing, its queued answer read by drain().
  EXPECT_EQ(out,
            "waiting\t615 13 2 userdata\n"
            "C1023(0,101,2)|\t1001 1 2 nil\t2.0\t0\t1\n"
            "waiting\t615 13 2 userdata\n"
            "\t1001 1 2 nil\t1\n"
            "\t1001 1 2 nil\t1\n"
            "waiting\t1001 1 2 nil\n"
            "2.0\n");
}

// The width dialog opened by the width key while the designation waits:
// its handlers choose an absolute width and confirm; the field's dialog
// takes no arguments.
TEST_F(ScriptWidthDesignation, TheWidthDialogEndsTheWaitWithItsChosenWidth) {
  const std::string out = RunElements(std::string(kWidthHelpers) + R"LUA(
onOpen['Size変更'] = function() SETRECTINFO({1, 3.2}); SETRECTUI(1) end
function Key() out('key', mode()); FUNCTIONNAMECALL() end
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
at(1, 3); WorkPlace:QueueAnswer('Key')
CHANGERECT('ｽﾍﾟｰｽ')
SETRECORDMACROFLG(0)
out(dialogs(), record(), GETRECTINFO()[1], GETRECTINFO()[2])
answer['Field10'] = 1
SETFIELDWIDTH(1, 2, 3)
out(dialogs())
SETRECTINFO({101, 2.5}, 1)
out(GETRECTINFO())
)LUA");
  EXPECT_EQ(out,
            "key\t615 13 2 userdata\n"
            "Size変更\tC1023(3.2,1,1)|\t1\t3.2\n"
            "Field10\n"
            "nil\n");
}

// A raise while the designation waits: the manager goes, the normal mode,
// key mode and guidance come back, and the command shows its error.
TEST_F(ScriptWidthDesignation, ARaiseDuringTheWaitLeavesNoWidthModeBehind) {
  const std::string out = RunElements(std::string(kWidthHelpers) + R"LUA(
function Fails() error('gone') end
at(1, 3); WorkPlace:QueueAnswer('Fails')
journal()
CHANGERECT('ｽﾍﾟｰｽ')
local j = journal()
out(mode(), j:find('ResetGrayoutQueue%(137%)') ~= nil, j:find('StatusBar%.Guidance%.Visible=False') ~= nil)
at(1, 3); WorkPlace:QueueAnswer('Confirm')
CHANGERECT('ｽﾍﾟｰｽ')
out(mode())
)LUA");
  EXPECT_EQ(out, "1001 1 2 nil\ttrue\ttrue\nwaiting\t615 13 2 userdata\n1001 1 2 nil\n");
}

// The recorded width worked out by hand from the rule: tenths cut towards
// zero, a relative width recorded as its difference from the standard one.
struct RecordCase {
  const char* setup;
  const char* record;
};

class ScriptWidthRecord : public ScriptWidthDesignation, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(ScriptWidthRecord, TheWidthStatementFollowsTheManagerOrTheDialogsWidth) {
  const std::string out = RunElements(std::string(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
at(1, 3); doc.Edit:InsertVariableSpace(3, 255, 1, 1.5, 1)
at(1, 6); doc.Edit:InsertVariableSpace(3, 255, 1, 12.34, 2)
function relative() at(1, 3); SETRECTOBJECT(doc.Edit:CreateVariableSpaceManager()) end
function absolute() at(1, 6); SETRECTOBJECT(doc.Edit:CreateVariableSpaceManager()) end
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
)LUA") + GetParam().setup + R"LUA(
SETRECORDMACROFLG(0)
local m = GETRECTOBJECT(); if m then m:Delete() end
out(record())
)LUA");
  EXPECT_EQ(out, std::string(GetParam().record) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptWidthRecord,
    ::testing::Values(
        RecordCase{"relative(); SETSTDRECTSIZE(1); SETRECTINFO(); FIELDMACRORECORD(2)", "C1023(0.5,101,2)|"},
        RecordCase{"relative(); SETSTDRECTSIZE(1); SETRECTINFO({1, 3.2}); FIELDMACRORECORD(2)", "C1023(3.2,1,1)|"},
        RecordCase{"SETSTDRECTSIZE(1); SETRECTINFO({101, 2.0}); FIELDMACRORECORD(3)", "C1062(2,1)|"},
        RecordCase{"relative(); SETSTDRECTSIZE(1); SETRECTINFO(); FIELDMACRORECORD(3)", "C1062(1.5,1)|"},
        RecordCase{"absolute(); SETSTDRECTSIZE(0); SETRECTINFO(); FIELDMACRORECORD(1)", "C559(12.3,1,1)|"},
        RecordCase{"absolute(); SETRECTINFO(); FIELDMACRORECORD(3)", "C1062(12.3,1)|"},
        RecordCase{"SETSTDRECTSIZE(0); SETRECTINFO({101, 2.5}); FIELDMACRORECORD(2)", "C1023(2.5,101,1)|"},
        RecordCase{"SETSTDRECTSIZE(1); SETRECTINFO({101, 2.5}); FIELDMACRORECORD(1)", "C559(1.5,101,2)|"},
        RecordCase{"SETSTDRECTSIZE(1); SETRECTINFO({1, 2.5}); FIELDMACRORECORD(4)", ""}));

}  // namespace
}  // namespace mavo::host
