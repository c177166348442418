// The host's status bar as start-up builds it by name: controls added with
// their place and size, inserted after another, removed by name or number,
// the function-key rows, and the display type of a kind of control.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/macro_script_fixture.h"

namespace mavo::host {
namespace {

using testing::MacroScriptTest;

constexpr char kBarFail[] =
    "local function fail(f, ...)\n"
    "  local ok, e = pcall(f, ...)\n"
    "  if ok then return 'ok' end\n"
    "  return string.format('%s %08X', tostring(e.class), e.code)\n"
    "end\n"
    "local function names(c) local t = {} for i = 1, c.Count do t[#t + 1] = c(i).Name end return table.concat(t, ',') end\n";

class ScriptStatusBarHost : public MacroScriptTest {
 protected:
  std::string RunBar(const std::string& body) { return RunMacros(std::string(kBarFail) + body); }
};

// The first Add builds the bar from nothing: the controls a script found
// before are gone. A control placed with -1 takes the caption's width (8 a
// half-width character and 8 of margins on the host's grid) and one row.
TEST_F(ScriptStatusBarHost, AddBuildsTheBarFromNothingAndPlacesEachControlAsAsked) {
  const std::string out = RunBar(
      "local c = StatusBar.Controls\n"
      "out(c.Count > 0, c('Guidance').Name)\n"
      "StatusBar.RowHeight = 22\n"
      "journal()\n"
      "local a = c:Add('', 'DmyGadget', ' ', 5, 4, -1, -1)\n"
      "local b = c:Add('', 'OV_CAPS', 'CAPS', -1, -1, -1, -1)\n"
      "local s = c:Add('OV.TxtAtrSampleCtrl.1', 'Sample', '        ', -1, -1, 40, 30)\n"
      "out(journal())\n"
      "out(names(c), fail(function() return c('Guidance') end))\n"
      "out(a.Left, a.Top, a.Width, a.Height, b.Left, b.Top, b.Width, b.Height, s.Width, s.Height)\n"
      "s.Control.DisplayType = 1; a.BorderStyle = 0\n"
      "out(journal())\n");
  EXPECT_EQ(out,
            "true\tGuidance\n"
            "StatusBar.Controls.Add('','DmyGadget',' ',5,4,-1,-1)|StatusBar.Controls.Add('','OV_CAPS','CAPS',-1,-1,-1,-1)|"
            "StatusBar.Controls.Add('OV.TxtAtrSampleCtrl.1','Sample','        ',-1,-1,40,30)\n"
            "DmyGadget,OV_CAPS,Sample\tElementError 8002000B\n"
            "5\t4\t16\t22\t0\t2\t40\t22\t40\t30\n"
            "StatusBar.Sample.Control.DisplayType=1|StatusBar.DmyGadget.BorderStyle=0\n");
}

// InsertAfter puts the control after the one named; Remove takes one away
// by name or number, and a name the bar has not is no error.
TEST_F(ScriptStatusBarHost, InsertAfterAndRemoveByNameOrNumber) {
  const std::string out = RunBar(
      "local c = StatusBar.Controls\n"
      "for _, n in ipairs({'InputMode', 'Guidance', 'Guidance2', 'OV_KEY_MARK'}) do c:Add('', n, ' ', -1, -1, -1, -1) end\n"
      "local p = c:InsertAfter('OV.MeterCtrl.1', 'Progress', ' ', -1, 3, 107, 18, 'Guidance2')\n"
      "out(names(c), p.Top, p.Width, p.Height)\n"
      "journal()\n"
      "c:Remove('Progress'); c:Remove('Progress'); c:Remove(1)\n"
      "out(names(c), journal())\n");
  EXPECT_EQ(out,
            "InputMode,Guidance,Guidance2,Progress,OV_KEY_MARK\t3\t107\t18\n"
            "Guidance,Guidance2,OV_KEY_MARK\t"
            "StatusBar.Controls.Remove(Progress)|StatusBar.Controls.Remove(Progress)|StatusBar.Controls.Remove(1)\n");
}

// CreateFunctionKey makes the row of its number of keys once; the rows show
// and hide with ShowFunctionKey. The display type of a kind is the bar's.
TEST_F(ScriptStatusBarHost, FunctionKeyRowsAndDisplayTypes) {
  const std::string out = RunBar(
      "local c = StatusBar.Controls\n"
      "c:Add('', 'RIGHT', ' ', -1, 4, -1, -1)\n"
      "c:SetDisplayType(1, 7)\n"
      "journal()\n"
      "out(c:GetDisplayType(1), c:GetDisplayType(2))\n"
      "StatusBar:CreateFunctionKey(5, 30, 80, 20, 5, 5)\n"
      "StatusBar:CreateFunctionKey(5, 30, 50, 20, 10, 10)\n"
      "StatusBar:CreateFunctionKey(5, 30, 50, 20, 10, 10)\n"
      "out(names(c), c('F1_5').Width, c('F1_10').Top)\n"
      "StatusBar:ShowFunctionKey(true, 5)\n"
      "out(c('F1_5').Visible, c('F1_10').Visible)\n"
      "out(journal())\n");
  EXPECT_EQ(out,
            "7\t0\n"
            "RIGHT,F1_5,F1_10\t80\t30\n"
            "true\tfalse\n"
            "StatusBar.Controls.GetDisplayType(1)|StatusBar.Controls.GetDisplayType(2)|"
            "StatusBar.CreateFunctionKey(5,30,80,20,5,5)|StatusBar.CreateFunctionKey(5,30,50,20,10,10)|"
            "StatusBar.CreateFunctionKey(5,30,50,20,10,10)|StatusBar.ShowFunctionKey true 5\n");
}

}  // namespace
}  // namespace mavo::host
