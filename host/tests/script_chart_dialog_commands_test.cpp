// The chart's dialogs opened from their commands by name: the plain
// commands' dialogs, presets, screen-updating call and remembered values,
// the dialogs chosen from the selected element, the gallery's second dialog,
// and CVL_OPENDIALOG's codes with the values handed back to the caller.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/drawing_tools_fixture.h"

namespace mavo::host {
namespace {

using testing::DrawingToolsTest;

// dump(v): a value with its keys in order. OpenDialog records each opening
// as "name project argument-count values" in opened and answers with the
// queued results (ANSWERS, each put into the options' Result).
constexpr char kDialogHelpers[] = R"LUA(
function dump(v)
  if type(v) == 'userdata' then return 'o' end
  if type(v) ~= 'table' then return tostring(v) end
  local keys = {}
  for k in pairs(v) do keys[#keys + 1] = k end
  table.sort(keys, function(a, b) return tostring(a) < tostring(b) end)
  local t = {}
  for _, k in ipairs(keys) do t[#t + 1] = tostring(k) .. '=' .. dump(v[k]) end
  return '{' .. table.concat(t, ',') .. '}'
end
opened = {}
ANSWERS = {}
function OpenDialog(name, options, ...)
  local n = select('#', ...)
  local values = n > 0 and select(n, ...) or nil
  opened[#opened + 1] = name .. ' ' .. options.PROJECT .. ' ' .. (n + 2) .. ' ' .. (n > 0 and dump(values) or '-')
  local answer = table.remove(ANSWERS, 1)
  if answer then options.Result = answer end
  return 0
end
function shown() local s = table.concat(opened, '|') opened = {} return s end
)LUA";

class ScriptChartDialogCommands : public DrawingToolsTest {
 protected:
  std::string RunDialogs(const std::string& body) { return RunDrawing(std::string(kDialogHelpers) + body); }
};

struct PlainCase {
  const char* command;
  const char* opened;
  const char* calls;  // what the chart was asked
};

class ScriptChartPlainDialogs : public ScriptChartDialogCommands, public ::testing::WithParamInterface<PlainCase> {};

// Each command opens its dialog of the chart project with its presets (row
// 3 by two indices; an empty preset leaves its element out of the script's
// table), screen updating held first where the command asks for it.
TEST_P(ScriptChartPlainDialogs, EachCommandOpensItsDialogWithItsPresets) {
  const PlainCase& c = GetParam();
  const std::string out = RunDialogs(std::string("activateChart(standIn{note_xovSetScreenUpdatingMode = 0})\n") +
                                     c.command + "()\nout(shown(), standInCalls())\n");
  EXPECT_EQ(out, std::string(c.opened) + "\t" + c.calls + "\n") << c.command;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ScriptChartPlainDialogs,
    ::testing::Values(PlainCase{"GRAPHDATALABEL", "挿dlabel OVCHART 7 {3={5=1}}", "xovSetScreenUpdatingMode()"},
                      PlainCase{"SCMGRAPHDATALABEL", "挿dlabel OVCHART 7 {3={5=2}}", "xovSetScreenUpdatingMode()"},
                      PlainCase{"GRAPHERRORBAR", "挿誤差 OVCHART 7 {3={5=1}}", "xovSetScreenUpdatingMode()"},
                      PlainCase{"SCMGRAPHERRORBAR", "挿誤差 OVCHART 7 {3={5=2}}", "xovSetScreenUpdatingMode()"},
                      PlainCase{"GRAPHAXIS", "挿軸 OVCHART 2 -", "xovSetScreenUpdatingMode()"},
                      PlainCase{"GRAPHSERIES1", "挿系列 OVCHART 7 {3={4=1,5=1}}", "xovSetScreenUpdatingMode()"},
                      PlainCase{"GRAPHSERIES2", "挿系列 OVCHART 7 {3={4=2,5=1}}", "xovSetScreenUpdatingMode()"},
                      PlainCase{"GRAPHSELECTCATEGORY", "挿項目 OVCHART 2 -", "xovSetScreenUpdatingMode()"},
                      PlainCase{"GRAPHDATASHEET", "dsheet OVCHART 7 {3={5=1}}", ""},
                      PlainCase{"GRAPHTEXT", "文字属性 OVCHART 2 -", ""},
                      PlainCase{"GRAPHATTRIBUTE", "グ属性 OVCHART 2 -", ""},
                      PlainCase{"GRAPHFORMKIND", "種類 OVCHART 2 -", "xovSetScreenUpdatingMode()"},
                      PlainCase{"GRAPHFORMCHARTFORMAT", "u定義 OVCHART 7 {1=u定義}", "xovSetScreenUpdatingMode()"},
                      PlainCase{"GRAPHFORMDEPTHFREE", "奥自由 OVCHART 2 -", "xovSetScreenUpdatingMode()"},
                      PlainCase{"GRAPHFORMROUND", "回転 OVCHART 2 -", "xovSetScreenUpdatingMode()"},
                      PlainCase{"GRAPHFORMFIXSIZEFREE", "固自由 OVCHART 2 -", "xovSetScreenUpdatingMode()"}));

// Without a chart edited in place no command opens anything.
TEST_F(ScriptChartDialogCommands, WithoutAChartNoDialogOpens) {
  const std::string out = RunDialogs(
      "for _, f in ipairs({GRAPHDATALABEL, GRAPHAXIS, GRAPHDATASHEET, GRAPHFORMCHARTFORMAT, GRAPHFORMOBJECT,\n"
      "                    GRAPHFORMLINE, GRAPHFORMVALUE, GRAPHFORMGYARARY}) do f() end\n"
      "out('[' .. shown() .. ']')\n");
  EXPECT_EQ(out, "[]\n");
}

// The chart format dialog opens with the values of its last confirmed use
// (before any, with its name alone) and keeps what it leaves.
TEST_F(ScriptChartDialogCommands, TheChartFormatDialogRemembersItsValues) {
  const std::string out = RunDialogs(
      "activateChart(CreateObject('OV.Chart.1'))\n"
      "ANSWERS = {{0, {'first', 1}, {'棒グラフ', 7}}, {0, {'second', 2}, {'円グラフ', 3}}}\n"
      "GRAPHFORMCHARTFORMAT()\n"
      "GRAPHFORMCHARTFORMAT()\n"
      "out(shown())\n"
      "local kept = GETDIALOGDATA({'u定義'})\n"
      "out(dump(kept))\n");
  EXPECT_EQ(out,
            "u定義 OVCHART 7 {1=u定義}|u定義 OVCHART 7 {1=u定義,2={1=first,2=1},3={1=棒グラフ,2=7}}\n"
            "{1=u定義,2={1=second,2=2},3={1=円グラフ,2=3}}\n");
}

struct LineCase {
  const char* what;
  const char* selection;  // the chart's Selection, or nil
  const char* opened;
};

class ScriptChartLineDialogs : public ScriptChartDialogCommands, public ::testing::WithParamInterface<LineCase> {};

// The line dialog follows the selected element: lines of a flat line chart's
// data element, a radar without its area and scatter series take "図属性3";
// an element with a fill the figure dialog for it; one with a border only
// "図属性1"; nothing selected the figure dialog for the chart.
TEST_P(ScriptChartLineDialogs, TheLineDialogFollowsTheSelectedElement) {
  const LineCase& c = GetParam();
  const std::string out = RunDialogs(std::string("local function group(t, d, p)\n"
                                                 "  return standIn{TYPE = t, Display2DTo3D = d, PaintUnderPlot = p}\n"
                                                 "end\n"
                                                 "local chart = standIn{Selection = ") +
                                     c.selection + ", Name = 'chart'}\nactivateChart(chart)\nGRAPHFORMLINE()\nout(shown())\n");
  EXPECT_EQ(out, std::string(c.opened) + "\n") << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Selections, ScriptChartLineDialogs,
    ::testing::Values(
        LineCase{"flat line data element",
                 "standIn{ObjectType = 520, Parent = standIn{Parent = group(3, false, false)}, Interior = 1}",
                 "図属性3 OVCHART 2 -"},
        LineCase{"3-D line data element",
                 "standIn{ObjectType = 520, Parent = standIn{Parent = group(3, true, false)}, Interior = 1}",
                 "図属性2 OVCHART 7 {3={1=o,2=1,3=1}}"},
        LineCase{"radar series without area", "standIn{ObjectType = 518, Parent = group(8, false, false)}",
                 "図属性3 OVCHART 2 -"},
        LineCase{"scatter series", "standIn{ObjectType = 518, Parent = group(19, false, false), Interior = 1}",
                 "図属性3 OVCHART 2 -"},
        LineCase{"bar series", "standIn{ObjectType = 518, Parent = group(1, false, false), Interior = 1}",
                 "図属性2 OVCHART 7 {3={1=o,2=1,3=1}}"},
        LineCase{"projection figure", "standIn{ObjectType = 586}", "図属性3 OVCHART 2 -"},
        LineCase{"axis with a border", "standIn{ObjectType = 529, Border = 1}", "図属性1 OVCHART 2 -"},
        LineCase{"element with neither", "standIn{ObjectType = 529}", ""},
        LineCase{"nothing selected", "nil", "図属性2 OVCHART 7 {3={1=o,2=1,3=1}}"}));

// The figure dialog keeps its two values between runs: the second always,
// the first only when (3, 5) comes back 0.
TEST_F(ScriptChartDialogCommands, TheFigureDialogKeepsItsTwoValues) {
  const std::string out = RunDialogs(
      "activateChart(standIn{Name = 'chart'})\n"
      "ANSWERS = {{0, nil, {nil, 4, 5, nil, 1}}, {0, nil, {nil, 6, 7, nil, 0}}}\n"
      "GRAPHFORMLINE(); GRAPHFORMLINE(); GRAPHFORMLINE()\n"
      "out(shown())\n");
  EXPECT_EQ(out,
            "図属性2 OVCHART 7 {3={1=o,2=1,3=1}}|図属性2 OVCHART 7 {3={1=o,2=1,3=5}}|"
            "図属性2 OVCHART 7 {3={1=o,2=6,3=7}}\n");
}

// The number format of the selected tick labels: a confirmed code is put
// after one undo step of the chart, which brings the old code back; an empty
// code, a code confirmed with (3, 3) set and a cancelled dialog change
// nothing.
TEST_F(ScriptChartDialogCommands, AConfirmedNumberFormatIsPutAfterOneUndoStep) {
  const std::string out = RunDialogs(
      "local c = CreateObject('OV.Chart.1')\n"
      "activateChart(c)\n"
      "local labels = c.Axes(2).Labels\n"
      "labels:Select()\n"
      "labels.NumberFormat = 'General'\n"
      "ANSWERS = {{1}, {0, nil, {'', nil, false}}, {0, nil, {'0.0', nil, true}}, {0, nil, {'#,##0', nil, false}}}\n"
      "GRAPHFORMVALUE()\n"
      "out(c.Selection.NumberFormat, c:xovUndoStatus())\n"
      "GRAPHFORMVALUE()\n"
      "out(c.Selection.NumberFormat, c:xovUndoStatus())\n"
      "GRAPHFORMVALUE()\n"
      "out(c.Selection.NumberFormat, c:xovUndoStatus())\n"
      "GRAPHFORMVALUE()\n"
      "out(c.Selection.NumberFormat, c:xovUndoStatus())\n"
      "local first = shown():match('^[^|]*')\n"
      "out(first)\n"
      "c:xovUndo()\n"
      "out(c.Axes(2).Labels.NumberFormat)\n");
  EXPECT_EQ(out,
            "General\t0\n"
            "General\t0\n"
            "General\t0\n"
            "#,##0\t1\n"
            "sd形式 OVCHART 7 {2={1=General},3={1=General,2={Caption=表示形式,Document=o,NumberFormat=General,RegBtn=0,"
            "SelBtn=false,ShtChk=false,TagBtn=false}}}\n"
            "General\n");
}

struct GalleryCase {
  int code;
  int special;
  const char* second;  // the dialog opened after the gallery
};

class ScriptChartGalleryDialogs : public ScriptChartDialogCommands, public ::testing::WithParamInterface<GalleryCase> {};

// A gallery confirmed with a special kind opens that kind's set-up dialog
// with the gallery's values; a cancelled gallery or another kind opens none.
TEST_P(ScriptChartGalleryDialogs, TheGallerysSpecialKindOpensItsSetUpDialog) {
  const GalleryCase& c = GetParam();
  const std::string out = RunDialogs("activateChart(CreateObject('OV.Chart.1'))\n"
                                     "ANSWERS = {{" + std::to_string(c.code) + ", nil, {" + std::to_string(c.special) +
                                     ", 'x'}}}\nGRAPHFORMGYARARY()\nout(shown())\n");
  EXPECT_EQ(out, "gallery OVCHART 2 -" + std::string(c.second) + "\n") << c.code << "," << c.special;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ScriptChartGalleryDialogs,
                         ::testing::Values(GalleryCase{0, 1, "|対話_絵 OVCHART 7 {1=0,3={1=1,2=x}}"},
                                           GalleryCase{0, 2, "|対話_株 OVCHART 7 {1=0,3={1=2,2=x}}"},
                                           GalleryCase{0, 3, "|対話_箱 OVCHART 7 {1=0,3={1=3,2=x}}"},
                                           GalleryCase{0, 4, "|対話_度 OVCHART 7 {1=0,3={1=4,2=x}}"},
                                           GalleryCase{0, 5, "|対話_複 OVCHART 7 {1=0,3={1=5,2=x}}"},
                                           GalleryCase{0, 0, ""}, GalleryCase{0, 6, ""}, GalleryCase{1, 4, ""}));

// CVL_OPENDIALOG: codes share dialogs, the end code is the answer and the
// values the dialog left reach the caller's variable; remembered, the
// dialog opens with the kept values (its name alone before any) and they
// are kept under its name; a code outside the table opens a dialog without
// a name; 6005 opens the colour palette and writes nothing.
TEST_F(ScriptChartDialogCommands, TheScriptsDialogCodesHandTheValuesBack) {
  const std::string out = RunDialogs(
      "ANSWERS = {{2, 'back', {9}}, {0, 'again'}, {0}, {3}}\n"
      "local v = ByRef({1, 'sent', {7}})\n"
      "out(CVL_OPENDIALOG(1104, v), dump(v.Value))\n"
      "out(CVL_OPENDIALOG(4006, v), dump(v.Value))\n"
      "out(CVL_OPENDIALOG(1101, v, true), dump(v.Value), GETDIALOGDATA({'系列名'})[1])\n"
      "out(CVL_OPENDIALOG(42, v), shown())\n"
      "local palette = standIn{PARENT_FLG = 0, note_DoModal = 0}\n"
      "setGlobal('Dialogs', standIn{call_Add = palette})\n"
      "local w = ByRef({5})\n"
      "out(CVL_OPENDIALOG(6005, w), dump(w.Value), palette.PARENT_FLG, standInCalls(), shown())\n");
  EXPECT_EQ(out,
            "2\t{1=2,2=back,3={1=9}}\n"
            "0\t{1=0,2=again}\n"
            "0\t{1=系列名}\t系列名\n"
            "3\t対話_複 OVCHART 7 {1=1,2=sent,3={1=7}}|対話_複 OVCHART 7 {1=2,2=back,3={1=9}}|"
            "系列名 OVCHART 7 {1=系列名}| OVCHART 7 {1=系列名}\n"
            "nil\t{1=5}\t1\tDoModal()\t\n");
}

}  // namespace
}  // namespace mavo::host
