// The deferred start-up step by name through `mavo script`
// (ENFORCEINITIALPEMRIT): the dialog macros read, the tool-box timer only
// for interactive use, the input method on in dialogs, the paper object
// made ready and the printer information stocked only with a window open.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "host/tests/script_designation_fixture.h"
#include "platform/print/print_manager.h"

namespace mavo::host {
namespace {

using testing::DesignationScriptTest;
using testing::MacroScriptTest;

// steps(): the journal's lines of the step since the last call.
constexpr char kStepPrelude[] = R"LUA(
local wanted = {'WorkPlace.Dispel', 'LoadLibrary Static', 'Dialogs.Macros', 'DialogIME', 'Application.Printer',
                'PaperInformations', 'LoadKeyTableFile', 'ToolBars', 'Backup'}
function steps()
  local t = {}
  for line in journal():gmatch('[^|]+') do
    for _, w in ipairs(wanted) do
      if line:find(w, 1, true) then t[#t + 1] = line; break end
    end
  end
  return table.concat(t, '|')
end
)LUA";

bool Stocked() {
  std::array<std::uint8_t, platform::kPaperBlockSize> block{};
  return platform::GetStockedPrinterInformation(block);
}

class ScriptCompleteStartup : public DesignationScriptTest {
 protected:
  void SetUp() override {
    DesignationScriptTest::SetUp();
    platform::ClearStockedPrinterInformationForTests();
  }
};

// Embedded or automated: no tool-box timer and no backup offer, the rest
// as for the user; the ban on loading the key table is lifted, so the key
// mode's table is read again.
TEST_F(ScriptCompleteStartup, EmbeddedOrAutomatedTheToolBoxTimerIsNotStartedButTheRestIsPrepared) {
  const std::string out = RunEdit(std::string(kStepPrelude) + R"LUA(
for _, member in ipairs({'RunAutomation', 'RunEmbedded'}) do
  Application[member] = true
  journal()
  out(member, err(ENFORCEINITIALPEMRIT), steps())
  Application[member] = false
end
)LUA");
  const std::string steps =
      "ok nil\tWorkPlace.Dispel|MavoStatus.LoadKeyTableFile()=103003A|MavoStatus.LoadKeyTableFile(" +
      platform::ProgramFolder() +
      "/MAVO_KEY.TBL)=103003A|Projects.SystemCurrent.LoadLibrary Static|Dialogs.Macros.ReadFrom Dialogs|"
      "WorkPlace.DialogIME=1|Application.Printer|";
  // The key table is read once; the paper object is made once and kept.
  EXPECT_EQ(out, "RunAutomation\t" + steps + "MacroEngine.CreateObject OV.PaperInformations.1|PaperInformations.AddFromFile()\n" +
                     "RunEmbedded\tok nil\tWorkPlace.Dispel|Projects.SystemCurrent.LoadLibrary Static|Dialogs.Macros.ReadFrom "
                     "Dialogs|WorkPlace.DialogIME=1|Application.Printer|PaperInformations.AddFromFile()\n");
  EXPECT_TRUE(Stocked());
}

// For the user the tool-box timer runs right after the dialog macros; in
// this host its tool boxes are not built, and the step lets that error
// pass to its caller before anything later is done.
TEST_F(ScriptCompleteStartup, ForTheUserTheToolBoxTimerRunsAfterTheDialogMacros) {
  const std::string out = RunEdit(std::string(kStepPrelude) + R"LUA(
journal()
out(err(ENFORCEINITIALPEMRIT))
local s = steps()
out(s:find('Dialogs.Macros.ReadFrom Dialogs', 1, true) ~= nil, s:find('DialogIME', 1, true) ~= nil)
)LUA");
  EXPECT_EQ(out, "80004001\ntrue\tfalse\n");
  EXPECT_FALSE(Stocked());
}

class ScriptCompleteStartupWithoutWindow : public MacroScriptTest {
 protected:
  void SetUp() override {
    MacroScriptTest::SetUp();
    platform::ClearStockedPrinterInformationForTests();
  }
};

TEST_F(ScriptCompleteStartupWithoutWindow, WithNoWindowOpenThePrinterInformationIsNotStocked) {
  const std::string out = RunMacros(std::string(kStepPrelude) + R"LUA(
FORBID_KEYTABLEFILELOAD(true)
SETREGGENERALOPERATION('KeyAssignment', 2)
Application.RunAutomation = true
out(Windows.Count, err(ENFORCEINITIALPEMRIT))
Application.RunAutomation = false
)LUA");
  EXPECT_EQ(out, "0\tok nil\n");
  EXPECT_FALSE(Stocked());
}

}  // namespace
}  // namespace mavo::host
