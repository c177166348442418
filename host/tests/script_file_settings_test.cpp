// The file commands' settings arrays, the common work folder, the options a
// dialog-opening macro hands on and the held dialog object, as macros use
// them through `mavo script`; what the settings file holds is read back from
// it, and a second run reads what the first one wrote.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_files_fixture.h"

namespace mavo::host {
namespace {

using testing::kFileListPath;
using testing::kUserCommon;
using testing::ScriptFilesTest;

// A fresh profile has no list: the read fails, the defaults (the count as
// the text "20") are written once and read back; the next run reads them.
TEST_F(ScriptFilesTest, AFreshFileListIsWrittenWithItsDefaultCountAsTextAndReadBack) {
  const std::string first = RunFiles(
      "local a = FILERGETREGISTRY('\\\\Common\\\\FileList')\n"
      "out(keysOf(a), a.FolderCount, type(a.FolderCount))\n"
      "out(journal('Registry.'))\n");
  EXPECT_EQ(first,
            "FolderCount\t20\tstring\n"
            "Registry.OVRegGetAArray \\Common\\FileList|Registry.OVRegSetAArray \\Common\\FileList|"
            "Registry.OVRegGetAArray \\Common\\FileList\n");
  EXPECT_EQ(StoredNames(kFileListPath), "FolderCount");
  EXPECT_EQ(StoredValue(kFileListPath, "FolderCount"), "S:20");
  const std::string second = RunFiles(
      "out(FILERGETREGISTRY('\\\\Common\\\\FileList').FolderCount)\n"
      "out(journal('Registry.'))\n");
  EXPECT_EQ(second, "20\nRegistry.OVRegGetAArray \\Common\\FileList\n");
}

// The external converters' key is read under its common name.
TEST_F(ScriptFilesTest, TheConverterListIsReadFromItsCommonKey) {
  const std::string out = RunFiles(
      "local a = FILERGETREGISTRY('\\\\OVVDA\\\\Etc\\\\ExtConvertMavo.6')\n"
      "out(keysOf(a), '[' .. a.ConvertFile .. ']')\n"
      "out(journal('Registry.'))\n");
  const std::string key = "\\Common\\OVVDA\\Etc\\ExtConvertMavo.6";
  EXPECT_EQ(out, "ConvertFile\t[]\nRegistry.OVRegGetAArray " + key + "|Registry.OVRegSetAArray " + key +
                     "|Registry.OVRegGetAArray " + key + "\n");
  EXPECT_EQ(StoredValue(std::string(kUserCommon) + "\\OVVDA\\Etc\\ExtConvertMavo.6", "ConvertFile"), "S:");
  EXPECT_EQ(StoredNames(std::string(kUserCommon) + "\\OVVDA\\Etc\\ExtConvertMavo.6"), "ConvertFile");
}

// Writing with delete first leaves only the new array's values; without it
// the values the array does not name stay.
TEST_F(ScriptFilesTest, DeleteFirstRemovesTheValuesTheNewArrayDoesNotHold) {
  struct Case {
    const char* deleteFirst;
    const char* names;
    const char* folder3;
  } cases[] = {{"true", "Folder1 FolderCount", "-"}, {"false", "Folder1 Folder2 Folder3 FolderCount", "S:/c"}};
  for (const Case& c : cases) {
    PutString(kFileListPath, "Folder1", "/a");
    PutString(kFileListPath, "Folder2", "/b");
    PutString(kFileListPath, "Folder3", "/c");
    const std::string out = RunFiles(std::string("out(FILERSETREGISTRY('\\\\Common\\\\FileList', "
                                                 "{Folder1 = '/ホーム/文書', FolderCount = 5}, ") +
                                     c.deleteFirst + "))\n"
                                     "out(keysOf(FILERGETREGISTRY('\\\\Common\\\\FileList')))\n");
    EXPECT_EQ(out, std::string("0\n") + c.names + "\n") << c.deleteFirst;
    EXPECT_EQ(StoredValue(kFileListPath, "Folder1"), "S:/ホーム/文書");
    EXPECT_EQ(StoredValue(kFileListPath, "FolderCount"), "D:5");
    EXPECT_EQ(StoredValue(kFileListPath, "Folder3"), c.folder3) << c.deleteFirst;
  }
}

// Only an array is written; anything else answers -1 and the key is not made.
TEST_F(ScriptFilesTest, SettingsThatAreNotAnArrayAreRefusedWithMinusOne) {
  const std::string out = RunFiles(
      "out(FILERSETREGISTRY('\\\\Common\\\\FileList', 'Folder1', true), "
      "FILERSETREGISTRY('\\\\Common\\\\FileList', 7, false), FILERSETREGISTRY('\\\\Common\\\\FileList', ByRef(3), true))\n"
      "out(journal('Registry.') == '')\n");
  EXPECT_EQ(out, "-1\t-1\t-1\ntrue\n");
  EXPECT_FALSE(Stored(kFileListPath));
}

// A by-reference array is followed to the array it names.
TEST_F(ScriptFilesTest, AByReferenceArrayIsWrittenAsTheArrayItNames) {
  const std::string out = RunFiles(
      "out(FILERSETREGISTRY('\\\\Common\\\\URLFileList', ByRef({Folder1 = 'http://h/a/'}), true))\n");
  EXPECT_EQ(out, "0\n");
  EXPECT_EQ(StoredValue(testing::kUrlFileListPath, "Folder1"), "S:http://h/a/");
}

// The work folder ends in exactly one separator whether the setting has one
// or not; without a setting it is the settings folder's own.
TEST_F(ScriptFilesTest, TheWorkFolderEndsInExactlyOneSeparator) {
  const std::string key = std::string(kUserCommon) + "\\WorkDirectory";
  for (const char* value : {"/srv/作業", "/srv/作業/"}) {
    PutString(key, "Path", value);
    EXPECT_EQ(RunFiles("out(FILERGETCOMMONWORKDIRECTORY())\n"), "/srv/作業/\n") << value;
  }
  ASSERT_EQ(Key(key).DeleteValue("Path"), platform::ERROR_SUCCESS);
  EXPECT_EQ(RunFiles("out(FILERGETCOMMONWORKDIRECTORY())\n"), Folder() + "/work/\n");
}

// The save options read back into as many variables as the caller gives:
// seven fill the first seven and leave the rest alone; the record stays.
TEST_F(ScriptFilesTest, TheSaveOptionsFillOnlyTheArgumentsGiven) {
  const std::string out = RunFiles(
      "local function refs(n) local r = {} for i = 1, n do r[i] = ByRef('untouched') end return r end\n"
      "local function shown(r) local t = {} for i, v in ipairs(r) do t[i] = type(v.Value) == 'table' and 'table' or tostring(v.Value) end return table.concat(t, ',') end\n"
      "local none = refs(7)\n"
      "out(FILERGETSAVEDIALOGOPTION(table.unpack(none)), shown(none))\n"
      "local v2 = ByRef({1, 2})\n"
      "FILERSETSAVEDIALOGOPTION('名前', 'b', 3.5, v2, true, false, 12, true, 40, 'last')\n"
      "v2.Value = 'changed later'\n"
      "local seven, ten = refs(7), refs(10)\n"
      "out(FILERGETSAVEDIALOGOPTION(table.unpack(seven)), shown(seven))\n"
      "out(FILERGETSAVEDIALOGOPTION(table.unpack(ten)), shown(ten))\n"
      "out(type(ten[4].Value), ten[4].Value[2])\n"
      "FILERSETSAVEDIALOGOPTION('x', 'y', 1, 2, false, true, 5)\n"
      "local again = refs(10)\n"
      "out(FILERGETSAVEDIALOGOPTION(table.unpack(again)), shown(again))\n"
      "FILERRESETSAVEDIALOGOPTION()\n"
      "local gone = refs(7)\n"
      "out(FILERGETSAVEDIALOGOPTION(table.unpack(gone)), shown(gone))\n");
  const std::string untouched7 = "untouched,untouched,untouched,untouched,untouched,untouched,untouched";
  EXPECT_EQ(out, "false\t" + untouched7 + "\n" +
                     "true\t名前,b,3.5,table,true,false,12\n"
                     "true\t名前,b,3.5,table,true,false,12,true,40,last\n"
                     "table\t2\n"
                     "true\tx,y,1,2,false,true,5,false,0,\n"
                     "false\t" + untouched7 + "\n");
}

// The load options: two texts while set, false and untouched variables after
// the reset.
TEST_F(ScriptFilesTest, TheLoadOptionsAreReadWhileSet) {
  const std::string out = RunFiles(
      "local a, b = ByRef('-'), ByRef('-')\n"
      "out(FILERGETLOADDIALOGOPTION(a, b), a.Value, b.Value)\n"
      "FILERSETLOADDIALOGOPTION('*.txt', '文書')\n"
      "FILERSETLOADDIALOGOPTION('*.omd', '文書ファイル')\n"
      "out(FILERGETLOADDIALOGOPTION(a, b), a.Value, b.Value)\n"
      "FILERRESETLOADDIALOGOPTION()\n"
      "local c, d = ByRef('-'), ByRef('-')\n"
      "out(FILERGETLOADDIALOGOPTION(c, d), c.Value, d.Value)\n"
      "FILERRESETLOADDIALOGOPTION()\n");
  EXPECT_EQ(out, "false\t-\t-\ntrue\t*.omd\t文書ファイル\nfalse\t-\t-\n");
}

// The held dialog object: an object (or one a reference names) is held,
// anything else leaves none, and the getter then answers Nothing.
TEST_F(ScriptFilesTest, TheHeldDialogObjectIsAnObjectOrNothing) {
  const std::string out = RunFiles(
      "local d = Dialogs:Add('FileOpen')\n"
      "out(MAVO_GETDIALOGOBJECT() == nil)\n"
      "MAVO_SETDIALOGOBJECT(d)\n"
      "out(MAVO_GETDIALOGOBJECT().Name)\n"
      "MAVO_SETDIALOGOBJECT(ByRef(Dialogs:Add('FileSave')))\n"
      "out(MAVO_GETDIALOGOBJECT().Name)\n"
      "MAVO_SETDIALOGOBJECT('FileOpen')\n"
      "out(MAVO_GETDIALOGOBJECT() == nil)\n");
  EXPECT_EQ(out, "true\nFileOpen\nFileSave\ntrue\n");
}

}  // namespace
}  // namespace mavo::host
