// `mavo start` as a user runs it: the application starts through the
// start-up macro of the reference system project (system/Lib_start.lua),
// whose steps the host's journal shows in their order to a script run in
// the started application. Steps whose owners are not built yet end the
// start with their "not implemented", and the program says so.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/tests/run_mavo.h"
#include "platform/com/module_loader.h"
#include "platform/settings/tests/temp_settings_home.h"

namespace mavo::host {
namespace {

using testing::RunMavo;
using testing::RunResult;

// The journal's lines of the start's own steps, in order, then the count of
// editor windows.
constexpr char kStartSteps[] =
    "local KEPT = {'Application.CommandLine', 'Projects.SystemCurrent.LoadLibrary Lib_start', 'MacroSystemStart', 'Application.Macros',\n"
    "  'Windows.Macros', 'MenuBars.Macros', 'StatusBar.Macros', 'MacroEngine.Referencelist', 'CommandSet.ReadFrom',\n"
    "  'Application.Caption', 'Application.Left', 'Application.Top', 'Windows.New'}\n"
    "for line in HostJournal():gmatch('[^\\n]+') do\n"
    "  for _, k in ipairs(KEPT) do\n"
    "    if line:sub(1, #k) == k then print(line) break end\n"
    "  end\n"
    "end\n"
    "print('windows ' .. Windows.Count)\n";

class StartCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::path(home_.folder()) / "start";
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "steps.lua") << kStartSteps;
    const RunResult registered = RunMavo(folder_.string(), "register");
    ASSERT_EQ(registered.exitCode, 0) << registered.output;
  }
  void TearDown() override { platform::FreeUnusedLibraries(); }

  platform::TempSettingsHome home_;
  std::filesystem::path folder_;
};

// The stationary manager's start: the command line's placement pass before
// the macro system's start, whose steps run in their order up to the
// caption and the window's place; the first window is made and set up,
// and the second pass, which opens the named file through a file command
// not built yet, ends the start.
TEST_F(StartCommand, TheStationaryManagerStartsThroughTheSystemProjectsStartupMacro) {
  const RunResult r = RunMavo(folder_.string(), "start --stationary --script steps.lua /X=10 /Y=20 '二 稿.omd'");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find("Application.CommandLine=/X=10 /Y=20 \"二 稿.omd\"\n"
                          "Projects.SystemCurrent.LoadLibrary Lib_start\n"
                          "MacroSystemStart\n"
                          "Application.Macros.ReadFrom APPLICATION\n"
                          "Windows.Macros.ReadFrom Windows\n"
                          "MenuBars.Macros.ReadFrom MenuBars\n"
                          "StatusBar.Macros.ReadFrom StatusBar\n"
                          "MacroEngine.Referencelist {{{7A3C1F20-5B4E-4D61-8E2A-9C0B1D2E3F40},8,0}}\n"
                          "CommandSet.ReadFrom MavoProject_Command\n"
                          "Application.Caption=Mavo\n"
                          "Application.Left=10\n"
                          "Application.Top=20\n"
                          "Windows.New(,OV.MavoCtrl.1,,,,,3)\n"
                          "windows 1\n"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("Lib_start.lua:17: MAVOPARSECOMMANDLINE: not implemented (0x80004001)"), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("mavo: the start-up did not complete"), std::string::npos) << r.output;
}

// The normal start builds the tool bars from the tool-box file: with none
// configured and none to be made at an empty path, the macro system's start
// raises the set-up's message number there, before the caption, and no
// window is made.
TEST_F(StartCommand, TheNormalStartEndsWhereNoToolBoxFileCanBeMade) {
  const RunResult r = RunMavo(folder_.string(), "start --script steps.lua");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find("Projects.SystemCurrent.LoadLibrary Lib_start\n"
                          "MacroSystemStart\n"
                          "Application.Macros.ReadFrom APPLICATION\n"),
            std::string::npos)
      << r.output;
  EXPECT_EQ(r.output.find("Application.Caption"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("windows 0\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Lib_start.lua:13: INITIALIZETOLV: exception (0x80020009)"), std::string::npos)
      << r.output;
}

// An option the command does not know is refused with its usage.
TEST_F(StartCommand, AnUnknownOptionIsRefused) {
  const RunResult r = RunMavo(folder_.string(), "start --fast");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.output.find("usage: mavo start"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace mavo::host
