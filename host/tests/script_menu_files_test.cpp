// The menu file made from the bars in memory, checked and switched to; the
// main menu's grey-out cache handed to the status object and written into the
// file; sub-menus filled from the menu file's element of their bar; the
// in-place client menu and the graph menu assembled from the main bar's
// items; all by name through the macros, the files read back by a second run.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/tests/macro_script_fixture.h"
#include "host/tests/menu_script_helpers.h"
#include "host/tests/toolbox_library_reset.h"

namespace mavo::host {
namespace {

using testing::MacroScriptTest;

// shape and count as the menu tests share them. main(): the host's main bar
// filled with File, Edit and Window.
// file(path, elements, caption): a menu project with those elements
// {name = definition} and caption, version 8.2.2.
constexpr char kFilesHelpers[] =
    "local function main(withWindow)\n"
    "  local b = MenuBars('ﾒｲﾝﾒﾆｭｰ')\n"
    "  local f = b.Menus:AddMenu('ファイル(&F)', 0, 0); f.Name = 'File'\n"
    "  f.Menus:AddItem('開く(&O)...', 'FileOpen', 0, 0)\n"
    "  local e = b.Menus:AddMenu('編集(&E)', 0, 0); e.Name = 'Edit'\n"
    "  e.Menus:AddItem('コピー(&C)', 'Copy', 0, 0)\n"
    "  if withWindow ~= false then local w = b.Menus:AddMenu('ウィンドウ(&W)', 0, 0); w.Name = 'Window' end\n"
    "  return b\n"
    "end\n"
    "local function file(path, elements, caption)\n"
    "  local p = Projects:Add('MENU')\n"
    "  for n, d in pairs(elements) do\n"
    "    local e = p.Elements:Add(n); e.Location = n\n"
    "    p:GetArea(n).Definition = d\n"
    "  end\n"
    "  p.Caption = caption or {CRT = 'OV Mavo', CACHE = {1}}\n"
    "  p.MajorVersion = 8; p.MinorVersion = 2; p.Revision = 2\n"
    "  p:SaveAs(path); p:Close()\n"
    "end\n";

class ScriptMenuFiles : public MacroScriptTest {
 protected:
  void SetUp() override {
    MacroScriptTest::SetUp();
    testing::ResetToolBoxLibraryState();
  }
  void TearDown() override {
    testing::ResetToolBoxLibraryState();
    MacroScriptTest::TearDown();
  }
  std::string RunFiles(const std::string& body) {
    testing::ResetToolBoxLibraryState();
    return RunMacros(std::string(testing::kMenuShapeHelpers) + kFilesHelpers + body);
  }
};

// A bar's element is named by the bar's name before its "(", half-width
// katakana widened (a voiced or semi-voiced pair to one character), other
// characters kept; the item's sub-menu takes the element's entries. A bar
// without its element leaves the sub-menu empty and answers false.
TEST_F(ScriptMenuFiles, ASubMenuIsFilledFromTheElementOfItsBarsName) {
  struct Case {
    const char* bar;
    const char* element;
  };
  const Case cases[] = {{"ﾒｲﾝﾒﾆｭｰ", "メインメニュー"},
                        {"ｶﾞｲﾄﾞ(&G)", "ガイド"},
                        {"ﾊﾟﾚｯﾄ(P)(Q)", "パレット"},
                        {"ｳﾞｨｰﾅｽ", "ヴィーナス"},
                        {"Tools ﾂｰﾙ(&T)", "Tools ツール"}};
  for (const Case& c : cases) {
    const std::string out = RunFiles(
        std::string("file(FOLDER .. '/my.mnu', {['") + c.element +
        "'] = '0\\t1\\t案内(&A)\\tGuide\\tFileOpen\\t1\\t\\t0\\t1\\t0\\t\\t0\\t0\\n'})\n"
        "SETMENUFILENAME(FOLDER .. '/my.mnu')\n"
        "local b = MenuBars:Add('" + c.bar + "', 1)\n"
        "local item = b.Menus:AddMenu('ﾂｰﾙ(&T)', 0, 0)\n"
        "item.DemandLoad = true\n"
        "out(ONMENUBARSLOADSUBMENU(b, item), shape(b.Menus))\n"
        "local other = MenuBars:Add('無い', 1)\n"
        "local empty = other.Menus:AddMenu('ﾂｰﾙ(&T)', 0, 0)\n"
        "out(ONMENUBARSLOADSUBMENU(other, empty), shape(other.Menus))\n");
    EXPECT_EQ(out, "true\tﾂｰﾙ(&T)[案内(&A)=FileOpen]\nfalse\tﾂｰﾙ(&T)[]\n") << c.bar;
  }
}

// Modes 0 and 1 fill the demand-loaded sub-menus still empty, from the
// system project or the menu file; one that has entries is not loaded again;
// any other mode answers true and calls nothing. GETHELPID("NEW") answers
// the top of the help stack, 0 after CLEARHELPID.
TEST_F(ScriptMenuFiles, DemandLoadedSubMenusAreFilledOnceAndSmallFunctionsAnswer) {
  const std::string out = RunFiles(
      "file(FOLDER .. '/my.mnu', {['メインメニュー'] = '0\\t1\\t新規(&N)\\tNew\\tFileNew\\t1\\t\\t0\\t1\\t0\\t\\t0\\t0\\n'})\n"
      "SETMENUFILENAME(FOLDER .. '/my.mnu')\n"
      "local b = MenuBars('ﾒｲﾝﾒﾆｭｰ')\n"
      "local a = b.Menus:AddMenu('甲(&A)', 0, 0); a.DemandLoad = true\n"
      "local c = b.Menus:AddMenu('乙(&B)', 0, 0); c.DemandLoad = true\n"
      "c.Menus:AddItem('既に', 'Copy', 0, 0)\n"
      "journal()\n"
      "out(MENUBARLOADSUBMENU(b, 5), journal())\n"
      "out(MENUBARLOADSUBMENU(b, 1), count(journal(), 'xovLoadSubMenu'), shape(b.Menus))\n"
      "local d = b.Menus:AddMenu('丙(&C)', 0, 0); d.DemandLoad = true\n"
      "out(MENUBARLOADSUBMENU(b, 0), shape(d.Menus))\n"
      "SETHELPID(5)\n"
      "out(GETHELPID('NEW'), GETHELPID('OLD'))\n"
      "CLEARHELPID()\n"
      "out(GETHELPID('NEW'))\n");
  EXPECT_EQ(out,
            "true\t\n"
            "true\t1\t甲(&A)[新規(&N)=FileNew] 乙(&B)[既に=Copy]\n"
            "true\tファイル(&F)[開く(&O)...=FileOpen 終了(&X)=Exit] 編集(&E)[コピー(&C)=Copy]\n"
            "5\t5\n"
            "0\n");
}

// The in-place client menu takes the main bar's File and Window items with
// two separators between, once however often it is made; without a Window
// item it has File and the separators. The graph menu is read from the
// system project's element once, File before its Edit, Window and Help (when
// the main bar has them) at its end.
TEST_F(ScriptMenuFiles, TheInPlaceAndGraphMenusTakeTheMainBarsItems) {
  const std::string out = RunFiles(
      "main()\n"
      "MAKEINPLMENU(); MAKEINPLMENU()\n"
      "local n = 0\n"
      "for i = 1, MenuBars.Count do if MenuBars(i).Name == 'InplClientMenu' then n = n + 1 end end\n"
      "out(n, shape(MenuBars('InplClientMenu').Menus))\n"
      "journal()\n"
      "MAKEGRAPHMENU(); MAKEGRAPHMENU()\n"
      "local j = journal()\n"
      "out(count(j, 'MenuBars.Add グラフメニュー'), count(j, 'AddMenuObject 2 ファイル'), count(j, 'AddMenuObject 1 ウィンドウ'))\n"
      "out(shape(MenuBars('グラフメニュー').Menus))\n");
  EXPECT_EQ(out,
            "1\tファイル(&F)[] - - ウィンドウ(&W)[]\n"
            "1\t1\t1\n"
            "ファイル(&F)[] 編集(&E)[コピー(&C)=Copy] グラフ(&G)[] ウィンドウ(&W)[]\n");
  const std::string bare = RunFiles("main(false)\nMAKEINPLMENU()\nout(shape(MenuBars('InplClientMenu').Menus))\n");
  EXPECT_EQ(bare, "ファイル(&F)[] - -\n");
}

// The cache is the status object's calls in order: the count of top-level
// entries, each entry (the name it answers written back), the commands below
// it; an entry whose tag names a command adds that one, one whose tag names
// nothing is descended into at every depth. Mode 2 takes "WorkMenu".
TEST_F(ScriptMenuFiles, TheGreyOutCacheIsTheStatusObjectsCallsInOrder) {
  const std::string out = RunFiles(
      "local b = MenuBars('ﾒｲﾝﾒﾆｭｰ')\n"
      "local f = b.Menus:AddMenu('ファイル(&F)', 0, 0); f.Name = 'File'; f.MDIMenu = 2\n"
      "f.Menus:AddItem('開く(&O)...', 'FileOpen', 0, 0)\n"
      "local deep = f.Menus:AddMenu('奥(&D)', 0, 0)\n"
      "deep.Menus:AddMenu('更に(&M)', 0, 0).Menus:AddItem('貼り付け(&P)', 'Paste', 0, 0)\n"
      "local t = b.Menus:AddMenu('道具(&T)', 0, 0); t.Name = 'Tool'; t.Tag = 'TB_Copy'\n"
      "t.Menus:AddItem('繰り返し(&A)', 'Repeat', 0, 0)\n"
      "b.Menus:AddItem('実行', 'Repeat', 0, 0).Name = 'Run'\n"
      "MavoStatus:RenameMenubarEntry('Tool', 'Tool2')\n"
      "journal()\n"
      "CACHEMAINMENU(0)\n"
      "local t = {}\n"
      "for l in journal():gmatch('[^|]+') do if l:find('Menubar', 1, true) then t[#t + 1] = l:gsub('MavoStatus.', '') end end\n"
      "out(table.concat(t, ' '))\n"
      "out(b.Menus(2).Name, b.Menus(1).Name)\n"
      "MenuBars:Add('WorkMenu', 1).Menus:AddItem('作業', 'Copy', 0, 0)\n"
      "journal()\n"
      "CACHEMAINMENU(2)\n"
      "out(count(journal(), 'AddMenubarItem%(Copy,2%)'))\n"
      "journal()\n"
      "CACHEMENUITEM(f.Menus)\n"
      "out(count(journal(), 'AddMenubarItem'))\n");
  EXPECT_EQ(out,
            "InitializeMenubarCache(3) AddMenubarCache(File,2) AddMenubarItem(FileOpen,2) AddMenubarItem(Paste,2) "
            "AddMenubarCache(Tool,0) AddMenubarItem(Copy,2) AddMenubarCache(Run,0) AddMenubarItem(Repeat,2) "
            "GrayoutMenubar()\n"
            "Tool2\tFile\n"
            "1\n"
            "2\n");
}

// The file's cache is written again when the start-up finds none; while
// another process writes the file the writing is tried a few times and then
// answers its failure's number, and so does a write the disk refuses: the
// start-up's answer is never success with nothing written.
TEST_F(ScriptMenuFiles, AMenuCacheThatCannotBeWrittenAnswersItsNumber) {
  struct Case {
    const char* lock;  // "": none
    const char* expected;
  };
  const Case cases[] = {{"", "80004001\t1\t[array]\n"},
                        {".saving", "16973876\t4\t[nil]\n"},
                        {".broken", "16973876\t1\t[nil]\n"}};
  for (const Case& c : cases) {
    const std::string body =
        "local path = GETUSERHOMEDIRECTORY() .. 'MAVO_STK.MNU'\n"
        "file(path, {['メインメニュー'] = '0\\t2\\tファイル(&F)\\tFile\\t\\t1\\t\\t0\\t1\\t0\\t\\t0\\t0\\n',\n"
        "            NoMDIChildMenu = '0\\t2\\tファイル(&F)\\tFile\\t\\t1\\t\\t0\\t1\\t0\\t\\t0\\t0\\n'},\n"
        "     {CRT = 'OV Mavo', Quad = {}, MenuBars = {{Name = 'メインメニュー', Kind = 1}, {Name = 'NoMDIChildMenu', Kind = 1}}})\n"
        "SETMENUFILENAME(path)\n"
        "MavoStatus:SetQuadRegInfo({})\n"
        "MavoStatus.MenubarGrayoutCache = {42}\n"
        "local lock = '" + std::string(c.lock) + "'\n"
        "if lock ~= '' then io.open(path .. lock, 'w'):close() end\n"
        "journal()\n"
        "local ok, code = pcall(MENUINITIALIZE)\n"
        "local shown = type(code) == 'table' and string.format('%08X', code.code) or tostring(code)\n"
        "local saves = count(journal(), 'Project.Save')\n"
        "if lock ~= '' then os.remove(path .. lock) end\n"
        "local p = Projects:Open(path, 1)\n"
        "local cache = type(p.Caption.CACHE) == 'table' and 'array' or tostring(p.Caption.CACHE)\n"
        "p:Close()\n"
        "out(shown, saves, '[' .. cache .. ']')\n";
    EXPECT_EQ(RunFiles(body), c.expected) << c.lock;
  }
}

// A menu file made from the bars and then switched to comes back with its
// bars, its caption ("CRT", "CACHE", "MenuBars") and version 8.2.2; checking
// a missing file answers 1, one of another maker its number or, shown, 0.
TEST_F(ScriptMenuFiles, AMenuFileMadeAndSwitchedToRoundTripsItsBars) {
  const std::string out = RunFiles(
      "MavoStatus.MenubarGrayoutCache = {7, 8}\n"
      "out(MAKEMENUFILE(FOLDER .. '/made.mnu'))\n"
      "out(CHECKMENUFILE(FOLDER .. '/made.mnu', false), CHECKMENUFILE(FOLDER .. '/none.mnu', true))\n"
      "out(CHANGEMENUFILE(FOLDER .. '/made.mnu'), shape(MenuBars('ﾒｲﾝﾒﾆｭｰ').Menus), MenuBars:IsExisted('DummyMbar'))\n"
      "file(FOLDER .. '/other.mnu', {}, {CRT = 'Other'})\n"
      "out(CHECKMENUFILE(FOLDER .. '/other.mnu', false), CHECKMENUFILE(FOLDER .. '/other.mnu', true))\n");
  EXPECT_EQ(out,
            "0\n"
            "1\t1\n"
            "0\tファイル(&F)[開く(&O)...=FileOpen 終了(&X)=Exit] 編集(&E)[コピー(&C)=Copy]\tfalse\n"
            "16982525\t0\n");
  const std::string back = RunFiles(
      "local p = Projects:Open(FOLDER .. '/made.mnu', 1)\n"
      "local c = p.Caption\n"
      "local bars = {}\n"
      "for i, e in ipairs(c.MenuBars) do bars[#bars + 1] = e.Name end\n"
      "out(p.Name, c.CRT, table.concat(c.CACHE, ','), table.concat(bars, ','), p.MajorVersion, p.MinorVersion, p.Revision)\n"
      "local b = MenuBars:Add('Back', 1)\n"
      "b:ReadFrom(p.Elements('メインメニュー'):Get())\n"
      "out(shape(b.Menus), p.Elements('NoMDIChildMenu').Location)\n");
  EXPECT_EQ(back,
            "MENU\tOV Mavo\t7,8\tメインメニュー,NoMDIChildMenu\t8\t2\t2\n"
            "ファイル(&F)[開く(&O)...=FileOpen 終了(&X)=Exit] 編集(&E)[コピー(&C)=Copy]\tNoMDIChildMenu\n");
}

// The menus' small functions reach their rooms: a new document window of the
// kind (the window opens and its tool box's screen controls follow it),
// the general-operation settings put on a window, the menu help hidden and
// the character summary shown in the status bar.
TEST_F(ScriptMenuFiles, TheMenusSmallFunctionsReachTheirRooms) {
  const std::string out = RunFiles(
      "journal()\n"
      "local before = Windows.Count\n"
      "out(err(MAVOFILENEW, 0), Windows.Count - before)\n"
      "local w = Windows:New('OV.MavoCtrl.1')\n"
      "SETREGGENERALOPERATION('KeyAssignment', 2)\n"
      "local had = w.KeyAssign\n"
      "INITIALIZENEWWINDOW(w)\n"
      "out(had, w.KeyAssign)\n"
      "journal()\n"
      "HIDEINFORMATION_STBAR()\n"
      "out(count(journal(), 'OV_MENU_HELP%.Visible=False'))\n"
      "out(err(DISPLAYINFORMATION_STBAR, true, false, true))\n");
  EXPECT_EQ(out, "ok true\t1\n1\t2\n1\nok nil\n");
}

// Switching to a menu file that is not there writes the bars to it first and
// then loads it; a file without a grey-out cache gets one written as it is
// loaded; the bars of the file switched to replace the ones before.
TEST_F(ScriptMenuFiles, SwitchingToAMissingFileMakesItAndAFileWithoutACacheGetsOne) {
  const std::string out = RunFiles(
      "MavoStatus.MenubarGrayoutCache = {3}\n"
      "local f = io.open(FOLDER .. '/new.mnu', 'rb')\n"
      "out(f == nil, CHANGEMENUFILE(FOLDER .. '/new.mnu'), io.open(FOLDER .. '/new.mnu', 'rb') ~= nil)\n"
      "out(shape(MenuBars('ﾒｲﾝﾒﾆｭｰ').Menus))\n"
      "file(FOLDER .. '/bare.mnu', {['メインメニュー'] = '0\\t2\\t表示(&V)\\tView\\t\\t1\\t\\t0\\t1\\t0\\t\\t0\\t0\\n',\n"
      "                            NoMDIChildMenu = '0\\t2\\tファイル(&F)\\tFile\\t\\t1\\t\\t0\\t1\\t0\\t\\t0\\t0\\n'},\n"
      "     {CRT = 'OV Mavo', Quad = {}, MenuBars = {{Name = 'メインメニュー', Kind = 1}, {Name = 'NoMDIChildMenu', Kind = 1}}})\n"
      "MavoStatus:SetQuadRegInfo({})\n"
      "MavoStatus.MenubarGrayoutCache = {9, 9}\n"
      "out(CHANGEMENUFILE(FOLDER .. '/bare.mnu'), shape(MenuBars('ﾒｲﾝﾒﾆｭｰ').Menus), MenuBars:IsExisted('NoMDIChildMenu'))\n"
      "local p = Projects:Open(FOLDER .. '/bare.mnu', 1)\n"
      "out(table.concat(p.Caption.CACHE, ','), p.Caption.CRT)\n"
      "p:Close()\n");
  EXPECT_EQ(out,
            "true\t0\ttrue\n"
            "ファイル(&F)[開く(&O)...=FileOpen 終了(&X)=Exit] 編集(&E)[コピー(&C)=Copy]\n"
            "0\t表示(&V)[]\ttrue\n"
            "9,9\tOV Mavo\n");
}

}  // namespace
}  // namespace mavo::host
