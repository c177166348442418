// A chart embedded in a document window's text comes up in place the user's
// way: the control is sited in place in its frame by the host, the chart is
// added with activation or brought up by its frame's verb, and the editor's
// report reaches the library through the window's delegate. Chart editing
// then starts (the chart menu bar, the chart tool box, the chart project
// opened once, the chart commands acting on that chart) and ends when the
// chart goes down, also across a switch of document windows.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/chart_edit_fixture.h"
#include "host/tests/journal_lines.h"

namespace mavo::host {
namespace {

using testing::ChartEditTest;

// The chart program folder named in the settings; project(): the chart
// project "OVCHART" with its system library element written there;
// window: a document window whose events are delegated, doc its
// document; add(activate): a chart embedded at the caret; boxes shown as
// their message numbers' texts (msg); up(): what chart editing shows now.
constexpr char kActivationPrelude[] = R"LUA(
Registry:OVRegSetString('\\COMMON\\Setup\\Folder', 'Mavowin8', FOLDER .. '/')
function project()
  local p = Projects:Add('OVCHART')
  local e = p.Elements:Add('Glb_zukei'); e.Location = 'Glb_zukei'
  p:GetArea('Glb_zukei').Definition = '-- the chart library'
  p:SaveAs(FOLDER .. '/Ovchart.mpj'); p:Close()
end
window = Windows:New('OV.MavoCtrl.1')
window:DelegateEvents()
doc = window.Document
doc.Edit:Insert('グラフを置く文。')
function add(activate, name) return doc.OLEObjects:Add(name or 'graph', 'OV.Chart.1', false, '', 0, '', activate) end
function msg(n) return ERRORMESSAGE(n).Message[1] end
function active()
  local a = doc.OLEObjects.ActiveItem
  return a and a.ProgID or 'none'
end
ToolBars:DemandAdd('グラフ', 20).Visible = false
ToolBars:DemandAdd('グラフ作図', 21).Visible = false
function up()
  return tostring(CHART() ~= nil) .. ' ' .. active() .. ' ' .. tostring(ToolBars('グラフ').Visible) .. ' ' ..
         tostring(ToolBars('グラフ作図').Visible)
end
)LUA";

class ScriptChartActivation : public ChartEditTest {
 protected:
  std::string RunActivation(const std::string& body) {
    return RunEdit(std::string(testing::kJournalLines) + kActivationPrelude + body);
  }
};

// Added with activation, the chart comes up in place and chart editing
// starts: the chart menu bar is made and activated, the chart tool box is
// shown, command 790's buttons are released, the chart project is opened
// and its system library loaded; CHART is the chart itself. Going down
// brings the main menu bar back and hides both chart tool boxes; a second
// activation opens no file again.
TEST_F(ScriptChartActivation, AChartAddedWithActivationIsEditedUntilItGoesDown) {
  const std::string out = RunActivation(R"LUA(
project()
buttons({790, 791})
bar.Controls(1).Value = 1; bar.Controls(2).Value = 1
mark()
local item = add(true)
out(up(), pressed())
ToolBars('グラフ作図').Visible = true
out(lines('MenuBar グラフメニュー'), lines('Projects%.Open .*Ovchart'):gsub('^.*/', ''), lines('LoadLibrary Glb'))
CHART().TYPE = 6
out(item.Object.TYPE, CVL_GETSELECTGRAPHTYPE())
mark()
item:Deactivate(1)
out(up(), lines('MenuBar ﾒｲﾝﾒﾆｭｰ'), CHART() == nil)
mark()
item:DoVerb()
out(up(), lines('Projects%.Open .*Ovchart'), lines('MenuBar グラフメニュー%.Activate'))
item:Deactivate(1)
out(up())
)LUA");
  EXPECT_EQ(out,
            "true OV.Chart.1 true false\t791\n"
            "MenuBar グラフメニュー.ReadFrom|MenuBar グラフメニュー.Activate\tOvchart.mpj 1\t"
            "Projects.SystemCurrent.LoadLibrary Glb_zukei\n"
            "6\t6\n"
            "false none false false\tMenuBar ﾒｲﾝﾒﾆｭｰ.Activate\ttrue\n"
            "true OV.Chart.1 true false\t\tMenuBar グラフメニュー.Activate\n"
            "false none false false\n");
}

// Chart editing is refused with message 0x01011454 when the chart project
// is missing or the status object's queue 99 is set: the chart still comes
// up in the editor, but no chart is the active one, the chart menu bar is
// not activated and no project is opened.
TEST_F(ScriptChartActivation, AChartIsNotEditedWithoutItsProjectOrWhileQueue99IsSet) {
  struct Case {
    const char* setUp;
    const char* name;
  };
  const Case cases[] = {
      {"", "no project file"},
      {"project(); MavoStatus:SetGrayoutQueue(99)", "queue 99"},
  };
  for (const Case& c : cases) {
    const std::string out = RunActivation(std::string(c.setUp) + R"LUA(
boxes(); mark()
local item = add(true)
out(up(), boxes() == msg(0x1011454), '[' .. lines('MenuBar') .. ']', '[' .. lines('Ovchart') .. ']')
item:Deactivate(1)
out(up(), '[' .. lines('ﾒｲﾝﾒﾆｭｰ') .. ']')
MavoStatus:ResetGrayoutQueue(99)
)LUA");
    EXPECT_EQ(out, "false OV.Chart.1 false false\ttrue\t[]\t[]\nfalse none false false\t[]\n") << c.name;
  }
}

// The editor's report reaches the activation by the delegate's name too: an
// object that is not a chart is ignored, and a report of going down while
// no chart is edited leaves the menus as they are.
TEST_F(ScriptChartActivation, OtherObjectsAndReportsWithoutAChartChangeNothing) {
  const std::string out = RunActivation(R"LUA(
project()
mark()
local other = recorder('OV.PictureCtrl.1')
ONWINDOWSDELEGATE(window, 'xovFrameUIActiveChanged', 2, {true, other})
out(up(), '[' .. lines('MenuBar') .. ']', '[' .. calls() .. ']')
ONWINDOWSDELEGATE(window, 'xovFrameUIActiveChanged', 2, {false, other})
out(up(), '[' .. lines('MenuBar') .. ']')
EVENT_DEACTIVATE()
out('[' .. calls() .. ']', '[' .. lines('MenuBar') .. ']')
)LUA");
  EXPECT_EQ(out, "false none false false\t[]\t[]\nfalse none false false\t[]\n[]\t[]\n");
}

// With the chart edited in place the chart services answer for that chart:
// its kind and the text direction of its selected element.
TEST_F(ScriptChartActivation, TheChartServicesAnswerForTheChartEditedInPlace) {
  const std::string out = RunActivation(R"LUA(
project()
out(CVL_GETSELECTGRAPHTYPE(), CVL_GETGRAPHTEXTORIENTATION())
local item = add(true)
local c = CHART()
c.TYPE = 11
local t = c:AddTitle('売上の推移')
t.Orientation = 2
t:Select()
out(CVL_GETSELECTGRAPHTYPE(), CVL_GETGRAPHTEXTORIENTATION(), item.Object.Selection.Orientation)
item:Deactivate(1)
out(CVL_GETSELECTGRAPHTYPE(), CVL_GETGRAPHTEXTORIENTATION())
)LUA");
  EXPECT_EQ(out, "0\t0\n11\t2\t2\n0\t0\n");
}

// GRAPHEDIT brings the selected frame's chart up in place: CHART is that
// chart while it is edited and Empty after it went down.
TEST_F(ScriptChartActivation, GraphEditMakesTheChosenFramesChartTheEditedOne) {
  const std::string out = RunActivation(R"LUA(
project()
local first = add(false, 'first')
local second = add(false, 'second')
second.Object.TYPE = 9
out(up(), CHART())
doc.FrameSelections:SelectID(second.FrameID)
GRAPHEDIT()
out(up(), CHART() and CHART().TYPE, doc.OLEObjects.ActiveItem.Name == second.Name)
second:Deactivate(1)
out(up(), CHART())
)LUA");
  EXPECT_EQ(out, "false none false false\tnil\ntrue OV.Chart.1 true false\t9\ttrue\nfalse none false false\tnil\n");
}

// Switching to another document window takes the edited chart down
// through its frame and ends chart editing. Coming back to a window whose
// document has a chart up in place (here one brought up while chart editing
// was held off by queue 99) edits that chart without the user bringing it
// up again: the window's return in the control's object mode (11) refreshes
// the chart state first and the activation's own step follows, each making
// the chart menu bar the active one, the project not opened again. The
// next switch takes the chart down once more.
TEST_F(ScriptChartActivation, AWindowSwitchEndsChartEditingAndTheReturnResumesIt) {
  const std::string out = RunActivation(R"LUA(
project()
local item = add(true)
out(up())
mark()
EVENT_DEACTIVATE()
out(up(), lines('MenuBar ﾒｲﾝﾒﾆｭｰ'))
MavoStatus:SetGrayoutQueue(99)
boxes()
item:DoVerb()
MavoStatus:ResetGrayoutQueue(99)
out(up(), boxes() == msg(0x1011454))
mark()
EVENT_ACTIVATE()
out(up(), lines('MenuBar グラフメニュー%.Activate'), '[' .. lines('Projects%.Open .*Ovchart') .. ']')
EVENT_DEACTIVATE()
out(up())
)LUA");
  EXPECT_EQ(out, "true OV.Chart.1 true false\n"
                 "false none false false\tMenuBar ﾒｲﾝﾒﾆｭｰ.Activate\n"
                 "false OV.Chart.1 false false\ttrue\n"
                 "true OV.Chart.1 true false\tMenuBar グラフメニュー.Activate|MenuBar グラフメニュー.Activate\t[]\n"
                 "false none false false\n");
}

// A window left while a chart's frame is being made picks the making up
// again on its return: the chart's object-making mode starts once more, even
// when the document was switched to making another kind of frame meanwhile;
// a window left while a layout box was being made resumes that instead.
TEST_F(ScriptChartActivation, AWindowLeftDuringChartFrameMakingResumesItOnReturn) {
  const std::string out = RunActivation(R"LUA(
project()
local s = doc.FrameSetup
s:EnterOLEObjectMake('OV.Chart.1')
local making = s.xovFrameMakeMode .. ' ' .. window.FunctionMode
EVENT_DEACTIVATE()
s:EnterLayoutboxMake()
local meanwhile = s.xovFrameMakeMode
EVENT_ACTIVATE()
out(making, meanwhile, s.xovFrameMakeMode, doc.OLEObjects.Count)
s:EnterLayoutboxMake()
EVENT_DEACTIVATE()
s:EnterOLEObjectMake('OV.Chart.1')
EVENT_ACTIVATE()
out(s.xovFrameMakeMode)
)LUA");
  EXPECT_EQ(out, "3 3\t1\t3\t0\n1\n");
}

// A chart that goes down while its figures are being drawn ends the drawing
// mode first: the drawing-mode button and the straight-line button are let
// go and the chart leaves its figure mode, so the chart comes up again
// without it.
TEST_F(ScriptChartActivation, GoingDownWhileDrawingEndsTheDrawingModeFirst) {
  const std::string out = RunActivation(R"LUA(
project()
buttons({790, 791})
local item = add(true)
GRAPHDRAW_STRAIGHT()
out(item.Object.FigureExist, pressed(), ToolBars('グラフ作図').Visible)
item:Deactivate(1)
out(up(), pressed())
item:DoVerb()
out(CHART().FigureExist, pressed())
item:Deactivate(1)
)LUA");
  EXPECT_EQ(out, "1\t790,791\ttrue\nfalse none false false\t\n0\t\n");
}

}  // namespace
}  // namespace mavo::host
