// The macro system's start by name: the start-up sequence in its order
// with its raised failures, the status bar and function-key bar it builds,
// the menu file with its one fall-back, the tool-box file's registration
// check, the operation settings and window placement, and the add-on
// components.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/tests/script_startup_fixture.h"
#include "platform/settings/registry_key.h"

namespace mavo::host {
namespace {

using testing::StartupScriptTest;
namespace stubs = testing::startup_stubs;

// steps(): the journal's lines of the start-up's own steps since the last
// call, the settings' reads and the status bar's puts left out.
constexpr char kSteps[] =
    "local KEPT = {'Application.Macros', 'Windows.Macros', 'MenuBars.Macros', 'StatusBar.Macros',\n"
    "  'Application.AutoRedraw', 'WorkPlace.LoadSettings', 'MacroEngine.Referencelist', 'InitMacrosManage',\n"
    "  'CommandSet.ReadFrom', 'MavoStatus.InitializeGrayoutLibrary', 'MavoStatus.SetGrayoutQueue',\n"
    "  'StatusBar.CreateFunctionKey', 'Macros.xovGetList', 'MacroEngine.Error.Raise', 'StatusBar.Visible',\n"
    "  'Application.Caption', 'MavoStatus.SetKeyAssign', 'Application.WindowState', 'CreateCursor'}\n"
    "local function steps()\n"
    "  local t = {}\n"
    "  for line in (journal() .. '|'):gmatch('([^|]*)|') do\n"
    "    for _, k in ipairs(KEPT) do\n"
    "      if line:sub(1, #k) == k then t[#t + 1] = line:gsub(FOLDER:gsub('%p', '%%%0'), 'F') break end\n"
    "    end\n"
    "  end\n"
    "  return table.concat(t, '\\n')\n"
    "end\n";

// The whole sequence as the stationary manager runs it: no tool-box and no
// menu file, everything else.
constexpr char kStationarySteps[] =
    "Application.Macros.ReadFrom APPLICATION\n"
    "Windows.Macros.ReadFrom Windows\n"
    "MenuBars.Macros.ReadFrom MenuBars\n"
    "StatusBar.Macros.ReadFrom StatusBar\n"
    "Application.AutoRedraw=True\n"
    "WorkPlace.LoadSettings WorkPlace.Mode=1\n"
    "MacroEngine.Referencelist {{{7A3C1F20-5B4E-4D61-8E2A-9C0B1D2E3F40},8,0}}\n"
    "InitMacrosManage()\n"
    "CommandSet.ReadFrom MavoProject_Command\n"
    "MavoStatus.InitializeGrayoutLibrary()\n"
    "MavoStatus.SetGrayoutQueue(193)\n"
    "StatusBar.CreateFunctionKey(5,30,80,20,5,5)\n"
    "StatusBar.CreateFunctionKey(5,30,50,20,10,10)\n"
    "Macros.xovGetList F/macros.omf\n"
    "StatusBar.Visible=true\n"
    "Application.Caption=Mavo\n"
    "MavoStatus.SetKeyAssign(1)\n"
    "Application.WindowState=0\n"
    "CreateCursor 11 2\n"
    "Application.AutoRedraw=True";

class ScriptStartup : public StartupScriptTest {
 protected:
  std::string RunSteps(const std::string& body) { return RunStartup(std::string(kSteps) + body); }
};

TEST_F(ScriptStartup, TheStationaryManagerRunsEveryStepButTheToolBoxAndTheMenusInOrder) {
  const std::string out = RunSteps(
      "site({})\n"
      "SETREGGENERALFILES('MACRO', FOLDER .. '/macros.omf')\n"
      "Application.IsStationaryManager = true\n"
      "journal()\n"
      "out(err(INITIALIZETOLV))\n"
      "out(steps())\n"
      "out(calls())\n"
      "out(ISSTATIONARY(), ISSTATIONARY(), Application.StationaryManagerAsked, IsWaitCursorShown())\n"
      "CLEARWAITCURSOR(); CLEARWAITCURSOR()\n"
      "out(IsWaitCursorShown(), Application.Caption, StatusBar.Visible)\n");
  EXPECT_EQ(out, "ok nil\n" + std::string(kStationarySteps) +
                     "\n"
                     "AttachStatusBarControlMacros(StBarCTRL)|SetDisplayFunctionKey(1)\n"
                     "true\ttrue\t1\ttrue\n"
                     "false\tMavo\ttrue\n");
}

struct ListCase {
  const char* name;
  const char* macroFile;  // written into the folder: "text" a file of no macros, "none" none
  const char* before;     // run before the start-up
  const char* answer;     // INITIALIZETOLV's
  bool goesOn;            // the caption is put
  const char* raised;     // the raise journalled, or ""
};

class ScriptStartupMacroList : public ScriptStartup, public ::testing::WithParamInterface<ListCase> {};

// A macro file whose list cannot be read stops the start at the macro list
// with the message 16982331 raised; a missing file goes on silently; once
// the start completed, the same list answers 0x1032401 and is not raised;
// a Raise that returns lets the start go on.
TEST_P(ScriptStartupMacroList, OnlyAnUnreadableListBeforeTheStartCompletedIsRaised) {
  const ListCase& c = GetParam();
  const std::string file = Folder() + "/list.omf";
  if (std::string(c.macroFile) == "text") std::ofstream(file) << "not a macro file\n";
  const std::string out = RunSteps(std::string("SETREGGENERALFILES('MACRO', FOLDER .. '/list.omf')\n") +
                                   "Application.IsStationaryManager = true\n" + c.before +
                                   "journal()\n"
                                   "out(err(INITIALIZETOLV))\n"
                                   "local s = steps()\n"
                                   "out(s:match('MacroEngine.Error.Raise [^\\n]*') or '', s:match('Application.Caption') ~= nil)\n"
                                   "out(MAVO_CHECKMACROFILEVERSION())\n");
  // The version check asks for the same list afterwards.
  const bool unreadable = std::string(c.macroFile) == "text";
  const bool complete = std::string(c.before).find("MAVOINITCOMPLETE") != std::string::npos;
  const std::string checked = !unreadable ? "16982332" : complete ? "16983041" : "16982331";
  EXPECT_EQ(out, std::string(c.answer) + "\n" + c.raised + "\t" + (c.goesOn ? "true" : "false") + "\n" + checked + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ScriptStartupMacroList,
    ::testing::Values(ListCase{"Unreadable", "text", "", "80020009", false, "MacroEngine.Error.Raise 16982331"},
                      ListCase{"Missing", "none", "", "ok nil", true, ""},
                      ListCase{"UnreadableOnceComplete", "text", "MAVOINITCOMPLETE()\n", "ok nil", true, ""},
                      ListCase{"RaiseReturns", "text", "MacroEngine.RaiseReturns = true\n", "ok nil", true,
                               "MacroEngine.Error.Raise 16982331"}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

struct ElementCase {
  const char* element;
  const char* lastStep;  // the last step line journalled
};

class ScriptStartupElements : public ScriptStartup, public ::testing::WithParamInterface<ElementCase> {};

// An element the system project does not hold ends the sequence at its
// step: the steps before it are done, none after it.
TEST_P(ScriptStartupElements, AMissingElementEndsTheSequenceAtItsStep) {
  const std::string out = RunSteps(std::string("Application.IsStationaryManager = true\n") +
                                   "Projects.SystemCurrent.Elements:Remove('" + GetParam().element +
                                   "')\n"
                                   "journal()\n"
                                   "out(err(INITIALIZETOLV))\n"
                                   "local s = steps()\n"
                                   "out(s:match('[^\\n]*$'), s:match('Application.Caption') ~= nil)\n");
  EXPECT_EQ(out, std::string("8002000B\n") + GetParam().lastStep + "\tfalse\n");
}

INSTANTIATE_TEST_SUITE_P(Elements, ScriptStartupElements,
                         ::testing::Values(ElementCase{"APPLICATION", ""},
                                           ElementCase{"MenuBars", "Windows.Macros.ReadFrom Windows"},
                                           ElementCase{"Project_Setting", "Application.AutoRedraw=True"},
                                           ElementCase{"MavoProject_Command", "InitMacrosManage()"}));

TEST_F(ScriptStartup, ARejectedReferenceListDoesNotStopTheStart) {
  const std::string out = RunSteps(
      "Application.IsStationaryManager = true\n"
      "MacroEngine.RefusesReferences = true\n"
      "journal()\n"
      "out(err(INITIALIZETOLV))\n"
      "local s = steps()\n"
      "out(s:match('MacroEngine.Referencelist') ~= nil, s:match('Application.Caption=Mavo') ~= nil)\n");
  EXPECT_EQ(out, "ok nil\ntrue\ttrue\n");
}

// Outside the stationary manager the tool-box file loads before the
// status bar is shown, and the menus after the caption; a failing tool box
// is raised with its code.
TEST_F(ScriptStartup, NormalModeLoadsTheToolBoxAndTheMenusAndRaisesTheirFailure) {
  const std::string body =
      "SETMENUFILENAME(FOLDER .. '/my.mnu')\n"
      "journal()\n"
      "out(err(INITIALIZETOLV))\n"
      "local s = steps()\n"
      "out(s:match('MacroEngine.Error.Raise [^\\n]*') or '', s:match('Application.Caption=Mavo') ~= nil)\n"
      "out(calls())\n";
  EXPECT_EQ(RunSteps(body),
            "ok nil\n\ttrue\n"
            "AttachStatusBarControlMacros(StBarCTRL)|LoadStartupToolBoxFile|CreateMenuFile(" + Folder() +
                "/my.mnu)|OpenSettingsProject(" + Folder() +
                "/my.mnu,1)|SetUpFromProject(0,1)|PrepareMenuBars|BuildMainMenuBar(0)|BuildMainMenuBar(1)|"
                "Project.Close|BuildMenubarGrayoutCache|ShowMenuBar|RefreshProofreadingFlags|AddInPlaceClientMenu|"
                "SetDisplayFunctionKey(1)\n");
  stubs::K().toolBoxAnswer = 0x10321A4;
  EXPECT_EQ(RunSteps(body), "80020009\nMacroEngine.Error.Raise 16982436\tfalse\n"
                            "AttachStatusBarControlMacros(StBarCTRL)|LoadStartupToolBoxFile\n");
}

// INITSL on its own: the fifteen controls in order with their places, the
// start gadget after the dummy gadget and the CAPS indicator with 5 more,
// the two function-key rows from the first control's height, and the row
// height of the bar that height plus 6.
TEST_F(ScriptStartup, TheStatusBarsControlsAndFunctionKeyRowsFollowTheFirstControlsHeight) {
  const std::string out = RunStartup(
      "StatusBar.RowHeight = 22\n"
      "StatusBar.Controls:SetDisplayType(1, 7)\n"
      "journal()\n"
      "INITSL()\n"
      "local adds, rows = {}, {}\n"
      "for line in (journal() .. '|'):gmatch('([^|]*)|') do\n"
      "  local a = line:match('^StatusBar.Controls.Add(.*)') if a then adds[#adds + 1] = a end\n"
      "  local r = line:match('^StatusBar.CreateFunctionKey(.*)') if r then rows[#rows + 1] = r end\n"
      "end\n"
      "out(table.concat(adds, '\\n'))\n"
      "out(table.concat(rows, ' '))\n"
      "local c = StatusBar.Controls\n"
      "out(c('StartGadget').Left == c('DmyGadget').Width + c('OV_CAPS').Width + 5, c('OV_KEY_MARK').KindNumber)\n"
      "local shown = {} for i = 1, c.Count do if c(i).Visible ~= false then shown[#shown + 1] = c(i).Name end end\n"
      "out(table.concat(shown, ','))\n");
  EXPECT_EQ(out,
            "('','RIGHT',' ',-1,4,-1,-1)\n"
            "('','RIGHT2',' ',-1,-1,-1,-1)\n"
            "('','DmyGadget',' ',5,4,-1,-1)\n"
            "('','OV_CAPS','CAPS',-1,-1,-1,-1)\n"
            "('','StartGadget',' ',61,4,-1,-1)\n"
            "('','InputMode',' ',-1,-1,-1,-1)\n"
            "('','Zudozu',' ',-1,-1,-1,-1)\n"
            "('','ZudozuKei_1',' ',-1,-1,-1,-1)\n"
            "('OV.TxtAtrSampleCtrl.1','ZudozuKei_2','        ',-1,-1,-1,-1)\n"
            "('','ZudozuKei_3',' ',-1,-1,-1,-1)\n"
            "('','ZudozuKei_4',' ',-1,-1,-1,-1)\n"
            "('','OV_MENU_HELP',' ',-1,-1,-1,-1)\n"
            "('','ComHistory',' ',-1,-1,-1,-1)\n"
            "('','Guidance',' ',-1,-1,-1,-1)\n"
            "('','Guidance2',' ',-1,-1,-1,-1)\n"
            "('','OV_KEY_MARK','SHIFT',-1,-1,-1,-1)\n"
            "(5,32,88,22,5,5) (5,32,55,22,10,10)\n"
            "true\t7\n"
            "DmyGadget,StartGadget,OV_MENU_HELP\n");
  EXPECT_EQ(startup_.statusRowHeight(), 28);
}

struct MenuCase {
  const char* name;
  bool registeredIsHome;
  const char* failing;  // "registered", "both" or "none"
  const char* answer;
  int opens;
};

class ScriptStartupMenus : public ScriptStartup, public ::testing::WithParamInterface<MenuCase> {};

// A registered menu file that fails is replaced once by the home folder's
// "MAVO_STK.MNU", which becomes the registered one; not when it is that
// file already.
TEST_P(ScriptStartupMenus, AFailingMenuFileFallsBackOnceToTheHomeFile) {
  const MenuCase& c = GetParam();
  if (std::string(c.failing) == "registered") stubs::K().failingMenus = {Folder() + "/my.mnu"};
  if (std::string(c.failing) == "both") stubs::K().failingMenus = {"*"};
  const std::string out = RunStartup(
      std::string("local home = GETUSERHOMEDIRECTORY() .. 'MAVO_STK.MNU'\n") +
      "local registered = " + (c.registeredIsHome ? "home" : "FOLDER .. '/my.mnu'") +
      "\n"
      "SETMENUFILENAME(registered)\n"
      "out(MENUINITIALIZE())\n"
      "local opens, last = 0, ''\n"
      "for p in calls():gmatch('OpenSettingsProject%(([^,]*),1%)') do opens = opens + 1; last = p end\n"
      "out(opens, last == home, GETMENUFILENAME() == home)\n");
  const bool homeRegistered = c.registeredIsHome || c.opens == 2;
  EXPECT_EQ(out, std::string(c.answer) + "\n" + std::to_string(c.opens) + "\t" +
                     (c.registeredIsHome || c.opens == 2 ? "true" : "false") + "\t" +
                     (homeRegistered ? "true" : "false") + "\n");
}

INSTANTIATE_TEST_SUITE_P(Menus, ScriptStartupMenus,
                         ::testing::Values(MenuCase{"Loads", false, "none", "0", 1},
                                           MenuCase{"FallsBack", false, "registered", "0", 2},
                                           MenuCase{"BothFail", false, "both", "16973876", 2},
                                           MenuCase{"HomeFails", true, "both", "16973876", 1}),
                         [](const ::testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

// With no component registered now, a tool-box file without registration
// information gets no entries, yet keeps the array and is saved.
TEST_F(ScriptStartup, AToolBoxFileWithNoComponentRegisteredIsStillSaved) {
  std::ofstream(Folder() + "/tool.tbx") << "MAVO PROJECT 1\n";
  const std::string out = RunStartup(
      "MavoStatus:SetQuadRegInfo({[1] = false, [2] = false})\n"
      "local p = Projects:Open(FOLDER .. '/tool.tbx', 0)\n"
      "function toolBoxProject() return p end\n"
      "journal()\n"
      "out(err(INITIALIZETOLV))\n"
      "out(calls():match('LoadStartupToolBoxFile|[^|]*|[^|]*'))\n"
      "out(journal():match('Project.Save [^|]*') ~= nil, p.Caption.Quad[1], p.Caption.Quad[2], p.Caption.ImageSave)\n");
  EXPECT_EQ(out,
            "ok nil\n"
            "LoadStartupToolBoxFile|PrepareSettingsFileWrite(2,0)|PrepareSettingsFileWrite(2,0)\n"
            "true\tfalse\tfalse\tnil\n");
}

// A menu file whose metadata holds a grey-out cache hands it to the status
// object instead of building it again; the registration check of a menu
// file adds the components' entries and saves the menu bars into it, and
// the project's read-only state comes back.
TEST_F(ScriptStartup, AMenuFilesCacheIsTakenAndItsRegistrationCheckSavesIt) {
  stubs::K().menuCache = true;
  stubs::K().menuQuadCheck = true;
  const std::string out = RunStartup(
      "MavoStatus:SetQuadRegInfo({[2] = true})\n"
      "SETMENUFILENAME(FOLDER .. '/my.mnu')\n"
      "journal()\n"
      "out(MENUINITIALIZE())\n"
      "out(calls())\n"
      "out(journal():match('MavoStatus.MenubarGrayoutCache=[^|]*'))\n");
  EXPECT_EQ(out,
            "0\n"
            "CreateMenuFile(" + Folder() + "/my.mnu)|OpenSettingsProject(" + Folder() +
                "/my.mnu,1)|SetUpFromProject(0,1)|PrepareSettingsFileWrite(1,0)|AddQuadMenuEntries({True})|"
                "SaveSettingsProject(1)|Project.Save|PrepareSettingsFileWrite(1,1)|PrepareMenuBars|BuildMainMenuBar(0)|"
                "BuildMainMenuBar(1)|Project.Close|ShowMenuBar|RefreshProofreadingFlags|AddInPlaceClientMenu\n"
                "MavoStatus.MenubarGrayoutCache={131}\n");
  EXPECT_EQ(startup_.quadState().menuChecked, 1);
  EXPECT_EQ(startup_.quadState().toolBoxChecked, 0);
}

struct PlacementCase {
  const char* name;
  const char* stored;    // SETREGAPPSTATE calls
  int startLeft;         // the command line's X, or the unset value
  bool automation;       // started for an automation client
  const char* placed;    // the application's puts, in order
};

constexpr int kUnset = static_cast<int>(0x80000000u);

class ScriptOperationSettings : public ScriptStartup, public ::testing::WithParamInterface<PlacementCase> {};

// The stored window state 2 is taken as 1 and not placed; state 0 places
// the window, the command line's X before the stored left, a stored size
// only when above 0; an application started for automation keeps its
// window state.
TEST_P(ScriptOperationSettings, TheMainWindowIsPlacedFromTheStoreOrTheCommandLine) {
  const PlacementCase& c = GetParam();
  hooks_.startValues().startLeft = c.startLeft;
  const std::string out = RunStartup(std::string(c.stored) + "Application.RunAutomation = " +
                                     (c.automation ? "true" : "false") +
                                     "\n"
                                     "journal()\n"
                                     "INITAPPOPERATION()\n"
                                     "local t = {}\n"
                                     "for line in (journal() .. '|'):gmatch('([^|]*)|') do\n"
                                     "  if line:match('^Application%.[LTHWA]') or line:match('^CreateCursor') then t[#t + 1] = line end\n"
                                     "end\n"
                                     "out(table.concat(t, ' '))\n");
  EXPECT_EQ(out, std::string(c.placed) + " CreateCursor 11 2 Application.AutoRedraw=True\n");
}

INSTANTIATE_TEST_SUITE_P(
    Placements, ScriptOperationSettings,
    ::testing::Values(
        PlacementCase{"MaximizedIsTakenAsOne", "SETREGAPPSTATE('WindowState', 2); SETREGAPPSTATE('Left', 33)\n", kUnset,
                      false, "Application.WindowState=1"},
        PlacementCase{"OptionXWithStoredTop",
                      "SETREGAPPSTATE('WindowState', 0); SETREGAPPSTATE('Left', 33); SETREGAPPSTATE('Top', -4)\n"
                      "SETREGAPPSTATE('Height', 0); SETREGAPPSTATE('Width', 700)\n",
                      10, false, "Application.Left=10 Application.Top=-4 Application.Width=700 Application.WindowState=0"},
        PlacementCase{"StoredPlaceWithoutOptions",
                      "SETREGAPPSTATE('WindowState', 0); SETREGAPPSTATE('Left', 33); SETREGAPPSTATE('Top', 0)\n"
                      "SETREGAPPSTATE('Height', 500); SETREGAPPSTATE('Width', -1)\n",
                      kUnset, false, "Application.Left=33 Application.Top=0 Application.Height=500 Application.WindowState=0"},
        PlacementCase{"AnOptionsZeroIsWritten", "SETREGAPPSTATE('WindowState', 0); SETREGAPPSTATE('Left', 33)\n", 0,
                      false, "Application.Left=0 Application.Top=0 Application.Height=480 Application.Width=640 Application.WindowState=0"},
        PlacementCase{"AutomationKeepsTheWindowState",
                      "SETREGAPPSTATE('WindowState', 0); SETREGAPPSTATE('Left', 5); SETREGAPPSTATE('Top', 6)\n", kUnset,
                      true, "Application.Left=5 Application.Top=6 Application.Height=480 Application.Width=640"}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

// The wait cursor the operation settings make stays until CLEARWAITCURSOR,
// also when the settings are applied twice: the second hold lets the first
// cursor go.
TEST_F(ScriptStartup, TheStartupWaitCursorStaysUntilItIsClearedOnce) {
  const std::string out = RunStartup(
      "INITAPPOPERATION()\n"
      "out(IsWaitCursorShown())\n"
      "INITAPPOPERATION()\n"
      "CLEARWAITCURSOR()\n"
      "out(IsWaitCursorShown())\n"
      "CLEARWAITCURSOR()\n"
      "out(IsWaitCursorShown(), calls())\n");
  EXPECT_EQ(out, "true\nfalse\nfalse\tSetDisplayFunctionKey(1)|SetDisplayFunctionKey(1)\n");
}

// A tool-box file without registration information is always updated: the
// components registered now are added, the file gets a copy of the
// registration array and is saved; with the same registration saved, the
// next check changes nothing.
TEST_F(ScriptStartup, AToolBoxFileWithoutRegistrationIsUpdatedAndSaved) {
  std::ofstream(Folder() + "/tool.tbx") << "MAVO PROJECT 1\n";
  const std::string out = RunStartup(
      "Application.IsStationaryManager = false\n"
      "MavoStatus:SetQuadRegInfo({[1] = true, [2] = false, [3] = true})\n"
      "local p = Projects:Open(FOLDER .. '/tool.tbx', 0)\n"
      "function toolBoxProject() return p end\n"
      "journal()\n"
      "out(err(INITIALIZETOLV))\n"
      "local c = calls()\n"
      "out(c:match('LoadStartupToolBoxFile|[^|]*|[^|]*|[^|]*|[^|]*'))\n"
      "out(journal():match('Project.Save [^|]*') ~= nil, p.Caption.Quad[1], p.Caption.Quad[2], p.Caption.ImageSave)\n"
      "function toolBoxProject() return p end\n"
      "out(err(INITIALIZETOLV))\n"
      "out(calls():match('LoadStartupToolBoxFile|[^|]*'), journal():match('Project.Save') == nil)\n");
  // The entries added are those of the two components registered now; the
  // file keeps the whole array, 2 as not registered.
  EXPECT_EQ(out,
            "ok nil\n"
            "LoadStartupToolBoxFile|PrepareSettingsFileWrite(2,0)|AddQuadToolBoxEntries({True,True})|"
            "PrepareSettingsFileWrite(2,0)|CreateMenuFile()\n"
            "true\ttrue\tfalse\tfalse\n"
            "ok nil\n"
            "LoadStartupToolBoxFile|CreateMenuFile()\ttrue\n");
  EXPECT_EQ(startup_.quadState().toolBoxChecked, 1);
}

// Machine-wide components: one whose path is empty is skipped, each other
// is opened, named and attached; its start-up function runs once between
// loading and unloading its library; one that fails (its start-up raises,
// its file is missing) is closed and detached again, and the next one is
// still added.
TEST_F(ScriptStartup, AddOnComponentsAreAttachedAndAFailingOneIsDetachedAgain) {
  const auto project = [this](const std::string& file, const std::string& startup) {
    std::ofstream out(Folder() + "/" + file);
    out << "MAVO PROJECT 1\nelement CommandSet\ndefinition \n";
    if (!startup.empty()) out << "element " << startup << "\n";
  };
  project("bad.omp", "STARTUP_Bad\ndefinition local note = ... function STARTUP_Bad() note('Bad starts') error('no') end");
  project("good.omp", "STARTUP_Good\ndefinition local note = ... function STARTUP_Good() note('Good starts') end");
  project("plain.omp", "");
  platform::RegistryKey key;
  ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::LocalMachine,
                                          "Software\\Orvane\\mavo\\8.0\\SETUP\\QUAD\\MPJ", key),
            platform::ERROR_SUCCESS);
  ASSERT_EQ(key.SetString("Bad", Folder() + "/bad.omp"), platform::ERROR_SUCCESS);
  ASSERT_EQ(key.SetString("Empty", ""), platform::ERROR_SUCCESS);
  ASSERT_EQ(key.SetString("Good", Folder() + "/good.omp"), platform::ERROR_SUCCESS);
  ASSERT_EQ(key.SetString("Missing", Folder() + "/missing.omp"), platform::ERROR_SUCCESS);
  ASSERT_EQ(key.SetString("Plain", Folder() + "/plain.omp"), platform::ERROR_SUCCESS);
  const std::string out = RunStartup(
      "journal()\n"
      "out(err(VAPP_ADDCOMPONENT))\n"
      "local t = {}\n"
      "for line in (journal() .. '|'):gmatch('([^|]*)|') do\n"
      "  if not line:match('^Registry') then t[#t + 1] = line:gsub(FOLDER:gsub('%p', '%%%0'), 'F') end\n"
      "end\n"
      "out(table.concat(t, '\\n'))\n"
      "out(STARTUP_Good == nil, STARTUP_Bad == nil)\n");
  EXPECT_EQ(out,
            "ok nil\n"
            "Projects.Open F/bad.omp 1\n"
            "CommandSet.Attach BadCommandSet CommandSet\n"
            "Projects.SystemCurrent.LoadLibrary STARTUP_Bad\n"
            "Bad starts\n"
            "Project.Close F/bad.omp\n"
            "CommandSet.Detach BadCommandSet\n"
            "Projects.SystemCurrent.UnLoadLibrary STARTUP_Bad\n"
            "Projects.Open F/good.omp 1\n"
            "CommandSet.Attach GoodCommandSet CommandSet\n"
            "Projects.SystemCurrent.LoadLibrary STARTUP_Good\n"
            "Good starts\n"
            "Projects.SystemCurrent.UnLoadLibrary STARTUP_Good\n"
            "Projects.Open F/missing.omp 1\n"
            "CommandSet.Detach \n"
            "Projects.SystemCurrent.UnLoadLibrary \n"
            "Projects.Open F/plain.omp 1\n"
            "CommandSet.Attach PlainCommandSet CommandSet\n"
            "true\ttrue\n");
}

// Without the registration key nothing is opened.
TEST_F(ScriptStartup, WithoutRegisteredComponentsNothingHappens) {
  const std::string out = RunStartup(
      "journal()\n"
      "VAPP_ADDCOMPONENT()\n"
      "out((journal():gsub('Registry[^|]*|?', '')))\n");
  EXPECT_EQ(out, "\n");
}

}  // namespace
}  // namespace mavo::host
