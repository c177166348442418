// Leaders put in, changed and deleted as the user runs the commands: the
// leader dialog's stored values, the points by queued answers, the leader
// read back at the caret and the statements recorded.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_element_commands_fixture.h"

namespace mavo::host {
namespace {

using testing::ElementScriptTest;

class ScriptLeaderCommands : public ElementScriptTest {};

constexpr char kLeaderHelpers[] = R"LUA(
doc.Edit:Insert('あいうえおかきくけこ'); doc.Edit:InsertReturn(); doc.Edit:Insert('さしすせそたちつてと')
function leader(row, col)
  at(row, col)
  local l = doc.CurrentCharacter.Leader
  if type(l) ~= 'userdata' then return '-' end
  return l.Kind .. ':' .. l.COLOR .. ':' .. l.Position
end
)LUA";

// The dialog's list index gives the kind (3: 101, 20: 200, 1: 0); the
// statement carries the colour as text only with a kind, and the position
// only with a kind other than 200.
struct InsertCase {
  int index;
  const char* leader;
  const char* record;
};

class ScriptLeaderInsert : public ScriptLeaderCommands, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(ScriptLeaderInsert, TheDialogsListIndexGivesTheKindAndTheStatementItsElements) {
  const std::string out = RunElements(std::string(kLeaderHelpers) + "SETDIALOGDATA({'Leader01', {" +
                                      std::to_string(GetParam().index) + R"LUA(, 0x0080FF, 2}})
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
at(1, 3); WorkPlace:QueueAnswer('Here')
INSERTLEADER('リーダー', 0)
SETRECORDMACROFLG(0)
out(dialogs(), leader(1, 3), record(), GETCOMMANDSTATUS(), repeat_entry())
)LUA");
  EXPECT_EQ(out, std::string("Leader01\t") + GetParam().leader + "\tC1123()|C1122()|" + GetParam().record +
                     "|\t1\tリーダー=InsertLeader\n");
}

INSTANTIATE_TEST_SUITE_P(Kinds, ScriptLeaderInsert,
                         ::testing::Values(InsertCase{3, "101:33023:2", "C1043(101,R255G128B0,2)"},
                                           InsertCase{20, "200:33023:2", "C1043(200,R255G128B0)"},
                                           InsertCase{5, "1:33023:2", "C1043(1,R255G128B0,2)"}));

// A run of leaders with the direct flag takes the stored values at each
// point without the dialog; a kind 0 leader records its kind alone.
TEST_F(ScriptLeaderCommands, TheDirectFlagInsertsAtEachPointWithTheStoredValues) {
  const std::string out = RunElements(std::string(kLeaderHelpers) + R"LUA(
SETDIALOGDATA({'Leader01', {1, 255, 1}})
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
at(1, 1); WorkPlace:QueueAnswer('P', 'Last')
INSERTLEADER('リーダー', 1)
SETRECORDMACROFLG(0)
out(dialogs(), leader(1, 3), leader(1, 6), record())
)LUA");
  EXPECT_EQ(out, "\t0:255:1\t0:255:1\tC1123()|C1122()|C1043(0)|C1123()|C1122()|C1043(0)|\n");
}

// A change asks a character until one holds a leader (the character is
// read afresh at each point), puts only what differs and records all three;
// the same values again change nothing and still record.
TEST_F(ScriptLeaderCommands, AChangeAsksUntilALeaderIsFoundAndRecordsAllThree) {
  const std::string out = RunElements(std::string(kLeaderHelpers) + R"LUA(
at(1, 5); doc.Edit:InsertLeader(101, 255, 1)
function Plain() at(2, 2); NOTICEPOINTSTATUSCHANGED(1) end
function OnLeader() at(1, 5); NOTICEPOINTSTATUSCHANGED(1) end
onOpen['Leader01'] = function() out('status', GETCOMMANDSTATUS()); SETDIALOGDATA({'Leader01', {6, 255, 3}}) end
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
WorkPlace:QueueAnswer('Plain', 'Plain', 'OnLeader')
CHANGELEADER('リーダー変更', 0)
out(dialogs(), leader(1, 5), record(), WorkPlace:PendingAnswers())
onOpen['Leader01'] = nil
WorkPlace:QueueAnswer('OnLeader')
CHANGELEADER('リーダー変更', 0)
SETRECORDMACROFLG(0)
out(dialogs(), leader(1, 5), record())
-- From the shortcut menu of the selected leader no point is asked.
SETSHORTCUTSELECTED(true); SETDIALOGDATA({'Leader01', {2, 0, 1}})
at(1, 5); CHANGELEADER('リーダー変更', 0)
SETSHORTCUTSELECTED(false)
out(dialogs(), leader(1, 5), Keys.Mode, WorkPlace:PendingAnswers())
)LUA");
  // Index 6 is kind 2; index 2 is kind 100. Key mode 1 reads 1001 under the
  // user's key style.
  EXPECT_EQ(out,
            "status\t2\n"
            "Leader01\t2:255:3\tC1123()|C1122()|C1123()|C1122()|C1123()|C1122()|C1045(2,R255G0B0,3)|\t0\n"
            "Leader01\t2:255:3\tC1123()|C1122()|C1045(2,R255G0B0,3)|\n"
            "Leader01\t100:0:1\t1001\t0\n");
}

// A cancel deletes the leader at the designated character and records 1194
// without arguments; no leader anywhere asks until the user cancels.
TEST_F(ScriptLeaderCommands, ACancelDeletesTheLeaderAndNoLeaderAsksUntilCancelled) {
  const std::string out = RunElements(std::string(kLeaderHelpers) + R"LUA(
at(1, 5); doc.Edit:InsertLeader(101, 255, 1)
function OnLeader() at(1, 5); NOTICEPOINTSTATUSCHANGED(1) end
function Plain() at(2, 2); NOTICEPOINTSTATUSCHANGED(1) end
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
WorkPlace:QueueAnswer('OnLeader')
CANCELLEADER('リーダー解除', 0)
out(leader(1, 5), text(), record())
WorkPlace:QueueAnswer('Plain', 'Plain', 'No')
CANCELLEADER('リーダー解除', 0)
SETRECORDMACROFLG(0)
out(text(), record(), WorkPlace:PendingAnswers())
)LUA");
  EXPECT_EQ(out,
            "-\tあいうえおかきくけこ/さしすせそたちつてと\tC1123()|C1122()|C1194()|\n"
            "あいうえおかきくけこ/さしすせそたちつてと\tC1123()|C1122()|C1123()|C1122()|C1123()|C22()|\t0\n");
}

}  // namespace
}  // namespace mavo::host
