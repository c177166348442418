// The ruled-line drawing mode as the user runs it: KEISENDRAW and the
// status-bar clicks start and switch operations, the drawing object takes the
// stored dialog values, lines drawn with the mouse keep their style and
// colour in the saved file, the key hints and F9 caption follow the mode, and
// the mode's end forgets both objects.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/keisen_commands_fixture.h"

namespace mavo::host {
namespace {

using testing::KeisenScriptTest;

class ScriptKeisenMode : public KeisenScriptTest {};

// Line style 3, colour 255 and the background on, corners rounded, the half
// width column; the change range 2 of the line-type dialog.
constexpr char kStoredValues[] =
    "SETDIALOGDATA({'罫線01', {3, 255, 1, 1, 1}, {1, 0, 0, 0, 1}})\n"
    "SETDIALOGDATA({'罫線06', {}, {1, 0, 0, 1, 2, 1, 1, 1}})\n";

TEST_F(ScriptKeisenMode, DrawingTakesTheStoredValuesAndTheLineKeepsItsStyleInTheSavedFile) {
  const std::string out = RunKeisen(std::string(kStoredValues) + R"LUA(
doc.Edit:Insert(string.rep('あいうえおかきくけこ\n', 8))
journal()
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
KEISENDRAW(1)
SETRECORDMACROFLG(0)
local mk = Window.KeisenMakeObject
out('made', journal():match('Window.KeisenMakeObject Set object') or 'no put by reference', doc.Edit.KeisenMakeExist)
out('object', mk.Operation, mk.LineStyle, mk.LineColor, mk.LineBackColor, mk.RoundCorner, mk.ExecMode, mk.ChangeRange)
out('mode', Keys.Mode, pressed(), record())
out('bar', bar('Kei_1', 'Kei_2', 'Kei_3', 'Kei_4', 'Kei_5', 'FUNC2_1', 'FUNC2_2', 'RIGHT'))
drag(2, 3, 5, 9)
out('drawn', rows(7), piece(1, 5, '行間右'), piece(3, 9, '半角下'), piece(3, 5, '半角下'))
out('saved', doc:SaveAs(FOLDER .. '/drawn.omd'), doc:Load(FOLDER .. '/drawn.omd'))
out('read', rows(7), piece(1, 5, '行間右'), piece(3, 9, '半角下'))
)LUA");
  EXPECT_EQ(out,
            "made\tWindow.KeisenMakeObject Set object\ttrue\n"
            "object\t1\t3\t255\ttrue\ttrue\t1\t2\n"
            // Half width (1) records 2, the normal line position 1.
            "mode\t520\t384,385\tC1679(2,1)|\n"
            // The operation, draw, normal, half width; no change range for
            // operation 1; the background and the rounded corner; the idle
            // hint of one blank.
            "bar\t罫線,描画,通常,半角,-,背景色,面取, \n"
            // The box's top runs between rows 1 and 2, its sides down columns
            // 3 and 9, in the stored style and colour; inside it nothing.
            "drawn\t0001 1100 1100 1101 - - -\t3/255\t3/255\t0/0\n"
            "saved\t0\t0\n"
            "read\t0001 1100 1100 1101 - - -\t3/255\t3/255\n");
}

// On the default page, a 30-column page and a vertical page, and below a
// text of 30,000 characters, a box drawn in the mode takes the stored style
// and colour and comes back from the file.
struct PageCase {
  int flow, columns;
  bool longText;
};

class ScriptKeisenPages : public KeisenScriptTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(ScriptKeisenPages, ABoxDrawnInTheModeKeepsItsStyleThroughTheFile) {
  const std::string out =
      RunKeisen("page(" + std::to_string(GetParam().flow) + ", " + std::to_string(GetParam().columns) + ")\n" +
                (GetParam().longText ? "doc.Edit:Insert(string.rep('漢字かなカナ', 5000))\ncur.Row = 1; cur.Column = 1\n" : "") + R"LUA(
doc.Edit:Insert(string.rep('あいうえおかきくけこさしすせそ\n', 6))
cur.Row = 1; cur.Column = 1
SETDIALOGDATA({'罫線01', {4, 16711680, 0, 1, 1}, {0, 0, 0, 0, 1}})
KEISENDRAW(1)
out('drawn', grid(1, 2, 4, 9), rows(6), piece(2, 2, '半角上'), piece(2, 9, '半角上'))
XOVTLKEISENEND()
out('saved', doc:SaveAs(FOLDER .. '/page.omd'), doc:Load(FOLDER .. '/page.omd'), rows(6), piece(2, 2, '半角上'))
)LUA");
  EXPECT_EQ(out,
            "drawn\t0\t0110 1100 1100 1010 - -\t4/16711680\t4/16711680\n"
            "saved\t0\t0\t0110 1100 1100 1010 - -\t4/16711680\n");
}

INSTANTIATE_TEST_SUITE_P(Pages, ScriptKeisenPages, ::testing::Values(PageCase{1, 0, false}, PageCase{1, 30, false},
                                                                  PageCase{2, 0, false}, PageCase{1, 0, true}));

// Each operation: its key mode, its button with the mode's, its name and
// execution text, the background turned off for brackets and diagonals
// whatever is stored, and its statement.
TEST_F(ScriptKeisenMode, EachOperationSetsItsKeyModeButtonTextsAndStatement) {
  const std::string out = RunKeisen(R"LUA(
doc.Edit:Insert(string.rep('あいうえお\n', 4))
for op = 1, 5 do
  SETDIALOGDATA({'罫線01', {2, 65280, 1, 2, 2}, {0, 1, 1, 0, 1}})
  SETDIALOGDATA({'罫線06', {}, {1, 0, 0, 1, 2, 1, 1, 1}})
  RESETRECORDMACRO(); SETRECORDMACROFLG(1)
  KEISENDRAW(op)
  SETRECORDMACROFLG(0)
  local mk = Window.KeisenMakeObject
  out(op, Keys.Mode, pressed(), bar('Kei_1', 'Kei_2', 'Kei_5', 'FUNC2_1'), tostring(mk.LineBackColor), record())
end
KEISENDRAW(7)
out('outside', Window.KeisenMakeObject.Operation, Keys.Mode)
)LUA");
  EXPECT_EQ(out,
            // Full width (2) records 1, between lines 2.
            "1\t520\t384,385\t罫線,描画,-,背景色\ttrue\tC1679(1,2)|\n"
            "2\t521\t384,386\t軌跡,描画,-,背景色\ttrue\tC1680(1,2)|\n"
            "3\t521\t384,387\t括弧,描画,-,-\tfalse\tC1681(1,2)|\n"
            "4\t521\t384,388\t斜線,描画,-,-\tfalse\tC1677(1,2)|\n"
            "5\t522\t384,389\t線種変更,変更,範囲内,背景色\ttrue\tC1678(1,2)|\n"
            "outside\t5\t522\n");
}

// The switch starts the last operation by its host command, "罫線" when that
// is greyed out (and remembers it), and cancels a running mode; the editor's
// end of the mode then deletes and forgets the object and clears the display.
TEST_F(ScriptKeisenMode, TheSwitchStartsTheLastOperationOrCancelsTheRunningMode) {
  const std::string out = RunKeisen(R"LUA(
doc.Edit:Insert(string.rep('あいうえお\n', 4))
journal(); SWITCHKEISENMODE(); out('first', runs())
KEISENDRAW(2); XOVTLKEISENEND(); journal()
MavoStatus:SetCommandStatus('軌跡', 0)
SWITCHKEISENMODE(); out('greyed', runs())
MavoStatus:SetCommandStatus('軌跡', 1)
SWITCHKEISENMODE(); out('remembered', runs())
KEISENDRAW(4)
journal()
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
SWITCHKEISENMODE()
SETRECORDMACROFLG(0)
local put = journal():match('Window%.KeisenMakeObject Set Empty') or 'not emptied'
out('cancelled', record(), doc.Edit.KeisenMakeExist, tostring(Window.KeisenMakeObject), put, cur.xovV6Mode)
out('cleared', '[' .. pressed() .. ']', bar('Kei_1', 'Kei_2', 'Kei_3', 'Kei_4', 'FUNC2_1', 'RIGHT'))
)LUA");
  EXPECT_EQ(out,
            "first\tCommandSet.Run 罫線\n"
            "greyed\tCommandSet.Run 罫線\n"
            "remembered\tCommandSet.Run 罫線\n"
            "cancelled\tC22()|\tfalse\tnil\tWindow.KeisenMakeObject Set Empty\t0\n"
            "cleared\t[]\t-,-,-,-,-,-\n");
}

// A click on "Kei_1" runs the next operation the host allows after the
// drawing object's (5 goes on with 1); with none allowed it beeps once after
// one round and stays.
TEST_F(ScriptKeisenMode, AClickOnTheOperationRunsTheNextAllowedOneOrBeeps) {
  const std::string out = RunKeisen(R"LUA(
doc.Edit:Insert(string.rep('あいうえお\n', 4))
-- The bar's function-key row has a display type of its own.
StatusBar.Controls:SetDisplayType(2, 99)
local function click() EVENT_CLICKGADGET(StatusBar.Controls('Kei_1'), 1) end
KEISENDRAW(5); journal(); beeps()
click(); out('after 5', runs(), beeps())
MavoStatus:SetCommandStatus('罫線', 0)
click(); out('greyed 1', runs(), beeps())
for _, n in ipairs({'軌跡', '括弧', '斜線', '線種変更'}) do MavoStatus:SetCommandStatus(n, 0) end
click(); out('none', runs(), beeps(), Window.KeisenMakeObject.Operation)
)LUA");
  EXPECT_EQ(out,
            "after 5\tCommandSet.Run 罫線\t0\n"
            "greyed 1\tCommandSet.Run 軌跡\t0\n"
            "none\t\t1\t5\n");
}

// The right-hand key hints by operation, execution mode and state, with
// their blanks, and the F9 caption "列位置" while no rectangle is drawn.
TEST_F(ScriptKeisenMode, TheKeyHintsAndTheF9CaptionFollowTheOperationAndItsState) {
  struct Case {
    int operation, exec;
    int event;  // the operation the editor's event names
    const char* round;
    const char* arrows;  // start, end
    int status;
    const char* right;
  };
  const Case cases[] = {
      {1, 1, 1, "false", "false,false", 1, "CTRL:面取 TAB:中罫 DEL:消去"},
      {1, 1, 1, "true", "false,false", 1, " TAB:中罫 DEL:消去"},
      {1, 2, 1, "false", "false,false", 1, " TAB:中罫 "},
      {2, 1, 2, "false", "false,false", 1, "DEL:消去"},
      {2, 2, 2, "false", "false,false", 1, ""},
      {5, 1, 5, "false", "false,false", 1, "DEL:消去"},
      {3, 1, 3, "false", "false,false", 1, "TAB:ﾌﾞﾚｽ DEL:消去"},
      {3, 2, 3, "false", "false,false", 1, "TAB:ﾌﾞﾚｽ "},
      {4, 2, 4, "false", "false,false", 1, "CTRL:矢印 "},
      {4, 1, 4, "false", "false,true", 1, " DEL:消去"},
      {4, 1, 4, "false", "false,true", 2, "CTRL:矢印"},
      {4, 1, 4, "false", "true,false", 0, ""},
      {1, 1, 1, "false", "false,false", 2, " "},
      {3, 2, 3, "false", "false,false", 0, " "},
      {1, 1, 8, "false", "false,false", 1, "ESC:中止 "},
      // Status 3 leaves the hint as the start of the operation put it.
      {1, 1, 1, "false", "false,false", 3, " "},
  };
  std::string script = "doc.Edit:Insert(string.rep('あいうえお\\n', 4))\n";
  for (const Case& c : cases) {
    script += "KEISENDRAW(" + std::to_string(c.operation) + ")\n";
    script += "do local mk = Window.KeisenMakeObject; mk.ExecMode = " + std::to_string(c.exec) +
              "; mk.RoundCorner = " + c.round + "; local a = {" + c.arrows +
              "}; mk.StartArrow = a[1]; mk.EndArrow = a[2] end\n";
    script += "journal(); KEISENSTATUSCHANGED(" + std::to_string(c.status) + ", " + std::to_string(c.event) +
              ")\nout('[' .. bar('RIGHT') .. ']', (journal():match('SetFunctionKeyCaption%(([^,]*),[^|]*,9,10%)') or 'no F9'))\n";
  }
  const std::string out = RunKeisen(script);
  std::string expected;
  for (const Case& c : cases) {
    const char* f9 = c.event == 8 || c.status == 3 ? "no F9" : c.status == 1 ? "" : "列位置";
    expected += std::string("[") + c.right + "]\t" + f9 + "\n";
  }
  EXPECT_EQ(out, expected);
}

// A failure while the drawing object is being made ends the command through
// its guard; the status bar's refresh is not left held, so guidance shown
// afterwards refreshes the bar again.
TEST_F(ScriptKeisenMode, AFailureWhileTheObjectIsMadeLeavesTheStatusBarRefreshing) {
  const std::string out = RunKeisen(R"LUA(
doc.Edit:Insert(string.rep('あいうえお\n', 4))
Window:RefuseNextKeisenPut()
journal()
KEISENDRAW(1)
local refused = journal():match('Window%.KeisenMakeObject refused') or 'not refused'
DISPLAYGUIDANCE('案内')
local refreshed = journal():match('StatusBar%.Refresh') or 'held'
out(refused, doc.Edit.KeisenMakeExist, tostring(Window.KeisenMakeObject), Keys.Mode, refreshed)
)LUA");
  // Nothing after the failed hand-over ran (the key mode is the normal one),
  // and the object the window never took went with the command.
  EXPECT_EQ(out, "Window.KeisenMakeObject refused\tfalse\tnil\t1001\tStatusBar.Refresh\n");
}

}  // namespace
}  // namespace mavo::host
