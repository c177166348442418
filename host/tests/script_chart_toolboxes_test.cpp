// The chart kind, text-direction and arrow tool boxes as the host builds
// them through the library's names, and the chart project's file checks:
// a typed name completed into a path, written back into its text box and
// tried, with the answers and messages of the trial.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/drawing_tools_fixture.h"

namespace mavo::host {
namespace {

using testing::DrawingToolsTest;

class ScriptChartToolBoxes : public DrawingToolsTest {};

// Both windows get their buttons by position and command code; the
// text-direction buttons are added in the order 1, 2, 4, 3, 5; an argument
// that holds no object adds nothing.
TEST_F(ScriptChartToolBoxes, EachWindowGetsItsButtonsInItsOrder) {
  const std::string out = RunDrawing(
      "local w = standIn{note_Add = 0}\n"
      "G_KIND_TBXCREATEWINDOW(w)\n"
      "out(standInCalls())\n"
      "G_CHAR_TBXCREATEWINDOW(w)\n"
      "out(standInCalls())\n"
      "G_KIND_TBXCREATEWINDOW(5); G_CHAR_TBXCREATEWINDOW('x')\n"
      "out('[' .. standInCalls() .. ']')\n");
  EXPECT_EQ(out,
            "Add(1,BDM) Add(2,BDN) Add(3,BDO) Add(4,BDP) Add(5,BDQ) Add(6,BDS) Add(7,BDR) Add(8,BDT) Add(9,BDV) "
            "Add(10,BDW) Add(11,BDY) Add(12,BDX) Add(13,BDZ) Add(14,BEA) Add(15,BEB) Add(16,BEC)\n"
            "Add(1,BED) Add(2,BEE) Add(4,BEG) Add(3,BEF) Add(5,BEH)\n"
            "[]\n");
}

// The command-set names by position, empty outside the tables.
TEST_F(ScriptChartToolBoxes, TheCommandSetNamesFollowThePositions) {
  const std::string out = RunDrawing(
      "local k, c = {}, {}\n"
      "for i = 0, 17 do k[#k + 1] = '[' .. G_KIND_GETCOMMANDSETNAME(i) .. ']' end\n"
      "for i = 0, 6 do c[#c + 1] = '[' .. G_CHAR_GETCOMMANDSETNAME(i) .. ']' end\n"
      "out(table.concat(k, ''))\n"
      "out(table.concat(c, ''))\n");
  EXPECT_EQ(out,
            "[][ｸﾞﾗﾌ種類(棒)][ｸﾞﾗﾌ種類(積み立て棒)][ｸﾞﾗﾌ種類(折線)][ｸﾞﾗﾌ種類(階段)][ｸﾞﾗﾌ種類(面)][ｸﾞﾗﾌ種類(円)]"
            "[ｸﾞﾗﾌ種類(多重円)][ｸﾞﾗﾌ種類(ﾚｰﾀﾞｰﾁｬｰﾄ)][ｸﾞﾗﾌ種類(散布度)][ｸﾞﾗﾌ種類(箱ひげ図)][ｸﾞﾗﾌ種類(度数分布)]"
            "[ｸﾞﾗﾌ種類(株価)][ｸﾞﾗﾌ種類(3D棒)][ｸﾞﾗﾌ種類(3D折線)][ｸﾞﾗﾌ種類(3D面)][ｸﾞﾗﾌ種類(3D散布図)][]\n"
            "[][ｸﾞﾗﾌ文字方向(横)][ｸﾞﾗﾌ文字方向(縦)][ｸﾞﾗﾌ文字方向(尻下がり)][ｸﾞﾗﾌ文字方向(尻上がり)]"
            "[ｸﾞﾗﾌ文字方向(仰向け)][]\n");
}

// A tool takes its hint from the status object (empty for a tool it does not
// know) and its macros from the library of the current system project that
// its tool box names ("GTbxarrow" with a capital T); a tool argument that
// holds no object changes nothing.
TEST_F(ScriptChartToolBoxes, AToolTakesItsHintAndTheMacrosOfItsToolBoxsLibrary) {
  const std::string out = RunDrawing(
      "local read = {}\n"
      "local function tool()\n"
      "  return standIn{HintText = 'old', Macros = standIn{note_ReadFrom = 0}}\n"
      "end\n"
      "MavoStatus:DefineCommand(790, 'ｸﾞﾗﾌ種類(円)')\n"
      "for _, f in ipairs({ADDTOOLBOXMACROSGPHKIND, ADDTOOLBOXMACROSGPHCHAR, ADDTOOLBOXMACROSGPHARROW}) do\n"
      "  local t = tool()\n"
      "  f('ｸﾞﾗﾌ種類(円)', t)\n"
      "  out(t.HintText, t.HintText == MavoStatus:GetToolHint('ｸﾞﾗﾌ種類(円)'), standInCalls())\n"
      "end\n"
      "local t = tool()\n"
      "ADDTOOLBOXMACROSGPHARROW('未定義', t)\n"
      "out('[' .. t.HintText .. ']', standInCalls())\n"
      "ADDTOOLBOXMACROSGPHKIND('x', 7)\n"
      "out('[' .. standInCalls() .. ']')\n");
  EXPECT_EQ(out,
            "ｸﾞﾗﾌ種類(円)\ttrue\tReadFrom(Gtbxkind)\n"
            "ｸﾞﾗﾌ種類(円)\ttrue\tReadFrom(Gtbxchar)\n"
            "ｸﾞﾗﾌ種類(円)\ttrue\tReadFrom(GTbxarrow)\n"
            "[]\tReadFrom(GTbxarrow)\n"
            "[]\n");
}

class ScriptChartFileChecks : public DrawingToolsTest {};

// The document utility puts a split path together again, the wanted
// extension in place of the typed one, and refuses paths with characters a
// file name may not hold.
TEST_F(ScriptChartFileChecks, ASplitPathIsPutTogetherWithTheWantedExtension) {
  struct Case {
    const char* path;
    const char* file;  // put into FILE, nil keeps the split's
    const char* ext;
    const char* expected;
  };
  const Case cases[] = {
      {"/home/u/report", nullptr, "oxw", "/home/u/report.oxw"},
      {"/home/u/report.txt", nullptr, "oxw", "/home/u/report.oxw"},
      {"/home/u/グラフ.oxw", nullptr, "oxw", "/home/u/グラフ.oxw"},
      {"/home/u/", "グラフ", "oxw", "/home/u/グラフ.oxw"},
      {"/home/u/data.v2.csv", nullptr, "", "/home/u/data.v2.csv"},
      {"file:///home/u/a.omd", nullptr, "oxw", "file:///home/u/a.oxw"},
  };
  for (const Case& c : cases) {
    std::string body = std::string("local u = CreateObject('OV.DocumentUtility.1')\n") + "local s = u:SplitPath('" +
                       c.path + "')\n";
    if (c.file) body += std::string("s.FILE = '") + c.file + "'\n";
    body += std::string("s.EXT = '") + c.ext + "'\nout(u:AssemblePath(ByRef(s)), u:AssemblePath(s), u:AssemblePath(5))\n";
    EXPECT_EQ(RunDrawing(body), std::string(c.expected) + "\t" + c.expected + "\t\n") << c.path;
  }
  const std::string checks = RunDrawing(
      "local u = CreateObject('OV.DocumentUtility.1')\n"
      "local t = {}\n"
      "for _, p in ipairs({'/home/u/グラフ.oxw', '', '/home/u/a*b', '/home/u/a?', '/home/u/\"a\"', '/home/u/a<b>',\n"
      "                    '/home/u/a|b', '/home/u/a\tb', 'file:///home/u/a.omd'}) do\n"
      "  t[#t + 1] = tostring(u:CheckPathCharacter(p))\n"
      "end\n"
      "out(table.concat(t, ','))\n");
  EXPECT_EQ(checks, "true,false,false,false,false,false,false,false,true\n");
}

// A typed name is completed in the base folder with the default name where
// it names no file and with the wanted extension, and written back into the
// text box before the file is tried; a path with a refused character is
// tried without being written back.
TEST_F(ScriptChartFileChecks, ATypedNameIsCompletedAndWrittenBackBeforeTheTrial) {
  struct Case {
    const char* typed;
    const char* written;  // the text box afterwards, relative to the folder
  };
  const Case cases[] = {
      {"report", "/report.oxw"},
      {"report.txt", "/report.oxw"},
      {"sub/", "/sub/グラフ.oxw"},
      {"", "/グラフ.oxw"},
      {"a*b", "a*b"},
  };
  for (const Case& c : cases) {
    const std::string out = RunDrawing(std::string("local box = standIn{Text = '") + c.typed +
                                       "'}\n"
                                       "local e = err(GPH_CHECKFILE, box, FOLDER, 'グラフ', 'oxw')\n"
                                       "out(e:match('^ok') or e, (box.Text:gsub(FOLDER:gsub('%p', '%%%0'), '')))\n");
    EXPECT_EQ(out, std::string("ok\t") + c.written + "\n") << c.typed;
  }
}

// A file counts as protected for every answer of the quiet trial but 0 and
// 1.
TEST_F(ScriptChartFileChecks, OnlyADocumentThatOpensIsNotProtected) {
  const std::string out = RunDrawing(
      "local w = Windows:New('OV.MavoCtrl.1')\n"
      "w.Document.Edit:Insert(string.rep('保護されていない文書。', 3000))\n"
      "w.Document:SaveAs(FOLDER .. '/open.omd')\n"
      "local f = assert(io.open(FOLDER .. '/plain.omd', 'wb')) f:write('not a document') f:close()\n"
      "os.execute('mkdir -p ' .. FOLDER .. '/folder.omd')\n"
      "for _, n in ipairs({'/open.omd', '/plain.omd', '/missing.omd', '/folder.omd', '/none/x.omd', ''}) do\n"
      "  local p = n == '' and '' or FOLDER .. n\n"
      "  out(n, string.format('0x%X', OVDOCMANAGEMENT(ByRef(p), 1002)), ISPROTECTEDFILE(p))\n"
      "end\n");
  // The quiet trial's answers as the document-file check gives them: a
  // document 1, a file it would make 0, a folder and a path that cannot be
  // made their message numbers.
  EXPECT_EQ(out,
            "/open.omd\t0x1\tfalse\n/plain.omd\t0x1\tfalse\n/missing.omd\t0x0\tfalse\n"
            "/folder.omd\t0x10307D6\ttrue\n/none/x.omd\t0x10307D3\ttrue\n\t0x10307D3\ttrue\n");
}

}  // namespace
}  // namespace mavo::host
