// Settings read, repaired and written by macros through the host's Registry
// object, as `mavo script` runs them; what the settings file holds afterwards
// is read back from it.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_settings_fixture.h"

namespace mavo::host {
namespace {

using testing::kUserCommon;
using testing::kUserSystem;
using testing::ScriptSettingsTest;

const std::string kDraft = std::string(kUserSystem) + "\\Pane\\Draft";
const std::string kGrid = std::string(kUserSystem) + "\\Pane\\Grid";

// A key that cannot be read is repaired between the load and the unload of
// the defaults library, and the second read's answer is the one used.
TEST_F(ScriptSettingsTest, ADamagedKeyIsRepairedByItsDefaultsLibraryAndReadAgain) {
  PutDword(kDraft, "HRuler", 0);
  PutDamaged(kDraft, "Broken");
  const std::string out = RunSettings(
      "out(GETREGPANEDRAFT('HRuler'), GETREGPANEDRAFT('CommentLine'))\n"
      "out(journal('Lib_irg', 'InitRegistry', 'Repair'))\n"
      "out(journal('Registry.'))\n");
  const std::string draft = "\\MAVO\\8.0\\USER\\System\\Pane\\Draft";
  // The readable value keeps the user's setting, a missing one takes its default.
  EXPECT_EQ(out, "0\t1\n"
                 "Projects.SystemCurrent.LoadLibrary Lib_irgs|InitRegistryDefaultData|RepairRegDataS " +
                     draft + "|Projects.SystemCurrent.UnLoadLibrary Lib_irgs\n"
                 // the failed read, the repair's own read and its write, the second read, the next call
                 "Registry.OVRegGetAArrayBin " + draft + "|Registry.OVRegGetAArrayBin " + draft +
                     "|Registry.OVRegSetAArrayBin " + draft + "|Registry.OVRegGetAArrayBin " + draft +
                     "|Registry.OVRegGetAArrayBin " + draft + "\n");
  EXPECT_EQ(StoredValue(kDraft, "Broken"), "-");
  EXPECT_EQ(StoredValue(kDraft, "HRuler"), "D:0");
  EXPECT_EQ(StoredValue(kDraft, "CommentLine"), "D:1");
}

// A key its repair does not make readable: the repair runs once and the
// second read's error reaches the macro.
TEST_F(ScriptSettingsTest, ASecondFailedReadReachesTheMacro) {
  const std::string out = RunSettings(
      "repairs = 0\n"
      "function CountedRepair(key) repairs = repairs + 1 end\n"
      "out(err(READREGDATABYSPRDATA, '\\\\Common\\\\Missing', 'CountedRepair'), repairs)\n");
  EXPECT_EQ(out, "80070002\t1\n");
  EXPECT_FALSE(Stored(std::string(kUserCommon) + "\\Missing"));
}

// A named write rewrites the key with that one value changed: every other
// value keeps its value and its type, and nothing is added.
TEST_F(ScriptSettingsTest, ANamedLongWriteKeepsEveryOtherValueAndType) {
  const std::string key = std::string(kUserSystem) + "\\General\\Operation";
  PutDword(key, "RuredState", 0);
  PutString(key, "Label", "操作の設定");
  PutDword(key, "FreeCursor", 1);
  PutString(key, "Count", "12");
  const std::string out = RunSettings(
      "SETREGGENERALOPERATION('RuredState', 1)\n"
      "out(GETREGGENERALOPERATION('ruredstate'), math.type(GETREGGENERALOPERATION('RuredState')))\n"
      "out(GETREGGENERALOPERATION('Count'), math.type(GETREGGENERALOPERATION('Count')))\n"
      "out(journal('Repair') == '')\n");
  EXPECT_EQ(out, "1\tinteger\n12\tnil\ntrue\n");
  EXPECT_EQ(StoredNames(key), "RuredState Label FreeCursor Count");
  EXPECT_EQ(StoredValue(key, "RuredState"), "D:1");
  EXPECT_EQ(StoredValue(key, "Label"), "S:操作の設定");
  EXPECT_EQ(StoredValue(key, "FreeCursor"), "D:1");
  EXPECT_EQ(StoredValue(key, "Count"), "S:12");
}

// An empty name with an array merges it: values it does not mention survive,
// those it names take its values.
TEST_F(ScriptSettingsTest, AnArrayUnderAnEmptyNameIsMergedIntoTheKey) {
  PutDword(kGrid, "HSnapDivide", 4);
  PutString(kGrid, "Label", "grid");
  PutDword(kGrid, "Display", 0);
  ASSERT_EQ(Key(kGrid).SetMultiString("Recent", {"a", "b", "c"}), platform::ERROR_SUCCESS);
  const std::string out = RunSettings(
      "SETREGPANEGRID('', {Display = 1, Pattern = 'dots', HSnapDivide = 8, Recent = {'x'}})\n"
      "out(sorted(GETREGPANEGRID('')))\n");
  EXPECT_EQ(out, "Display=1 HSnapDivide=8 Label=grid Pattern=dots Recent={table}\n");
  // A list is one value: the given one replaces it whole.
  EXPECT_EQ(StoredValue(kGrid, "Recent"), "M:x,");
  EXPECT_EQ(StoredValue(kGrid, "HSnapDivide"), "D:8");
  EXPECT_EQ(StoredValue(kGrid, "Label"), "S:grid");
  EXPECT_EQ(StoredValue(kGrid, "Pattern"), "S:dots");
  EXPECT_EQ(StoredValue(kGrid, "Display"), "D:1");
}

// A truth value is kept as the long 0 or 1; a double, a by-reference value and
// an array under a name are not written, and no error is raised for them.
TEST_F(ScriptSettingsTest, ATruthValueIsStoredAsALongAndOtherUnwritableTypesChangeNothing) {
  const std::string key = std::string(kUserSystem) + "\\Pane\\Common";
  PutDword(key, "FullScreen", 0);
  PutDword(key, "HScrollBar", 1);
  PutDword(key, "VScrollBar", 1);
  const std::string out = RunSettings(
      "SETREGPANECOMMON('FullScreen', true)\n"
      "SETREGPANECOMMON('HScrollBar', false)\n"
      "out(GETREGPANECOMMON('FullScreen'), GETREGPANECOMMON('HScrollBar'))\n"
      "out(err(SETREGPANECOMMON, 'VScrollBar', 2.5), err(SETREGPANECOMMON, 'VScrollBar', ByRef(0)))\n"
      "out(err(SETREGPANECOMMON, 'VScrollBar', {1, 2}), err(SETREGPANECOMMON, '', 7))\n"
      "out(GETREGPANECOMMON('VScrollBar'))\n");
  EXPECT_EQ(out, "1\t0\nok nil\tok nil\nok nil\tok nil\n1\n");
  EXPECT_EQ(StoredValue(key, "FullScreen"), "D:1");
  EXPECT_EQ(StoredValue(key, "HScrollBar"), "D:0");
  EXPECT_EQ(StoredValue(key, "VScrollBar"), "D:1");
}

// REGWRITEDATAFILTER gives a value in the form settings are stored in.
TEST_F(ScriptSettingsTest, TheWriteFilterGivesEachTypeItsStoredForm) {
  const std::string out = RunSettings(
      "local function shown(v) return type(v) .. ':' .. (math.type(v) or '') .. ':' .. tostring(v) end\n"
      "local cases = {{true, 1}, {true, 0}, {false, 1}, {false, 0}, {7, 0}, {7, 1}, {2.5, 0}, {2.5, 1},\n"
      "  {nil, 0}, {'設定', 1}, {-2147483648, 0}}\n"
      "for _, c in ipairs(cases) do out(shown(REGWRITEDATAFILTER(c[1], c[2]))) end\n"
      "out(shown(REGWRITEDATAFILTER(ByRef(true), 1)))\n");
  EXPECT_EQ(out,
            "string::1\nnumber:integer:1\nstring::0\nnumber:integer:0\nnumber:integer:7\nnumber:integer:7\n"
            "string::2.5\nstring::2.5\nstring::\nstring::設定\nnumber:integer:-2147483648\nstring::1\n");
}

// The repair function named by the macro is called only when the read fails,
// and then its error is the macro's.
TEST_F(ScriptSettingsTest, ARepairNameTheRuntimeDoesNotKnowIsUsedOnlyWhenTheReadFails) {
  const std::string key = std::string(kUserCommon) + "\\Samples";
  PutDword(key, "Width", 30);
  const std::string out = RunSettings(
      "out(sorted(READREGDATABYSPRDATA('\\\\Common\\\\Samples', 'NoSuchRepair')))\n"
      "out(err(READREGDATABYSPRDATA, '\\\\Common\\\\Missing', 'NoSuchRepair'))\n"
      "function MyRepair(key) WRITEREGDATABYSPRDATA(key, {Width = 40}) end\n"
      "out(sorted(READREGDATABYSPRDATA('\\\\Common\\\\Missing', 'myrepair')))\n");
  EXPECT_EQ(out, "Width=30\n80020006\nWidth=40\n");
}

// The plain write sets only the values given; the Bin write replaces them.
TEST_F(ScriptSettingsTest, APlainWriteSetsTheValuesGivenAndABinWriteReplacesTheKeysValues) {
  const std::string key = std::string(kUserCommon) + "\\Samples";
  PutDword(key, "Width", 30);
  PutDword(key, "Height", 20);
  const std::string out = RunSettings(
      "WRITEREGDATABYARRAY('\\\\Common\\\\Samples', {Width = 35, Name = 'sample'})\n"
      "out(sorted(READREGDATABYSPRDATA('\\\\Common\\\\Samples', '')))\n"
      "WRITEREGDATABYSPRDATA('\\\\COMMON\\\\SAMPLES', {Depth = 5, List = {'a', 'b'}})\n"
      "local t = READREGDATABYSPRDATA('\\\\Common\\\\Samples', '')\n"
      "out(sorted(t), t.List[1], t.List[2])\n");
  EXPECT_EQ(out, "Height=20 Name=sample Width=35\nDepth=5 List={table}\ta\tb\n");
  EXPECT_EQ(StoredNames(key), "Depth List");
  EXPECT_EQ(StoredValue(key, "List"), "M:a,b,");
}

// A long text, as a user's folder of Japanese names grows: twenty thousand
// characters go to the settings file and come back whole.
TEST_F(ScriptSettingsTest, ATextOfTwentyThousandCharactersComesBackWhole) {
  const std::string out = RunSettings(
      "local parts = {}\n"
      "for i = 1, 5000 do parts[i] = '文書庫' .. (i % 10) end\n"
      "local long = table.concat(parts)\n"
      "SETREGGENERALFILES('MACRO', long)\n"
      "local back = GETREGGENERALFILES('MACRO')\n"
      "out(utf8.len(back), back == long, back:sub(-10))\n");
  EXPECT_EQ(out, "20000\ttrue\t文書庫0\n");
  const std::string stored = StoredValue(std::string(kUserSystem) + "\\General\\File", "MACRO");
  EXPECT_EQ(stored.size(), 2u + 15000u * 3u + 5000u);
}

// A wide group, as a user's long list of registered items grows it: a named
// write of one of two thousand values keeps the other 1,999.
TEST_F(ScriptSettingsTest, ANamedWriteInAGroupOfTwoThousandValuesKeepsAllTheOthers) {
  const std::string out = RunSettings(
      "local many = {}\n"
      "for i = 1, 2000 do many['Item' .. i] = (i % 2 == 0) and i or ('項目' .. i) end\n"
      "SETREGPANEPRINT('', many)\n"
      "SETREGPANEPRINT('Item1000', -1)\n"
      "local back, n, same = GETREGPANEPRINT(''), 0, 0\n"
      "for i = 1, 2000 do n = n + 1; if back['Item' .. i] == many['Item' .. i] then same = same + 1 end end\n"
      "out(n, same, back.Item1000, back.Item1999, back.HRuler)\n");
  EXPECT_EQ(out, "2000\t1999\t-1\t項目1999\t1\n");
  EXPECT_EQ(StoredValue(std::string(kUserSystem) + "\\Pane\\Print", "Item2000"), "D:2000");
}

// A dialog key that cannot be read starts again empty through the dialogs'
// defaults library.
TEST_F(ScriptSettingsTest, ADamagedDialogKeyIsRepairedByTheDialogsDefaultsLibrary) {
  const std::string key = "Software\\Orvane\\MAVO\\8.0\\USER\\Dialog\\Search";
  PutDamaged(key, "1");
  const std::string out = RunSettings(
      "REPAIRREGKEYDLG('\\\\MAVO\\\\8.0\\\\USER\\\\Dialog\\\\Search')\n"
      "out(journal('Lib_irgd', 'RepairRegDataD'))\n"
      "out(sorted(READREGDATABYSPRDATA('\\\\MAVO\\\\8.0\\\\USER\\\\Dialog\\\\Search', '')))\n");
  EXPECT_EQ(out,
            "Projects.SystemCurrent.LoadLibrary Lib_irgd|RepairRegDataD \\MAVO\\8.0\\USER\\Dialog\\Search|"
            "Projects.SystemCurrent.UnLoadLibrary Lib_irgd\n\n");
  EXPECT_EQ(StoredNames(key), "");
}

}  // namespace
}  // namespace mavo::host
