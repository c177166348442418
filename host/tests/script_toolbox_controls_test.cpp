// The tool box's screen-mode controls on a live window's pane, the list
// combos refilled by control number, the font-name list with the fonts used
// last, the combos' handlers and the control-table commands, through the
// library's names on the host's tool bars.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/journal_lines.h"
#include "host/tests/toolbox_commands_fixture.h"

namespace mavo::host {
namespace {

using testing::ToolBoxCommandsTest;

// controls(spec): a tool bar holding, for each {id, kind}, a control named
// 'C<id>' that the status object knows as command id (a button unless a kind
// is given), the control table built over it; at(bar, id): that control;
// pressed(bar): the ids of the bar's controls whose Value is 1, in order.
constexpr char kControlHelpers[] =
    "local function controls(spec, name)\n"
    "  local bar = ToolBars:DemandAdd(name or 'テスト', ToolBars:GetEnableIndex())\n"
    "  for _, c in ipairs(spec) do\n"
    "    MavoStatus:DefineCommand(c[1], 'C' .. c[1])\n"
    "    bar.Controls:Add(c[2] or 'BUTTON', 'C' .. c[1], 24, 22)\n"
    "  end\n"
    "  err(MAVOINITCOMPLETE); INITTBXCTRLTABLE()\n"
    "  return bar\n"
    "end\n"
    "local function at(bar, id)\n"
    "  for i = 1, bar.Controls.Count do if bar.Controls(i).Name == 'C' .. id then return bar.Controls(i) end end\n"
    "end\n"
    "local function pressed(bar)\n"
    "  local t = {}\n"
    "  for i = 1, bar.Controls.Count do\n"
    "    local c = bar.Controls(i)\n"
    "    if tostring(c.Value) == '1' then t[#t + 1] = c.Name:sub(2) end\n"
    "  end\n"
    "  return table.concat(t, ',')\n"
    "end\n"
    "local function entries(combo)\n"
    "  local t = {}\n"
    "  local i = 1\n"
    "  while pcall(function() t[#t + 1] = combo:GetCells(i).Caption end) do i = i + 1 end\n"
    "  return table.concat(t, ',')\n"
    "end\n";

class ScriptToolBoxControls : public ToolBoxCommandsTest {
 protected:
  std::string RunControls(const std::string& body) {
    return RunCommands(std::string(testing::kJournalLines) + kControlHelpers + body);
  }
};

// The screen type's button and the zoom in force are set after every
// screen-type and zoom control was cleared: a page image at "ZoomSpecial"
// 103 sets 143 and 172 (100-108 are 169-177), 8 counts as 0, a draft zoom
// outside the five sets no zoom button, the print preview has its own row.
TEST_F(ScriptToolBoxControls, TheScreenTypeAndZoomButtonsFollowTheLivePane) {
  struct Case {
    int type;
    const char* setup;
    const char* member;
    int value;
    const char* pressed;
  };
  const Case cases[] = {
      {2, "ImageSetup", "ZoomSpecial", 103, "143,172"}, {2, "ImageSetup", "ZoomSpecial", 8, "143,168"},
      {2, "ImageSetup", "ZoomSpecial", 0, "143,168"},   {2, "ImageSetup", "ZoomSpecial", 5, "143,182"},
      {2, "ImageSetup", "ZoomSpecial", 108, "143,177"}, {1, "DraftSetup", "Zoom", 75, "142"},
      {1, "DraftSetup", "Zoom", 150, "142,166"},        {1, "DraftSetup", "Zoom", 50, "142,163"},
      {3, "PrintSetup", "ZoomSpecial", 101, "144,572"}, {3, "PrintSetup", "ZoomSpecial", 7, "144,586"},
      {3, "PrintSetup", "ZoomSpecial", 8, "144,569"},
  };
  for (const Case& c : cases) {
    const std::string out = RunControls(
        "Windows:New('OV.MavoCtrl.1')\n"
        "local spec = {}\n"
        "for _, id in ipairs({142, 143, 144, 563, 565, 566, 569}) do spec[#spec + 1] = {id} end\n"
        "for id = 163, 184 do spec[#spec + 1] = {id} end\n"
        "for id = 571, 586 do spec[#spec + 1] = {id} end\n"
        "local bar = controls(spec)\n"
        "for i = 1, bar.Controls.Count do bar.Controls(i).Value = 1 end\n"
        "Panes.ScreenType = " + std::to_string(c.type) + "\n"
        "Pane." + c.setup + "." + c.member + " = " + std::to_string(c.value) + "\n"
        "CHANGETBX_SCREENTYPE()\n"
        "out(pressed(bar))\n");
    EXPECT_EQ(out, std::string(c.pressed) + "\n") << c.type << " " << c.value;
  }
}

// Each screen-mode control takes its switch from the live pane, its setups,
// the window and document and grey-out queue 68; the
// marks' control is on when any of its five marks is.
TEST_F(ScriptToolBoxControls, TheScreenModeControlsTakeTheirSwitchesFromTheLivePane) {
  const std::string out = RunControls(
      "Windows:New('OV.MavoCtrl.1')\n"
      "local ids = {149, 150, 151, 152, 153, 155, 156, 157, 159, 161, 473, 545, 561, 562, 668, 705}\n"
      "local spec = {}\n"
      "for _, id in ipairs(ids) do spec[#spec + 1] = {id} end\n"
      "local bar = controls(spec)\n"
      "local function values()\n"
      "  local t = {}\n"
      "  for _, id in ipairs(ids) do t[#t + 1] = id .. '=' .. tostring(at(bar, id).Value) end\n"
      "  return table.concat(t, ' ')\n"
      "end\n"
      "for _, m in ipairs({'DisplayReturnMark', 'DisplayPageFeed', 'DisplayColumnBreakMark', 'DisplayXreturnMark',\n"
      "                    'DisplayLineBreakMark', 'DisplayIndentMark', 'DisplayAlignMark'}) do Pane[m] = false end\n"
      "Pane.ImageSetup.DisplayGrid = false; Pane.ImageSetup.DisplayTombo = false; Pane.ImageSetup.DisplayMarginLine = false\n"
      "CHANGETBX_SCREENMODE()\n"
      "out(values())\n"
      "Pane.DisplayXreturnMark = true; Pane.DisplayAlignMark = true\n"
      "Pane.ImageSetup.DisplayGrid = true; Pane.ImageSetup.DisplayTombo = true\n"
      "MavoStatus:SetGrayoutQueue(68)\n"
      "CHANGETBX_SCREENMODE()\n"
      "out(values())\n");
  // The live pane shows OLE and atlas frames and comment lines from the start.
  const std::string rest = " 150=1 151=1 152=0 153=1 ";
  EXPECT_EQ(out,
            "149=0" + rest + "155=0 156=0 157=0 159=0 161=0 473=0 545=0 561=0 562=1 668=0 705=0\n"
            "149=1" + rest + "155=1 156=1 157=0 159=1 161=0 473=0 545=0 561=0 562=1 668=0 705=1\n");
}

// The style combo is refilled with "<字>標準", "<段>標準" and each style of
// the document with its kind's prefix, on every style refresh and every
// opening of its list; without a window the list is empty.
TEST_F(ScriptToolBoxControls, TheStyleComboListsTheStandardsAndEachStyleWithItsPrefix) {
  const std::string out = RunControls(
      "local bar = controls({{209, 'COMBO'}})\n"
      "local combo = at(bar, 209)\n"
      "combo:AddTail('古い')\n"
      "SETTBXCTRLTABLE_PARASTYLE(); out('[' .. entries(combo) .. ']')\n"
      "Windows:New('OV.MavoCtrl.1')\n"
      "Document.StyleFormats:Add('見出し', 2); Document.StyleFormats:Add('強調', 1)\n"
      "SETTBXCTRLTABLE_PARASTYLE(); out(entries(combo))\n"
      "Document.StyleFormats:Add('本文', 2)\n"
      "TBX_DOSTYLPREOPEN(combo); out(entries(combo))\n");
  EXPECT_EQ(out,
            "[]\n"
            "<字>標準,<段>標準,<段>見出し,<字>強調\n"
            "<字>標準,<段>標準,<段>見出し,<字>強調,<段>本文\n");
}

// The font-name list: "標準" and the two font-information objects, then the
// saved history's names the combo knows, from the last to the first (an
// unknown name is dropped), each made the newest of the recent fonts; the
// focus goes to the first entry. The first opening of the list fills it and
// later ones do not until the flag is cleared; a refill keeps the recent
// fonts. A pick with the flag moves the focused font to the newest place,
// and the first entry applies "標準" whatever the text says.
TEST_F(ScriptToolBoxControls, TheFontListKeepsTheRecentFontsAndThePickMovesOneToTheNewestPlace) {
  const std::string out = RunControls(
      "fontInfo()\n"
      "local key = '\\\\MAVO\\\\8.0\\\\USER\\\\System\\\\Font\\\\History'\n"
      "Registry:OVRegSetAArrayBin(key, {[key] = {'欧文', '未知', '和文'}})\n"
      "local bar = controls({{221, 'COMBO'}})\n"
      "local combo = at(bar, 221)\n"
      "local careers = GETFONTCAREEROBJ():FontCareers()\n"
      "local function faces()\n"
      "  local t = {}\n"
      "  for i = 1, careers:GetFontCount() do t[#t + 1] = careers:GetFaceName(i) end\n"
      "  return table.concat(t, ',')\n"
      "end\n"
      "TBX_DOFONTPREOPEN(combo)\n"
      "out(entries(combo), faces(), combo.FocusIndex)\n"
      "mark(); TBX_DOFONTPREOPEN(combo); out('[' .. lines('FontCareers') .. ']')\n"
      "TBX_SETFNTLSTENTRYFLG(false); combo.FocusIndex = 3; TBX_DOFONTPREOPEN(combo)\n"
      "out(entries(combo), faces(), combo.FocusIndex, TBX_GETFNTLSTENTRYFLG())\n"
      "combo.FocusIndex = 2\n"
      "mark(); TBX_DOFONTNAMECLOSELIST(3, '和文', true, combo)\n"
      "out(faces(), formats(), lines('FontCareers'))\n"
      "TBX_DOFONTNAMECLOSELIST(1, 'ＭＳ 明朝', false, combo)\n"
      "TBX_DOFONTNAMECLOSELIST(0, 'ＭＳ 明朝', false, combo)\n"
      "out(faces(), formats())\n");
  EXPECT_EQ(out,
            "標準,和文,欧文\t欧文,和文\t1\n"
            "[]\n"
            "標準,和文,欧文\t欧文,和文\t3\ttrue\n"
            "和文,欧文\tFontName(和文,1)\tFontCareers.Delete 和文|FontCareers.Add 0 和文 2\n"
            "和文,欧文\tFontName(標準,0)\n");
}

// The combos' keys: Enter applies the edit field, Esc goes back to the
// document, any other key does nothing; a pick from the style and size
// lists applies the picked entry's caption.
TEST_F(ScriptToolBoxControls, TheCombosApplyTheirEntryOnEnterAndAPickAndLeaveOnEsc) {
  const std::string out = RunControls(
      "local bar = controls({{209, 'COMBO'}, {221, 'COMBO'}, {222, 'COMBO'}})\n"
      "local style, name, size = at(bar, 209), at(bar, 221), at(bar, 222)\n"
      "style.Text = '見出し'; name.TextString = 'ＭＳ ゴシック'; size.Text = '10.5'\n"
      "for _, k in ipairs({13, 27, 65}) do\n"
      "  TBX_TBOXCOMBOKEYPRESS1(k, style); TBX_TBOXCOMBOKEYPRESS2(k, name); TBX_TBOXCOMBOKEYPRESS3(k, size)\n"
      "end\n"
      "out(formats())\n"
      "style:AddTail('本文'); style:AddTail('強調'); size:AddTail('9'); size:AddTail('12')\n"
      "TBX_DOPARASTYLCLOSELIST(2, true, style); TBX_DOPARASTYLCLOSELIST(0, true, style)\n"
      "TBX_DOFONTSIZECLOSELIST(1, false, size)\n"
      "out(formats())\n"
      // Every control refreshed: the font names come after "標準" as the
      // host's font-information lists name themselves; with the stand-ins
      // the size combo gets its sizes after the names.
      "out(err(SETTBXCTRLTABLEDATA), entries(name))\n"
      "fontInfo(); SETTBXCTRLTABLEDATA(); out(select(2, entries(size):gsub(',', '')) + 1, entries(size):match('^[^,]*,[^,]*'), entries(name))\n");
  EXPECT_EQ(out,
            "Style(見出し,1)|FontName(ＭＳ ゴシック,1)|FontSize(10.5,1)|Focus(3)|Focus(1)|Focus(2)\n"
            "Style(強調,1)|FontSize(9,0)\n"
            "ok nil\t標準,和文,欧文\n"
            "63\t標準,3.0\t標準,和文,欧文\n");
}

// The pickers' fixed lists replace what the combo held (the arrow list is
// redrawn); a bitmap button change without a control leaves none out, with
// one releases it; the drawing buttons are released together; the URL combos
// take the given text, or the typed URLs, the last first.
TEST_F(ScriptToolBoxControls, TheControlTableCommandsReachEveryControlOfTheirNumber) {
  const std::string out = RunControls(
      "local bar = controls({{428, 'COMBO'}, {429, 'COMBO'}, {689, 'COMBO'}, {403}, {404}, {433}, {435}, {300}})\n"
      "local sizes, arrows, url = at(bar, 428), at(bar, 429), at(bar, 689)\n"
      "sizes:AddTail('古い'); sizes:AddTail('もっと古い')\n"
      "mark(); SETTBOXCOMBO_DRAWLINESIZE(sizes); SETTBOXCOMBO_DRAWSETARROW(arrows)\n"
      "out(entries(sizes), entries(arrows), lines('Refresh'))\n"
      "CHANGETBXCTRLTABLE_BMPBTN(403, true); out(pressed(bar))\n"
      "CHANGETBXCTRLTABLE_BMPBTN(404, true, at(bar, 403)); out(pressed(bar))\n"
      "at(bar, 433).Value = 1; at(bar, 435).Value = 1; at(bar, 300).Value = 1\n"
      "TBX_INITSAKUZUBUTTON(); out(pressed(bar), EXISTTBXCTRLTABLE(403), EXISTTBXCTRLTABLE(434))\n"
      "CHANGETBXCTRLTABLE_INPUTURL('http://例.jp/'); out(url.Text)\n"
      "url:AddTail('古い'); TBXPREOPEN_INPUTURL(url); out('[' .. entries(url) .. ']')\n");
  EXPECT_EQ(out,
            "極細線,細線,太線,極太線,任意\t矢印ﾅｼ,一方,両方,詳細\tToolBar テスト.C429.Refresh\n"
            "403\n"
            "404\n"
            "300\ttrue\tfalse\n"
            "http://例.jp/\n"
            "[]\n");
}

// The list-caption command moves the focus of every line-kind list to the
// index it is given, for the line-kind number only, and answers true either
// way; the tool-bar test finds a bar by its exact name.
TEST_F(ScriptToolBoxControls, TheListCaptionCommandMovesTheLineKindListsAndTheBarTestTakesTheExactName) {
  const std::string out = RunControls(
      "local bar = controls({{796, 'COMBO'}}, 'Draw 線種')\n"
      "local kinds = at(bar, 796)\n"
      "for _, k in ipairs({'実線', '点線', '破線', '一点鎖線'}) do kinds:AddTail(k) end\n"
      "kinds:SetFocusIndex(1)\n"
      "out(APLIB_TBXCHANGECTRLTABLE_LISTCAPTION(548, 3), kinds:GetFocusIndex())\n"
      "out(APLIB_TBXCHANGECTRLTABLE_LISTCAPTION(547, 2), kinds:GetFocusIndex())\n"
      "out(APLIB_TBXCHANGECTRLTABLE_LISTCAPTION(548, 4), kinds:GetFocusIndex())\n"
      "out(TBX_GETEXISTNAMEINTB('Draw 線種'), TBX_GETEXISTNAMEINTB('draw 線種'), TBX_GETEXISTNAMEINTB('Draw'),\n"
      "    TBX_GETEXISTNAMEINTB(''))\n");
  EXPECT_EQ(out,
            "true\t3\n"
            "true\t3\n"
            "true\t4\n"
            "true\tfalse\tfalse\tfalse\n");
}

}  // namespace
}  // namespace mavo::host
