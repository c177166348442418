// The merge table beside the program read as it loads (a damaged one
// refused), its records carried out on the host's menu bars and tool bars
// for an installed add-on component, and the version update of a menu file
// at start-up merging the records of the versions it skipped; tables made by
// the tools' writer.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/tests/macro_script_fixture.h"
#include "host/tests/menu_script_helpers.h"
#include "host/tests/toolbox_library_reset.h"
#include "platform/storage/file_use.h"
#include "platform/system/pause.h"
#include "tests/support/test_source_dir.h"

namespace mavo::host {
namespace {

using testing::MacroScriptTest;

// The table is the one in FOLDER; shape and count as the menu tests share
// them. probe(): a bar "Probe" with File [開く, 終了] and Edit [コピー].
// package(name, bar): the records of component 7 applied to the bar.
constexpr char kMergeHelpers[] =
    "Application.Path = FOLDER .. '/'\n"
    "local function probe(name)\n"
    "  local b = MenuBars:Add(name or 'Probe', 1)\n"
    "  local f = b.Menus:AddMenu('ファイル(&F)', 0, 0); f.Name = 'File'\n"
    "  f.Menus:AddItem('開く(&O)...', 'FileOpen', 0, 0).Name = 'Open'\n"
    "  f.Menus:AddItem('終了(&X)', 'Exit', 0, 0).Name = 'Exit'\n"
    "  local e = b.Menus:AddMenu('編集(&E)', 0, 0); e.Name = 'Edit'\n"
    "  e.Menus:AddItem('コピー(&C)', 'Copy', 0, 0)\n"
    "  return b\n"
    "end\n"
    "local function package(name, bar, installed)\n"
    "  MavoStatus:SetQuadRegInfo(installed or {[7] = true})\n"
    "  return MNUADDQUADINITIALIZEDMENUBAR(name, bar)\n"
    "end\n";

class ScriptMenuMerge : public MacroScriptTest {
 protected:
  void SetUp() override {
    MacroScriptTest::SetUp();
    testing::ResetToolBoxLibraryState();
    platform::SetPauseForTests([this](std::uint32_t ms) { pauses_.push_back(ms); });
  }
  void TearDown() override {
    platform::SetPauseForTests({});
    testing::ResetToolBoxLibraryState();
    MacroScriptTest::TearDown();
  }
  // The table the writer makes of these lines, in the test's folder.
  void Table(const std::string& lines) {
    const std::string data = Folder() + "/merge.txt";
    std::ofstream(data) << lines;
    const std::string command = "python3 " + TestSourceDir() + "/tools/write-merge-table " + data + " " + Folder() +
                                "/MAVO_MRG.TBL";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  std::string RunMerge(const std::string& body) {
    testing::ResetToolBoxLibraryState();
    return RunMacros(std::string(testing::kMenuShapeHelpers) + kMergeHelpers + body);
  }
  std::vector<std::uint32_t> pauses_;
};

// A table the reader refuses answers -11 before a record is applied; a
// missing table -1, a missing folder -2; the add-on bar's function answers
// the load's code.
TEST_F(ScriptMenuMerge, ADamagedOrMissingTableIsRefusedWithItsCode) {
  struct Case {
    const char* lines;  // nullptr: no table
    const char* path;   // the application's folder below FOLDER
    const char* expected;
  };
  const char* kRecord = "2 package=7 op=1 menubar=Probe path1=Edit command=20\n";
  const Case cases[] = {
      {"", "/", "0\tコピー(&C)=Copy"},
      {kRecord, "/", "0\tコピー(&C)=Copy 貼り付け(&P)=Paste"},
      {"format 2 0\n", "/", "-11\tコピー(&C)=Copy"},
      {"format 1 2\n", "/", "-11\tコピー(&C)=Copy"},
      {nullptr, "/", "-1\tコピー(&C)=Copy"},
      {"", "/none/", "-2\tコピー(&C)=Copy"},
      // An offset past the pool; a string whose zero unit lies past it.
      {"2 package=7 op=1 menubar=Probe path1=Edit command=20 caption=貼る\noffset caption 4000\n", "/",
       "-11\tコピー(&C)=Copy"},
      {"2 package=7 op=1 menubar=Probe path1=Edit command=20 caption=貼り付ける\npool-size 8\n", "/",
       "-11\tコピー(&C)=Copy"},
      // Counts whose records the file does not hold; a file cut short.
      {"count 1 40000\n", "/", "-11\tコピー(&C)=Copy"},
      {"2 package=7 op=1 menubar=Probe path1=Edit command=20\ncut 3\n", "/", "-11\tコピー(&C)=Copy"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(Folder() + "/MAVO_MRG.TBL");
    if (c.lines) Table(c.lines);
    const std::string out = RunMerge(std::string("Application.Path = FOLDER .. '") + c.path +
                                     "'\n"
                                     "local b = probe()\n"
                                     "out(package('Probe', b), shape(b.Menus('Edit').Menus))\n");
    EXPECT_EQ(out, std::string(c.expected) + "\n") << (c.lines ? c.lines : "(none)") << c.path;
  }
}

// A table another process holds while writing it is tried four times a
// second apart, then answers -31.
TEST_F(ScriptMenuMerge, ABusyTableIsTriedFourTimes) {
  Table("2 package=7 op=1 menubar=Probe path1=Edit command=20\n");
  std::unique_ptr<platform::FileUse> held;
  ASSERT_EQ(platform::TakeExclusiveUse(Folder() + "/MAVO_MRG.TBL", &held), platform::S_OK);
  const std::string out = RunMerge("local b = probe()\nout(package('Probe', b), shape(b.Menus('Edit').Menus))\n");
  EXPECT_EQ(out, "-31\tコピー(&C)=Copy\n");
  EXPECT_EQ(pauses_, (std::vector<std::uint32_t>{1000, 1000, 1000}));
}

// Without an installed component the table is not read: a damaged one is
// never noticed. Only the records of the bar's exact name apply, the
// components in the registration's order (the runtime's: by number).
TEST_F(ScriptMenuMerge, OnlyInstalledComponentsRecordsOfTheExactBarApply) {
  Table("format 3 0\n");
  EXPECT_EQ(RunMerge("local b = probe()\nout(package('Probe', b, {[7] = false}), package('Probe', b, {}))\n"),
            "0\t0\n");
  Table("2 package=3 op=1 menubar=Probe path1=Edit command=701\n"
        "2 package=7 op=1 menubar=Probe path1=Edit command=20\n"
        "2 package=7 op=1 menubar=probe path1=Edit command=10\n"
        "2 package=7 op=1 menubar=Other path1=Edit command=193\n"
        "2 package=8 op=1 menubar=Probe path1=Edit command=702\n");
  EXPECT_EQ(RunMerge("local b = probe()\n"
                     "out(package('Probe', b, {[7] = true, [3] = true, [8] = false}), shape(b.Menus('Edit').Menus))\n"),
            "0\tコピー(&C)=Copy 繰り返し(&A)=Repeat 貼り付け(&P)=Paste\n");
}

// The menu records of one component carried out on a live bar, each case
// from the bar as probe() makes it.
TEST_F(ScriptMenuMerge, MenuRecordsAddAndRemoveAtTheirPlaces) {
  struct Case {
    const char* what;
    const char* records;
    const char* expected;
  };
  const Case cases[] = {
      {"a command already there changes nothing, not even a separator",
       "2 package=7 op=1 menubar=Probe path1=File command=193 after=-11 separator=1\n",
       "ファイル(&F)[開く(&O)...=FileOpen 終了(&X)=Exit] 編集(&E)[コピー(&C)=Copy]"},
      {"-11 puts the command first, no separator above it",
       "2 package=7 op=1 menubar=Probe path1=Edit command=20 after=-11 separator=1\n",
       "ファイル(&F)[開く(&O)...=FileOpen 終了(&X)=Exit] 編集(&E)[貼り付け(&P)=Paste コピー(&C)=Copy]"},
      {"after a command: after it, the separator before it",
       "2 package=7 op=1 menubar=Probe path1=File command=10 after=193 separator=1\n",
       "ファイル(&F)[開く(&O)...=FileOpen - コピー(&C)=Copy 終了(&X)=Exit] 編集(&E)[コピー(&C)=Copy]"},
      {"before a command by name, a run keeping its order",
       "2 package=7 op=1 menubar=Probe path1=File command=20 before-name=Exit\n"
       "2 package=7 op=1 menubar=Probe path1=File command=701\n",
       "ファイル(&F)[開く(&O)...=FileOpen 貼り付け(&P)=Paste 繰り返し(&A)=Repeat 終了(&X)=Exit] 編集(&E)[コピー(&C)=Copy]"},
      {"positions missing from the menu append",
       "2 package=7 op=1 menubar=Probe path1=Edit command=20 after=701 before=702\n",
       "ファイル(&F)[開く(&O)...=FileOpen 終了(&X)=Exit] 編集(&E)[コピー(&C)=Copy 貼り付け(&P)=Paste]"},
      {"an addition makes the missing path with its captions",
       "2 package=7 op=1 menubar=Probe path1=Tool caption1=ﾂｰﾙ(&T) path2=Sub caption2=下位(&S) command=20\n",
       "ファイル(&F)[開く(&O)...=FileOpen 終了(&X)=Exit] 編集(&E)[コピー(&C)=Copy] ﾂｰﾙ(&T)[下位(&S)[貼り付け(&P)=Paste]]"},
      {"a removal along a missing path makes nothing",
       "2 package=7 op=0 menubar=Probe path1=Tool caption1=ﾂｰﾙ(&T) command=20\n",
       "ファイル(&F)[開く(&O)...=FileOpen 終了(&X)=Exit] 編集(&E)[コピー(&C)=Copy]"},
      {"the last command of a user's sub-menu takes the sub-menu with it",
       "2 package=7 op=1 menubar=Probe path1=User caption1=ユーザー(&U) command=10\n"
       "2 package=7 op=0 menubar=Probe path1=User command=10\n",
       "ファイル(&F)[開く(&O)...=FileOpen 終了(&X)=Exit] 編集(&E)[コピー(&C)=Copy]"},
      {"a sub-menu record adds its sub-menu once, after a separator",
       "2 package=7 op=1 menubar=Probe path1=File submenu=Recent caption=最近(&R) separator=1 after=193\n"
       "2 package=7 op=1 menubar=Probe path1=File submenu=Recent caption=最近(&R) separator=1 after=193\n",
       "ファイル(&F)[開く(&O)...=FileOpen - 最近(&R)[] 終了(&X)=Exit] 編集(&E)[コピー(&C)=Copy]"},
      {"a separator next to a separator is not doubled unless forced",
       "2 package=7 op=1 menubar=Probe path1=Edit command=-1 after=10\n"
       "2 package=7 op=1 menubar=Probe path1=Edit command=-1\n"
       "2 package=7 op=1 menubar=Probe path1=Edit command=-1 caption=force\n",
       "ファイル(&F)[開く(&O)...=FileOpen 終了(&X)=Exit] 編集(&E)[コピー(&C)=Copy - -]"},
      {"the closing record takes the run's trailing separator away",
       "2 package=7 op=1 menubar=Probe path1=Edit command=20 after=10 separator=1\n"
       "2 package=7 op=1 menubar=Probe path1=Edit command=-1\n"
       "2 package=7 op=1 menubar=Probe path1=Edit\n",
       "ファイル(&F)[開く(&O)...=FileOpen 終了(&X)=Exit] 編集(&E)[コピー(&C)=Copy - 貼り付け(&P)=Paste]"},
      {"a sub-menu's removal takes only the separator above it",
       "2 package=7 op=1 menubar=Probe path1=File submenu=Recent caption=最近(&R) separator=1 after=193\n"
       "2 package=7 op=0 menubar=Probe path1=File submenu=Recent separator=1\n",
       "ファイル(&F)[開く(&O)...=FileOpen 最近(&R)[] 終了(&X)=Exit] 編集(&E)[コピー(&C)=Copy]"},
      {"a removal takes the command and the separator above it",
       "2 package=7 op=1 menubar=Probe path1=File command=10 after=193 separator=1\n"
       "2 package=7 op=0 menubar=Probe path1=File command=10 separator=1\n",
       "ファイル(&F)[開く(&O)...=FileOpen 終了(&X)=Exit] 編集(&E)[コピー(&C)=Copy]"},
  };
  for (const Case& c : cases) {
    Table(c.records);
    const std::string out = RunMerge("local b = probe()\nout(package('Probe', b), shape(b.Menus))\n");
    EXPECT_EQ(out, std::string("0\t") + c.expected + "\n") << c.what;
  }
}

// A bar's top level never loses its last item.
TEST_F(ScriptMenuMerge, TheLastTopLevelItemOfABarStays) {
  Table("2 package=7 op=0 menubar=Solo command=10\n");
  const std::string out = RunMerge(
      "local b = MenuBars:Add('Solo', 1)\n"
      "b.Menus:AddItem('コピー(&C)', 'Copy', 0, 0)\n"
      "out(package('Solo', b), shape(b.Menus))\n");
  EXPECT_EQ(out, "0\tコピー(&C)=Copy\n");
}

// tools(bar): each control as name:width:caption:icon:space.
constexpr char kToolHelpers[] =
    "local function tools(bar)\n"
    "  local t = {}\n"
    "  for i = 1, bar.Controls.Count do\n"
    "    local c = bar.Controls(i)\n"
    "    local space = c.SpaceMode == '' and '0' or c.SpaceMode\n"
    "    t[#t + 1] = c.Name .. ':' .. c.Width .. ':' .. c.Caption .. ':' .. c.IconName .. ':' .. space\n"
    "  end\n"
    "  return table.concat(t, ' ')\n"
    "end\n"
    "local function toolbar()\n"
    "  local bar = ToolBars:DemandAdd('試し', 1)\n"
    "  local a = bar.Controls:Add('BitmapButton', 'FileOpen', 24, 22, 0)\n"
    "  a.Caption = '開く'; a.IconName = 'icon-open'; a.Width = 30\n"
    "  local b = bar.Controls:Add('BitmapButton', 'Paste', 24, 22, 0)\n"
    "  b.Caption = '貼る'; b.IconName = 'icon-paste'; b.Width = 26; b.DrawText = true\n"
    "  return bar\n"
    "end\n"
    "local function toolpackage(name)\n"
    "  MavoStatus:SetQuadRegInfo({[7] = true})\n"
    "  return TBXADDQUADINITIALIZEDTOOLBAR(name)\n"
    "end\n";

// The tool-bar records of one component carried out on a live bar.
TEST_F(ScriptMenuMerge, ToolBarRecordsInsertByCuttingAndRestoring) {
  struct Case {
    const char* what;
    const char* records;
    const char* expected;
  };
  const Case cases[] = {
      {"first: the cut controls come back with their widths, captions and icons",
       "4 package=7 op=1 toolbar=試し command=10 tool-after=-11\n",
       "Copy:56:TB_Copy:Copy:0 FileOpen:30:開く:icon-open:0 Paste:26:貼る:icon-paste:0"},
      {"-11 before appends without cutting",
       "4 package=7 op=1 toolbar=試し command=10 tool-before=-11\n",
       "FileOpen:30:開く:icon-open:0 Paste:26:貼る:icon-paste:0 Copy:56:TB_Copy:Copy:0"},
      {"a gap gives the next control a new group",
       "4 package=7 op=1 toolbar=試し command=-1\n"
       "4 package=7 op=1 toolbar=試し command=10\n",
       "FileOpen:30:開く:icon-open:0 Paste:26:貼る:icon-paste:0 Copy:56:TB_Copy:Copy:1"},
      {"a control already there cancels the pending gap",
       "4 package=7 op=1 toolbar=試し command=-1\n"
       "4 package=7 op=1 toolbar=試し command=20\n"
       "4 package=7 op=1 toolbar=試し command=10\n",
       "FileOpen:30:開く:icon-open:0 Paste:26:貼る:icon-paste:0 Copy:56:TB_Copy:Copy:0"},
      {"a command on the bar twice is removed twice",
       "4 package=7 op=1 toolbar=試し command=10 tool-before=-11\n"
       "4 package=7 op=0 toolbar=試し command=193\n",
       "Paste:26:貼る:icon-paste:0 Copy:56:TB_Copy:Copy:0"},
      {"a record of a bar the host lacks does nothing", "4 package=7 op=1 toolbar=無い command=10\n",
       "FileOpen:30:開く:icon-open:0 Paste:26:貼る:icon-paste:0"},
      {"a control of a library gets it to set the control up, a toggle switches",
       "4 package=7 op=1 toolbar=試し command=801\n",
       "FileOpen:30:開く:icon-open:0 Paste:26:貼る:icon-paste:0 DrawLine:32:描く TB_Line True::0"},
      {"removing a gap ends the group of the control after it",
       "4 package=7 op=0 toolbar=試し command=-1 tool-before=20\n",
       "FileOpen:30:開く:icon-open:0 Paste:26:貼る:icon-paste:0"},
  };
  for (const Case& c : cases) {
    Table(c.records);
    const std::string what(c.what);
    const std::string twice = what.find("twice") != std::string::npos
                                  ? "bar.Controls:Add('BitmapButton', 'FileOpen', 24, 22, 0)\n"
                              : what.find("removing a gap") != std::string::npos ? "bar.Controls(2).SpaceMode = 1\n"
                              : what.find("library") != std::string::npos
                                  ? "function Draw(name, c) c.Caption = '描く ' .. name .. ' ' .. tostring(c.Switch) end\n"
                                  : "";
    const std::string out = RunMerge(std::string(kToolHelpers) + "local bar = toolbar()\n" + twice +
                                     "out(toolpackage('試し'), tools(bar))\n");
    EXPECT_EQ(out, std::string("0\t") + c.expected + "\n") << c.what;
  }
}


// menufile(path, minor, quad): a menu file of the system's two bars (the
// main one with a tool sub-menu tagged "_A", its sub-menu tagged "_AB" and
// a command of no command type), version 8.minor. back(path): its main bar
// read back, with the file's minor version and grey-out cache.
constexpr char kFileHelpers[] =
    "local function menufile(path, minor, quad)\n"
    "  local p = Projects:Add('MENU')\n"
    "  for _, n in ipairs({'メインメニュー', 'NoMDIChildMenu'}) do\n"
    "    local e = p.Elements:Add(n); e.Location = n\n"
    "    Projects.SystemCurrent.Elements(n):Output(e:Get())\n"
    "  end\n"
    "  p:GetArea('メインメニュー').Definition = p:GetArea('メインメニュー').Definition ..\n"
    "    '0\\t2\\tツール(&T)\\tTool\\t\\t1\\t\\t0\\t1\\t0\\t_A\\t0\\t0\\n' ..\n"
    "    '1\\t2\\t下位(&S)\\tSub\\t\\t1\\t\\t0\\t1\\t0\\t_AB\\t0\\t0\\n' ..\n"
    "    '2\\t1\\t繰り返し(&A)\\tAgain\\tRepeat\\t0\\t\\t0\\t1\\t0\\tx\\t0\\t0\\n' ..\n"
    "    '2\\t1\\tマクロ(&M)\\tMac\\tMyMacro\\t2\\t\\t0\\t1\\t0\\t\\t0\\t0\\n'\n"
    "  p.Caption = {CRT = 'OV Mavo', CACHE = {131}, Quad = quad,\n"
    "               MenuBars = {{Name = 'メインメニュー', Kind = 1}, {Name = 'NoMDIChildMenu', Kind = 1}}}\n"
    "  p.MajorVersion = 8; p.MinorVersion = minor; p.Revision = 2\n"
    "  p:SaveAs(path); p:Close()\n"
    "end\n"
    "local function detail(menus)\n"
    "  local t = {}\n"
    "  for i = 1, menus.Count do\n"
    "    local m = menus(i)\n"
    "    if m.TYPE == 2 then t[#t + 1] = m.Caption .. '{' .. m.Command .. ',' .. m.Tag .. '}[' .. detail(m.Menus) .. ']'\n"
    "    elseif m.TYPE == 1 then\n"
    "      t[#t + 1] = m.Caption .. '=' .. m.Command .. ',' .. m.CommandType .. ',' .. m.Tag .. ',' .. m.HelpContextID\n"
    "    end\n"
    "  end\n"
    "  return table.concat(t, ' ')\n"
    "end\n"
    "local function back(path)\n"
    "  local p = Projects:Open(path, 1)\n"
    "  local b = MenuBars:Add('Back', 1)\n"
    "  b:ReadFrom(p.Elements('メインメニュー'):Get())\n"
    "  local c = p.Caption\n"
    "  local cache = type(c.CACHE) == 'table' and 'array' or ('[' .. tostring(c.CACHE) .. ']')\n"
    "  local quad = type(c.Quad) == 'table' and tostring(c.Quad[7]) or 'none'\n"
    "  local r = {shape(b.Menus), p.MinorVersion, cache, quad}\n"
    "  p:Close(); b:Delete()\n"
    "  return table.concat(r, '\\t')\n"
    "end\n";

// An older menu file brought up to the current version at start-up: the
// records of the versions above its own and up to the current one apply
// (8.0's and 8.3's do not), two records on one bar load it and write it back
// once, the message shows while it works, the grey-out cache the file kept is
// emptied (the start-up builds it again), and the registered component's
// records apply too. Bars of the older file are baked: a sub-menu tagged
// exactly "_A" becomes the "AMN" command, every tag is cleared, a command of
// no command type gets type 1, a macro item the system macros' help context.
// A second run reads the file back.
TEST_F(ScriptMenuMerge, AnOlderMenuFileTakesTheRecordsOfTheVersionsItSkipped) {
  Table("1 major=8 minor=0 op=1 menubar=ﾒｲﾝﾒﾆｭｰ path1=Edit command=20\n"
        "1 major=8 minor=1 op=1 menubar=ﾒｲﾝﾒﾆｭｰ path1=Edit command=701\n"
        "1 major=8 minor=2 op=1 menubar=ﾒｲﾝﾒﾆｭｰ path1=File command=10 after=193\n"
        "1 major=8 minor=3 op=1 menubar=ﾒｲﾝﾒﾆｭｰ path1=Edit command=702\n"
        "2 package=7 op=1 menubar=ﾒｲﾝﾒﾆｭｰ path1=Edit command=193 after=-11\n");
  const std::string out = RunMerge(std::string(kFileHelpers) +
                                   "menufile(FOLDER .. '/my.mnu', 0)\n"
                                   "SETMENUFILENAME(FOLDER .. '/my.mnu')\n"
                                   "MavoStatus:SetQuadRegInfo({[7] = true})\n"
                                   "journal()\n"
                                   "out(err(MENUINITIALIZE))\n"
                                   "local j = journal()\n"
                                   "out(count(j, 'MenuBar ﾒｲﾝﾒﾆｭｰ.WriteTo'), count(j, 'MenuBars.Add ﾒｲﾝﾒﾆｭｰ 1'),\n"
                                   "    count(j, 'WorkPlace.Dispel'), count(j, 'InitializeMenubarCache'))\n");
  EXPECT_EQ(out, "80004001\n2\t3\t2\t1\n");
  const std::string again = RunMerge(std::string(kFileHelpers) +
                                     "out(back(FOLDER .. '/my.mnu'))\n"
                                     "local p = Projects:Open(FOLDER .. '/my.mnu', 1)\n"
                                     "local b = MenuBars:Add('Back', 1)\n"
                                     "b:ReadFrom(p.Elements('メインメニュー'):Get())\n"
                                     "out(detail(b.Menus))\n");
  EXPECT_EQ(again,
            "ファイル(&F)[開く(&O)...=FileOpen コピー(&C)=Copy 終了(&X)=Exit] "
            "編集(&E)[開く(&O)...=FileOpen コピー(&C)=Copy 繰り返し(&A)=Repeat] ツール(&T)[下位(&S)[繰り返し(&A)=Repeat マクロ(&M)=MyMacro]]"
            "\t2\t[nil]\ttrue\n"
            "ファイル(&F){,}[開く(&O)...=FileOpen,1,,0 コピー(&C)=Copy,1,,1010 終了(&X)=Exit,1,,0] "
            "編集(&E){,}[開く(&O)...=FileOpen,1,,1193 コピー(&C)=Copy,1,,0 繰り返し(&A)=Repeat,1,,1701] "
            "ツール(&T){AMN,}[下位(&S){,}[繰り返し(&A)=Repeat,1,,0 マクロ(&M)=MyMacro,2,,1649]]\n");
}

// When nothing selected touches a bar no message shows and no bar is read
// for the update: the start-up alone builds the main bar.
TEST_F(ScriptMenuMerge, NoRecordsToApplyShowNothingAndLoadNoBar) {
  Table("1 major=8 minor=3 op=1 menubar=ﾒｲﾝﾒﾆｭｰ path1=Edit command=702\n");
  const std::string out = RunMerge(std::string(kFileHelpers) +
                                   "menufile(FOLDER .. '/my.mnu', 1)\n"
                                   "SETMENUFILENAME(FOLDER .. '/my.mnu')\n"
                                   "MavoStatus:SetQuadRegInfo({})\n"
                                   "journal()\n"
                                   "out(err(MENUINITIALIZE))\n"
                                   "local j = journal()\n"
                                   "out(count(j, 'MenuBar ﾒｲﾝﾒﾆｭｰ.WriteTo'), count(j, 'MenuBars.Add ﾒｲﾝﾒﾆｭｰ 1'),\n"
                                   "    count(j, 'WorkPlace.Dispel'))\n");
  EXPECT_EQ(out, "80004001\n0\t1\t0\n");
  EXPECT_EQ(RunMerge(std::string(kFileHelpers) + "out(back(FOLDER .. '/my.mnu'))\n"),
            "ファイル(&F)[開く(&O)...=FileOpen 終了(&X)=Exit] 編集(&E)[コピー(&C)=Copy] ツール(&T)[下位(&S)[繰り返し(&A)=Repeat マクロ(&M)=MyMacro]]"
            "\t2\t[nil]\tnil\n");
}

// A component the file had and the registration no longer has undoes its
// records: its addition is taken away, its removal put back.
TEST_F(ScriptMenuMerge, AComponentTakenAwayUndoesItsRecords) {
  Table("2 package=7 op=1 menubar=ﾒｲﾝﾒﾆｭｰ path1=File command=193\n"
        "2 package=7 op=0 menubar=ﾒｲﾝﾒﾆｭｰ path1=Edit command=20\n");
  const std::string out = RunMerge(std::string(kFileHelpers) +
                                   "menufile(FOLDER .. '/my.mnu', 2, {[7] = true})\n"
                                   "SETMENUFILENAME(FOLDER .. '/my.mnu')\n"
                                   "MavoStatus:SetQuadRegInfo({[7] = false})\n"
                                   "out(err(MENUINITIALIZE))\n");
  EXPECT_EQ(out, "80004001\n");
  EXPECT_EQ(RunMerge(std::string(kFileHelpers) + "out(back(FOLDER .. '/my.mnu'))\n"),
            "ファイル(&F)[終了(&X)=Exit] 編集(&E)[コピー(&C)=Copy 貼り付け(&P)=Paste] ツール(&T)[下位(&S)[繰り返し(&A)=Repeat マクロ(&M)=MyMacro]]"
            "\t2\t[nil]\tfalse\n");
}

// A menu file the start-up makes takes the registered component's records
// without the update message; once its registration check ended the message
// shows again for the next update.
TEST_F(ScriptMenuMerge, ANewMenuFileIsUpdatedQuietlyOnce) {
  Table("2 package=7 op=1 menubar=ﾒｲﾝﾒﾆｭｰ path1=Edit command=20\n");
  const std::string out = RunMerge(std::string(kFileHelpers) +
                                   "local path = GETUSERHOMEDIRECTORY() .. 'MAVO_STK.MNU'\n"
                                   "os.remove(path)\n"
                                   "SETMENUFILENAME(path)\n"
                                   "MavoStatus:SetQuadRegInfo({[7] = true})\n"
                                   "journal()\n"
                                   "out(err(MENUINITIALIZE))\n"
                                   "local j = journal()\n"
                                   "out(count(j, 'MenuBar ﾒｲﾝﾒﾆｭｰ.WriteTo'), count(j, 'WorkPlace.Dispel'))\n"
                                   "local p = Projects:Open(path, 0)\n"
                                   "local c = p.Caption; c.Quad = nil; p.Caption = c; p:Save(); p:Close()\n"
                                   "out(err(MENUINITIALIZE))\n"
                                   "j = journal()\n"
                                   "out(count(j, 'MenuBar ﾒｲﾝﾒﾆｭｰ.WriteTo'), count(j, 'WorkPlace.Dispel'))\n"
                                   "out(back(path))\n");
  EXPECT_EQ(out,
            "80004001\n2\t0\n80004001\n1\t1\n"
            "ファイル(&F)[開く(&O)...=FileOpen 終了(&X)=Exit] 編集(&E)[コピー(&C)=Copy 貼り付け(&P)=Paste]\t2\t[nil]\ttrue\n");
}

// An older tool-box file brought up to date as the tool bars are set up: its
// version's records land on the visible bars they name, read from the file
// and written back, and the registered component's records too; the update
// message shows while the file is worked on. names(path, bar): the controls
// of the file's bar, in order.
TEST_F(ScriptMenuMerge, AnOlderToolBoxFileTakesTheRecordsOfTheVersionsItSkipped) {
  Table("3 major=8 minor=0 op=1 toolbar=標準 command=702\n"
        "3 major=8 minor=2 op=1 toolbar=標準 command=701 tool-after=10\n"
        "3 major=8 minor=2 op=0 toolbar=標準 command=20\n"
        "4 package=7 op=1 toolbar=書式 command=10 tool-after=-11\n");
  const std::string out = RunMerge(
      "local function names(path, bar)\n"
      "  local p = Projects:Open(path, 5)\n"
      "  local t = {}\n"
      "  for l in p.Elements(bar):Get().Definition:gmatch('[^\\n]+') do\n"
      "    local kind, name = l:match('^(%u%a+)\\t([^\\t]+)')\n"
      "    if name then t[#t + 1] = name end\n"
      "  end\n"
      "  local minor = p.MinorVersion\n"
      "  p:Close()\n"
      "  return table.concat(t, ' ') .. '\\t' .. minor\n"
      "end\n"
      "local p = Projects:Add('TOOLBOX')\n"
      "local defs = {{'標準', '標準\\n@\\nBUTTON\\tFileOpen\\t24\\t22\\nBUTTON\\tCopy\\t24\\t22\\nBUTTON\\tPaste\\t24\\t22\\n'},\n"
      "              {'書式', '書式\\n@\\nBUTTON\\tRepeat\\t24\\t22\\n'}}\n"
      "local list = {}\n"
      "for i, d in ipairs(defs) do\n"
      "  local e = p.Elements:Add(d[1]); e.Location = d[1]; e.TYPE = 5; e.SubType = 3; e.LocationType = 2\n"
      "  e:Get().Definition = d[2]\n"
      "  list[i] = {Name = d[1], Visible = true, Fixed = i == 1}\n"
      "end\n"
      "p.Caption = {CRT = 'OV Mavo', ToolBars = list, Status = '1,標準;2,書式', ImageSave = true}\n"
      "p.MajorVersion = 8; p.MinorVersion = 1; p.Revision = 3\n"
      "p:SaveAs(FOLDER .. '/user.tbx'); p:Close()\n"
      "SETTOOLBOXFILENAME(FOLDER .. '/user.tbx')\n"
      "MavoStatus:SetQuadRegInfo({[7] = true})\n"
      "journal()\n"
      "out(TOOLBOXINITIALIZE())\n"
      "out(count(journal(), 'WorkPlace.Dispel'))\n"
      "out(names(FOLDER .. '/user.tbx', '標準'))\n"
      "out(names(FOLDER .. '/user.tbx', '書式'))\n");
  EXPECT_EQ(out, "0\n2\nFileOpen Copy Repeat\t2\nCopy Repeat\t2\n");
}

// A component of three hundred records, each a sub-menu of its own with a
// caption of full- and half-width text, lands whole and in order on its bar;
// a second run of the same records finds every one there and adds nothing.
TEST_F(ScriptMenuMerge, ThreeHundredRecordsOfOneComponentLandInOrderOnce) {
  std::string lines;
  for (int i = 1; i <= 300; ++i) {
    lines += "2\tpackage=7\top=1\tmenubar=Probe\tpath1=Edit\tsubmenu=S" + std::to_string(i) + "\tcaption=第" +
             std::to_string(i) + "項　ｶﾀｶﾅ\n";
  }
  Table(lines);
  const std::string out = RunMerge(
      "local b = probe()\n"
      "out(package('Probe', b, {[7] = true}))\n"
      "local e = b.Menus('Edit').Menus\n"
      "local inOrder = true\n"
      "for i = 2, e.Count do if e(i).Name ~= 'S' .. (i - 1) then inOrder = false end end\n"
      "out(e.Count, inOrder, e(2).Caption, e(301).Caption)\n"
      "out(package('Probe', b, {[7] = true}), b.Menus('Edit').Menus.Count)\n");
  EXPECT_EQ(out, "0\n301\ttrue\t第1項　ｶﾀｶﾅ\t第300項　ｶﾀｶﾅ\n0\t301\n");
}

}  // namespace
}  // namespace mavo::host
