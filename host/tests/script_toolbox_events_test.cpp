// The tool bars' events through the library's names: whether a control's
// command may run, a dropped button's icon of its own, the drag's end, the
// two shortcut menus of the tool bars, the delegate of a control's events,
// the guidance, the greyed press, the drawing tool buttons and their
// pop-ups, and the tool library's search dialogs and proofreading flag.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/journal_lines.h"
#include "host/tests/menu_script_helpers.h"
#include "host/tests/toolbox_commands_fixture.h"

namespace mavo::host {
namespace {

using testing::ToolBoxCommandsTest;

// button(bar, name, id, tag): a control of that name on the bar, the status
// object knowing it as command id; built(): the control table over every bar.
// menuFile(path, names) as the menu helpers make it. named(bar, name): the
// bar's control of that name.
constexpr char kEventHelpers[] =
    "local function button(bar, name, id, tag)\n"
    "  MavoStatus:DefineCommand(id, name)\n"
    "  bar.Controls:Add('BUTTON', name, 24, 22)\n"
    "  local c = bar.Controls(bar.Controls.Count)\n"
    "  c.TagNumber = tag or 0\n"
    "  return c\n"
    "end\n"
    "local function built() err(MAVOINITCOMPLETE); INITTBXCTRLTABLE() end\n"
    "local function named(bar, name)\n"
    "  for i = 1, bar.Controls.Count do if bar.Controls(i).Name == name then return bar.Controls(i) end end\n"
    "end\n"
    "local function bool(v) v = tostring(v):lower() return v == 'true' or v == '1' end\n";

class ScriptToolBoxEvents : public ToolBoxCommandsTest {
 protected:
  std::string RunEvents(const std::string& body) {
    return RunCommands(std::string(testing::kJournalLines) + testing::kMenuFileOfNames + kEventHelpers + body);
  }
};

// The request before a control's macro answers 1 to refuse: a command or
// toggle button whose command is greyed is refused; a macro button, any
// other tag, Alt held or the customise mode allow.
TEST_F(ScriptToolBoxEvents, ARequestIsRefusedOnlyForAGreyedCommandButtonWithoutAltOrCustomising) {
  struct Case {
    int tag, status;
    bool alt, customise;
    const char* refused;
  };
  const Case cases[] = {
      {0, 1, false, false, "false"}, {0, 0, false, false, "true"}, {1, 0, false, false, "true"},
      {0, 2, false, false, "false"}, {0, 0, true, false, "false"}, {0, 0, false, true, "false"},
      {2, 0, false, false, "false"}, {-1, 0, false, false, "false"}, {3, 0, false, false, "false"},
  };
  for (const Case& c : cases) {
    const std::string out = RunEvents(
        "local bar = ToolBars:DemandAdd('テスト', 1)\n"
        "local b = button(bar, '描く', 800, " + std::to_string(c.tag) + ")\n"
        "MavoStatus:SetCommandStatus('描く', " + std::to_string(c.status) + ")\n"
        "holdAlt(" + (c.alt ? "true" : "false") + "); SETTBXCSTMMODE(" + (c.customise ? "true" : "false") + ")\n"
        "out(TBX_ONREQEXE(b))\n"
        "holdAlt(false); SETTBXCSTMMODE(false)\n");
    EXPECT_EQ(out, std::string(c.refused) + "\n") << c.tag << " " << c.status << " " << c.alt << " " << c.customise;
  }
}

// A button dropped without its text gets a user icon of its own: a new
// index of the icon table, its picture copied from the icon it showed, the
// name "USR_" and the index, drawn in any colour and size meanwhile. With
// its text, or from a new source, it keeps its icon. The control that moved
// gives the copy its icon back and the user icon loses its name; the drag's
// end clears the flag and marks the tool box modified.
TEST_F(ScriptToolBoxEvents, ADroppedButtonWithoutItsTextGetsAUserIconAndTheMoveGivesItBack) {
  const std::string out = RunEvents(
      "local bar = ToolBars:DemandAdd('テスト', 1)\n"
      "local old = button(bar, '描く', 800, 0); old.IconName = 'APO'\n"
      "bar.Controls:Add('BUTTON', '描く', 24, 22)\n"
      "local copy = bar.Controls(2); copy.TagNumber = 0; copy.IconName = 'APO'\n"
      "built(); TBX_SETSRCNEW(false)\n"
      "local icons = GETICONTABLE(); icons.CurrentColor = 16; icons.CurrentSize = 24; icons:DefineIcon('APO')\n"
      "mark(); TBX_DOAFTERDROP(copy, 0)\n"
      "out(copy.IconName, lines('IconTable%.'):match('IconTable%.CurrentColor=%-1.*'), lines('SetIconData'))\n"
      "out(TBX_GETFDROP(), TBX_GETDROPOBJ().IconName, TBX_GETMODIFY())\n"
      "mark(); TBX_ONBFDRGDEL(old, 0)\n"
      "out(copy.IconName, lines('IconTable%.SetIconName'))\n"
      "TBX_DODRAGEND(); out(TBX_GETFDROP(), TBX_GETMODIFY())\n"
      // With its text the icon stays; from a new source too; a macro button
      // needs no data of the status object.
      "local third = button(bar, '書く', 801, 0); third.IconName = 'APS'; third.DrawText = true\n"
      "built(); mark(); TBX_DOAFTERDROP(third, 0); out(third.IconName, '[' .. lines('AddIcon') .. ']', TBX_GETFDROP())\n"
      "third.DrawText = false; TBX_SETSRCNEW(true); mark(); TBX_DOAFTERDROP(third, 0)\n"
      "out(third.IconName, '[' .. lines('AddIcon') .. ']')\n"
      "local macro = button(bar, 'マクロ', 802, 2); macro.IconName = 'APX'; TBX_SETSRCNEW(false)\n"
      "built(); TBX_DOAFTERDROP(macro, 0); out(macro.IconName)\n"
      // Before a drop the deletion does nothing.
      "TBX_DODRAGEND(); mark(); TBX_ONBFDRGDEL(old, 0); out('[' .. lines('IconTable') .. ']')\n");
  EXPECT_EQ(out,
            "USR_2\tIconTable.CurrentColor=-1|IconTable.CurrentSize=-1|IconTable.AddIcon 2|IconTable.SetIcon 2 4096|"
            "IconTable.SetIconName 2 USR_2|IconTable.CurrentColor=16|IconTable.CurrentSize=24\t"
            "ToolBar テスト.描く.SetIconData 4096\n"
            "true\tUSR_2\ttrue\n"
            "APO\tIconTable.SetIconName USR_2 \n"
            "false\ttrue\n"
            "APS\t[]\ttrue\n"
            "APS\t[]\n"
            "USR_3\n"
            "[]\n");
}

// The free space's menu and a control's customise menu open at the mouse
// for kind 2 only; the customise menu never on the graph tool bars or while
// grey-out queue 209 is set, its first item greyed when asked, the control
// kept as the target, the menu refresh switched off around the pop-up and
// put back as it was. In customise mode the free space has no menu.
TEST_F(ScriptToolBoxEvents, TheToolBarsMenusOpenForKindTwoExceptOnTheGraphBarsOrWhileCustomising) {
  const std::string out = RunEvents(
      "menuFile(FOLDER .. '/menus.mnu', {'ツールボックスの隙間(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)', 'ﾂｰﾙﾎﾞｯｸｽのｶｽﾀﾏｲｽﾞ(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)'})\n"
      "local bar = ToolBars:DemandAdd('テスト', 1)\n"
      "local b = button(bar, '描く', 800, 0)\n"
      "local graph = button(ToolBars:DemandAdd('グラフ', 2), '棒', 801, 0)\n"
      "local drawing = button(ToolBars:DemandAdd('グラフ作図', 3), '線', 802, 0)\n"
      "local function tracked() return (lines('TrackPopup'):gsub('MenuBar ', '')) end\n"
      "mark(); TBX_TBOXMENUCONTROL(2, false, 0, 0); TBX_TBOXMENUCONTROL(1, false, 0, 0); out(tracked())\n"
      "SETTBXCSTMMODE(true); mark(); TBX_TBOXMENUCONTROL(2, false, 0, 0); out('[' .. tracked() .. ']'); SETTBXCSTMMODE(false)\n"
      "local custom = 'ﾂｰﾙﾎﾞｯｸｽのｶｽﾀﾏｲｽﾞ(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)'\n"
      "mark(); TBX_ADDCSTMMENU(2, 0, 0, 0, b, true)\n"
      "out(tracked(), MenuBars(custom).Menus(1).Enabled, GETCSTMTGTBTN().Name, DISABLEGRAYOUT(false))\n"
      "TBX_ADDCSTMMENU(2, 0, 0, 0, b, false); out(MenuBars(custom).Menus(1).Enabled)\n"
      "mark(); TBX_ADDCSTMMENU(1, 0, 0, 0, b, false); TBX_ADDCSTMMENU(2, 0, 0, 0, graph, false)\n"
      "TBX_ADDCSTMMENU(2, 0, 0, 0, drawing, false)\n"
      "MavoStatus:SetGrayoutQueue(209); TBX_ADDCSTMMENU(2, 0, 0, 0, b, false); MavoStatus:ResetGrayoutQueue(209)\n"
      "out('[' .. tracked() .. ']')\n"
      // The refresh was off before: it stays off after the menu.
      "DISABLEGRAYOUT(true); TBX_ADDCSTMMENU(2, 0, 0, 0, b, false); out(DISABLEGRAYOUT(false))\n"
      // A menu that fails while open passes its error on, the refresh put back first.
      "MenuBars:QueuePopupChoice(-1)\n"
      "out(pcall(TBX_ADDCSTMMENU, 2, 0, 0, 0, b, false), DISABLEGRAYOUT(false))\n");
  EXPECT_EQ(out,
            "ツールボックスの隙間(ｼｮｰﾄｶｯﾄﾒﾆｭｰ).TrackPopup 1,2,0,0\n"
            "[]\n"
            "ﾂｰﾙﾎﾞｯｸｽのｶｽﾀﾏｲｽﾞ(ｼｮｰﾄｶｯﾄﾒﾆｭｰ).TrackPopup 1,2,0,0\tfalse\t描く\tfalse\n"
            "true\n"
            "[]\n"
            "true\n"
            "false\tfalse\n");
}

// The delegate hands each event to its handler by the control's tag: a
// click runs a command button's command or a macro button's system macro;
// the mouse-up's first value is the customise menu's kind; the press test
// cancels a greyed press with a beep, silently in customise mode, a macro
// button's also while the debugger runs; other tags are cancelled silently.
TEST_F(ScriptToolBoxEvents, TheDelegateRunsEachEventByTheControlsTag) {
  const std::string out = RunEvents(
      "menuFile(FOLDER .. '/menus.mnu', {'ﾂｰﾙﾎﾞｯｸｽのｶｽﾀﾏｲｽﾞ(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)'})\n"
      "local ran = {}\n"
      "function MAVO_RunSMac2(name) ran[#ran + 1] = name end\n"
      "local debugger = false\n"
      "function MAVO_IsDebuggerExist() return debugger end\n"
      "local bar = ToolBars:DemandAdd('テスト', 1)\n"
      "local cmd = button(bar, 'Copy', 10, 0)\n"
      "local macro = button(bar, 'マイマクロ', 803, 2)\n"
      "local other = button(bar, '飾り', 804, 5)\n"
      "built()\n"
      "mark()\n"
      "for _, c in ipairs({cmd, macro, other}) do TBX_DODELEGATE(c, 'Click', 0, nil) end\n"
      "out(lines('CommandSet%.Run'), table.concat(ran, ','))\n"
      "mark(); TBX_DODELEGATE(cmd, 'MouseUp', 0, standIn{__default = {2, 0, 0, 0}})\n"
      "TBX_DODELEGATE(cmd, 'MouseUp', 0, standIn{__default = {1, 0, 0, 0}})\n"
      "out((lines('TrackPopup'):gsub('MenuBar ', '')))\n"
      "local function press(c) TBX_DODELEGATE(c, 'QueryCancelPush', 0, nil); return tostring(bool(c.CancelPush)) .. '/' .. beeps() end\n"
      "beeps()\n"
      "local t = {press(cmd)}\n"
      "MavoStatus:SetCommandStatus('Copy', 0); t[#t + 1] = press(cmd)\n"
      "SETTBXCSTMMODE(true); t[#t + 1] = press(cmd); SETTBXCSTMMODE(false)\n"
      "t[#t + 1] = press(macro)\n"
      "debugger = true; t[#t + 1] = press(macro); debugger = false\n"
      "MavoStatus:SetCommandStatus('SystemMacro', 0); t[#t + 1] = press(macro)\n"
      "t[#t + 1] = press(other)\n"
      "out(table.concat(t, ' '))\n");
  EXPECT_EQ(out,
            "CommandSet.Run Copy\tマイマクロ\n"
            "ﾂｰﾙﾎﾞｯｸｽのｶｽﾀﾏｲｽﾞ(ｼｮｰﾄｶｯﾄﾒﾆｭｰ).TrackPopup 1,2,0,0\n"
            "false/0 true/1 true/0 false/0 true/1 true/1 true/0\n");
}

// A cascade button starts the variant its icon shows: the drawing library
// made available, the drawing buttons released, the command's and its
// group's buttons pushed and the button itself; pressed a second time it
// opens its pop-up of variants instead, made once with its items' commands
// and help texts. Greyed, it beeps; customising, nothing; every press is
// cancelled.
TEST_F(ScriptToolBoxEvents, ACascadeButtonStartsItsIconsVariantOrOpensItsPopupWhenPressedAgain) {
  const std::string out = RunEvents(
      "local calls = {}\n"
      "function LoadCommandLibrary_Draw(n) calls[#calls + 1] = 'Draw' .. n end\n"
      "local figure = true\n"
      "function FigureStartCheck2(f) calls[#calls + 1] = 'Check' .. tostring(f) return figure end\n"
      "local bar = ToolBars:DemandAdd('描画', 1)\n"
      "local other = button(bar, '円', 409, 0)\n"
      "local rect = button(bar, '長方形', 404, 0)\n"
      "local corner = button(bar, '長方形(角あり)', 405, 0)\n"
      "local round = button(bar, '長方形(角丸め)', 406, 0)\n"
      "built()\n"
      "local function state() return table.concat({tostring(other.Value), tostring(rect.Value), tostring(corner.Value),\n"
      "  tostring(round.Value), tostring(rect.CancelPush)}, ',') end\n"
      "other.Value = 1; rect.IconName = 'APO'; rect.Value = 0\n"
      "mark(); TBX_DORECTBTN(rect)\n"
      "out(state(), table.concat(calls, ','), lines('CommandSet'))\n"
      "calls = {}; rect.IconName = 'APQ'; rect.Value = 0; mark(); TBX_DORECTBTN(rect)\n"
      "out(state(), lines('CommandSet'))\n"
      // Pressed again: the pop-up, made once.
      "mark(); TBX_DORECTBTN(rect); TBX_DORECTBTN(rect)\n"
      "local menus = MenuBars('SakuzuRect').Menus\n"
      "out(menus.Count, menus(1).Caption, menus(1).Command, menus(2).Command, menus(2).CommandType, select(2, lines('TrackPopup 1,1'):gsub('TrackPopup', '')))\n"
      "calls = {}; beeps(); MavoStatus:SetCommandStatus('長方形', 0); rect.Value = 0; rect.CancelPush = false\n"
      "TBX_DORECTBTN(rect); out(beeps(), table.concat(calls, ','), tostring(rect.CancelPush))\n"
      "MavoStatus:SetCommandStatus('長方形', 1); SETTBXCSTMMODE(true); rect.CancelPush = false\n"
      "TBX_DORECTBTN(rect); SETTBXCSTMMODE(false); out(table.concat(calls, ','), tostring(rect.CancelPush))\n"
      "figure = false; TBX_DORECTBTN(rect); out(table.concat(calls, ','), tostring(rect.Value))\n");
  EXPECT_EQ(out,
            "0,True,1,0,True\tDraw7,Checkfalse\tCommandSet.Run 長方形(角あり)\n"
            "0,True,0,1,True\tCommandSet.Run 長方形(角丸め)\n"
            "2\t長方形(角あり)\tAPR\tAPS\t1\t2\n"
            "1\t\tTrue\n"
            "\tTrue\n"
            "Draw7,Checkfalse\t0\n");
}

// The line buttons start their command once; one already pressed is left
// alone. The order menu opens when the drawing macros allow it; the
// drop-down request is allowed with Alt held or customising without asking
// the drawing library, refused on a greyed button with a beep, and
// otherwise refused while the box range check fails.
TEST_F(ScriptToolBoxEvents, LineButtonsTheOrderMenuAndTheDropDownRequestAskTheDrawingMacros) {
  const std::string out = RunEvents(
      "local calls = {}\n"
      "function LoadCommandLibrary_Draw(n) calls[#calls + 1] = 'Draw' end\n"
      "function FigureStartCheck2() return true end\n"
      "local range, boxes = true, true\n"
      "function RangeCountCheck() return range end\n"
      "function ChangeBoxToLine() calls[#calls + 1] = 'Box' return true end\n"
      "function BoxRangeCountCheck() return boxes end\n"
      "local bar = ToolBars:DemandAdd('描画', 1)\n"
      "local line = button(bar, '直線', 410, 0)\n"
      "local locus = button(bar, '作図軌跡', 411, 0)\n"
      "built()\n"
      "mark(); DOSTRLINE(line); out(tostring(line.Value), tostring(line.CancelPush), lines('CommandSet'))\n"
      "mark(); DOSTRLINE(line); out('[' .. lines('CommandSet') .. ']')\n"
      "TBX_DOLOCUSLINEBTN(locus); out(tostring(line.Value), tostring(locus.Value))\n"
      "mark(); TBX_DODRAWZORDER(line); range = false; TBX_DODRAWZORDER(line)\n"
      "out((lines('TrackPopup'):gsub('MenuBar ', '')), MenuBars('SakuzuZukei').Menus(3).Command)\n"
      "calls = {}\n"
      "holdAlt(true); local a = TBX_ONREQEXEDDLST(line); holdAlt(false)\n"
      "SETTBXCSTMMODE(true); local b = TBX_ONREQEXEDDLST(line); SETTBXCSTMMODE(false)\n"
      "out(a, b, '[' .. table.concat(calls, ',') .. ']')\n"
      "beeps(); MavoStatus:SetCommandStatus('直線', 0); out(TBX_ONREQEXEDDLST(line), beeps()); MavoStatus:SetCommandStatus('直線', 1)\n"
      "out(TBX_ONREQEXEDDLST(line), table.concat(calls, ','))\n"
      "boxes = false; out(TBX_ONREQEXEDDLST(line))\n");
  EXPECT_EQ(out,
            // The command runs by its display name.
            "True\tTrue\tCommandSet.Run DrawLine\n"
            "[]\n"
            "0\tTrue\n"
            "SakuzuZukei.TrackPopup 1,1,0,0\tARE\n"
            "false\tfalse\t[]\n"
            "true\t1\n"
            "false\tDraw,Box\n"
            "true\n");
}

// A picker's list handler makes the drawing library available and hands the
// pick on; one entered again from inside does nothing, and the flag is clear
// after. The add-macros functions give a button its hint, its macros and,
// for the cascade buttons, the switch and cascade marks.
TEST_F(ScriptToolBoxEvents, APickerHandlerIsNotEnteredTwiceAndTheAddMacrosMarkTheCascadeButtons) {
  const std::string out = RunEvents(
      "local calls = {}\n"
      "function LoadCommandLibrary_Draw(n) calls[#calls + 1] = 'Draw' .. n end\n"
      "function SetLineStyleInfo(i, f) calls[#calls + 1] = 'Style' .. i .. tostring(f); TBX_DOLINEKINDCLOSELIST(9, false) end\n"
      "function SetArrowInfo(i, f) calls[#calls + 1] = 'Arrow' .. i .. tostring(f) end\n"
      "TBX_DOLINEKINDCLOSELIST(3, true); TBX_DOARWCLOSELIST(2, false)\n"
      "out(table.concat(calls, ','))\n"

      "local bar = ToolBars:DemandAdd('描画', 1)\n"
      "local rect = button(bar, '長方形', 404, 0)\n"
      "local line = button(bar, '直線', 410, 0)\n"
      "local size = button(bar, '線幅', 428, 0)\n"
      "mark()\n"
      "ADDTOOLBOXMACROSCASCADERECT('長方形', rect); TBX_ADDMACROSTRGHTLINE('直線', line); ADDTOOLBOXMACROSDRAW2('線幅', size)\n"
      "out(rect.HintText, tostring(rect.Switch), tostring(rect.Cascade), tostring(line.Switch), '[' .. tostring(line.Cascade) .. ']',\n"
      "    '[' .. tostring(size.Switch) .. ']', lines('Macros'))\n");
  EXPECT_EQ(out,
            "Draw7,Style3true,Draw7,Arrow2false\n"
            "長方形\tTrue\tTrue\tTrue\t[false]\t[false]\tToolBar 描画.長方形.Macros.ReadFrom Csrct|"
            "ToolBar 描画.直線.Macros.ReadFrom Strln|ToolBar 描画.線幅.Macros.ReadFrom Lnsiz\n");
}

// The pointer resting on a control shows a command button's help text or a
// macro button's hint in the guidance, nothing for other tags; leaving it
// shows the guidance that was there, or clears it.
TEST_F(ScriptToolBoxEvents, TheGuidanceShowsTheControlsHelpWhileThePointerRestsOnIt) {
  const std::string out = RunEvents(
      "local bar = ToolBars:DemandAdd('テスト', 1)\n"
      "local cmd = button(bar, 'Copy', 10, 0)\n"
      "local macro = button(bar, 'マイマクロ', 803, 2); macro.HintText = '私のマクロ'\n"
      "local other = button(bar, '飾り', 804, 4)\n"
      "local function shown() return StatusBar.Controls('Guidance').Caption end\n"
      "TBX_NOTIFYGUIDANCE(true, cmd, 0); local a = shown()\n"
      "TBX_NOTIFYGUIDANCE(true, macro, 0); local b = shown()\n"
      "TBX_NOTIFYGUIDANCE(true, other, 0); local c = shown()\n"
      "TBX_NOTIFYGUIDANCE(false, cmd, 0); local d = shown()\n"
      "out(a, b, '[' .. c .. ']', '[' .. d .. ']')\n");
  // Cleared, the guidance holds a blank.
  EXPECT_EQ(out, "範囲をコピーします\t私のマクロ\t[]\t[ ]\n");
}

// The tool library's two search dialogs run inside a hold of the library;
// the proofreading flag is 1 until it is read, and mode 1 reads it from the
// proofreading component's settings.
TEST_F(ScriptToolBoxEvents, TheSearchDialogsHoldTheToolLibraryAndTheConfirmFlagIsOneUntilRead) {
  const std::string out = RunEvents(
      "local calls = {}\n"
      "function SGMLDlgSearch(a, b) calls[#calls + 1] = 'SGML ' .. tostring(a) .. ' ' .. tostring(b) .. ' ' .. lines('Tool2') end\n"
      "function SummarizeDlgSearch(a, b) calls[#calls + 1] = 'Summarize ' .. tostring(a) .. ' ' .. tostring(b) end\n"
      "mark(); openSearch('sgml', 1); openSearch('summarize', 0, 1); openSearch('sgml', 0)\n"
      "out(table.concat(calls, '|'))\n"
      "out(GETKELMOCONFIRM(0), GETKELMOCONFIRM(2))\n"
      "local key = '\\\\Common\\\\Kelmo\\\\Flags'\n"
      "Registry:OVRegSetAArrayBin(key, {[key] = {Confirm = 0}})\n"
      "out(GETKELMOCONFIRM(1), GETKELMOCONFIRM(0))\n"
      "Registry:OVRegSetAArrayBin(key, {[key] = {Confirm = 3}})\n"
      "out(GETKELMOCONFIRM(0), GETKELMOCONFIRM(1))\n");
  // The library is loaded for the first dialog and kept for the next ones.
  EXPECT_EQ(out,
            "SGML true true Projects.SystemCurrent.LoadLibrary Tool2|Summarize false true|SGML false true "
            "Projects.SystemCurrent.LoadLibrary Tool2\n"
            "1\t1\n0\t0\n0\t3\n");
}

}  // namespace
}  // namespace mavo::host
