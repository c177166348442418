// Frame commands as the user runs them through SELECTFRAMEQ: the current
// selection checked, frames pointed at in the editor's frame-select mode,
// the command carried out on them, the modes put back and the statements
// recorded.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "host/tests/script_element_commands_fixture.h"

namespace mavo::host {
namespace {

using testing::ElementScriptTest;

// Two boxes on a long first paragraph; their anchors stand at its head,
// the last one made first. PointA()/PointB() point at a box and end,
// AOn()/BOn() point and go on, Nowhere() points at plain text, Stop()
// cancels. sel(): the names of the selected frames. modes(): the function
// mode, the frame-select mode and the key mode afterwards.
constexpr char kFramePrelude[] = R"LUA(
doc.Edit:Insert(string.rep('あいうえおかきくけこ', 3000))
at(1, 2); A = doc.LayoutBoxes:Add('a', 10, 10, 40, 20)
at(1, 8); B = doc.LayoutBoxes:Add('b', 60, 10, 40, 20)
function PointA() at(1, 2); ONSELECTFRAMEPOINT(1) end
function PointB() at(1, 1); ONSELECTFRAMEPOINT(1) end
function AOn() at(1, 2); ONSELECTFRAMEPOINT(2) end
function BOn() at(1, 1); ONSELECTFRAMEPOINT(2) end
function Nowhere() at(1, 9); ONSELECTFRAMEPOINT(1) end
function Stop() ONSELECTFRAMEPOINT(0) end
function sel()
  local fs, t = doc.FrameSelections, {}
  for i = 1, fs.Count do t[#t + 1] = fs:Item(i).Name end
  return table.concat(t, ',')
end
function modes() return GETTOLVFUNCTIONMODE() .. ',' .. doc.FrameSelectMode .. ',' .. Keys.Mode end
)LUA";

class ScriptFrameCommands : public ElementScriptTest {
 protected:
  std::string RunFrames(const std::string& body) { return RunElements(std::string(kFramePrelude) + body); }
};

// A link of layout boxes with one box selected keeps it as the first and
// asks for the second; the designation ends as the second is taken, the
// link is made and recorded.
TEST_F(ScriptFrameCommands, ALinkKeepsTheSelectedBoxAndAsksForTheSecond) {
  const std::string out = RunFrames(R"LUA(
doc.FrameSelections:SelectID(A.FrameID)
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
WorkPlace:QueueAnswer('PointB')
local r = SELECTFRAMEQ(4, 1, '')
SETRECORDMACROFLG(0)
out(r, A.NextLink ~= nil and A.NextLink.Name, sel(), record(), modes(), WorkPlace:PendingAnswers())
)LUA");
  EXPECT_EQ(out, "1\tb\t\tC709()|C707(0)|C701()|\t1,0,1001\t0\n");
}

// The move frame placed by the user moves the box; the box's new place is
// in the saved file, and frames stay selected (key mode 614).
TEST_F(ScriptFrameCommands, AMovedBoxIsPlacedWhereTheUserPutsTheFrame) {
  const std::string out = RunFrames(R"LUA(
function Place()
  local u = doc.FrameSelections.xovFrameOperation
  out('placing', modes(), u:Right(2, 0), u:Down(3, 0))
  ONFRAMERECTSTATUSCHANGED(1)
end
local left, top = A.Left, A.Top
doc.FrameSelections:SelectID(A.FrameID)
WorkPlace:QueueAnswer('Place')
out(SELECTFRAMEQ(25, 1, ''), A.Left > left, A.Top > top, sel(), modes())
local moved = {A.Left, A.Top}
local file = FOLDER .. '/moved.omd'
out(doc:SaveAs(file), doc:Load(file))
local a = doc.LayoutBoxes:Item('a')
out(a.Left == moved[1], a.Top == moved[2], doc.LayoutBoxes.Count)
)LUA");
  EXPECT_EQ(out,
            "placing\t6,0,705\ttrue\ttrue\n"
            "1\ttrue\ttrue\ta\t1,0,1614\n"
            "0\t0\n"
            "true\ttrue\t2\n");
}

struct DesignationCase {
  const char* what;
  const char* before;   // Lua run before the command
  const char* answers;  // queued
  const char* call;     // SELECTFRAMEQ's arguments
  const char* expected; // result, selection, boxes, record, modes, answers left
};

class ScriptFrameDesignation : public ScriptFrameCommands, public ::testing::WithParamInterface<DesignationCase> {};

TEST_P(ScriptFrameDesignation, TheSelectionAndThePointedFramesDecideTheCommand) {
  const DesignationCase& c = GetParam();
  const std::string out = RunFrames(std::string(c.before) + "\nboxes()\nWorkPlace:QueueAnswer(" + c.answers + R"LUA()
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
local r = SELECTFRAMEQ()LUA" + c.call + R"LUA()
SETRECORDMACROFLG(0)
out(r, sel(), boxes(), record(), modes(), WorkPlace:PendingAnswers(), dialogs())
)LUA");
  EXPECT_EQ(out, std::string(c.expected) + "\n") << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptFrameDesignation,
    ::testing::Values(
        // Answer 2 on a selected frame takes it out, and the designation goes
        // on; the order leaves nothing selected.
        DesignationCase{"answer 2 deselects", "", "'AOn', 'AOn', 'PointB'", "10, 1, ''",
                        "1\t\t\tC709()|C707(1)|C707(0)|C694(2)|\t1,0,1001\t0\t"},
        // A cancelled designation runs nothing and leaves the mode off.
        DesignationCase{"cancelled", "", "'Stop', 'PointA'", "17, 1, ''", "0\t\t\tC709()|C22()|\t1,0,1001\t1\t"},
        // Plain text under the pointer: the beep, and the designation goes on.
        DesignationCase{"nothing pointed", "", "'Nowhere', 'PointA'", "18, 1, ''",
                        "1\t\t\tC709()|C707(0)|C1194()|\t1,0,1001\t0\t"},
        // A one-frame command with two frames selected: the message; its
        // retry releases them and designates (the designated frame is let go
        // at the end).
        DesignationCase{"one frame only, retried",
                        "doc.FrameSelections:SelectID(A.FrameID); doc.FrameSelections:SelectID(B.FrameID); "
                        "Screen:Answer(1)",
                        "'PointB'", "20, 1, ''",
                        "1\t\t枠を一つだけ選択してください。\tC709()|C707(0)|\t1,0,1001\t0\tStyl変更"},
        DesignationCase{"one frame only, cancelled",
                        "doc.FrameSelections:SelectID(A.FrameID); doc.FrameSelections:SelectID(B.FrameID); "
                        "Screen:Answer(2)",
                        "'PointB'", "23, 1, ''", "0\ta,b\t枠を一つだけ選択してください。\tC22()|\t1,0,1614\t1\t"},
        // 30-32 take the layout box at the caret and run as 20, 23, 19.
        DesignationCase{"the box at the caret", "at(1, 2)", "", "31, 1, ''", "1\ta\t\tC783(2)|\t1,0,1614\t0\t枠飾り"},
        DesignationCase{"no box at the caret", "at(1, 9)", "", "30, 1, ''",
                        "0\t\tカーソル位置にレイアウト枠がありません。\tC22()|\t1,0,1001\t0\t"},
        // A command that cannot be designated is refused at once.
        DesignationCase{"command 38", "", "'PointA'", "38, 1, ''",
                        "0\t\tこの枠には実行できません。\tC22()|\t1,0,1001\t1\t"},
        // An embedded-chart command on a layout box: the object check.
        DesignationCase{"not a chart", "doc.FrameSelections:SelectID(A.FrameID); Screen:Answer(2)", "", "39, 3, ''",
                        "0\ta\t実行できる枠がありません。\tC22()|\t1,0,1614\t0\t"},
        // Boxes linked with merge-box link commands: refused for two frames.
        DesignationCase{"a merge link on boxes",
                        "doc.FrameSelections:SelectID(A.FrameID); doc.FrameSelections:SelectID(B.FrameID)", "",
                        "7, 1, ''", "0\ta,b\t\tC22()|\t1,0,1614\t0\t"}));

// The order commands record 694 with the order's own number.
struct OrderCase {
  int command;
  int recorded;
};

class ScriptFrameOrder : public ScriptFrameCommands, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ScriptFrameOrder, EachOrderCommandRecordsItsNumber) {
  const std::string out = RunFrames("doc.FrameSelections:SelectID(A.FrameID)\n"
                                    "RESETRECORDMACRO(); SETRECORDMACROFLG(1)\n"
                                    "local r = SELECTFRAMEQ(" + std::to_string(GetParam().command) + R"LUA(, 1, '')
SETRECORDMACROFLG(0)
out(r, record())
)LUA");
  EXPECT_EQ(out, "1\tC694(" + std::to_string(GetParam().recorded) + ")|\n");
}

INSTANTIATE_TEST_SUITE_P(Commands, ScriptFrameOrder,
                         ::testing::Values(OrderCase{10, 2}, OrderCase{11, 1}, OrderCase{12, 4}, OrderCase{13, 3},
                                           OrderCase{14, 6}, OrderCase{15, 5}));

// A layout box change after its dialog puts the dialog's alignment on the
// box; the copy settings are kept for the process.
TEST_F(ScriptFrameCommands, TheChangeDialogPutsItsAlignmentOnTheSelectedBox) {
  const std::string out = RunFrames(R"LUA(
onOpen['挿入02'] = function() SETDIALOGDATA({'挿入02', {3, 1, 1, 0, 0, 2, 1, 2, 0, 2.5, 1, 0, 0, 0}}) end
doc.FrameSelections:SelectID(A.FrameID)
out(SELECTFRAMEQ(19, 1, ''), dialogs(), A.Type, A.TextMargin)
out(GETFRAMECOPYCOUNT(), GETLAYDOCCOPY())
SETFRAMECOPYCOUNT(3); SETLAYDOCCOPY(false)
out(GETFRAMECOPYCOUNT(), GETLAYDOCCOPY())
)LUA");
  EXPECT_EQ(out, "1\t挿入02\t3\t2.5\n1\ttrue\n3\tfalse\n");
}

// A duplicate placed by the user makes the copy in the document.
TEST_F(ScriptFrameCommands, ADuplicatePlacedByTheUserAddsTheCopy) {
  const std::string out = RunFrames(R"LUA(
function Place()
  local u = doc.FrameSelections.xovFrameOperation
  for i = 1, 4 do u:Down(2, 0) end
  ONFRAMERECTSTATUSCHANGED(1)
end
doc.FrameSelections:SelectID(B.FrameID)
WorkPlace:QueueAnswer('Place')
out(SELECTFRAMEQ(26, 1, ''), doc.LayoutBoxes.Count, modes())
)LUA");
  EXPECT_EQ(out, "1\t3\t1,0,1614\n");
}

// With a copy count of 2 one placement makes two copies, also after the
// document was changed since the last duplicate, and the saved file keeps
// them all.
TEST_F(ScriptFrameCommands, TheCopyCountMakesThatManyCopiesAtOnePlacement) {
  const std::string out = RunFrames(R"LUA(
-- The user takes the prepared copies at their handle and moves them down.
function Place()
  local u = doc.FrameSelections.xovFrameOperation
  u:Start()
  for i = 1, 4 do u:Down(2, 0) end
  ONFRAMERECTSTATUSCHANGED(1)
end
SETFRAMECOPYCOUNT(2)
doc.FrameSelections:SelectID(B.FrameID)
WorkPlace:QueueAnswer('Place')
out(SELECTFRAMEQ(26, 1, ''), doc.LayoutBoxes.Count)
at(1, 1); doc.Edit:Insert('前')
doc.FrameSelections:SelectID(B.FrameID)
WorkPlace:QueueAnswer('Place')
out(SELECTFRAMEQ(26, 1, ''), doc.LayoutBoxes.Count)
local file = FOLDER .. '/copies.omd'
out(doc:SaveAs(file), doc:Load(file), doc.LayoutBoxes.Count)
SETFRAMECOPYCOUNT(1)
)LUA");
  EXPECT_EQ(out, "1\t4\n1\t6\n0\t0\t6\n");
}

// Album registration adds each selected frame's content as a leaf and
// opens the album dialog once per frame.
TEST_F(ScriptFrameCommands, SelectedFramesAreAddedToTheAlbum) {
  std::ofstream(Folder() + "/album.json") << R"({"leaves": ["アルバム１"]})";
  const std::string out = RunFrames(R"LUA(
SETALBUMFILENAME(FOLDER .. '/album.json')
doc.FrameSelections:SelectID(A.FrameID); doc.FrameSelections:SelectID(B.FrameID)
out(SELECTFRAMEQ(33, 1, ''), dialogs())
local album = GETALBUMLEAVES()
out(album.Count, album:Item(2).Name, album:Item(3).Name)
)LUA");
  EXPECT_EQ(out, "1\tAlbum2,Album2\n3\tアルバム２\tアルバム３\n");
}

}  // namespace
}  // namespace mavo::host
