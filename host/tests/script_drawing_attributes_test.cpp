// The arrows, lines and fills of drawn figures, by the names the drawing
// dialogs' and tool boxes' macros call: the weight steps both ways, the
// defaults changed with nothing selected and only the selection changed
// otherwise, the values the dialogs keep, every fill kind, the stop tables,
// and the defaults put back also when the drawing refuses the change or
// holds more stops than a fixed table would.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/drawing_tools_fixture.h"

namespace mavo::host {
namespace {

using testing::DrawingToolsTest;

// arrow(o), line(o), fill(o): a drawing's or a figure's arrow, line and
// fill as text (the stops as position:colour).
constexpr char kAttributeText[] =
    "local function arrow(o)\n"
    "  local a = o.ArrowStyle\n"
    "  return a.HeadStyle .. '/' .. a.ArrowSide .. '/' .. a.HeadLength .. '/' .. a.HeadAngle1 .. '/' .. a.HeadAngle2\n"
    "end\n"
    "local function line(o) local b = o.Border return b.LineStyle .. '/' .. b.Weight .. '/' .. b.Color end\n"
    "local function fill(o)\n"
    "  local i = o.Interior\n"
    "  local p, g = i.Pattern, i.Gradation\n"
    "  local s = {}\n"
    "  for k = 1, g.TransitionColors.Count do s[#s + 1] = g.TransitionColors(k).Position .. ':' .. g.TransitionColors(k).Color end\n"
    "  return table.concat({i.InteriorType, p.Color, p.BackgroundColor, p.PatternStyle, tostring(i.DisplayFrame),\n"
    "    tostring(p.Transparent), i.ArcFillMode, g.BorderColor, g.CenterColor, g.CenterX, g.CenterY, g.GradationType,\n"
    "    g.SlantAngle}, ' ') .. ' [' .. table.concat(s, ' ') .. ']'\n"
    "end\n"
    "local FILL = {11, 12, 7, false, true, 2, 21, 22, 30, 70, 3, 45, 3}\n"
    "local STOPS = {{10, 20, 30, 40, 50}, {1, 2, 3, 4, 5}}\n"
    "local function stops(o, list)\n"
    "  local t = o.Interior.Gradation.TransitionColors\n"
    "  while t.Count > 0 do t:Delete(1) end\n"
    "  for _, s in ipairs(list) do t:Add(s[1], s[2]) end\n"
    "end\n";

class ScriptDrawingAttributes : public DrawingToolsTest {
 protected:
  std::string RunAttributes(const std::string& body) { return RunDrawing(std::string(kAttributeText) + body); }
};

// A weight step gives its weight, any other step keeps the record's weight;
// a weight reads back as its step only when it is exactly one of the four,
// as the tenths the line-size tool puts are.
TEST_F(ScriptDrawingAttributes, TheWeightStepsGoBothWays) {
  const std::string out = RunAttributes(
      "local t = {}\n"
      "for _, c in ipairs({{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {0, 1.5}, {7, 0.25}}) do\n"
      "  SETFIGSTYLE({LINESTYLE = 2, WEIGHT_NO = c[1], WEIGHT = c[2], COLOR = 7})\n"
      "  t[#t + 1] = d.Border.Weight\n"
      "end\n"
      "out(table.concat(t, ' '))\n"
      "t = {}\n"
      "for _, w in ipairs({0, 0.2, 0.4, 0.8, 0.5, 0.80000001, 1.6}) do\n"
      "  d.Border.Weight = w\n"
      "  local r = GETFIGSTYLE()\n"
      "  t[#t + 1] = r.WEIGHT_NO .. '=' .. r.WEIGHT\n"
      "end\n"
      "out(table.concat(t, ' '))\n"
      "t = {}\n"
      "for _, tenths in ipairs({0, 2, 4, 8, 3, 6}) do\n"
      "  SETLINESIZE(tenths)\n"
      "  t[#t + 1] = GETFIGSTYLE().WEIGHT_NO\n"
      "end\n"
      "out(table.concat(t, ' '), GETFIGSTYLE().LINESTYLE, GETFIGSTYLE().COLOR)\n");
  EXPECT_EQ(out,
            "0.0 0.2 0.4 0.8 5.0 1.5 0.25\n"
            "1=0.0 2=0.2 3=0.4 4=0.8 5=0.5 5=0.80000001 5=1.6\n"
            "1 2 3 4 5 5\t2\t7\n");
}

// With nothing selected each setter changes the defaults and no figure;
// with figures selected only they change, and the defaults read back as
// before.
TEST_F(ScriptDrawingAttributes, TheSettersChangeTheDefaultsOrOnlyTheSelection) {
  const std::string out = RunAttributes(
      "draw(1, 3)\n"
      "local function all(f) return f(d) .. ' | ' .. f(d.Figures(1)) .. ' ' .. f(d.Figures(2)) .. ' ' .. f(d.Figures(3)) end\n"
      "local setters = {\n"
      "  {arrow, function() SETARROWSTYLE({STYLE = 3, SIDE = 2, HEADLENGTH = 2.5, ANGLE1 = 20, ANGLE2 = 40}) end},\n"
      "  {line, function() SETFIGSTYLE({LINESTYLE = 4, WEIGHT_NO = 5, WEIGHT = 1.25, COLOR = 255, USERSTYLE = 0}) end},\n"
      "  {line, function() SETLINESIZE(5) end},\n"
      "  {line, function() SETCOLORSELECT(123) end},\n"
      "}\n"
      "for _, s in ipairs(setters) do\n"
      "  local show, set = s[1], s[2]\n"
      "  local before = GETARROWSTYLE()\n"
      "  pick(1, 3)\n"
      "  set()\n"
      "  local after = GETARROWSTYLE()\n"
      "  out(all(show), before.STYLE == after.STYLE and before.SIDE == after.SIDE and before.HEADLENGTH == after.HEADLENGTH)\n"
      "  for i = 1, 3 do d.Figures(i).Selected = false end\n"
      "  set()\n"
      "  out(all(show))\n"
      "end\n");
  EXPECT_EQ(out,
            "0/0/1.0/30/30 | 3/2/2.5/20/40 0/0/1.0/30/30 3/2/2.5/20/40\ttrue\n"
            "3/2/2.5/20/40 | 3/2/2.5/20/40 0/0/1.0/30/30 3/2/2.5/20/40\n"
            "1/0.2/0 | 4/1.25/255 1/0.2/0 4/1.25/255\ttrue\n"
            "4/1.25/255 | 4/1.25/255 1/0.2/0 4/1.25/255\n"
            "4/1.25/255 | 4/0.5/255 1/0.2/0 4/0.5/255\ttrue\n"
            "4/0.5/255 | 4/0.5/255 1/0.2/0 4/0.5/255\n"
            "4/0.5/255 | 4/0.5/123 1/0.2/0 4/0.5/123\ttrue\n"
            "4/0.5/123 | 4/0.5/123 1/0.2/0 4/0.5/123\n");
}

// "USERSTYLE" -1 gives the selection line style -1; with nothing selected
// the defaults take the record's style.
TEST_F(ScriptDrawingAttributes, AUserStyleGivesTheSelectionStyleMinusOneOnly) {
  const std::string out = RunAttributes(
      "draw(1, 2); pick(1)\n"
      "local r = {LINESTYLE = 4, WEIGHT_NO = 2, WEIGHT = 0, COLOR = 9, USERSTYLE = -1}\n"
      "SETFIGSTYLE(r)\n"
      "out(line(d), line(d.Figures(1)), line(d.Figures(2)))\n"
      "d.Figures(1).Selected = false\n"
      "SETFIGSTYLE(r)\n"
      "out(line(d), line(d.Figures(1)))\n");
  EXPECT_EQ(out, "1/0.2/0\t-1/0.2/9\t1/0.2/0\n4/0.2/9\t-1/0.2/9\n");
}

// The kept values start at nothing, 0.0 and 0; what is kept comes back as
// a copy and is never drawn.
TEST_F(ScriptDrawingAttributes, TheKeptValuesStartEmptyAndAreNeverDrawn) {
  const std::string out = RunAttributes(
      "local l = GETEXECUTELINESIZE()\n"
      "out(l, math.type(l), GETEXECUTECOLORSELECT(), next(GETEXECUTEARROW()), next(GETEXECUTEFIGSTYLE()),\n"
      "    next(GETEXECUTEFILL()), next(GETEXECUTEFIGATR()))\n"
      "SETEXECUTEARROW(2, 1, 1.5, 20, 40); SETEXECUTELINESIZE(2.5); SETEXECUTECOLORSELECT(255)\n"
      "local a = GETEXECUTEARROW()\n"
      "a.STYLE = 9\n"
      "a = GETEXECUTEARROW()\n"
      "out(a.STYLE, a.SIDE, a.HEADLENGTH, a.ANGLE1, a.ANGLE2, GETEXECUTELINESIZE(), GETEXECUTECOLORSELECT())\n"
      "SETEXECUTEFILL(2, FILL, STOPS, -1)\n"
      "SETEXECUTEFIGATR(3, {1, 2, 3, [17] = 77}, STOPS, 7, -1)\n"
      "local f, g = GETEXECUTEFILL(), GETEXECUTEFIGATR()\n"
      "out(f[1], f[2][13], f[3][2][3], f[4], g[1], g[2][17], g[3][1][5], g[4], g[5])\n"
      "out(arrow(d), line(d), fill(d))\n");
  EXPECT_EQ(out,
            "0.0\tfloat\t0\tnil\tnil\tnil\tnil\n"
            "2\t1\t1.5\t20\t40\t2.5\t255\n"
            "2\t3\t3\t-1\t3\t77\t50\t7\t-1\n"
            "0/0/1.0/30/30\t1/0.2/0\t0 0 16777215 0 true false 0 0 16777215 50 50 0 0 []\n");
}

// Each fill kind, counted from 1, goes onto the defaults with the pattern
// and the gradation; the stop count of the array decides how many stops of
// the table the gradation keeps, whatever it held.
TEST_F(ScriptDrawingAttributes, EachFillKindGoesOntoTheDefaultsWithTheCountedStops) {
  const std::string out = RunAttributes(
      "stops(d, {{99, 9}, {98, 8}})\n"
      "for k = 1, 5 do SETFILL(k, FILL, STOPS, 0); out(fill(d)) end\n"
      "FILL[13] = 5; SETFILL(1, FILL, STOPS, 0); out(fill(d))\n");
  EXPECT_EQ(out,
            "0 11 12 7 false true 2 21 22 30 70 3 45 [10:1 20:2 30:3]\n"
            "1 11 12 7 false true 2 21 22 30 70 3 45 [10:1 20:2 30:3]\n"
            "2 11 12 7 false true 2 21 22 30 70 3 45 [10:1 20:2 30:3]\n"
            "3 11 12 7 false true 2 21 22 30 70 3 45 [10:1 20:2 30:3]\n"
            "4 11 12 7 false true 2 21 22 30 70 3 45 [10:1 20:2 30:3]\n"
            "0 11 12 7 false true 2 21 22 30 70 3 45 [10:1 20:2 30:3 40:4 50:5]\n");
}

// With figures selected the fill goes to them alone (INDEX2's kind counted
// from 0, SETFILL's from 1; the pattern flag -1 gives them pattern -1); the
// defaults, their stops in order included, are as before.
TEST_F(ScriptDrawingAttributes, ASelectionTakesTheFillAndTheDefaultsStayAsTheyWere) {
  const std::string out = RunAttributes(
      "d.Interior.Pattern.PatternStyle = 2\n"
      "stops(d, {{5, 50}, {6, 60}})\n"
      "draw(2, 2)\n"
      "local before = fill(d)\n"
      "pick(1)\n"
      "FILL[13] = 4\n"
      "INDEX2(FILL, STOPS, -1, 1)\n"
      "out(fill(d.Figures(1)), fill(d.Figures(2)), fill(d) == before)\n"
      "d.Figures(1).Selected = false; pick(2)\n"
      "SETFILL(3, FILL, STOPS, 0)\n"
      "out(fill(d.Figures(2)), fill(d) == before)\n"
      "out(before)\n");
  EXPECT_EQ(out,
            "1 11 12 -1 false true 2 21 22 30 70 3 45 [10:1 20:2 30:3 40:4]\t"
            "0 0 16777215 2 true false 0 0 16777215 50 50 0 0 [5:50 6:60]\ttrue\n"
            "2 11 12 7 false true 2 21 22 30 70 3 45 [10:1 20:2 30:3 40:4]\ttrue\n"
            "0 0 16777215 2 true false 0 0 16777215 50 50 0 0 [5:50 6:60]\n");
}

// SETFIGATR keeps its line for the dialogs and draws none; its fill goes on
// as SETFILL's.
TEST_F(ScriptDrawingAttributes, TheFigureAttributesKeepTheirLineAndApplyTheirFill) {
  const std::string out = RunAttributes(
      "local a = {11, 12, 7, false, true, 2, 21, 22, 30, 70, 3, 45, 2, 5, 3, 9.5, 77}\n"
      "SETFIGATR(2, a, STOPS, -1, 0)\n"
      "local r = GETEXECUTEFIGSTYLE()\n"
      "out(r.LINESTYLE, r.WEIGHT_NO, r.WEIGHT, r.COLOR, r.USERSTYLE, line(d), fill(d))\n");
  EXPECT_EQ(out, "5\t3\t9.5\t77\t-1\t1/0.2/0\t1 11 12 7 false true 2 21 22 30 70 3 45 [10:1 20:2]\n");
}

// A drawing that refuses the change to its selection (a locked figure)
// raises to the macro, and the defaults changed for the moment are put
// back first.
TEST_F(ScriptDrawingAttributes, ARefusedSelectionChangeRaisesWithTheDefaultsPutBack) {
  const std::string out = RunAttributes(
      "d.Interior.Pattern.PatternStyle = 2\n"
      "stops(d, {{5, 50}, {6, 60}})\n"
      "draw(1, 2); pick(1); d.Figures(1).Locked = true\n"
      "local before = arrow(d) .. ' ' .. line(d) .. ' ' .. fill(d)\n"
      "out(err(SETFILL, 2, FILL, STOPS, -1), err(INDEX2, FILL, STOPS, 0, 3),\n"
      "    err(SETFIGSTYLE, {LINESTYLE = 4, WEIGHT_NO = 3, COLOR = 5, USERSTYLE = -1}),\n"
      "    err(SETARROWSTYLE, {STYLE = 3, SIDE = 2, HEADLENGTH = 2.5, ANGLE1 = 20, ANGLE2 = 40}))\n"
      "out(arrow(d) .. ' ' .. line(d) .. ' ' .. fill(d) == before, fill(d.Figures(1)) == fill(d.Figures(2)))\n");
  EXPECT_EQ(out, "80070005\t80070005\t80070005\t80070005\ntrue\ttrue\n");
}

// A default gradation of many stops keeps them all, in their order, through
// a fill of the selection.
TEST_F(ScriptDrawingAttributes, EveryStopOfTheDefaultsComesBackAfterASelectionFill) {
  const std::string out = RunAttributes(
      "local many = {}\n"
      "for i = 1, 150 do many[i] = {i, i * 2} end\n"
      "stops(d, many)\n"
      "draw(2, 1); pick(1)\n"
      "INDEX2(FILL, STOPS, 0, 2)\n"
      "local t = d.Interior.Gradation.TransitionColors\n"
      "local ordered = true\n"
      "for i = 1, t.Count do ordered = ordered and t(i).Position == i and t(i).Color == i * 2 end\n"
      "out(t.Count, ordered, d.Figures(1).Interior.Gradation.TransitionColors.Count, d.Figures(1).Interior.InteriorType)\n");
  EXPECT_EQ(out, "150\ttrue\t3\t2\n");
}

}  // namespace
}  // namespace mavo::host
