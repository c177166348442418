// The warning mode and the query result as a macro file reads them before
// anything set them, and the tool box's macro button refused with a beep for
// a kind it does not know.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "host/tests/run_mavo.h"
#include "host/tests/script_output_fixture.h"

namespace mavo::host {
namespace {

using testing::ScriptOutputTest;

TEST_F(ScriptOutputTest, TheWarningModeStartsAtOneTheQueryResultAtZeroAndAnUnknownButtonKindBeeps) {
  {
    std::ofstream f(Folder() + "/flags.lua");
    f << "print(GETXOVWARNINGMODE(), GETXOVQFUNCRESULT())\n"
         "SETXOVWARNINGMODE(3); print(GETXOVWARNINGMODE())\n"
         "TakenBeeps()\n"
         "local b = MacroEngine:CreateObject('OV.UnitButton.1')\n"
         "b.Name = 'Wbtn1'\n"
         "print(TBX_ONREQEXEWBTN(b, 3), TakenBeeps())\n"
         "print(TBX_ONREQEXEWBTN(b, 0), TBX_ONREQEXEHLINKBTN2(b), TakenBeeps())\n";
  }
  ASSERT_EQ(testing::RunMavo(Folder(), "register").exitCode, 0);
  const auto r = testing::RunMavo(Folder(), "script flags.lua");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output, "1\t0\n3\ntrue\t0\ntrue\ttrue\t0 0\n");
}

}  // namespace
}  // namespace mavo::host
