// The host's command side as the library's rooms reach it by name: project
// files opened through Projects with the failures the file routines tell
// apart, their elements' contents, menu bars and tool bars built, written
// to a project and read back, a pop-up answering a queued choice, and the
// status bar's named controls.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/tests/macro_script_fixture.h"

namespace mavo::host {
namespace {

using testing::MacroScriptTest;

// fail(f, ...): the class and number of the error f raised, or "ok".
constexpr char kFail[] =
    "local function fail(f, ...)\n"
    "  local ok, e = pcall(f, ...)\n"
    "  if ok then return 'ok' end\n"
    "  return string.format('%s %s %08X', e.class, tostring(e.number), e.code)\n"
    "end\n";

class ScriptCommandHost : public MacroScriptTest {
 protected:
  std::string RunHost(const std::string& body) { return RunMacros(std::string(kFail) + body); }
  void Write(const std::string& name, const std::string& text) { std::ofstream(Folder() + "/" + name) << text; }
};

TEST_F(ScriptCommandHost, OpeningAProjectFileRaisesTheKindOfItsFailure) {
  Write("menu.mnu", "MAVO PROJECT 1\nelement ﾒｲﾝﾒﾆｭｰ\nelement Tool\n");
  Write("busy.mnu", "MAVO PROJECT 1\n");
  Write("busy.mnu.lock", "");
  Write("text.mnu", "not a project\n");
  Write("locked.mnu", "MAVO PROJECT 1\n");
  std::filesystem::permissions(Folder() + "/locked.mnu", std::filesystem::perms::owner_read);
  const std::string out = RunHost(
      "local function open(name, mode) return function() return Projects:Open(FOLDER .. '/' .. name, mode) end end\n"
      "out(fail(open('menu.mnu', 1)), Projects:Open(FOLDER .. '/menu.mnu', 1).Elements.Count)\n"
      "out(fail(open('busy.mnu', 1)))\n"
      "out(fail(open('none.mnu', 1)))\n"
      "out(fail(open('nofolder/none.mnu', 1)))\n"
      "out(fail(open('text.mnu', 1)))\n"
      "out(fail(open('locked.mnu', 0)), fail(open('locked.mnu', 3)), fail(open('locked.mnu', 5)))\n"
      "local p = Projects:Open(FOLDER .. '/menu.mnu', 1)\n"
      "out(p.Elements('ﾒｲﾝﾒﾆｭｰ').Name, p.Elements(2).Name, fail(function() return p.Elements('None') end))\n");
  std::filesystem::permissions(Folder() + "/locked.mnu", std::filesystem::perms::owner_all);
  EXPECT_EQ(out,
            "ok\t2\n"
            "BusyError 0 80030020\n"
            "NotFoundError 320 80030002\n"
            "NotFoundError 321 80030002\n"
            "FileError 322 800300FB\n"
            "PermissionError 351 80030005\tPermissionError 351 80030005\tok\n"
            "ﾒｲﾝﾒﾆｭｰ\tTool\tElementError 0 8002000B\n");
}

// A menu bar written into a project element and saved comes back whole in
// a new bar read from the reopened file: sub-menus, separators, items and
// their states, the insertion places of the add modes.
TEST_F(ScriptCommandHost, AMenuBarWrittenToAProjectReadsBackWhole) {
  Write("menu.mnu", "MAVO PROJECT 1\nelement Popup\n");
  const std::string out = RunHost(
      "local function shape(menus, depth)\n"
      "  local t = {}\n"
      "  for i = 1, menus.Count do\n"
      "    local m = menus(i)\n"
      "    local s = string.rep('>', depth) .. m.TYPE .. ':' .. m.Caption\n"
      "    if m.TYPE == 1 then s = s .. '=' .. m.Command .. (m.Checked and '*' or '') .. (m.Enabled and '' or '-') end\n"
      "    t[#t + 1] = s\n"
      "    if m.TYPE == 2 then t[#t + 1] = shape(m.Menus, depth + 1) end\n"
      "  end\n"
      "  return table.concat(t, ' ')\n"
      "end\n"
      "local bar = MenuBars:Add('Popup', 3)\n"
      "local file = bar.Menus:AddMenu('ファイル(&F)', 0, 0)\n"
      "file.Menus:AddItem('開く(&O)...', 'FileOpen', 0, 0)\n"
      "file.Menus:AddSeparator(0)\n"
      "local copy = file.Menus:AddItem('コピー\\t(&C)', 'Copy', 0, 0)\n"
      "copy.Checked = true\n"
      "file.Menus.Current = 2\n"
      "file.Menus:AddItem('前', 'Paste', 0, 1)\n"
      "file.Menus:AddItem('後', 'Repeat', 0, 2).Enabled = false\n"
      "bar.Menus:AddMenu('表示(&V)', 0, 0).Menus:AddItem('直線', 'DrawLine', 0, 0)\n"
      "out(shape(bar.Menus, 0))\n"
      "local p = Projects:Open(FOLDER .. '/menu.mnu', 0)\n"
      "bar:WriteTo(p.Elements('Popup'):Get())\n"
      "p:Save(); p:Close()\n"
      "local again = Projects:Open(FOLDER .. '/menu.mnu', 1)\n"
      "local other = MenuBars:Add('Other', 3)\n"
      "other:ReadFrom(again.Elements('Popup'):Get())\n"
      "out(shape(other.Menus, 0))\n"
      "out(other.Menus(1).Menus(3).Parent.Menus.Count, MenuBars:IsExisted('Other'), MenuBars:IsExisted('None'))\n"
      "other:Delete()\n"
      "out(MenuBars:IsExisted('Other'), MenuBars.Count)\n");
  const std::string shape =
      "2:ファイル(&F) >1:開く(&O)...=FileOpen >3: >1:後=Repeat- >1:前=Paste >1:コピー\t(&C)=Copy* "
      "2:表示(&V) >1:直線=DrawLine\n";
  EXPECT_EQ(out, shape + shape + "5\ttrue\tfalse\nfalse\t2\n");
}

// Two thousand entries in forty sub-menus, their captions Japanese text with
// tabs and line breaks, come back whole from the project file; a copied
// entry keeps its caption and command.
TEST_F(ScriptCommandHost, AMenuBarOfTwoThousandEntriesRoundTripsThroughItsProjectFile) {
  Write("big.mnu", "MAVO PROJECT 1\nelement Big\n");
  const std::string out = RunHost(
      "local bar = MenuBars:Add('Big', 3)\n"
      "for m = 1, 40 do\n"
      "  local sub = bar.Menus:AddMenu('第' .. m .. '群\\t(&' .. m .. ')', 0, 0)\n"
      "  for i = 1, 50 do sub.Menus:AddItem('項目' .. m .. '-' .. i .. '\\n行', 'Cmd' .. i, 0, 0) end\n"
      "end\n"
      "local function dump(menus)\n"
      "  local t = {}\n"
      "  for i = 1, menus.Count do\n"
      "    local e = menus(i)\n"
      "    t[#t + 1] = e.TYPE .. e.Caption .. e.Command\n"
      "    if e.TYPE == 2 then t[#t + 1] = dump(e.Menus) end\n"
      "  end\n"
      "  return table.concat(t, '|')\n"
      "end\n"
      "local p = Projects:Open(FOLDER .. '/big.mnu', 0)\n"
      "bar:WriteTo(p.Elements('Big'):Get()); p:Save()\n"
      "local other = MenuBars:Add('Copy', 3)\n"
      "other:ReadFrom(Projects:Open(FOLDER .. '/big.mnu', 1).Elements('Big'):Get())\n"
      "local a, b = dump(bar.Menus), dump(other.Menus)\n"
      "out(select(2, a:gsub('|', '|')) + 1, a == b, other.Menus.Count, other.Menus(40).Menus.Count, other.Menus(40).Menus(50).Caption)\n"
      "local copied = other.Menus:AddMenuObject(bar.Menus(3).Menus(7), 0)\n"
      "out(other.Menus.Count, copied.Caption, copied.Command, copied.TYPE)\n");
  EXPECT_EQ(out,
            "2040\ttrue\t40\t50\t項目40-50\n行\n"
            "41\t項目3-7\n行\tCmd7\t1\n");
}

// A pop-up answers the choice the script queued, then none.
TEST_F(ScriptCommandHost, APopupAnswersTheQueuedChoice) {
  const std::string out = RunHost(
      "MenuBars:QueuePopupChoice(3)\n"
      "local bar = MenuBars('ﾒｲﾝﾒﾆｭｰ')\n"
      "journal()\n"
      "out(bar:TrackPopup(1, 100, 200), bar:TrackPopup(2, 5, 6), journal())\n");
  EXPECT_EQ(out, "3\t0\tMenuBar ﾒｲﾝﾒﾆｭｰ.TrackPopup 1,100,200|MenuBar ﾒｲﾝﾒﾆｭｰ.TrackPopup 2,5,6\n");
}

// Tool bars by number and by name, shown and enabled until told, their
// controls written out and read back; "HIntMode" and "HintMode" are one.
TEST_F(ScriptCommandHost, AToolBarsControlsAndStatesGoThroughItsDefinition) {
  Write("tool.tbx", "MAVO PROJECT 1\nelement 標準\n");
  const std::string out = RunHost(
      "local bar = ToolBars:DemandAdd('標準', 1)\n"
      "ToolBars:DemandAdd('書式', ToolBars:GetEnableIndex())\n"
      "out(ToolBars.Count, ToolBars(2).Name, ToolBars('標準').Visible, ToolBars('標準').Enabled, ToolBars:GetEnableIndex())\n"
      "bar.HIntMode = 2\n"
      "out(bar.HintMode)\n"
      "journal()\n"
      "bar.Visible = false; ToolBars(1).Enabled = false\n"
      "out(bar.Visible, bar.Enabled, journal())\n"
      "local c = bar.Controls:Add('Button', 'Copy', 24, 22, 0)\n"
      "c.Caption = 'コピー'; c.HintText = '範囲を\\tコピー'\n"
      "bar.Controls:Add('Combo', 'FontName', 120, 22, 0)\n"
      "bar.Caption = '標準の道具'\n"
      "local p = Projects:Open(FOLDER .. '/tool.tbx', 0)\n"
      "bar:WriteTo(p.Elements('標準'):Get()); p:Save()\n"
      "local other = ToolBars(2)\n"
      "other:ReadFrom(Projects:Open(FOLDER .. '/tool.tbx', 5).Elements(1):Get())\n"
      "local t = {}\n"
      "for i = 1, other.Controls.Count do local x = other.Controls(i) t[#t + 1] = x.ControlType .. ':' .. x.Name .. ':' .. x.Width .. ':' .. x.Caption .. ':' .. x.HintText end\n"
      "out(other.Caption, table.concat(t, ' '))\n"
      "ToolBars:Remove(1)\n"
      "out(ToolBars.Count, ToolBars(1).Name, fail(function() return ToolBars('標準') end))\n"
      "local x, y = ByRef(9), ByRef(9)\n"
      "other:xovGetCursorPos(x, y); other.Font.Name = 'ＭＳ 明朝'\n"
      "out(x.Value, y.Value, other.Font.Name)\n");
  EXPECT_EQ(out,
            "2\t書式\ttrue\ttrue\t3\n"
            "2\n"
            "false\tfalse\tToolBar 標準.Visible=False|ToolBar 標準.Enabled=False\n"
            "標準の道具\t8:Copy:24:コピー:範囲を\tコピー 4:FontName:120::\n"
            "1\t書式\tElementError nil 8002000B\n"
            "0\t0\tＭＳ 明朝\n");
}

// A list or combo control keeps its entries in order, finds one by its text
// and remembers the focused one; a control's drawn text has its width on the
// host's grid.
TEST_F(ScriptCommandHost, AToolBoxListKeepsItsEntriesAndItsFocus) {
  const std::string out = RunHost(
      "local bar = ToolBars:DemandAdd('書式', 1)\n"
      "local fonts = bar.Controls:Add('ComboBox', 'FontName', 120, 22, 0)\n"
      "fonts:AddTail('ＭＳ 明朝'); fonts:AddTail('ＭＳ ゴシック'); fonts:AddHead('Arial'); fonts:Add(1, '游明朝')\n"
      "local t = {} for i = 1, 4 do t[#t + 1] = fonts:GetCells(i).Caption end\n"
      "out(table.concat(t, ','), fonts:SetFocusString('ＭＳ ゴシック'), fonts:GetFocusString(), fonts.FocusIndex)\n"
      "out(fonts:SetFocusString('無い'), fonts:GetFocusString() == '', fail(function() fonts.FocusIndex = 9 end))\n"
      "fonts.FocusIndex = 1; fonts:AddHead('先頭')\n"
      "out(fonts:GetFocusString(), fonts.FocusIndex)\n"
      "fonts:RemoveAll(); out(fonts.FocusIndex, fail(function() return fonts:GetCells(1) end))\n"
      "local b = bar.Controls:Add('Button', 'Copy', 24, 22, 0)\n"
      "b.DrawText = 'ｺﾋﾟｰ文字'\n"
      "out(b:GetDrawTextWidth())\n");
  EXPECT_EQ(out,
            "Arial,ＭＳ 明朝,ＭＳ ゴシック,游明朝\t3\tＭＳ ゴシック\t3\n"
            "0\ttrue\tElementError nil 8002000B\n"
            "Arial\t2\n"
            "0\tElementError nil 8002000B\n"
            "64\n");
}

// The named controls answer by name or number; a new one goes after the one
// it names; the function-key controls follow their layout.
TEST_F(ScriptCommandHost, TheStatusBarsControlsStandByNameAndANewOneGoesWhereItIsPut) {
  const std::string out = RunHost(
      "local c = StatusBar.Controls\n"
      "out(c.Count, c(1).Name, c('OV_MENU_HELP').Name, fail(function() return c('None') end))\n"
      "local s = c:InsertAfter('OV.TxtAtrSampleCtrl.1', 'Sample', '見本', -1, 2, -1, -1, 'Guidance')\n"
      "out(c(3).Name, c(3).Caption, c.Count)\n"
      "journal()\n"
      "s.Control.LineStyle = 4; c('Guidance').Caption = '案内'\n"
      "out(journal())\n"
      "StatusBar:ShowFunctionKey(true, 10)\n"
      "out(c('F1_10').Visible, c('F1_5').Visible)\n");
  EXPECT_EQ(out,
            "13\tStartGadget\tOV_MENU_HELP\tElementError nil 8002000B\n"
            "Sample\t見本\t14\n"
            "StatusBar.Sample.Control.LineStyle=4|StatusBar.Guidance.Caption=案内\n"
            "true\tfalse\n");
}

}  // namespace
}  // namespace mavo::host
