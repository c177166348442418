// The simple drawing tools on a registered drawing object, by the names the
// drawing tool box's macros call: each figure kind's buttons, shape option,
// edit mode, mode display and prompt; the start check; deselection refused;
// the stacking order and deletion of the selected figures; and the
// remembered figure and attributes, also in the program's next run.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "host/tests/drawing_tools_fixture.h"
#include "host/tests/run_mavo.h"

namespace mavo::host {
namespace {

using testing::DrawingToolsTest;

constexpr char kDrawingButtons[] =
    "buttons({403, 404, 409, 416, 426, 425, 433, 405, 406, 410, 411, 412, 417, 419, 418, 420, 434, 435})\n";

class ScriptDrawingTools : public DrawingToolsTest {};

// Each figure function, from a drawing with one figure selected and every
// shape option at 9: the buttons it leaves pressed, the option it put, the
// edit mode, whether the figure is still selected, the mode display, the
// prompt with its key hint, and the figure remembered.
TEST_F(ScriptDrawingTools, EachFigureFunctionEntersItsModeWithItsButtonsDisplayAndPrompt) {
  struct Case {
    const char* function;
    const char* name;
    const char* option;  // the EditSetup member it puts, or "" for none
    const char* expected;
  };
  const Case cases[] = {
      {"FIGLINE", "直線", "", "403\t-\t1\tfalse\t直線\t\t始点を指定してください\tCTRL:同始点"},
      {"FIGRECT", "長方形(角あり)", "RoundCorners", "404,405\t0\t2\tfalse\t長方形\t\t始点を指定してください\tCTRL:同始点"},
      {"FIGRECTMARU", "長方形(角丸め)", "RoundCorners", "404,406\t1\t2\tfalse\t丸め\t長方形\t始点を指定してください\tCTRL:同始点"},
      {"FIGCIRCLE", "円(正円)", "CircleShape", "409,410\t1\t3\tfalse\t円\t\t始点を指定してください\tCTRL:同始点"},
      {"FIGCIRCLEHALF", "円(1/2円)", "CircleShape", "409,411\t2\t3\tfalse\t半円\t円\t始点を指定してください\tCTRL:同始点"},
      {"FIGCIRCLEQUAT", "円(1/4円)", "CircleShape", "409,412\t3\t3\tfalse\t1/4\t円\t始点を指定してください\tCTRL:同始点"},
      {"FIGELLIPSE", "楕円(正楕円)", "EllipseShape", "416,417\t1\t4\tfalse\t楕円\t\t始点を指定してください\tCTRL:同始点"},
      {"FIGELLIPHALF", "楕円(左右1/2楕円)", "EllipseShape", "416,419\t3\t4\tfalse\t左右\t楕円\t始点を指定してください\tCTRL:同始点"},
      {"FIGELLIPHALFV", "楕円(上下1/2楕円)", "EllipseShape", "416,418\t2\t4\tfalse\t上下\t楕円\t始点を指定してください\tCTRL:同始点"},
      {"FIGELLIPQUAT", "楕円(1/4楕円)", "EllipseShape", "416,420\t4\t4\tfalse\t1/4\t楕円\t始点を指定してください\tCTRL:同始点"},
      {"FIGFRELINE", "作図軌跡", "", "\t-\t6\tfalse\t軌跡\t\t始点を指定してください\tCTRL:同始点"},
      {"FIGLINES", "連続直線", "", "\t-\t5\tfalse\t連続直線\t\t始点を指定してください\tCTRL:同始点"},
      {"FIGBOXKAKE", "図形指定(ﾎﾞｯｸｽ掛)", "SelectMethod", "433,434\t2\t10\ttrue\tﾎﾞｯｸｽ掛\t\t図形を指定してください\tCTRL:連続"},
      {"FIGBOXKAKOI", "図形指定(ﾎﾞｯｸｽ囲)", "SelectMethod", "433,435\t1\t10\ttrue\tﾎﾞｯｸｽ囲\t\t図形を指定してください\tCTRL:連続"},
  };
  for (const Case& c : cases) {
    const std::string option = c.option;
    const std::string out = RunDrawing(
        std::string(kDrawingButtons) +
        "draw(1, 1); pick(1)\n"
        "for _, o in ipairs({'SelectMethod', 'RoundCorners', 'CircleShape', 'EllipseShape'}) do d.EditSetup[o] = 9 end\n" +
        c.function + "('" + c.name + "')\n"
        "local option = '" + option + "'\n"
        "out(pressed(), option == '' and '-' or d.EditSetup[option], d:GetEditMode(), d.Figures(1).Selected,\n"
        "    cap('Func2_1'), cap('Func2_2'), cap('Guidance'), cap('RIGHT'))\n"
        "out(GETDIALOGDATA({'簡易作図'})[2][1])\n");
    EXPECT_EQ(out, std::string(c.expected) + "\n" + c.name + "\n") << c.function;
  }
}

// The start check's macro refusing stops a figure function and the
// stacking order without a message: nothing is pressed, entered, shown or
// remembered. The check is asked with false and answered as a truth value.
TEST_F(ScriptDrawingTools, ARefusedStartCheckChangesNothingAndShowsNothing) {
  const std::string out = RunDrawing(
      std::string(kDrawingButtons) +
      "local asked = {}\n"
      "function FigureStartCheck2(flag) asked[#asked + 1] = tostring(flag) return START end\n"
      "function ChangeFigMode(n) asked[#asked + 1] = 'ChangeFigMode' end\n"
      "function RangeCountCheck() return true end\n"
      "START = false\n"
      "draw(2, 2); pick(1)\n"
      "journal()\n"
      "FIGCIRCLE('円(正円)'); FIGLINE('直線'); FIGUREOVERLAP(1)\n"
      "out(table.concat(asked, ','), FIGURESTARTCHECK(), pressed(), d:GetEditMode(), d.EditSetup.CircleShape,\n"
      "    d.Figures(1).Selected, cap('Func2_1'), cap('Guidance'), GETDIALOGDATA({'簡易作図'})[2], boxes())\n"
      "START = 1\n"
      "out(FIGURESTARTCHECK())\n");
  EXPECT_EQ(out, "false,false,false\tfalse\t\t2\t1\ttrue\t\t\tnil\t\ntrue\n");
}

// A deselection the drawing refuses (a locked figure) shows the window's
// last error; the plain way then neither enters the mode nor remembers the
// figure, the shaped way leaves the edit mode as it was.
TEST_F(ScriptDrawingTools, ARefusedDeselectionShowsTheWindowsLastErrorAndLeavesTheMode) {
  const std::string out = RunDrawing(
      std::string(kDrawingButtons) +
      "setGlobal('Window', standIn{LastError = 0x10110FE})\n"
      "draw(2, 2); pick(2); d.Figures(2).Locked = true\n"
      "journal()\n"
      "FIGLINE('直線')\n"
      "out(boxes(), d:GetEditMode(), d.Figures(2).Selected, GETDIALOGDATA({'簡易作図'})[2], cap('Guidance'))\n"
      "FIGCIRCLEHALF('円(1/2円)')\n"
      "out(boxes(), d:GetEditMode(), d.EditSetup.CircleShape, d.Figures(2).Selected)\n"
      "d.Figures(2).Locked = false\n"
      "FIGLINE('直線')\n"
      "out(boxes(), d:GetEditMode(), d.Figures(2).Selected, GETDIALOGDATA({'簡易作図'})[2][1])\n");
  EXPECT_EQ(out,
            "この位置では実行できません。\t2\ttrue\tnil\t\n"
            "この位置では実行できません。\t2\t1\ttrue\n"
            "\t1\tfalse\t直線\n");
}

// Deleting with nothing selected alerts and deletes nothing; with figures
// selected only they go.
TEST_F(ScriptDrawingTools, DeletingWithoutASelectionAlertsAndDeletesNothing) {
  const std::string out = RunDrawing(
      "draw(1, 1); draw(2, 1); draw(3, 1)\n"
      "journal()\n"
      "FIGUREDELETE()\n"
      "out(boxes(), d.Figures.Count)\n"
      "pick(1, 3)\n"
      "FIGUREDELETE()\n"
      "out(boxes(), d.Figures.Count, d.Figures(1).Kind)\n");
  EXPECT_EQ(out, "図形を選択してから実行してください。\t3\n\t1\t2\n");
}

// The four stacking orders reach the selection after the range check and
// "ChangeFigMode"(433), with the figure prompt; a number outside 1-4 and a
// range check that answers false do nothing.
TEST_F(ScriptDrawingTools, TheStackingOrdersCallTheirMemberAfterChangeFigMode) {
  const std::string out = RunDrawing(
      "local calls = {}\n"
      "local count = true\n"
      "function RangeCountCheck() calls[#calls + 1] = 'check' return count end\n"
      "function ChangeFigMode(n) calls[#calls + 1] = 'ChangeFigMode ' .. n end\n"
      "local function order()\n"
      "  local t = {}\n"
      "  for i = 1, d.Figures.Count do\n"
      "    local f = d.Figures(i)\n"
      "    t[#t + 1] = f.Kind .. (f.BehindText and 'b' or '')\n"
      "  end\n"
      "  return table.concat(t, '')\n"
      "end\n"
      "local function run(n, ...)\n"
      "  calls = {}\n"
      "  for i = 1, d.Figures.Count do d.Figures(i).Selected = false end\n"
      "  pick(...)\n"
      "  FIGUREOVERLAP(n)\n"
      "  out(n, table.concat(calls, ','), order(), cap('Guidance'), cap('RIGHT'))\n"
      "end\n"
      "draw(1, 1); draw(2, 1); draw(3, 1)\n"
      "d:EnterEditMode(10)\n"
      "run(1, 1)\n"
      "run(2, 3)\n"
      "run(4, 1, 2)\n"
      "run(3, 2)\n"
      "run(0, 1)\n"
      "run(5, 1)\n"
      "count = false\n"
      "run(2, 2)\n");
  EXPECT_EQ(out,
            "1\tcheck,ChangeFigMode 433\t231\t図形を指定してください\tCTRL:連続\n"
            "2\tcheck,ChangeFigMode 433\t123\t図形を指定してください\tCTRL:連続\n"
            "4\tcheck,ChangeFigMode 433\t1b2b3\t図形を指定してください\tCTRL:連続\n"
            "3\tcheck,ChangeFigMode 433\t1b23\t図形を指定してください\tCTRL:連続\n"
            "0\t\t1b23\t図形を指定してください\tCTRL:連続\n"
            "5\t\t1b23\t図形を指定してください\tCTRL:連続\n"
            "2\tcheck\t1b23\t図形を指定してください\tCTRL:連続\n");
}

// The mode display of a name not in the table is the first figure's; the
// prompt of the mirror has no key hint.
TEST_F(ScriptDrawingTools, TheModeDisplayAndPromptFollowTheFigureName) {
  const std::string out = RunDrawing(
      "SAKUZUDISPLAYMODE('円(1/4円)'); out(cap('Func2_1'), cap('Func2_2'))\n"
      "SAKUZUDISPLAYMODE('ない図形'); out(cap('Func2_1'), cap('Func2_2'))\n"
      "DISPLAYGUID('図形合成'); out(cap('Guidance'), cap('RIGHT'))\n"
      "HIDEMODE_SAKUZU(); DISPLAYGUID('図形ﾐﾗｰ'); out(cap('Guidance'), cap('RIGHT'))\n"
      "DISPLAYGUID('円(正円)'); out(cap('Guidance'), cap('RIGHT'))\n");
  EXPECT_EQ(out,
            "1/4\t円\n直線\t\n図形を指定してください\tCTRL:連続\n"
            "マウス位置を指定してください\tCTRL:連続\n始点を指定してください\tCTRL:同始点\n");
}

// The end of drawing goes to the global macro with true.
TEST_F(ScriptDrawingTools, TheEndCallsTheModeEndMacroWithTrue) {
  const std::string out = RunDrawing(
      "function FigureModeEnd(flag) out('FigureModeEnd', flag) end\n"
      "FIGUREEND()\n");
  EXPECT_EQ(out, "FigureModeEnd\ttrue\n");
}

// Without a registered drawing object the figure functions do nothing.
TEST_F(ScriptDrawingTools, WithoutADrawingObjectTheFigureFunctionsDoNothing) {
  const std::string out = RunDrawing(
      std::string(kDrawingButtons) +
      "SETOVDRAW(nil)\n"
      "FIGCIRCLE('円(正円)'); FIGLINE('直線'); FIGUREDELETE(); SETFILL(2, {}, {}, 0)\n"
      "out(pressed(), cap('Func2_1'), GETDIALOGDATA({'簡易作図'})[2], GETARROWSTYLE(), d:GetEditMode())\n");
  EXPECT_EQ(out, "\t\tnil\tnil\t0\n");
}

// ---- Remembered settings ----------------------------------------------------

// attributes(o): every attribute the record "簡易作図" keeps, read off a
// drawing object, as one line (the stops as position:colour).
constexpr char kAttributesOf[] =
    "local function attributes(o)\n"
    "  local a, b, i = o.ArrowStyle, o.Border, o.Interior\n"
    "  local p, g, e = i.Pattern, i.Gradation, o.EditSetup\n"
    "  local t = {a.HeadLength, a.HeadSide, a.HeadStyle, a.HeadAngle1, a.HeadAngle2, a.ArrowSide,\n"
    "    b.Color, b.LineStyle, b.Weight, i.ArcFillMode, i.InteriorType, p.Color, p.BackgroundColor, p.PatternStyle,\n"
    "    tostring(p.Transparent), g.BorderColor, g.CenterColor, g.CenterX, g.CenterY, g.GradationType, g.SlantAngle,\n"
    "    i.FillStyle, e.SelectMethod, e.RoundCorners, e.CircleShape, e.EllipseShape, tostring(i.DisplayFrame)}\n"
    "  local s = {}\n"
    "  for k = 1, g.TransitionColors.Count do s[#s + 1] = g.TransitionColors(k).Position .. ':' .. g.TransitionColors(k).Color end\n"
    "  return table.concat(t, ' ') .. ' [' .. table.concat(s, ' ') .. ']'\n"
    "end\n"
    "local function change(o)\n"
    "  local a, b, i = o.ArrowStyle, o.Border, o.Interior\n"
    "  local p, g, e = i.Pattern, i.Gradation, o.EditSetup\n"
    "  a.HeadLength = 2.5; a.HeadSide = 2; a.HeadStyle = 3; a.HeadAngle1 = 15; a.HeadAngle2 = 45; a.ArrowSide = 1\n"
    "  b.Color = 255; b.LineStyle = 4; b.Weight = 0.8; i.ArcFillMode = 2; i.InteriorType = 3\n"
    "  p.Color = 65280; p.BackgroundColor = 16711680; p.PatternStyle = 7; p.Transparent = true\n"
    "  g.BorderColor = 1; g.CenterColor = 2; g.CenterX = 30; g.CenterY = 70; g.GradationType = 4; g.SlantAngle = 45\n"
    "  i.FillStyle = 5; i.DisplayFrame = false\n"
    "  e.SelectMethod = 2; e.RoundCorners = 1; e.CircleShape = 2; e.EllipseShape = 3\n"
    "  g.TransitionColors:Add(20, 111); g.TransitionColors:Add(50, 222); g.TransitionColors:Add(80, 333)\n"
    "end\n";

// The figure remembered by name stays when the attributes are remembered;
// a fresh drawing takes every remembered attribute, its stops replaced (not
// added to) however often they are put back, and the remembered figure's
// edit mode while nothing is selected.
TEST_F(ScriptDrawingTools, RememberedAttributesGoOntoAFreshDrawingWithTheirStopsReplaced) {
  const std::string out = RunDrawing(
      std::string(kAttributesOf) +
      "change(d)\n"
      "SETREGDATA('円(1/2円)')\n"
      "SETREGFIGUREDATA()\n"
      "local r = GETDIALOGDATA({'簡易作図'})[2]\n"
      "out(r[1], #r[24], #r[25], r[24][3], r[25][3], r[17])\n"
      "local e = CreateObject('OV.Drawing.1')\n"
      "e.Interior.Gradation.TransitionColors:Add(99, 9)\n"
      "SETOVDRAW(e)\n"
      "SETINITFIGUREDATA()\n"
      "SETINITFIGUREDATA()\n"
      "out(attributes(e) == attributes(d), e:GetEditMode(), cap('Func2_1'), cap('Func2_2'))\n"
      "out(attributes(e))\n");
  EXPECT_EQ(out,
            "円(1/2円)\t3\t3\t333\t80\tnil\n"
            "true\t3\t半円\t円\n"
            "2.5 2 3 15 45 1 255 4 0.8 2 3 65280 16711680 7 true 1 2 30 70 4 45 5 2 1 2 3 false [20:111 50:222 80:333]\n");
}

// A gradation without stops is remembered with empty stop values (which
// the registry gives back as empty texts), and putting it back leaves no
// stop.
TEST_F(ScriptDrawingTools, AGradationWithoutStopsIsRememberedEmptyAndRestoresNone) {
  const std::string out = RunDrawing(
      "SETREGFIGUREDATA()\n"
      "local r = GETDIALOGDATA({'簡易作図'})[2]\n"
      "out(r[23], r[24], r[25], #r)\n"
      "local e = CreateObject('OV.Drawing.1')\n"
      "e.Interior.Gradation.TransitionColors:Add(10, 1)\n"
      "SETOVDRAW(e)\n"
      "SETINITFIGUREDATA()\n"
      "out(e.Interior.Gradation.TransitionColors.Count)\n");
  EXPECT_EQ(out, "0\t\t\t31\n0\n");
}

// The remembered figure's group button and display come back; a name the
// table lacks gives the first figure's; with figures selected the edit mode
// is left as it was.
TEST_F(ScriptDrawingTools, TheRememberedFigureComesBackAsItsButtonDisplayAndMode) {
  const std::string out = RunDrawing(
      std::string(kDrawingButtons) +
      "SETREGDATA('楕円(1/4楕円)')\n"
      "GETREGDATA(); out(pressed(), cap('Func2_1'), cap('Func2_2'), d:GetEditMode())\n"
      "TBX_INITSAKUZUBUTTON()\n"
      "SETREGDATA('ない図形')\n"
      "GETREGDATA(); out(pressed(), cap('Func2_1'), cap('Func2_2'), d:GetEditMode())\n"
      "TBX_INITSAKUZUBUTTON()\n"
      "SETREGDATA('作図軌跡')\n"
      "draw(2, 1); pick(1)\n"
      "SETFIGUREMODE(); out(pressed(), cap('Func2_1'), d:GetEditMode())\n"
      "d.Figures(1).Selected = false\n"
      "SETFIGUREMODE(); out(pressed(), cap('Func2_1'), d:GetEditMode())\n");
  EXPECT_EQ(out, "416\t1/4\t楕円\t0\n403\t直線\t\t0\n425\t軌跡\t2\n425\t軌跡\t6\n");
}

// The records persist: what one run of the program remembered, the next
// run's fresh drawing takes.
TEST_F(ScriptDrawingTools, TheRememberedSettingsReachTheProgramsNextRun) {
  const std::string first = Folder() + "/first.lua";
  const std::string second = Folder() + "/second.lua";
  {
    std::ofstream f(first);
    f << kAttributesOf
      << "INITAPPVARIABLE()\n"
         "local d = CreateObject('OV.Drawing.1')\n"
         "SETOVDRAW(d)\n"
         "change(d)\n"
         "SETREGDATA('楕円(上下1/2楕円)')\n"
         "SETREGFIGUREDATA()\n"
         "print(attributes(d))\n"
         "SETOVDRAW(nil)\n";
  }
  {
    std::ofstream f(second);
    f << kAttributesOf
      << "INITAPPVARIABLE()\n"
         "local e = CreateObject('OV.Drawing.1')\n"
         "SETOVDRAW(e)\n"
         "SETINITFIGUREDATA()\n"
         "print(attributes(e), e:GetEditMode(), GETDIALOGDATA({'簡易作図'})[2][1])\n"
         "SETOVDRAW(nil)\n";
  }
  const std::string remembered =
      "2.5 2 3 15 45 1 255 4 0.8 2 3 65280 16711680 7 true 1 2 30 70 4 45 5 2 1 2 3 false [20:111 50:222 80:333]";
  const auto r1 = testing::RunMavo(Folder(), "script first.lua");
  ASSERT_EQ(r1.exitCode, 0) << r1.output;
  EXPECT_EQ(r1.output, remembered + "\n");
  const auto r2 = testing::RunMavo(Folder(), "script second.lua");
  ASSERT_EQ(r2.exitCode, 0) << r2.output;
  EXPECT_EQ(r2.output, remembered + "\t4\t楕円(上下1/2楕円)\n");
}

}  // namespace
}  // namespace mavo::host
