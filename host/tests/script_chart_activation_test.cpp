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
  p:GetArea('Glb_zukei').Definition = 'chart library'
  p:SaveAs(FOLDER .. '/Ovchart.mpj'); p:Close()
end
window = Windows:New('OV.MavoCtrl.1')
window:DelegateEvents()
doc = window.Document
doc.Edit:Insert('グラフを置く文。')
function add(activate) return doc.OLEObjects:Add('graph', 'OV.Chart.1', false, '', 0, '', activate) end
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

}  // namespace
}  // namespace mavo::host
