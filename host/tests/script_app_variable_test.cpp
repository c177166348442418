// The application variable table's start: INITAPPVARIABLE as a macro calls it,
// reading the four settings groups it repairs.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_settings_fixture.h"

namespace mavo::host {
namespace {

using testing::kUserSystem;
using testing::ScriptSettingsTest;

// Fills four settings groups, damages one value in the Option group, and checks both the registry
// traffic of INITAPPVARIABLE and what is stored afterwards. The other three groups hold a sound
// value each, so a repair can only concern Option, which is read again after it.
TEST_F(ScriptSettingsTest, InitAppVariableReadsItsFourGroupsOnceEachAndADamagedOneIsRepaired) {
  const std::string history = std::string(kUserSystem) + "\\File\\History";
  const std::string option = std::string(kUserSystem) + "\\File\\Option";
  PutString(history, "Path1", "/home/u/a.omd");
  PutDword(std::string(kUserSystem) + "\\General\\File", "Probe", 1);
  PutDword(std::string(kUserSystem) + "\\Document\\EditSetup", "ReplaceSelected", 0);
  PutDword(option, "AutoBackup", 1);
  PutDamaged(option, "Broken");
  const std::string out = RunSettings(
      "out(INITAPPVARIABLE())\n"
      "out((journal('Registry.OVRegGetAArrayBin', 'RepairRegDataS'):gsub('\\\\MAVO\\\\8.0\\\\USER\\\\System', '')))\n"
      "INITAPPVARIABLE()\n"
      "out(select(2, journal('RepairRegDataS'):gsub('Repair', '')))\n");
  EXPECT_EQ(out,
            "nil\n"
            "Registry.OVRegGetAArrayBin \\File\\History|Registry.OVRegGetAArrayBin \\File\\Option|"
            "RepairRegDataS \\File\\Option|Registry.OVRegGetAArrayBin \\File\\Option|"
            "Registry.OVRegGetAArrayBin \\File\\Option|Registry.OVRegGetAArrayBin \\General\\File|"
            "Registry.OVRegGetAArrayBin \\Document\\EditSetup\n"
            "1\n");
  // The repair drops only the damaged value, shown as "-", and keeps the AutoBackup stored before.
  // AutoBackupInterval was never put by this test, so its 10 was filled in during the calls. Path1
  // shows that the history group kept its value.
  EXPECT_EQ(StoredValue(option, "Broken"), "-");
  EXPECT_EQ(StoredValue(option, "AutoBackupInterval"), "D:10");
  EXPECT_EQ(StoredValue(option, "AutoBackup"), "D:1");
  EXPECT_EQ(StoredValue(history, "Path1"), "S:/home/u/a.omd");
}

}  // namespace
}  // namespace mavo::host
