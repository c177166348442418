// The printer-setup and paper-information objects as macros get them: made
// once through the macro engine and shared, and made again on the next call
// when the engine could not make one.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_output_fixture.h"
#include "platform/com/module_loader.h"

namespace mavo::host {
namespace {

using testing::ScriptOutputTest;

class ScriptPrinterObjects : public ScriptOutputTest {
 protected:
  void SetUp() override {
    ScriptOutputTest::SetUp();
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libmavolib.so"), platform::S_OK);
  }
};

// made(name): how many times the journal saw the engine make that object.
constexpr char kMade[] =
    "local function made(name) local n = 0\n"
    "  for l in HostJournal():gmatch('[^\\n]+') do if l == 'MacroEngine.CreateObject ' .. name then n = n + 1 end end\n"
    "  return n end\n";

TEST_F(ScriptPrinterObjects, EachObjectIsMadeOnceAndSharedAndAFailedMakingIsTriedAgain) {
  const std::string out = Run(std::string(kMade) +
                                  "MacroEngine:RefuseObject('OV.PrinterSetup.1')\n"
                                  "out(pcall(GETPRINTER))\n"
                                  "out(made('OV.PrinterSetup.1'))\n"
                                  "MacroEngine:RefuseObject('OV.PrinterSetup.1', false)\n"
                                  "local p1, p2 = GETPRINTER(), GETPRINTER()\n"
                                  "out(p1 ~= nil, tostring(p1) == tostring(p2), made('OV.PrinterSetup.1'))\n"
                                  "local a, b = GETPAPERS(), GetPapers()\n"
                                  "out(a ~= nil, tostring(a) == tostring(b), tostring(a) == tostring(p1), made('OV.PaperInformations.1'))\n"
                                  "out(a:AddFromFile('x'))\n",
                              "printers");
  EXPECT_EQ(out,
            "false\tGETPRINTER: invalid class string (0x800401F3)\n"
            "0\n"
            "true\ttrue\t1\n"
            "true\ttrue\tfalse\t1\n"
            "0\n");
}

}  // namespace
}  // namespace mavo::host
