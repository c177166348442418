// File find through `mavo script`: the find project opened from the shared
// libraries' folder into the host's projects on the first dialog asked for,
// its dialog library loaded, a saved dialog place pulled inside the screen,
// the project used again without a second load, and closed on request.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/macro_script_fixture.h"

namespace mavo::host {
namespace {

class FileFindTest : public testing::MacroScriptTest {};

TEST_F(FileFindTest, TheFindProjectLoadsOnceAndItsDialogsOpenInsideTheScreen) {
  const std::string out = RunMacros(
      "local lib = FOLDER .. '/共有'\n"
      "os.execute(\"mkdir -p '\" .. lib .. \"'\")\n"
      "Registry:OVRegSetString('\\\\COMMON\\\\Setup\\\\Folder', 'Ovlib32', lib)\n"
      "local p = Projects:Add('OVFFIND') p.Elements:Add('OFIND_DLG') p:SaveAs(lib .. '/ovffind.mpj')\n"
      "local function plain(s) return (s:gsub(lib:gsub('%p', '%%%0'), 'L')) end\n"
      "function GetRegDialogPos() return {FIND1 = {5000, 40, 300, 200}, FIND3 = {10, 9000, 300, 200}} end\n"
      "SetScreenSize(1024, 768)\n"
      "journal()\n"
      "local d = OFINDOPENDIALOG3('FIND1', 0)\n"
      "out(d.Name, Projects.Count, Projects('OVFFIND').FILENAME == lib .. '/ovffind.mpj', plain(journal()))\n"
      "local e = OFINDOPENDIALOG3('FIND3', 1)\n"
      "out(e.Name, Projects.Count, plain(journal()))\n"
      "local f = OFINDOPENDIALOG2('FIND2')\n"
      "out(f.Name, plain(journal()))\n"
      "CLOSEOFINDPROJFILE2()\n"
      "out(Projects.Count, plain(journal()))\n"
      "out(OFINDOPENDIALOG3('FIND3', 1).Name, plain(journal()))\n"
      "CLOSEOFINDPROJFILE2()\n"
      "out(Projects.Count, plain(journal()))\n"
      "CLOSEOFINDPROJFILE2()\n"
      "out(Projects.Count, plain(journal()))\n"
      "os.remove(lib .. '/ovffind.mpj')\n"
      "out(OFINDOPENDIALOG3('FIND1', 0) == nil, Projects.Count)\n");
  // The first dialog loads the project, and its saved left (beyond the
  // screen) is pulled in to 1024 - 300; the project found loaded the
  // second time is used as it is, so no place is passed. Loaded afresh, a
  // saved top below the screen is pulled up to 768 - 200. A close without
  // the project closes nothing; a project file that is not there opens no
  // dialog.
  EXPECT_EQ(out,
            "FIND1\t1\ttrue\tProjects.Open L/ovffind.mpj 1|Projects.SystemCurrent.LoadLibrary OFIND_DLG|"
            "Dialogs.Add FIND1 OVFFIND 724 40   12\n"
            "FIND3\t1\tDialogs.Add FIND3 OVFFIND     4\n"
            "FIND2\tDialogs.Add FIND2 OVFFIND     \n"
            "0\tProject.Close L/ovffind.mpj\n"
            "FIND3\tProjects.Open L/ovffind.mpj 1|Projects.SystemCurrent.LoadLibrary OFIND_DLG|"
            "Dialogs.Add FIND3 OVFFIND 10 568   4\n"
            "0\tProject.Close L/ovffind.mpj\n"
            "0\t\n"
            "true\t0\n");
}

}  // namespace
}  // namespace mavo::host
