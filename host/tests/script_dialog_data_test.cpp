// Dialogs remember what the user last entered: a dialog's values kept in the
// library's table and written to the user's registry, read back from there
// for the dialogs whose values persist, by the names a dialog macro calls.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "host/tests/run_mavo.h"
#include "host/tests/script_settings_fixture.h"

namespace mavo::host {
namespace {

using testing::ScriptSettingsTest;

constexpr char kDialogKey[] = "Software\\Orvane\\MAVO\\8.0\\USER\\Dialog\\";
constexpr char kCommonKey[] = "Software\\Orvane\\COMMON\\INET\\";

// show(v): a value as text, arrays in braces with their keys in order.
constexpr char kShow[] =
    "local function show(v)\n"
    "  if type(v) ~= 'table' then return tostring(v) end\n"
    "  local keys = {}\n"
    "  for k in pairs(v) do keys[#keys + 1] = k end\n"
    "  table.sort(keys, function(a, b) return tostring(a) < tostring(b) end)\n"
    "  local t = {}\n"
    "  for _, k in ipairs(keys) do t[#t + 1] = tostring(k) .. '=' .. show(v[k]) end\n"
    "  return '{' .. table.concat(t, ',') .. '}'\n"
    "end\n";

class ScriptDialogData : public ScriptSettingsTest {
 protected:
  std::string RunDialogs(const std::string& body) { return RunSettings(std::string(kShow) + body); }
};

TEST_F(ScriptDialogData, AStoreOfADialogNotYetKeptWritesItsValuesAndTheRestoreAnswersItsExtraData) {
  const std::string out = RunDialogs(
      "out(SETDIALOGDATA({'X', {1, 2}, 5}))\n"
      "out(show(GETDIALOGDATA({'X'})))\n"
      "out(journal('Registry.OVReg'))\n");
  EXPECT_EQ(out,
            "nil\n"
            "{1=X,2={1=1,2=2},3=5}\n"
            "Registry.OVRegSetAArrayBin \\MAVO\\8.0\\USER\\Dialog\\X|Registry.OVRegGetAArrayBin \\MAVO\\8.0\\USER\\Dialog\\X\n");
  EXPECT_EQ(StoredNames(std::string(kDialogKey) + "X"), "1 2");
  EXPECT_EQ(StoredValue(std::string(kDialogKey) + "X", "2"), "D:2");
}

// A seeded dialog the registry knows nothing of: the first restore answers
// what the read gave and takes the mark's place; later restores keep the
// caller's values and never ask the registry again.
TEST_F(ScriptDialogData, ASeededDialogWithoutRegistryDataAnswersTheReadOnceThenTheCallersValues) {
  const std::string out = RunDialogs(
      "INITAPPVARIABLE()\n"
      "local before = #HostJournal()\n"
      "out(show(GETDIALOGDATA({'Underline', {7}})))\n"
      "out(show(GETDIALOGDATA({'Underline', {7}})))\n"
      "out(show(GETDIALOGDATA({'Underline', {7}})))\n"
      "out((HostJournal():sub(before + 1):gsub('\\n', '|')))\n");
  EXPECT_EQ(out,
            "{1=Underline,2={}}\n"
            "{1=Underline,2={1=7}}\n"
            "{1=Underline,2={1=7}}\n"
            "Registry.OVRegGetAArrayBin \\MAVO\\8.0\\USER\\Dialog\\Underline|"
            "Projects.SystemCurrent.LoadLibrary Lib_irgd|RepairRegDataD \\MAVO\\8.0\\USER\\Dialog\\Underline|"
            "Registry.OVRegGetAArrayBin \\MAVO\\8.0\\USER\\Dialog\\Underline|"
            "Registry.OVRegSetAArrayBin \\MAVO\\8.0\\USER\\Dialog\\Underline|"
            "Projects.SystemCurrent.UnLoadLibrary Lib_irgd|"
            "Registry.OVRegGetAArrayBin \\MAVO\\8.0\\USER\\Dialog\\Underline|\n");
}

// Values stored for a seeded dialog are read back on each restore, in the
// program's next run too; a dialog not seeded keeps them only for the run.
TEST_F(ScriptDialogData, StoredValuesSurviveTheProgramForSeededDialogsOnly) {
  const std::string first = Folder() + "/first.lua";
  const std::string second = Folder() + "/second.lua";
  {
    std::ofstream f(first);
    f << kShow
      << "INITAPPVARIABLE()\n"
         "local many = {}\n"
         "for i = 1, 3000 do many[i] = (i % 3 == 0) and ('線' .. i) or i end\n"
         "SETDIALOGDATA({'Underline', many, 'extra'})\n"
         "SETDIALOGDATA({'新しい画面', {4}, 6})\n"
         "local back = GETDIALOGDATA({'Underline', {1}})\n"
         "print(#back[2], back[2][2999], back[2][3000], back[3])\n";
  }
  {
    std::ofstream f(second);
    f << kShow
      << "INITAPPVARIABLE()\n"
         "local back = GETDIALOGDATA({'Underline', {1}})\n"
         "print(#back[2], back[2][1], back[2][3000], back[3])\n"
         "print(show(GETDIALOGDATA({'新しい画面', {9}})))\n";
  }
  const auto r1 = testing::RunMavo(Folder(), "script first.lua");
  EXPECT_EQ(r1.exitCode, 0) << r1.output;
  EXPECT_EQ(r1.output, "3000\t2999\t線3000\textra\n");
  const auto r2 = testing::RunMavo(Folder(), "script second.lua");
  EXPECT_EQ(r2.exitCode, 0) << r2.output;
  EXPECT_EQ(r2.output, "3000\t1\t線3000\tnil\n{1=新しい画面,2={1=9}}\n");
  EXPECT_EQ(StoredValue(std::string(kDialogKey) + "新しい画面", "1"), "D:4");
}

// A later store merges into what is kept (the host's merge reaches into the
// values too): extra data not given again stays. An emptied element restores
// as empty; an emptied first element leaves the caller's values.
TEST_F(ScriptDialogData, ALaterStoreWithoutExtraDataKeepsTheFirstsAndDeleteClearsOnlyTheCachedElement) {
  const std::string out = RunDialogs(
      "SETDIALOGDATA({'X', {1, 2}, {'a', 'b'}})\n"
      "SETDIALOGDATA({'X', {3}})\n"
      "out(show(GETDIALOGDATA({'X'})))\n"
      "DELETEDIALOGDATA('X', 2)\n"
      "out(show(GETDIALOGDATA({'X', 0, 'mine'})))\n"
      "DELETEDIALOGDATA('X', 1)\n"
      "out(show(GETDIALOGDATA({'X', 0, 'mine'})))\n"
      "DELETEDIALOGDATA('NoSuchDialog', 1)\n"
      "DELETEDIALOGDATA('X', 7)\n"
      "out(show(GETDIALOGDATA({'NoSuchDialog', 'as given'})))\n");
  EXPECT_EQ(out,
            "{1=X,2={1=3,2=2},3={1=a,2=b}}\n"
            "{1=X,2={1=3,2=2}}\n"
            "{1=X,2=0}\n"
            "{1=NoSuchDialog,2=as given}\n");
  EXPECT_EQ(StoredNames(std::string(kDialogKey) + "X"), "1 2");
  EXPECT_EQ(StoredValue(std::string(kDialogKey) + "X", "1"), "D:3");
}

// A merge the script defines in place of the host's gets the kept values
// and the new ones as tables: what it leaves in the first is what is kept
// and written; one that only reads, or fails, or leaves what has no runtime
// form, changes nothing that was kept.
TEST_F(ScriptDialogData, AScriptsOwnMergeLeavesItsAnswerInTheKeptValues) {
  struct Case {
    const char* merge;
    const char* answer;
    const char* kept;
    const char* registry;
  } cases[] = {
      {"for i, v in ipairs(b[1]) do a[1][i] = math.max(a[1][i] or 0, v) end", "true\tnil", "{1=X,2={1=5,2=9,3=4}}", "D:5"},
      {"a[1] = {b[1][3], note = 'mine'}", "true\tnil", "{1=X,2={1=4,note=mine}}", "D:4"},
      {"local seen = a[1][2] + b[1][2]", "true\tnil", "{1=X,2={1=1,2=9}}", "D:1"},
      {"error('no merge here')", "false\tSETDIALOGDATA: exception (0x80020009)", "{1=X,2={1=1,2=9}}", "D:1"},
      {"a[1] = print", "false\tSETDIALOGDATA: type mismatch (0x80020005)", "{1=X,2={1=1,2=9}}", "D:1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.merge);
    const std::string out = RunDialogs(
        "DELETEDIALOGDATA('X', 1)\n"
        "SETDIALOGDATA({'X', {1, 9}})\n"
        "function ArraySrcOR(a, b) " + std::string(c.merge) + " end\n"
        "out(pcall(SETDIALOGDATA, {'X', {5, 2, 4}}))\n"
        "out(show(GETDIALOGDATA({'X'})))\n");
    EXPECT_EQ(out, std::string(c.answer) + "\n" + c.kept + "\n");
    EXPECT_EQ(StoredValue(std::string(kDialogKey) + "X", "1"), c.registry);
  }
}

// The dialogs common to all users: their own key and their own repair.
TEST_F(ScriptDialogData, TheCommonPairUsesItsOwnKeyAndRepair) {
  const std::string out = RunDialogs(
      "INITAPPVARIABLE()\n"
      "local before = #HostJournal()\n"
      "out(show(GETDIALOGDATA_COM({'HtURL共通', {'x'}})))\n"
      "SETDIALOGDATA_COM({'HtURL共通', {'http://example.test/'}, 2})\n"
      "out(show(GETDIALOGDATA_COM({'HtURL共通'})))\n"
      "out(show(GETDIALOGDATA({'HtURL共通', 'user'})))\n"
      "out((HostJournal():sub(before + 1):gsub('\\n', '|')))\n");
  EXPECT_EQ(out,
            "{1=HtURL共通,2={}}\n"
            "{1=HtURL共通,2={1=http://example.test/},3=2}\n"
            "{1=HtURL共通,2={},3=2}\n"
            "Registry.OVRegGetAArrayBin \\COMMON\\INET\\HtURL共通|"
            "Projects.SystemCurrent.LoadLibrary Lib_irgd|RepairRegDataD_COM \\COMMON\\INET\\HtURL共通|"
            "Registry.OVRegGetAArrayBin \\COMMON\\INET\\HtURL共通|"
            "Registry.OVRegSetAArrayBin \\COMMON\\INET\\HtURL共通|"
            "Projects.SystemCurrent.UnLoadLibrary Lib_irgd|"
            "Registry.OVRegGetAArrayBin \\COMMON\\INET\\HtURL共通|"
            "Registry.OVRegSetAArrayBin \\COMMON\\INET\\HtURL共通|"
            "Registry.OVRegGetAArrayBin \\COMMON\\INET\\HtURL共通|"
            "Registry.OVRegGetAArrayBin \\MAVO\\8.0\\USER\\Dialog\\HtURL共通|"
            "Projects.SystemCurrent.LoadLibrary Lib_irgd|RepairRegDataD \\MAVO\\8.0\\USER\\Dialog\\HtURL共通|"
            "Registry.OVRegGetAArrayBin \\MAVO\\8.0\\USER\\Dialog\\HtURL共通|"
            "Registry.OVRegSetAArrayBin \\MAVO\\8.0\\USER\\Dialog\\HtURL共通|"
            "Projects.SystemCurrent.UnLoadLibrary Lib_irgd|"
            "Registry.OVRegGetAArrayBin \\MAVO\\8.0\\USER\\Dialog\\HtURL共通|\n");
  EXPECT_EQ(StoredValue(std::string(kCommonKey) + "HtURL共通", "1"), "S:http://example.test/");
}

// A damaged key is repaired once and read again; a store writes its values
// over a damaged key without reading it.
TEST_F(ScriptDialogData, AFailedReadIsRepairedOnceAndAStoreWritesOverADamagedKey) {
  PutDamaged(std::string(kDialogKey) + "Underline", "1");
  PutDamaged(std::string(kDialogKey) + "文字色", "1");
  const std::string out = RunDialogs(
      "INITAPPVARIABLE()\n"
      "out(show(GETDIALOGDATA({'Underline', {7}})))\n"
      "out(select(2, journal('RepairRegDataD'):gsub('Repair', '')))\n"
      "SETDIALOGDATA({'文字色', {'赤', 3}})\n"
      "out(show(GETDIALOGDATA({'文字色', {1}})))\n"
      "out(select(2, journal('RepairRegDataD'):gsub('Repair', '')))\n");
  EXPECT_EQ(out,
            "{1=Underline,2={}}\n"
            "1\n"
            "{1=文字色,2={1=赤,2=3},3={1=0}}\n"
            "1\n");
  EXPECT_EQ(StoredNames(std::string(kDialogKey) + "Underline"), "");
  EXPECT_EQ(StoredValue(std::string(kDialogKey) + "文字色", "1"), "S:赤");
}

// Values that are not a dialog's array: nothing is stored, and the restore
// answers an empty array.
TEST_F(ScriptDialogData, ANonArrayArgumentStoresNothingAndRestoresAnEmptyArray) {
  const std::string out = RunDialogs(
      "out(SETDIALOGDATA('X'), SETDIALOGDATA(5))\n"
      "out(show(GETDIALOGDATA('X')), show(GETDIALOGDATA(12)), show(GETDIALOGDATA_COM(true)))\n"
      "SETDIALOGDATA_COM(3)\n"
      "out(journal('Registry.OVReg') == '')\n");
  EXPECT_EQ(out, "nil\tnil\n{}\t{}\t{}\ntrue\n");
  EXPECT_EQ(StoredNames(std::string(kDialogKey) + "X"), "no key");
}

}  // namespace
}  // namespace mavo::host
