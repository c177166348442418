// What an edited chart reports reaches the library's delegate: keys become
// chart commands of the command set, Esc ends figure drawing and then the
// editing, shortcut-menu requests pop up the menu bar of the chart's
// context, figure drawing is switched, prompts and key hints go to the
// status bar. The chart's own events come through the editor; the
// delegate's rules are also tried with objects a script builds.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/chart_edit_fixture.h"
#include "host/tests/journal_lines.h"
#include "host/tests/menu_script_helpers.h"

namespace mavo::host {
namespace {

using testing::ChartEditTest;

// The status bar's gadgets built; a chart embedded in a new window's
// document and edited in place (c, its frame item), the window's events
// delegated, the chart commands known to
// the command set by their display names; runs() the commands the command
// set ran since the last look; menuFile(path, names) as the menu tests make
// it.
constexpr char kChartEvents[] =
    "XOVTLDISPLAYMODE('FUNC2_1', ' '); HIDEMODE('FUNC2_1')\n"
    "local window = Windows:New('OV.MavoCtrl.1')\n"
    "window:DelegateEvents()\n"
    "local item = window.Document.OleObjects:Add('graph', 'OV.Chart.1')\n"
    "local c = item.Object\n"
    "activateChart(c); activateChartItem(item)\n"
    "buttons({790, 791, 792, 793, 794, 795, {796, 'COMBO'}, 798, 799})\n"
    "for i, n in ipairs({'ｸﾞﾗﾌ削除', 'ｸﾞﾗﾌ表示属性', 'ｸﾞﾗﾌ形式を選択して貼り付け', 'ｸﾞﾗﾌｺﾋﾟｰ', 'ｸﾞﾗﾌ文字属性',\n"
    "                    'ｸﾞﾗﾌ要素の設定', 'ｸﾞﾗﾌ繰り返し', 'ｸﾞﾗﾌ貼り付け', 'ｸﾞﾗﾌ切り取り', 'ｸﾞﾗﾌ取り消し'}) do\n"
    "  MavoStatus:DefineCommand(2000 + i, n)\n"
    "end\n"
    "local function runs()\n"
    "  local t = {}\n"
    "  for l in lines('CommandSet%.Run') :gmatch('[^|]+') do t[#t + 1] = l:match('Run (.*)') end\n"
    "  mark()\n"
    "  return table.concat(t, ',')\n"
    "end\n"
    "function GetSystemVersion() return 4.0 end\n";

class ScriptChartEvents : public ChartEditTest {
 protected:
  std::string RunEvents(const std::string& body) {
    return RunEdit("FOLDER = '" + Folder() + "'\n" + std::string(testing::kJournalLines) + testing::kMenuFileOfNames +
                   kChartEvents + body);
  }
};

// Each key and shift state the chart reports: the command of the table by
// its display name, the same command for Shift and Ctrl where both stand,
// nothing for any other pair; a greyed-out command is not run.
TEST_F(ScriptChartEvents, TheChartsKeysRunTheirCommandsByDisplayName) {
  struct Case {
    int key;
    int state;
    const char* expected;
  };
  const Case cases[] = {
      {46, 0, "ｸﾞﾗﾌ削除"},       {46, 1, ""},
      {114, 1, "ｸﾞﾗﾌ表示属性"},  {114, 2, ""},
      {120, 1, "ｸﾞﾗﾌ形式を選択して貼り付け"},
      {67, 1, "ｸﾞﾗﾌｺﾋﾟｰ"},       {67, 2, "ｸﾞﾗﾌｺﾋﾟｰ"},        {67, 0, ""},
      {67, 3, ""},                 {69, 2, "ｸﾞﾗﾌ文字属性"},   {70, 1, "ｸﾞﾗﾌ要素の設定"},
      {82, 2, "ｸﾞﾗﾌ繰り返し"},   {86, 1, "ｸﾞﾗﾌ貼り付け"},   {88, 2, "ｸﾞﾗﾌ切り取り"},
      {90, 1, "ｸﾞﾗﾌ取り消し"},   {65, 2, ""},                  {90, -1, ""},
  };
  for (const Case& k : cases) {
    const std::string out = RunEvents("mark()\nc:RaiseEvent('KeyDown', " + std::to_string(k.key) + ", " +
                                      std::to_string(k.state) + ")\nout(runs())\n");
    EXPECT_EQ(out, std::string(k.expected) + "\n") << k.key << "," << k.state;
  }
  const std::string greyed = RunEvents(
      "MavoStatus:SetCommandStatus('ｸﾞﾗﾌ削除', 0)\n"
      "beeps(); mark()\n"
      "c:RaiseEvent('KeyDown', 46, 0)\n"
      "out('[' .. runs() .. ']', beeps())\n");
  EXPECT_EQ(greyed, "[]\t1\n");
}

// Esc while figures are drawn ends the drawing and leaves the chart edited;
// the second Esc ends the chart's editing through its frame. Esc on an
// object that is no chart ends its editing only without Shift or Ctrl.
TEST_F(ScriptChartEvents, EscEndsFigureDrawingFirstAndTheEditingSecond) {
  const std::string out = RunEvents(
      "local frame = recorder('OV.Chart.1')\n"
      "activateChartItem(frame)\n"
      "CVL_GPH_FIGURESTARTCHECK()\n"
      "out(c.FigureExist, CVL_GPH_GETOVDRAW() ~= nil)\n"
      "c:RaiseEvent('KeyDown', 27, 0)\n"
      "out(c.FigureExist, CVL_GPH_GETOVDRAW(), '[' .. calls() .. ']')\n"
      "c:RaiseEvent('KeyDown', 27, 0)\n"
      "out(c.FigureExist, calls())\n"
      "local other = recorder('Mavo.TestObject.1')\n"
      "for _, s in ipairs({1, 2, 0}) do G_DELEGATE(other, 'KeyDown', 2, standIn{__default = {27, s}}) end\n"
      "G_DELEGATE(other, 'KeyDown', 2, standIn{__default = {46, 0}})\n"
      "G_DELEGATE(other, 'ShortcutMenuRequired', 3, standIn{__default = {201, 0, 0}})\n"
      "out(calls())\n");
  EXPECT_EQ(out, "1\ttrue\n0\tnil\t[]\n0\tDeactivate(1)\nDeactivate(1)\n");
}

// A shortcut-menu request pops up the bar of its code (made from the menu
// file the first time) at the chart's position; a bar whose commands are
// all greyed out is not shown; 207, 208 and unknown codes have none. F10
// has the chart ask for its menu itself: in figure drawing, the drawing's.
TEST_F(ScriptChartEvents, ShortcutMenuRequestsPopUpTheBarOfTheirCode) {
  const std::string out = RunEvents(
      "menuFile(FOLDER .. '/chart.mnu', {'グラフ通常(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)', '軸選択時(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)',\n"
      "    'データ要素選択時(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)', 'グラフ簡易作図中(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)'})\n"
      "MavoStatus:DefineCommand(3001, 'Copy')\n"
      "local function shown()\n"
      "  local t = {}\n"
      "  for l in lines('TrackPopup'):gmatch('[^|]+') do t[#t + 1] = l:gsub('^MenuBar ', '') end\n"
      "  mark()\n"
      "  return '[' .. table.concat(t, ';') .. ']'\n"
      "end\n"
      "out(MenuBars:IsExisted('グラフ通常(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)'))\n"
      "mark()\n"
      "c:RaiseEvent('ShortcutMenuRequired', 201, 120, 340)\n"
      "out(shown(), MenuBars:IsExisted('グラフ通常(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)'))\n"
      "for _, code in ipairs({202, 206, 207, 208, 211}) do c:RaiseEvent('ShortcutMenuRequired', code, 5, 6) out(code, shown()) end\n"
      "MavoStatus:SetCommandStatus('Copy', 0)\n"
      "c:RaiseEvent('ShortcutMenuRequired', 201, 1, 2)\n"
      "out('greyed', shown())\n"
      "MavoStatus:SetCommandStatus('Copy', 1)\n"
      "c:RaiseEvent('KeyDown', 121, 1)\n"
      "out('F10', shown())\n"
      "CVL_GPH_FIGURESTARTCHECK()\n"
      "c:RaiseEvent('KeyDown', 190, 2)\n"
      "out('190', shown())\n");
  EXPECT_EQ(out,
            "false\n"
            "[グラフ通常(ｼｮｰﾄｶｯﾄﾒﾆｭｰ).TrackPopup 1,2,120,340]\ttrue\n"
            "202\t[軸選択時(ｼｮｰﾄｶｯﾄﾒﾆｭｰ).TrackPopup 1,2,5,6]\n"
            "206\t[データ要素選択時(ｼｮｰﾄｶｯﾄﾒﾆｭｰ).TrackPopup 1,2,5,6]\n"
            "207\t[]\n208\t[]\n211\t[]\n"
            "greyed\t[]\n"
            "F10\t[グラフ通常(ｼｮｰﾄｶｯﾄﾒﾆｭｰ).TrackPopup 1,2,0,0]\n"
            "190\t[グラフ簡易作図中(ｼｮｰﾄｶｯﾄﾒﾆｭｰ).TrackPopup 1,2,0,0]\n");
}

// The chart's prompts and key hints in the status bar: prompt 0 clears the
// guidance, 1-13 show their texts, others leave it; a hint of the table goes
// to RIGHT, any other code hides it.
TEST_F(ScriptChartEvents, PromptsAndKeyHintsGoToTheStatusBar) {
  const std::string out = RunEvents(
      "local prompts, hints = {}, {}\n"
      "for i = 13, 0, -1 do c:RaiseEvent('Guidance', i) prompts[#prompts + 1] = i .. '=' .. cap('Guidance') end\n"
      "c:RaiseEvent('Guidance', 5); c:RaiseEvent('Guidance', 14); c:RaiseEvent('Guidance', -1)\n"
      "prompts[#prompts + 1] = 'after=' .. cap('Guidance')\n"
      "for _, k in ipairs({1, 2, 3, 10, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 4, 24, 0, 32}) do\n"
      "  c:RaiseEvent('OperationGuidance', k) hints[#hints + 1] = k .. '=' .. cap('RIGHT')\n"
      "end\n"
      "out(table.concat(prompts, ' '))\n"
      "out(table.concat(hints, ' '))\n");
  EXPECT_EQ(out,
            "13=編集権が失われました 12=通常の速度で保存します 11=通常の速度で読み込みます "
            "10=マウス位置を指定してください 9=位置を指定してください 8=図形を指定してください "
            "7=大きさを指定してください 6=枠を指定してください 5=移動先を指定してください "
            "4=実行位置を指定してください 3=終点を指定してください 2=始点を指定してください "
            "1=しばらくお待ちください 0= after=移動先を指定してください\n"
            "1=DEL:解除 2=SHIFT:対称 3=SHIFT:対称 CTRL:ズーム(縦横独立) 10=TAB:中罫 DEL:消去 20=CTRL:同始点 "
            "21=SHIFT:縦横 22=SHIFT:反対側 23=SHIFT:正方形 24=SHIFT:縦横 CTRL:複写 25=SHIFT:自由 "
            "26=SHIFT:縦方向 27=SHIFT:相似形 28=CTRL:連続 29=CTRL:閉じる 30=SHIFT:縦横 CTRL:閉じる "
            "31=SHIFT:線移動 CTRL:線コピー 4= 24=SHIFT:縦横 CTRL:複写 0= 32=\n");
}

// Figure drawing switched by the chart: on with figure selection, off again.
TEST_F(ScriptChartEvents, TheChartSwitchesFigureDrawing) {
  const std::string out = RunEvents(
      "c:RaiseEvent('FigureMode', 1)\n"
      "out(c.FigureExist, CVL_GPH_GETOVDRAW():GetEditMode(), GETDIALOGDATA({'sdDraw'})[2][1], pressed())\n"
      "c:RaiseEvent('FigureMode', 0)\n"
      "out(c.FigureExist, CVL_GPH_GETOVDRAW())\n"
      "out(err(function() c:RaiseEvent('FigureMode') end), err(function() c:RaiseEvent('Unknown', 1) end))\n");
  EXPECT_EQ(out, "1\t10\t10\t790,798\n0\tnil\n80070057\t80070057\n");
}

// The delegate's own rules: the source's ProgID decides, the count is never
// read, the values come through their object's default member, a source
// that is no object is nothing, an event of no row is ignored.
TEST_F(ScriptChartEvents, TheDelegateRoutesByTheSourcesClassAndReadsTheValuesByPosition) {
  const std::string out = RunEvents(
      "local chart = standIn{ProgID = 'OV.Chart.1'}\n"
      "for _, n in ipairs({0, 1, 99, -5}) do\n"
      "  G_DELEGATE(chart, 'Guidance', n, standIn{__default = {7}}); out(n, cap('Guidance'))\n"
      "  G_DELEGATE(chart, 'Guidance', n, standIn{__default = {0}})\n"
      "end\n"
      "G_DELEGATE(standIn{ProgID = 'ov.chart.1'}, 'Guidance', 1, standIn{__default = {9}})\n"
      "G_DELEGATE(chart, 'guidance', 1, standIn{__default = {9}})\n"
      "G_DELEGATE(standIn{}, 'Guidance', 1, standIn{__default = {9}})\n"
      "G_DELEGATE(5, 'Guidance', 1, standIn{__default = {9}})\n"
      "G_DELEGATE(chart, 'Resized', 1, standIn{__default = {9}})\n"
      "out('[' .. cap('Guidance') .. ']')\n"
      "mark()\n"
      "G_DELEGATE(chart, 'KeyDown', 0, standIn{__default = {67, 2}})\n"
      "out(runs())\n");
  EXPECT_EQ(out,
            "0\t大きさを指定してください\n1\t大きさを指定してください\n99\t大きさを指定してください\n"
            "-5\t大きさを指定してください\n[]\nｸﾞﾗﾌｺﾋﾟｰ\n");
}

}  // namespace
}  // namespace mavo::host
