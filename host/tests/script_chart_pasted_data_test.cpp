// Lines copied from a document and pasted into a chart become its data: the
// block's names and numbers laid out by the block's shape, or by the layout
// the chart is told afterwards, kept in the saved document.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/chart_insertion_fixture.h"

namespace mavo::host {
namespace {

using testing::ScriptChartInsertion;

// lines(t, alone): each text a line of the document, a line of text after
// them unless alone; copy(first, last): those rows copied as a range of
// lines (past the last row: to the end). data(c): each series' name and values,
// the category names, and the layout the chart reads back.
constexpr char kPasteHelpers[] = R"LUA(
function lines(t, alone)
  for i, s in ipairs(t) do
    doc.Edit:Insert(s)
    if not alone or i < #t then doc.Edit:InsertReturn() end
  end
  if not alone then doc.Edit:Insert('表の後の文章。') end
end
function copy(first, last)
  at(first, 1); doc.RangeMode = 1; doc.UnitRange = 2; doc:StartRange(); cur:Down(last - first); Ranges:Add()
  doc.RangeMode = 0
  Ranges:Copy()
  Ranges:Release(2)
end
function data(c)
  local p = c.pastedatainfo
  return series(c), cats(c), p.rowcol .. p.rowlabels .. p.collabels
end
)LUA";

class ScriptChartPastedData : public ScriptChartInsertion {
 protected:
  std::string RunPaste(const std::string& body) { return RunChart(std::string(kPasteHelpers) + body); }
};

struct PasteCase {
  const char* what;
  std::string lines;  // the Lua table of the document's lines
  int count;          // how many of them are copied; 0 all, with no text after
  std::string expected;
};

class ScriptChartPasteShapes : public ScriptChartPastedData, public ::testing::WithParamInterface<PasteCase> {};

// A cell that should hold a number and does not marks a line of names; the
// series run down the columns unless there are more data columns than data
// rows. Rows without names are numbered, columns lettered; a cell that is
// no number plots 0. A block of names alone is no data: the chart keeps its
// own.
TEST_P(ScriptChartPasteShapes, APastedBlockBecomesTheChartsDataByItsShape) {
  const PasteCase& c = GetParam();
  const std::string copied = c.count > 0 ? "lines(" + c.lines + ")\ncopy(1, " + std::to_string(c.count) + ")\n"
                                         : "lines(" + c.lines + ", true)\ncopy(1, 30)\nat(1, 1)\n";
  const std::string out = RunPaste(copied + R"LUA(
local chart = doc.OLEObjects:Add('グラフ', 'OV.Chart.1').Object
out(chart:Paste(), data(chart))
)LUA");
  EXPECT_EQ(out, c.expected + "\n") << c.what;
}

// Two regions over thirty weeks, the weeks named across the first line.
PasteCase WideTable() {
  std::string header = "'地域", east = "'東", west = "'西", series = "true\t東=", west2 = ";西=", weeks;
  for (int w = 1; w <= 30; ++w) {
    header += "\\t第" + std::to_string(w) + "週";
    east += "\\t" + std::to_string(w);
    west += "\\t" + std::to_string(w * 2);
    series += (w > 1 ? "," : "") + std::to_string(w);
    west2 += (w > 1 ? "," : "") + std::to_string(w * 2);
    weeks += (w > 1 ? ",第" : "第") + std::to_string(w) + "週";
  }
  // Each line is wider than the page: all of them are copied.
  return {"thirty weeks across: series along the rows", "{" + header + "', " + east + "', " + west + "'}", 0,
          series + west2 + "\t" + weeks + "\t111"};
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, ScriptChartPasteShapes,
    ::testing::Values(
        PasteCase{"names both ways", "{'月\\t東京\\t大阪', '1月\\t10\\t15', '2月\\t20\\t25', '3月\\t30\\t35'}", 4,
                  "true\t東京=10,20,30;大阪=15,25,35\t1月,2月,3月\t211"},
        PasteCase{"numbers only", "{'1\\t2', '3\\t4', '5.5\\t-6'}", 3, "true\tA=1,3,5.5;B=2,4,-6\t1,2,3\t200"},
        PasteCase{"a cell that is no number", "{'月\\t東京\\t大阪', '1月\\t10\\t-', '2月\\t20\\t25'}", 3,
                  "true\t東京=10,20;大阪=0,25\t1月,2月\t211"},
        PasteCase{"one line with its name first", "{'東京\\t10\\t20\\t30'}", 1, "true\t東京=10,20,30\tA,B,C\t110"},
        PasteCase{"names alone", "{'北', '南', '東'}", 3, "false\tA=1,3,5;B=2,4,6\t1,2,3\t000"}, WideTable()));

// A layout put after the paste lays the pasted block out again: which way
// the series run, how many leading columns name the rows and how many
// leading rows name the columns (names of several lines joined by a space;
// label lines that leave no data change nothing). A chart pasted in its
// place forgets the block. The layout last taken is what the saved
// document keeps.
TEST_F(ScriptChartPastedData, APutLayoutLaysThePastedBlockOutAgain) {
  const std::string out = RunPaste(R"LUA(
lines({'月\t東京\t大阪', '1月\t10\t15', '2月\t20\t25', '3月\t30\t35'})
copy(1, 4)
local o = doc.OLEObjects:Add('グラフ', 'OV.Chart.1')
local chart = o.Object
out(chart:Paste(), data(chart))
for _, p in ipairs({{1, 1, 1}, {2, 0, 0}, {2, 2, 1}, {0, 1, 1}, {2, 3, 0}, {1, 1, 1}}) do
  chart.pastedatainfo = {rowcol = p[1], rowlabels = p[2], collabels = p[3]}
  out(data(chart))
end
out(doc:SaveAs(FOLDER .. '/pasted.omd'), doc:Load(FOLDER .. '/pasted.omd'))
out(data(doc.OLEObjects:Item(1).Object))
local other = CreateObject('OV.Chart.1')
out(doc.OLEObjects:Item(1).Object:Copy(), other:Paste())
other.pastedatainfo = {rowcol = 2, rowlabels = 0, collabels = 0}
out(data(other))
)LUA");
  EXPECT_EQ(out,
            "true\t東京=10,20,30;大阪=15,25,35\t1月,2月,3月\t211\n"
            "1月=10,15;2月=20,25;3月=30,35\t東京,大阪\t111\n"
            "A=0,0,0,0;B=0,10,20,30;C=0,15,25,35\t1,2,3,4\t200\n"
            "大阪=15,25,35\t1月 10,2月 20,3月 30\t221\n"
            "東京=10,20,30;大阪=15,25,35\t1月,2月,3月\t011\n"
            "東京=10,20,30;大阪=15,25,35\t1月,2月,3月\t230\n"
            "1月=10,15;2月=20,25;3月=30,35\t東京,大阪\t111\n"
            "0\t0\n"
            // The layout asked for is not kept with the chart, the data is.
            "1月=10,15;2月=20,25;3月=30,35\t東京,大阪\t000\n"
            "true\ttrue\n"
            "1月=10,15;2月=20,25;3月=30,35\t東京,大阪\t200\n");
}

// Three thousand lines of three numbers under a line of two names: nine
// thousand values, all pasted and all read back from the saved document;
// the third column, unnamed, takes its letter.
TEST_F(ScriptChartPastedData, AThreeThousandLineBlockIsKeptWhole) {
  const std::string out = RunPaste(R"LUA(
doc.Edit:Insert('回\t値\n')
local t = {}
for i = 1, 3000 do t[#t + 1] = i .. '\t' .. (i * 3) .. '\t' .. (i % 7) end
doc.Edit:Insert(table.concat(t, '\n'))
-- The whole text at once: a caret walking three thousand lines down takes long.
doc.Edit:SelectAll(1, false)
Ranges:Add()
Ranges:Copy()
Ranges:Release(2)
local o = doc.OLEObjects:Add('グラフ', 'OV.Chart.1')
local function look(c)
  local s = c.SeriesCollection
  local v = s(1).Values
  local names = c.Categories.Names
  return s.Count, s(1).Name, s(2).Name, s(3).Name, #v, v[1], v[3000], s(2).Values[3000], #names, names[1], names[3000]
end
out(o.Object:Paste())
out(look(o.Object))
out(doc:SaveAs(FOLDER .. '/long.omd'), doc:Load(FOLDER .. '/long.omd'))
out(look(doc.OLEObjects:Item(1).Object))
)LUA");
  EXPECT_EQ(out,
            "true\n"
            "3\t回\t値\tC\t3000\t1\t3000\t9000\t3000\t1\t3000\n"
            "0\t0\n"
            "3\t回\t値\tC\t3000\t1\t3000\t9000\t3000\t1\t3000\n");
}

}  // namespace
}  // namespace mavo::host
