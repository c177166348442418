// Variable spaces put in, changed, resized and deleted as the user runs the
// commands: the space dialog's stored values, points and positions by
// queued answers, the space read back at the caret and from the saved
// file, and the statements recorded.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_element_commands_fixture.h"

namespace mavo::host {
namespace {

using testing::ElementScriptTest;

class ScriptVariableSpaceCommands : public ElementScriptTest {};

constexpr char kSpaceHelpers[] = R"LUA(
doc.Edit:Insert('あいうえおかきくけこ'); doc.Edit:InsertReturn(); doc.Edit:Insert('さしすせそたちつてと')
function space(row, col)
  at(row, col)
  local v = doc.CurrentCharacter.VariableSpace
  if type(v) ~= 'userdata' then return '-' end
  return v.Kind .. ':' .. v.COLOR .. ':' .. v.Position .. ':' .. tostring(v.RelWidth) .. ':' .. tostring(v.AbsWidth)
end
)LUA";

// At points: the dialog's unit index gives the unit (1: 3, 3: 5, 4: 1);
// the statement rounds the width to one decimal and flags the units 2-4
// with 1, the others with 101; kind 0 records no colour or position.
struct PointCase {
  const char* values;
  const char* record;
};

class ScriptSpaceAtPoints : public ScriptVariableSpaceCommands, public ::testing::WithParamInterface<PointCase> {};

TEST_P(ScriptSpaceAtPoints, TheDialogsValuesGoInAtThePointAndIntoTheStatement) {
  const std::string out = RunElements(std::string(kSpaceHelpers) + "SETDIALOGDATA({'Space01', {" + GetParam().values +
                                      R"LUA(}})
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
at(1, 3); WorkPlace:QueueAnswer('Here')
INSERTVARIABLESPACE('スペース', 0)
SETRECORDMACROFLG(0)
out(dialogs(), record(), GETCOMMANDSTATUS(), repeat_entry(), space(1, 3) ~= '-')
)LUA");
  EXPECT_EQ(out, std::string("Space01\tC1123()|C1122()|") + GetParam().record + "|\t1\tスペース=InsertVariableSpace\ttrue\n");
}

INSTANTIATE_TEST_SUITE_P(Units, ScriptSpaceAtPoints,
                         ::testing::Values(PointCase{"5, 255, 2, 0, 12.34, 1", "C1019(12.3,1,1,R255G0B0,2)"},
                                           PointCase{"5, 255, 2, 0, 12.34, 3", "C1019(12.3,101,1,R255G0B0,2)"},
                                           PointCase{"1, 255, 2, 0, 2.25, 4", "C1019(2.3,101,0)"}));

// The space goes in with its kind, colour, position and width, and comes
// back so from the saved file; on the default page, 30 columns and a
// vertical page.
class ScriptSpaceSaved : public ScriptVariableSpaceCommands, public ::testing::WithParamInterface<const char*> {};

TEST_P(ScriptSpaceSaved, AnInsertedSpaceComesBackFromTheSavedFile) {
  const std::string out = RunElements(std::string(GetParam()) + kSpaceHelpers + R"LUA(
SETDIALOGDATA({'Space01', {6, 0x00FF00, 3, 0, 1.5, 4}})
at(2, 4); WorkPlace:QueueAnswer('Here')
INSERTVARIABLESPACE('スペース', 0)
local before = space(2, 4)
doc:SaveAs(FOLDER .. '/space.omd')
Windows:New('OV.MavoCtrl.1'); doc = Document; cur = doc.Cursor
doc:Load(FOLDER .. '/space.omd')
out(before, space(2, 4))
)LUA");
  EXPECT_EQ(out, "2:65280:3:1.5:nil\t2:65280:3:1.5:nil\n");
}

INSTANTIATE_TEST_SUITE_P(Pages, ScriptSpaceSaved, ::testing::Values("page(1, 0)", "page(1, 30)", "page(2, 0)"));

// Two positions: the first is recorded as 945 with 2, the space goes in at
// the second with unit 2 and its statement leaves width and unit out; BS at
// the second forgets the first and asks it again; the window's modal state
// is forced on for the second and put back. The second stands on another
// line: the editor refuses one on the first position's line.
TEST_F(ScriptVariableSpaceCommands, TwoPositionsPutOneSpaceAfterTheSecondAndBsAsksTheFirstAgain) {
  const std::string out = RunElements(std::string(kSpaceHelpers) + R"LUA(
SETDIALOGDATA({'Space01', {5, 255, 2, 1, 3.0, 0}})
Window.Modal = false
function First() at(1, 6); NOTICEPOINTSTATUSCHANGED(1) end
function Back() out('second', Window.Modal, type(doc.ReferPoint)); Bs() end
function Second() at(2, 2); NOTICEPOINTSTATUSCHANGED(1) end
WorkPlace:QueueAnswer('First', 'Back', 'First', 'Second')
INSERTVARIABLESPACE('スペース', 0)
out(space(2, 2), Window.Modal, type(doc.ReferPoint), WorkPlace:PendingAnswers())
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
at(2, 1); WorkPlace:QueueAnswer('First', 'Second')
INSERTVARIABLESPACE('スペース', 1)
WorkPlace:QueueAnswer('First', 'No')
INSERTVARIABLESPACE('スペース', 1)
SETRECORDMACROFLG(0)
out(record(), WorkPlace:PendingAnswers())
)LUA");
  // The editor gives the space the width between the two positions; the
  // recorder writes the set elements only.
  EXPECT_EQ(out,
            "second\ttrue\tuserdata\n"
            "1:255:2:nil:14.96\tfalse\tnil\t0\n"
            "C1123()|C1122()|C945(2)|C1123()|C1122()|C1019(1,R255G0B0,2)|C1123()|C1122()|C945(2)|C1123()|C22()|\t0\n");
}

// A change of unit 1 on a space of absolute width puts the relative width;
// the width-only change waits in the width designation's mode; the cancel
// deletes the space and records 1194 with an empty array.
TEST_F(ScriptVariableSpaceCommands, ChangeWidthChangeAndCancelWorkOnTheSpaceAtTheCharacter) {
  const std::string out = RunElements(std::string(kSpaceHelpers) + R"LUA(
at(1, 5); doc.Edit:InsertVariableSpace(1, 255, 1, 12.5, 3)
function OnSpace() at(1, 5); NOTICEPOINTSTATUSCHANGED(1) end
function Plain() at(2, 2); NOTICEPOINTSTATUSCHANGED(1) end
out(space(1, 5))
onOpen['Space01'] = function() out('status', GETCOMMANDSTATUS()); SETDIALOGDATA({'Space01', {5, 255, 1, 0, 2.5, 4}}) end
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
WorkPlace:QueueAnswer('Plain', 'OnSpace')
CHANGEVARIABLESPACE('スペース変更', 0)
out(dialogs(), space(1, 5), record())
function Wait() out('width', GETTOLVFUNCTIONMODE(), GETRECTCOMMAND()); NOTICERECTSTATUSCHANGED(0) end
WorkPlace:QueueAnswer('OnSpace', 'Wait')
CHANGEVARIABLESPACEWIDTH('スペース幅', 0)
WorkPlace:QueueAnswer('OnSpace')
CANCELVARIABLESPACE('スペース解除', 0)
SETRECORDMACROFLG(0)
out(space(1, 5), record(), GETTOLVFUNCTIONMODE(), WorkPlace:PendingAnswers())
)LUA");
  EXPECT_EQ(out,
            "1:255:1:nil:12.5\n"
            "status\t2\n"
            "Space01\t1:255:1:2.5:nil\tC1123()|C1122()|C1123()|C1122()|C1021(2.5,101,1,R255G0B0,1)|\n"
            "width\t13\t2\n"
            "-\tC1123()|C1122()|C1123()|C1122()|C1194()|\t1\t0\n");
}

}  // namespace
}  // namespace mavo::host
