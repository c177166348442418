// The attributes of ruled-table cells set, cleared and copied by the cell
// commands as the user runs them: the dialogs' shading codes turned into the
// cells' and back, the clear dialog's mapping, the copy from a reference
// cell to designated cells with and without its dialog, and the window
// redrawing again on every path.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/keisen_commands_fixture.h"

namespace mavo::host {
namespace {

using testing::KeisenScriptTest;

class ScriptKeisenCellCommands : public KeisenScriptTest {};

// Two cells one above the other, with text: A on line 2, B on line 4.
constexpr char kTwoCells[] = R"LUA(
doc.Edit:Insert(string.rep('\n', 8))
SETDIALOGDATA({'罫線01', {1, 0, 0, 1, 1}, {0, 0, 0, 0, 1}})
KEISENDRAW(1)
grid(1, 1, 3, 9); grid(3, 1, 5, 9)
XOVTLKEISENEND()
cur.Row = 2; cur.Column = 3; doc.Edit:Insert('ab')
cur.Row = 4; cur.Column = 3; doc.Edit:Insert('cd')
function A() return range(2, 3, 2, 4) end
function B() return range(4, 3, 4, 4) end
function release() doc.Ranges:Release(2) end
)LUA";

// Dialog shading 2-8 are the cell codes 101-107, 9-18 the tens 10-100, 19
// none (0), 1 no change; bold and italic 0/1 off and on, 2 no change; the
// alignment less two, 1 no change.
TEST_F(ScriptKeisenCellCommands, SettingPutsTheDialogsSixValuesOnTheCellOfTheRange) {
  struct Case {
    const char* values;
    const char* cell;
  };
  const Case cases[] = {
      {"2, 255, 65280, 1, 0, 4", "101 255 65280 1 0 2"},
      {"8, 255, 65280, 0, 1, 3", "107 255 65280 0 1 1"},
      {"9, 255, 65280, 1, 0, 4", "10 255 65280 1 0 2"},
      {"18, 255, 65280, 1, 0, 4", "100 255 65280 1 0 2"},
      {"19, 255, 65280, 1, 0, 4", "0 255 65280 1 0 2"},
      {"1, 16711680, 0, 2, 2, 1", "- 16711680 0 - - -"},
  };
  std::string script = kTwoCells;
  for (const Case& c : cases) {
    script += std::string("A(); EXECUTEKEISENFRAMEATRSET({'枠設定01', {") + c.values +
              "}}, 1); release()\n"
              "out(cell(2, 3), tostring(Window.AutoRedraw))\n"
              "A(); doc.Ranges:Item(1).KeisenCell:CancelAttribute(true, true, true, true, true, true); release()\n";
  }
  const std::string out = RunKeisen(script);
  std::string expected;
  for (const Case& c : cases) expected += std::string(c.cell) + "\ttrue\n";
  EXPECT_EQ(out, expected);
}

// The clear dialog holds the shading and the background together in its
// third element and the alignment in its second; each element 1 clears.
TEST_F(ScriptKeisenCellCommands, ClearingTakesTheShadingAndBackgroundFromElementThreeAndTheAlignmentFromTwo) {
  const std::string out = RunKeisen(std::string(kTwoCells) + R"LUA(
local function set() A(); EXECUTEKEISENFRAMEATRSET({'枠設定01', {5, 255, 65280, 1, 1, 4}}, 1); release() end
set(); out('set', cell(2, 3))
A(); EXECUTEKEISENFRAMEATRCLEAR({'枠設定02', {0, 0, 1, 0, 0, 0}}, 1); release(); out('element 3', cell(2, 3))
set(); A(); EXECUTEKEISENFRAMEATRCLEAR({'枠設定02', {0, 1, 0, 0, 0, 0}}, 1); release(); out('element 2', cell(2, 3))
set(); A(); EXECUTEKEISENFRAMEATRCLEAR({'枠設定02', {0, 0, 0, 1, 1, 1}}, 1); release(); out('elements 4-6', cell(2, 3))
)LUA");
  EXPECT_EQ(out,
            "set\t104 255 65280 1 1 2\n"
            "element 3\t- - 65280 1 1 2\n"
            "element 2\t104 255 65280 1 1 -\n"
            "elements 4-6\t104 255 - - - 2\n");
}

// Without designated ranges the copy asks the reference point, then the
// cells; each target is reset and given what the reference has, so an
// attribute the reference lacks is left unset. With its dialog confirmed
// during the designation, the "no change" values are neither reset nor set.
TEST_F(ScriptKeisenCellCommands, TheCopyResetsAndSetsTheTargetsFromTheReferenceCell) {
  const std::string out = RunKeisen(std::string(kTwoCells) + R"LUA(
function Ref() at(2, 3); NOTICEPOINTSTATUSCHANGED(1) end
function StartB() at(4, 3); NOTICERANGESTATUSCHANGED(1) end
function EndB() cur:Right(1); NOTICERANGESTATUSCHANGED(1) end
function Dialog() OPENKEIFRMATTRCPYDLG() end
A(); EXECUTEKEISENFRAMEATRSET({'枠設定01', {6, 255, 0, 1, 2, 4}}, 1); release()
A(); doc.Ranges:Item(1).KeisenCell:CancelAttribute(false, false, true, false, false, false); release()
local function target() B(); EXECUTEKEISENFRAMEATRSET({'枠設定01', {12, 65280, 65280, 0, 1, 3}}, 1); release() end
target(); out('before', cell(2, 3), cell(4, 3))
WorkPlace:QueueAnswer('Ref', 'StartB', 'EndB')
KEIFRMATTCOPY('枠属性複写')
out('copied', cell(4, 3), Keys.Mode, tostring(Window.AutoRedraw), dialogs())
target()
onOpen['枠設定01'] = function() SETDIALOGDATA({'枠設定01', {}, {1, {9, 16711680, 255, 2, 2, 1}}}) end
WorkPlace:QueueAnswer('Ref', 'Dialog', 'StartB', 'EndB')
KEIFRMATTCOPY('枠属性複写')
out('narrowed', cell(4, 3), dialogs(), tostring(Window.AutoRedraw))
)LUA");
  EXPECT_EQ(out,
            // The reference: shading 105, background 255, bold, alignment 2,
            // no character colour and no italic of its own.
            "before\t105 255 - 1 - 2\t40 65280 65280 0 1 1\n"
            // The target's character colour and italic are reset with the
            // rest and stay unset; the key mode is the normal one again (1
            // moved by the key-operation style), the window redraws.
            "copied\t105 255 - 1 - 2\t1001\ttrue\t\n"
            // Shading 9 (10), both colours from the dialog; bold, italic and
            // alignment "no change" keep the target's 0, 1 and 1.
            "narrowed\t10 16711680 255 0 1 1\t枠設定01\ttrue\n");
}

// A copy whose reference point is not given ends quietly: nothing is read
// or copied, and the window is neither modal nor left without redrawing.
TEST_F(ScriptKeisenCellCommands, ACopyWithoutItsReferencePointChangesNothing) {
  const std::string out = RunKeisen(std::string(kTwoCells) + R"LUA(
function NoPoint() NOTICEPOINTSTATUSCHANGED(0) end
B(); EXECUTEKEISENFRAMEATRSET({'枠設定01', {4, 255, 65280, 1, 1, 3}}, 1); release()
WorkPlace:QueueAnswer('NoPoint')
KEIFRMATTCOPY('枠属性複写')
out(cell(4, 3), tostring(Window.Modal), tostring(Window.AutoRedraw), doc.Ranges.Count, WorkPlace:PendingAnswers())
)LUA");
  EXPECT_EQ(out, "103 255 65280 1 1 1\tfalse\ttrue\t0\t0\n");
}

// Ranges designated before the copy stand; one outside a ruled table (where
// the cell command cannot run) is let go before the reference is asked.
TEST_F(ScriptKeisenCellCommands, DesignatedRangesOutsideATableAreDroppedBeforeTheCopy) {
  const std::string out = RunKeisen(std::string(kTwoCells) + R"LUA(
function Ref() at(2, 3); NOTICEPOINTSTATUSCHANGED(1) end
A(); EXECUTEKEISENFRAMEATRSET({'枠設定01', {3, 255, 65280, 1, 1, 3}}, 1); release()
cur.Row = 7; cur.Column = 1; doc.Edit:Insert('plain text')
B(); range(7, 1, 7, 4)
out('designated', doc.Ranges.Count, doc.Ranges:Item(1):IsExecutable(450), doc.Ranges:Item(2):IsExecutable(450) ~= 0)
WorkPlace:QueueAnswer('Ref')
KEIFRMATTCOPY('枠属性複写')
out('copied', cell(4, 3), doc.Ranges.Count, tostring(Window.AutoRedraw), WorkPlace:PendingAnswers())
)LUA");
  EXPECT_EQ(out,
            "designated\t2\t0\ttrue\n"
            "copied\t102 255 65280 1 1 1\t0\ttrue\t0\n");
}

}  // namespace
}  // namespace mavo::host
