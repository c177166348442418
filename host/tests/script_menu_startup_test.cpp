// The menus built at start-up through MENUINITIALIZE: the user's menu file
// opened and examined, the main bar made again from the file's element of
// its file name and the table's other bars after it, and the "File" menu's
// history entries from the history settings; a file of another maker or
// version refused with the start-up's message numbers.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include "host/tests/macro_script_fixture.h"
#include "host/tests/toolbox_library_reset.h"

namespace mavo::host {
namespace {

using testing::MacroScriptTest;

// menu(path, opts): a menu file of the system project's two bars saved at
// path. history(n, visible): n paths in the history settings.
// shape(menus): the captions of a menu's entries, '-' for a separator.
constexpr char kMenuHelpers[] =
    "local function menu(path, opts)\n"
    "  opts = opts or {}\n"
    "  local p = Projects:Add(opts.name or 'MENU')\n"
    "  for _, n in ipairs({'メインメニュー', 'NoMDIChildMenu'}) do\n"
    "    local e = p.Elements:Add(n); e.Location = n\n"
    "    Projects.SystemCurrent.Elements(n):Output(e:Get())\n"
    "  end\n"
    "  p:GetArea('メインメニュー').Definition = p:GetArea('メインメニュー').Definition ..\n"
    "    '0\\t2\\t表示(&V)\\tView\\t\\t1\\t\\t0\\t1\\t0\\t\\t0\\t1\\n'\n"
    "  p.Caption = {CRT = opts.crt or 'OV Mavo', CACHE = {131}, MenuBars = {{Name = 'メインメニュー', Kind = 1}, {Name = 'NoMDIChildMenu', Kind = 1}}}\n"
    "  p.MajorVersion = opts.major or 8; p.MinorVersion = 2; p.Revision = opts.revision or 2\n"
    "  p:SaveAs(path); p:Close()\n"
    "end\n"
    "local function history(n, visible)\n"
    "  local h = {Visible = visible, Count = n}\n"
    "  for k = 1, n do h['Path' .. k] = {'/文書/第' .. k .. '章.omd'} end\n"
    "  local key = '\\\\MAVO\\\\8.0\\\\USER\\\\System\\\\File\\\\History'\n"
    "  Registry:OVRegSetAArrayBin(key, {[key] = h})\n"
    "end\n"
    "local function shape(menus)\n"
    "  local t = {}\n"
    "  for i = 1, menus.Count do\n"
    "    local m = menus(i)\n"
    "    t[#t + 1] = m.TYPE == 3 and '-' or (m.Caption .. (m.TYPE == 1 and ('=' .. m.Command) or ''))\n"
    "  end\n"
    "  return table.concat(t, ' ')\n"
    "end\n";

class ScriptMenuStartup : public MacroScriptTest {
 protected:
  void SetUp() override {
    MacroScriptTest::SetUp();
    Reset();
  }
  void TearDown() override {
    Reset();
    MacroScriptTest::TearDown();
  }
  void Reset() { testing::ResetToolBoxLibraryState(); }
  std::string RunMenus(const std::string& body) { return RunMacros(std::string(kMenuHelpers) + body); }
};

// The main bar comes again from the file's "メインメニュー" element under its
// host name, the other bar after it; the "File" menu gets the five history
// entries with an ampersand, the position and the path, a separator and the
// history-delete command, after its own entries. The steps of rooms not
// built yet (the proofreading flags) say so at the end.
TEST_F(ScriptMenuStartup, TheMenuFilesBarsAreBuiltAndTheFileMenuGetsItsHistory) {
  const std::string out = RunMenus(
      "menu(FOLDER .. '/my.mnu')\n"
      "SETMENUFILENAME(FOLDER .. '/my.mnu')\n"
      "history(5, 1)\n"
      "journal()\n"
      "out(err(MENUINITIALIZE))\n"
      "local t = {}\n"
      "for l in journal():gmatch('[^|]+') do if l:find('MenuBar', 1, true) and not l:find('.Add 1 ', 1, true) and not l:find('.Add 3', 1, true) then t[#t + 1] = l end end\n"
      "out(table.concat(t, '|'))\n"
      "local main = MenuBars('ﾒｲﾝﾒﾆｭｰ')\n"
      "out(shape(main.Menus))\n"
      "local file = main.Menus('File').Menus\n"
      "out(shape(file))\n"
      "out(file(3).Name, file(3).Message, file(3).CommandType, file(9).Name, MenuBars:IsExisted('NoMDIChildMenu'))\n");
  EXPECT_EQ(out,
            "80004001\n"
            "MenuBar ﾒｲﾝﾒﾆｭｰ.Delete|MenuBars.Add ﾒｲﾝﾒﾆｭｰ 1|MenuBar ﾒｲﾝﾒﾆｭｰ.ReadFrom|MenuBar ﾒｲﾝﾒﾆｭｰ.xovLoadSubMenu 表示(&V)|"
            "MenuBar ﾒｲﾝﾒﾆｭｰ.Activate|MenuBars.Add NoMDIChildMenu 1|MenuBar NoMDIChildMenu.ReadFrom\n"
            "ファイル(&F) 編集(&E) 表示(&V)\n"
            "開く(&O)...=FileOpen 終了(&X)=Exit &1 /文書/第1章.omd=AAS &2 /文書/第2章.omd=AAT &3 /文書/第3章.omd=AAU "
            "&4 /文書/第4章.omd=AAV &5 /文書/第5章.omd=AAW - 履歴削除(&D)...=ABB\n"
            "History1\t文書を開きます\t1\tHistoryRemove\ttrue\n");
}

// A menu file of the first revision has its grey-out cache reset as it is
// examined, so the start-up does not hand the status object the cache the
// file kept (and goes on to build one, a room not built yet); one of the
// second revision hands its cache over.
TEST_F(ScriptMenuStartup, AFirstRevisionMenuFilesCacheIsResetAndASecondsIsUsed) {
  struct Case {
    int revision;
    const char* expected;
  };
  for (const Case& c : {Case{1, "80004001\t\n"}, Case{2, "80004001\tMavoStatus.MenubarGrayoutCache={131}\n"}}) {
    const std::string out = RunMenus(
        "menu(FOLDER .. '/my.mnu', {revision = " + std::to_string(c.revision) + "})\n"
        "SETMENUFILENAME(FOLDER .. '/my.mnu')\n"
        "history(0, 0)\n"
        "journal()\n"
        "out(err(MENUINITIALIZE), journal():match('MavoStatus.MenubarGrayoutCache=[^|]*') or '')\n");
    EXPECT_EQ(out, c.expected) << c.revision;
  }
}

// With the history hidden the "File" menu keeps its own entries.
TEST_F(ScriptMenuStartup, AHiddenHistoryAddsNothing) {
  const std::string out = RunMenus(
      "menu(FOLDER .. '/my.mnu')\n"
      "SETMENUFILENAME(FOLDER .. '/my.mnu')\n"
      "history(5, 0)\n"
      "out(err(MENUINITIALIZE), shape(MenuBars('ﾒｲﾝﾒﾆｭｰ').Menus('File').Menus))\n");
  EXPECT_EQ(out, "80004001\t開く(&O)...=FileOpen 終了(&X)=Exit\n");
}

// The file-list command of the menu scripts fills the "File" menu of the bar
// it is given with the history, and leaves it alone while the history is
// hidden.
TEST_F(ScriptMenuStartup, TheFileListCommandFillsTheHistoryOfTheBarItIsGiven) {
  const std::string out = RunMenus(
      "menu(FOLDER .. '/my.mnu')\n"
      "SETMENUFILENAME(FOLDER .. '/my.mnu')\n"
      "history(0, 0); err(MENUINITIALIZE)\n"
      "local bar = MenuBars('ﾒｲﾝﾒﾆｭｰ')\n"
      "out(shape(bar.Menus('File').Menus))\n"
      "history(3, 0); MAVOCREATEFILELIST(bar)\n"
      "out(shape(bar.Menus('File').Menus))\n"
      "history(3, 1); MAVOCREATEFILELIST(bar)\n"
      "out(shape(bar.Menus('File').Menus))\n");
  EXPECT_EQ(out,
            "開く(&O)...=FileOpen 終了(&X)=Exit\n"
            "開く(&O)...=FileOpen 終了(&X)=Exit\n"
            "開く(&O)...=FileOpen 終了(&X)=Exit &1 /文書/第1章.omd=AAS &2 /文書/第2章.omd=AAT &3 /文書/第3章.omd=AAU - 履歴削除(&D)...=ABB\n");
}

// A file of another maker, and then the user's own file of another major
// version, are refused with the start-up's numbers: the first falls back to
// the home folder's file, whose number is the answer.
TEST_F(ScriptMenuStartup, AMenuFileOfAnotherMakerOrVersionIsRefused) {
  const std::string out = RunMenus(
      "local home = GETUSERHOMEDIRECTORY()\n"
      "menu(FOLDER .. '/my.mnu', {crt = 'Other'})\n"
      "menu(home .. 'MAVO_STK.MNU', {major = 7})\n"
      "SETMENUFILENAME(FOLDER .. '/my.mnu')\n"
      "out(string.format('%08X', MENUINITIALIZE()), GETMENUFILENAME() == home .. 'MAVO_STK.MNU')\n"
      "menu(home .. 'MAVO_STK.MNU', {name = 'OTHER'})\n"
      "out(string.format('%08X', MENUINITIALIZE()))\n"
      "menu(home .. 'MAVO_STK.MNU', {revision = 3})\n"
      "out(string.format('%08X', MENUINITIALIZE()))\n"
      "os.remove(home .. 'MAVO_STK.MNU')\n");
  EXPECT_EQ(out, "01030033\ttrue\n01030032\n01030033\n");
}

}  // namespace
}  // namespace mavo::host
