// Tool boxes shown, hidden and added on demand, their hints switched around
// the help mode, and the controls of every tool bar sorted into the binding
// table, through the library's names on the host's tool bars.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "host/tests/macro_script_fixture.h"
#include "host/tests/run_mavo.h"

namespace mavo::host {
namespace {

using testing::MacroScriptTest;

// lines(text): the journal's lines since the last look that hold the text.
constexpr char kToolBoxLines[] =
    "local function lines(text)\n"
    "  local t = {}\n"
    "  for l in journal():gmatch('[^|]+') do if l:find(text, 1, true) then t[#t + 1] = l end end\n"
    "  return table.concat(t, '|')\n"
    "end\n";

class ScriptToolBoxDisplay : public MacroScriptTest {
 protected:
  // A tool-box file in the host's project format: one element per tool box,
  // its definition the caption and a line per control.
  std::string WriteToolBoxFile() {
    const std::string path = Folder() + "/MAVO_TBX.TBX";
    std::ofstream f(path);
    f << "MAVO PROJECT 1\n"
         "element 標準\n"
         "definition 標準\\nBUTTON\\tTB_Copy\\t24\\t22\\n\n"
         "element 描画\n"
         "definition 描画\\nBUTTON\\t線幅\\t24\\t22\\nBUTTON\\t矢印\\t24\\t22\\n\n";
    return path;
  }
  std::string RunBars(const std::string& body) { return RunMacros(std::string(kToolBoxLines) + body); }
};

// A tool box known but not read is loaded from its element the first time it
// is shown: the first bar's button size and hint mode, the drop permission,
// the icon table, and recorded as read. Hiding it sets Enabled and the
// record's Visible false; a name the read table does not hold opens no file.
TEST_F(ScriptToolBoxDisplay, AnUnreadToolBoxIsLoadedOnceWhenFirstShown) {
  const std::string path = WriteToolBoxFile();
  const std::string out = RunBars(
      "SETTOOLBOXFILENAME('" + path + "')\n"
      "TBX_INFOINIT()\n"
      "local std = ToolBars:DemandAdd('標準', 1)\n"
      "std.ButtonWidth = 27; std.ButtonHeight = 26; std.HIntMode = 3\n"
      "TBX_SETREADTABLE('標準', true); TBX_SETREADTABLE('描画', false)\n"
      "TBX_SETTOOLBOXTABLE(1, {Name = '標準', Visible = true, ID = 1})\n"
      "TBX_SETTOOLBOXTABLE(2, {Name = '描画', Visible = false, ID = 4})\n"
      "journal()\n"
      "out(SETTOOLBOXDISPLAY('描画', true))\n"
      "local j = journal()\n"
      "out(j:match('Projects%.Open [^|]*'), j:match('ToolBars%.DemandAdd [^|]*'))\n"
      "local bar = ToolBars('描画')\n"
      "out(bar.Number, bar.ButtonWidth, bar.ButtonHeight, bar.HIntMode, bar.Visible, bar.Enabled, bar.Controls.Count, bar.Controls(1).Name)\n"
      "out(TBX_GETREADTBLVALUE('描画'), GETTOOLBOXGROUPVISIBLE(2), bar.IconTable ~= nil, bar.DropPermission == TBX_GETPERMISSION())\n"
      // Read now: showing again opens nothing and answers the bar's earlier Visible.
      "journal()\n"
      "out(SETTOOLBOXDISPLAY('描画', false), bar.Visible, bar.Enabled, GETTOOLBOXGROUPVISIBLE(2))\n"
      "out(SETTOOLBOXDISPLAY('描画', true), SETTOOLBOXDISPLAY('描画', true), lines('Projects.Open'))\n"
      // Outside the read table: no file, the answer its previous Visible.
      "ToolBars:DemandAdd('外部', 9).Visible = false\n"
      "out(SETTOOLBOXDISPLAY('外部', true), lines('Projects.Open'), ToolBars('外部').Visible)\n"
      // An unknown bar fails with false.
      "out(SETTOOLBOXDISPLAY('ない', true))\n");
  EXPECT_EQ(out,
            "true\n"
            "Projects.Open " + path + " 5\tToolBars.DemandAdd 描画 4\n"
            "4\t27\t26\t3\ttrue\ttrue\t2\t線幅\n"
            "true\ttrue\ttrue\ttrue\n"
            "true\tfalse\tfalse\tfalse\n"
            "false\ttrue\t\n"
            "false\t\ttrue\n"
            "false\n");
}

// With check set, a present name adds nothing; number 0 takes the host's
// first free number; the state update is asked for by name.
TEST_F(ScriptToolBoxDisplay, ADemandAddTakesTheFirstFreeNumberAndRefusesAPresentName) {
  const std::string out = RunBars(
      "ToolBars:DemandAdd('標準', 1); ToolBars:DemandAdd('描画', 2)\n"
      "journal()\n"
      "out(TBX_DODEMANDADD('描画', 5, true, true), lines('ToolBars.'))\n"
      "out(TBX_DODEMANDADD('描画', 5, false, false), lines('ToolBars.'))\n"
      "out(TBX_DODEMANDADD('作図', 0, true, true), lines('ToolBars.'), ToolBars('作図').Caption)\n");
  EXPECT_EQ(out,
            "0\t\n"
            "5\tToolBars.DemandAdd 描画 5\n"
            "3\tToolBars.DemandAdd 作図 3|ToolBars.UpdateState 作図\t作図\n");
}

// Off keeps the first bar's hint mode and clears every bar's; on gives it
// back to all. Two offs in a row keep 0.
TEST_F(ScriptToolBoxDisplay, TheHelpModeSwitchesTheHintsOffAndGivesTheFirstBarsBack) {
  const std::string out = RunBars(
      "out(TBX_SETHINTONHELPMODE(false))\n"
      "local a, b = ToolBars:DemandAdd('標準', 1), ToolBars:DemandAdd('描画', 2)\n"
      "a.HIntMode = 2; b.HintMode = 1; a.GuidanceMode = 1\n"
      "out(TBX_SETHINTONHELPMODE(false), a.HIntMode, b.HIntMode, a.GuidanceMode, b.GuidanceMode)\n"
      "out(TBX_SETHINTONHELPMODE(true), a.HIntMode, b.HintMode, a.GuidanceMode, b.GuidanceMode)\n"
      "TBX_SETHINTONHELPMODE(false); TBX_SETHINTONHELPMODE(false); TBX_SETHINTONHELPMODE(true)\n"
      "out(a.HIntMode, b.HIntMode)\n"
      "\n");
  EXPECT_EQ(out,
            "false\n"
            "false\t0\t0\t0\t0\n"
            "false\t2\t2\t1\t1\n"
            "0\t0\n");
}

// The cascade buttons take the command the simple-drawing values select, a
// value outside a button's list the name the button before it got.
TEST_F(ScriptToolBoxDisplay, TheCascadeButtonsFollowTheSimpleDrawingValues) {
  struct Case {
    int select, rect, circle, oval;
    const char* icons;
  };
  const Case cases[] = {
      {1, 0, 1, 1, "図形指定(ﾎﾞｯｸｽ囲)\t長方形\t円\t楕円"},
      {2, 1, 3, 4, "図形指定(ﾎﾞｯｸｽ掛)\t長方形(角丸め)\t円(1/4円)\t楕円(1/4楕円)"},
      {1, 7, 2, 3, "図形指定(ﾎﾞｯｸｽ囲)\t図形指定(ﾎﾞｯｸｽ囲)\t円(1/2円)\t楕円(左右1/2楕円)"},
      {9, 0, 0, 2, "簡易作図\t長方形\t長方形\t楕円(上下1/2楕円)"},
  };
  for (const Case& c : cases) {
    const std::string out = RunBars(
        "for id, n in pairs({[433] = 'SEL', [404] = 'RECT', [409] = 'CIRC', [416] = 'OVAL', [428] = 'SIZE'}) do\n"
        "  MavoStatus:DefineCommand(id, n)\n"
        "end\n"
        "local bar = ToolBars:DemandAdd('描画', 1)\n"
        "for _, n in ipairs({'SEL', 'RECT', 'CIRC', 'OVAL'}) do bar.Controls:Add('BUTTON', n, 24, 22) end\n"
        "err(MAVOINITCOMPLETE)\n"
        "local values = {}\n"
        "for i = 1, 30 do values[i] = 0 end\n"
        "values[27], values[28], values[29], values[30] = " + std::to_string(c.select) + ", " +
        std::to_string(c.rect) + ", " + std::to_string(c.circle) + ", " + std::to_string(c.oval) + "\n"
        "values[10] = 0.2\n"
        "function GetDialogData(request) if request[1] == '簡易作図' then return {'簡易作図', values} end end\n"
        "INITTBXCTRLTABLE()\n"
        "GETCASCADEDATA()\n"
        "local c = bar.Controls\n"
        "out(c(1).IconName, c(2).IconName, c(3).IconName, c(4).IconName)\n");
    EXPECT_EQ(out, std::string(c.icons) + "\n") << c.select << c.rect << c.circle << c.oval;
  }
}


// Controls of one command on three bars: the first found heads the list and
// each later one is linked directly after the head. The line-size picker
// takes the index of the simple-drawing width, the arrow picker the arrow
// plus 1, the line-style picker its style.
TEST_F(ScriptToolBoxDisplay, ControlsOfOneCommandOnSeveralBarsAreLinkedAfterTheHead) {
  struct Case {
    const char* width;
    int index;
  };
  const Case cases[] = {{"0", 1}, {"0.2", 2}, {"0.4", 3}, {"0.8", 4}, {"0.3", 5}, {"1", 5}, {"0.21", 5}};
  for (const Case& c : cases) {
    const std::string out = RunBars(
        "for id, n in pairs({[427] = 'STYLE', [428] = 'SIZE', [429] = 'ARROW'}) do MavoStatus:DefineCommand(id, n) end\n"
        "for _, b in ipairs({'甲', '乙', '丙'}) do\n"
        "  local bar = ToolBars:DemandAdd(b, ToolBars:GetEnableIndex())\n"
        "  bar.Controls:Add('COMBO', 'SIZE', 60, 22)\n"
        "  if b == '丙' then bar.Controls:Add('LIST', 'ARROW', 60, 22); bar.Controls:Add('LIST', 'STYLE', 60, 22) end\n"
        "  bar.Controls:Add('BUTTON', 'TB_Copy', 24, 22)\n"
        "end\n"
        "err(MAVOINITCOMPLETE)\n"
        "local values = {}\n"
        "for i = 1, 30 do values[i] = 1 end\n"
        "values[7], values[9], values[10] = 2, 5, " + std::string(c.width) + "\n"
        "function GetDialogData(request) return {request[1], values} end\n"
        "INITTBXCTRLTABLE()\n"
        "journal()\n"
        "GETCASCADEDATA()\n"
        "out(lines('ToolBar '), ToolBars('丙').Controls(3).LineStyle)\n");
    const std::string n = std::to_string(c.index);
    EXPECT_EQ(out,
              "ToolBar 甲.SIZE.SetFocusIndex " + n + "|ToolBar 丙.SIZE.SetFocusIndex " + n +
                  "|ToolBar 乙.SIZE.SetFocusIndex " + n + "|ToolBar 丙.ARROW.SetFocusIndex 3|ToolBar 丙.STYLE.LineStyle=5\t5\n")
        << c.width;
  }
}


// The first show reads the standard tool box: the icon table is made once
// with the static icons beside the program, the user's icons are opened from
// the tool-box file, the bar's layout is read and the icon size follows its
// buttons; a visible bar counts one image tool box less.
TEST_F(ScriptToolBoxDisplay, TheFirstShowReadsTheStandardToolBoxWithTheIconTable) {
  const std::string path = WriteToolBoxFile();
  {
    std::ofstream f(Folder() + "/first.lua");
    f << "SETTOOLBOXFILENAME('" << path << "')\n"
         "TBX_INFOINIT(); TBX_INCIMGTBXCOUNT()\n"
         "local std = ToolBars:DemandAdd('標準', 1)\n"
         "std.ButtonWidth = 19\n"
         "TBX_SETTOOLBOXTABLE(1, {Name = '標準', Visible = true, ID = 1})\n"
         "local seen = 0\n"
         "local function journal()\n"
         "  local t, i = {}, 0\n"
         "  for l in HostJournal():gmatch('[^\\n]+') do i = i + 1\n"
         "    if i > seen and (l:find('IconTable', 1, true) or l:find('ReadFrom', 1, true)) then t[#t + 1] = l end end\n"
         "  seen = i\n"
         "  return table.concat(t, '|')\n"
         "end\n"
         "journal()\n"
         "print(SETTOOLBOXDISPLAY('標準', true))\n"
         "print(journal() == 'MacroEngine.CreateObject OV.IconTable.1|IconTable.OpenStaticIcon ' .. Application.Path ..\n"
         "  'Mavo_qic.TBL|IconTable.CurrentColor=16|IconTable.CurrentSize=24|IconTable.OpenUserIcon " << path << "|'\n"
         "  .. 'ToolBar 標準.ReadFrom|IconTable.CurrentSize=16')\n"
         "print(std.Controls.Count, std.Controls(1).Name, std.MouseEventMode, std.Enabled, std.IconTable == GETICONTABLE())\n"
         "print(TBX_GETREADTBLVALUE('標準'), TBX_GETICONOPENFLG(), TBX_GETIMGTBXCOUNT(), TBX_GETREADFLAG())\n"
         // Read now: a second show makes no second table and reads nothing.
         "print(SETTOOLBOXDISPLAY('標準', true), journal())\n";
  }
  ASSERT_EQ(testing::RunMavo(Folder(), "register").exitCode, 0);
  const auto r = testing::RunMavo(Folder(), "script first.lua");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output,
            "true\n"
            "true\n"
            "1\tTB_Copy\t2\ttrue\ttrue\n"
            "true\ttrue\t0\ttrue\n"
            "true\t\n");
}


// Asked without reading, the check answers false and reads nothing; asked
// to read, the shown tool boxes not read yet are read in at once (hidden
// ones left), each shown one counting an image tool box less, and the check
// answers true from then on. With no image tool boxes left only the
// standard one is read.
TEST_F(ScriptToolBoxDisplay, TheRemainingToolBoxesAreReadInAtOnce) {
  const std::string path = WriteToolBoxFile();
  const std::string setUp =
      "SETTOOLBOXFILENAME('" + path + "')\n"
      "local std, draw, hidden = ToolBars:DemandAdd('標準', 1), ToolBars:DemandAdd('描画', 2), ToolBars:DemandAdd('隠し', 3)\n"
      "hidden.Visible = false\n"
      "journal()\n";
  const std::string out = RunBars(
      setUp +
      "TBX_INFOINIT(); TBX_INCIMGTBXCOUNT(); TBX_INCIMGTBXCOUNT()\n"
      "out(TBX_CHKREADFROM(false), lines('ReadFrom'))\n"
      "out(TBX_CHKREADFROM(true), lines('ReadFrom'))\n"
      "out(TBX_GETIMGTBXCOUNT(), TBX_GETREADFLAG(), draw.MouseEventMode, draw.Controls.Count, hidden.Controls.Count)\n"
      "out(TBX_GETREADTBLVALUE('標準'), TBX_GETREADTBLVALUE('描画'), TBX_GETREADTBLVALUE('隠し'))\n"
      "out(TBX_CHKREADFROM(false), TBX_CHKREADFROM(true), lines('ReadFrom'))\n"
      // No image tool boxes: the standard one alone, without the image steps.
      "TBX_INFOINIT(); std.MouseEventMode = 0\n"
      "out(TBX_CHKREADFROM(true), lines('ReadFrom'), std.MouseEventMode, TBX_GETREADTBLVALUE('描画'))\n"
      "out(OPENTOOLBOXFILE('" + path + "').FILENAME == '" + path + "', OPENTOOLBOXFILE(FOLDER .. '/none.tbx') == nil)\n"
      "out(OPENTOOLBOXFILE2('" + path + "', 0).ReadOnly, OPENTOOLBOXFILE('" + path + "').ReadOnly)\n");
  EXPECT_EQ(out,
            "false\t\n"
            "true\tToolBar 標準.ReadFrom|ToolBar 描画.ReadFrom\n"
            "0\ttrue\t2\t2\t0\n"
            "true\ttrue\tfalse\n"
            "true\ttrue\t\n"
            "true\tToolBar 標準.ReadFrom\t0\tfalse\n"
            "true\ttrue\n"
            "0\t5\n");
}

}  // namespace
}  // namespace mavo::host
