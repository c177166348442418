// The settings groups as macros read and write them by name, with the groups
// that keep their own shape: the paper list, frame decorations, the home and
// shared folders and an OLE server's program file.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "host/tests/script_settings_fixture.h"
#include "platform/com/module_loader.h"

namespace mavo::host {
namespace {

using testing::kUserCommon;
using testing::kUserSystem;
using testing::ScriptSettingsTest;

const std::string kHistory = std::string(kUserSystem) + "\\File\\History";
const std::string kPaper = std::string(kUserCommon) + "\\Printer\\Paper";

// A recent-file list read whole without its first entry counts as damaged:
// it is repaired once and read again; a named read never repairs.
TEST_F(ScriptSettingsTest, AFileHistoryWithoutItsFirstEntryIsRepairedOnceWhenReadWhole) {
  PutDword(kHistory, "Count", 3);
  PutString(kHistory, "Path2", "/home/u/文書/報告.omd");
  const std::string out = RunSettings(
      "out(GETREGFILEHISTORY('Path2'), journal('RepairRegDataS') == '')\n"
      "local t = GETREGFILEHISTORY('')\n"
      "out('[' .. t.Path1 .. ']', t.Path2, t.Count, t.Path9 == '')\n"
      "out(select(2, journal('RepairRegDataS'):gsub('Repair', '')))\n"
      "local again = GETREGFILEHISTORY('')\n"
      "out(select(2, journal('RepairRegDataS'):gsub('Repair', '')), again.Path2)\n");
  EXPECT_EQ(out, "/home/u/文書/報告.omd\ttrue\n[]\t/home/u/文書/報告.omd\t3\ttrue\n1\n1\t/home/u/文書/報告.omd\n");
  EXPECT_EQ(StoredValue(kHistory, "Path1"), "S:");
  EXPECT_EQ(StoredValue(kHistory, "Count"), "D:3");
}

TEST_F(ScriptSettingsTest, AValueAGroupDoesNotHoldReadsEmptyWithoutARepair) {
  PutDword(std::string(kUserSystem) + "\\Pane\\Draft", "HRuler", 0);
  const std::string out = RunSettings(
      "out(GETREGPANEDRAFT('NoSuchValue') == nil, GETREGPANEDRAFT('HRuler'), GETREGUNDO('Count') == nil)\n"
      "out(journal('RepairRegDataS'))\n");
  // The undo group did not exist: it was repaired and now holds its defaults.
  EXPECT_EQ(out, "true\t0\tfalse\nRepairRegDataS \\MAVO\\8.0\\USER\\System\\Document\\Undo\n");
}

// Each getter and setter pair reaches its own group.
TEST_F(ScriptSettingsTest, EachGroupsSetterAndGetterMeetInTheirOwnKey) {
  const std::string out = RunSettings(
      "local groups = {'GENERALOPERATION', 'GENERALFILES', 'PANECOMMON', 'PANEDRAFT', 'PANEIMAGE', 'PANEPRINT',\n"
      "  'PANEGRID', 'EDITSETUP', 'UNDO', 'NUMBERING', 'NUMBERINGREFER', 'PAGEREFER', 'FOOTNOTE'}\n"
      "for i, g in ipairs(groups) do _G['SETREG' .. g]('Probe', 'value ' .. i) end\n"
      "local seen = {}\n"
      "for i, g in ipairs(groups) do seen[#seen + 1] = _G['GETREG' .. g]('probe') end\n"
      "out(table.concat(seen, ','))\n"
      "SETREGAPPSTATE('Width', 1024)\n");
  EXPECT_EQ(out, "value 1,value 2,value 3,value 4,value 5,value 6,value 7,value 8,value 9,value 10,value 11,"
                 "value 12,value 13\n");
  const char* suffixes[] = {"\\General\\Operation", "\\General\\File", "\\Pane\\Common", "\\Pane\\Draft",
                            "\\Pane\\Image", "\\Pane\\Print", "\\Pane\\Grid", "\\Document\\EditSetup",
                            "\\Document\\Undo", "\\Document\\Numbering", "\\Document\\NumberingRefer",
                            "\\Document\\PageRefer", "\\Document\\Footnote"};
  int i = 0;
  for (const char* suffix : suffixes) {
    EXPECT_EQ(StoredValue(std::string(kUserSystem) + suffix, "Probe"), "S:value " + std::to_string(++i)) << suffix;
  }
  EXPECT_EQ(StoredValue(std::string(kUserSystem) + "\\State", "Width"), "D:1024");
}

// The file option and history setters write, then call what follows a change:
// the backup timer, armed once backup is on, and the history menus, which a
// menu bar without a File menu leaves as they are.
TEST_F(ScriptSettingsTest, TheFileOptionSetterArmsTheBackupTimerAndTheHistorySetterRefreshesItsMenus) {
  const std::string option = std::string(kUserSystem) + "\\File\\Option";
  const std::string out = RunSettings(
      "out(err(SETREGFILEOPTION, 'AutoBackupInterval', 10), Timers.Count)\n"
      "out(err(SETREGFILEOPTION, 'AutoBackup', true), Timers('IntervalTimer').Interval, Timers('IntervalTimer').Enable)\n"
      "out(err(SETREGFILEHISTORY, 'Path1', '/tmp/a.omd'))\n");
  EXPECT_EQ(out, "ok nil\t0\nok nil\t600000\ttrue\nok nil\n");
  EXPECT_EQ(StoredValue(option, "AutoBackupInterval"), "D:10");
  EXPECT_EQ(StoredValue(option, "AutoBackup"), "D:1");
  EXPECT_EQ(StoredValue(kHistory, "Path1"), "S:/tmp/a.omd");
}

// Only a paper entry (a text) is removed; a long under that name stays.
TEST_F(ScriptSettingsTest, DeletingAPaperItemRemovesOnlyATextEntry) {
  PutString(kPaper, "A4", "2100,2970");
  PutDword(kPaper, "Custom", 5);
  PutString(kPaper, "はがき", "1000,1480");
  const std::string out = RunSettings(
      "DELETEREGPAPERITEM('Custom'); DELETEREGPAPERITEM(''); DELETEREGPAPERITEM('Letter')\n"
      "out(sorted(GETREGPRINTPAPER('')))\n"
      "DELETEREGPAPERITEM('a4')\n"
      "SETREGPRINTPAPER('B5', '1820,2570')\n"
      "out(sorted(GETREGPRINTPAPER('')), GETREGPRINTPAPER('はがき'))\n");
  EXPECT_EQ(out, "A4=2100,2970 Custom=5 はがき=1000,1480\nB5=1820,2570 Custom=5 はがき=1000,1480\t1000,1480\n");
  EXPECT_EQ(StoredNames(kPaper), "Custom はがき B5");
}

TEST_F(ScriptSettingsTest, FrameDecorationsComeOneElementPerSubkeyByName) {
  EXPECT_EQ(RunSettings("out(GETREGFRAMEDECORATION() == nil)\n"), "true\n");  // no key
  PutDword(std::string(kUserCommon) + "\\FrameDecoration", "Version", 1);
  const std::string out = RunSettings(
      "out(GETREGFRAMEDECORATION() == nil)\n"
      "SETREGFRAMEDECORATION('波線', {Width = 3, Color = 255})\n"
      "SETREGFRAMEDECORATION('Dots', {Gap = 2})\n"
      "local t = GETREGFRAMEDECORATION(1, 2)\n"
      "out(sorted(t), sorted(t['波線']), sorted(t.Dots))\n");
  EXPECT_EQ(out, "true\nDots={table} 波線={table}\tColor=255 Width=3\tGap=2\n");
  EXPECT_EQ(StoredValue(std::string(kUserCommon) + "\\FrameDecoration\\波線", "Width"), "D:3");
}

// The home folder gets exactly one separator, also after one of its own; the
// shared folders the same; a missing one is empty or the program's folder.
TEST_F(ScriptSettingsTest, TheHomeAndSharedFoldersGetExactlyOneSeparator) {
  const std::string program = platform::ProgramFolder() + "/";
  const std::string none = RunSettings(
      "out(GETUSERHOMEDIRECTORY())\n"
      "local box = ByRef(0)\n"
      "out(APLIB_REGGETHOMEDIR(box), box.Value)\n"
      "out(SEARCHFOLDERPATH2('OVDic') == nil)\n"
      "local folder = ByRef(0)\n"
      "out(APLIB_REGSEARCHFOLDERPATH('OVDic', folder), folder.Value)\n");
  EXPECT_EQ(none, program + "\ntrue\t" + program + "\ntrue\ntrue\t" + program + "\n");
  const std::string home = std::string(kUserCommon) + "\\UserHomeDirectory";
  const std::string setup = std::string(kUserCommon) + "\\Setup\\Folder";
  PutString(home, "Path", "/home/ユーザー");
  PutString(setup, "OVDic", "/opt/mavo/辞書/");
  const std::string set = RunSettings(
      "out(GETUSERHOMEDIRECTORY())\n"
      "out(SEARCHFOLDERPATH2('OVDic'), SEARCHFOLDERPATH2('Missing') == nil)\n"
      "local folder = ByRef(0)\n"
      "out(APLIB_REGSEARCHFOLDERPATH('OVDic', folder), folder.Value)\n");
  EXPECT_EQ(set, "/home/ユーザー/\n/opt/mavo/辞書//\ttrue\ntrue\t/opt/mavo/辞書//\n");
  PutString(home, "Path", "/home/u/");
  EXPECT_EQ(RunSettings("out(GETUSERHOMEDIRECTORY())\n"), "/home/u//\n");
}

// An OLE server's program file from the classes' settings, else the input
// method's settings file.
TEST_F(ScriptSettingsTest, SearchFilePathFallsBackToTheInputMethodsSettingsFile) {
  EXPECT_EQ(RunSettings("out(SEARCHFILEPATH('Paint.Picture') == nil)\n"), "true\n");
  {
    std::ofstream ini(Folder() + "/Ruzo10w.INI", std::ios::binary);
    ini << "[" << platform::UnicodeToAnsi(u"環境") << "]\r\nDictionaryPath=/opt/ruzo\r\n";
  }
  EXPECT_EQ(RunSettings("out(SEARCHFILEPATH('Paint.Picture'))\n"), "DictionaryPath\n");
  platform::RegistryKey server;
  ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::LocalMachine,
                                          "Software\\Classes\\Paint.Picture\\Protocol\\StdFileEditing\\server", server),
            platform::ERROR_SUCCESS);
  ASSERT_EQ(server.SetString("", "/usr/bin/paint"), platform::ERROR_SUCCESS);
  EXPECT_EQ(RunSettings("out(SEARCHFILEPATH('Paint.Picture'))\n"), "/usr/bin/paint\n");
}

}  // namespace
}  // namespace mavo::host
