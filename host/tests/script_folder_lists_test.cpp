// The registered folders of the file dialogs as a user meets them: the
// dialog's file view shows a folder, the macro behind its menu item
// registers it (MAVO_REGISTFOLDER) after asking, and the two lists keep
// their counts and change stamps in the settings file.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_files_fixture.h"
#include "platform/window/message_box.h"

namespace mavo::host {
namespace {

using testing::kFileListPath;
using testing::kUrlFileListPath;
using testing::ScriptFilesTest;

// show(dialog, path): a file dialog of that name whose file view shows path;
// register(dialog, path) registers it; list(key) the stored folders in order.
constexpr char kDialogHelpers[] =
    "local function show(name, path)\n"
    "  local d = Dialogs:Add(name)\n"
    "  local v = d:GetControls('FileView') or d:AddControl('FileView', '')\n"
    "  v.Path = path\n"
    "  return d\n"
    "end\n"
    "local function register(name, path) return MAVO_REGISTFOLDER(show(name, path)) end\n"
    "local function list(key)\n"
    "  local a = FILERGETREGISTRY(key)\n"
    "  local t = {} local i = 1\n"
    "  while a['Folder' .. i] do t[#t + 1] = a['Folder' .. i] i = i + 1 end\n"
    "  return table.concat(t, ' ')\n"
    "end\n";

class ScriptFolderLists : public ScriptFilesTest {
 protected:
  std::string RunLists(const std::string& body) { return RunFiles(std::string(kDialogHelpers) + body); }
  void PutFolders(const char* path, std::initializer_list<const char*> folders, int count = 20) {
    PutDword(path, "FolderCount", static_cast<std::uint32_t>(count));
    int i = 1;
    for (const char* f : folders) PutString(path, "Folder" + std::to_string(i++), f);
  }
};

// A list that was never stored is completed and written: the folders' list
// keeps the defaults' count, the internet list gains both change stamps.
TEST_F(ScriptFolderLists, AMissingListIsReadWithItsCountAndTheStampsAndWritten) {
  const std::string out = RunLists(
      "UseManualClock(7000)\n"
      "FILERSETURLFOLDERMENUMODIFIED()\n"
      "local a = FILERGETREGISTRY('\\\\Common\\\\URLFileList')\n"
      "out(keysOf(a), a.FolderCount, a.FolderListTime, a.URLFolderListTime)\n"
      "out(journal('Registry.OVRegSetAArray', 'Registry.OVRegDelKey'))\n");
  const std::string key = "\\Common\\URLFileList";
  // The defaults' write, the completion (the key deleted first), the stamp.
  EXPECT_EQ(out, "FolderCount FolderListTime URLFolderListTime\t20\t7000\t7000\n"
                 "Registry.OVRegSetAArray " + key + "|Registry.OVRegDelKey " + key + "|Registry.OVRegSetAArray " +
                     key + "|Registry.OVRegSetAArray " + key + "\n");
  EXPECT_EQ(StoredValue(kUrlFileListPath, "FolderListTime"), "D:7000");
  EXPECT_EQ(StoredValue(kUrlFileListPath, "URLFolderListTime"), "D:7000");
  // The folders' own list stamps into the internet list's array.
  const std::string second = RunLists(
      "UseManualClock(9000)\n"
      "FILERSETFOLDERMENUMODIFIED()\n"
      "local a = FILERGETREGISTRY('\\\\Common\\\\URLFileList')\n"
      "out(a.FolderListTime, a.URLFolderListTime)\n"
      "out(journal('Registry.OVRegDelKey') == '')\n");
  EXPECT_EQ(second, "9000\t7000\ntrue\n");
}

// A new folder goes first and the others keep their order behind it; the
// user was asked with the folder in apostrophes.
TEST_F(ScriptFolderLists, ANewFolderIsRegisteredFirstAfterTheQuestion) {
  PutFolders(kFileListPath, {"/a", "/b", "/c"});
  platform::QueueMessageBoxAnswer(1);
  const std::string out = RunLists(
      "out(register('FileOpen', '/home/利用者/新しい & 古い'))\n"
      "out(list('\\\\Common\\\\FileList'))\n"
      "out(boxes())\n");
  EXPECT_EQ(out, "0\n/home/利用者/新しい & 古い /a /b /c\n"
                 "MsgBox.Static1.Caption='/home/利用者/新しい & 古い'を登録しますか。\n");
  EXPECT_EQ(StoredNames(kFileListPath), "Folder1 Folder2 Folder3 Folder4 FolderCount");
}

// A folder already listed moves to the top; the entries above it move down
// one place, those below keep theirs. The comparison ignores letter case.
TEST_F(ScriptFolderLists, AListedFolderMovesToTheTop) {
  PutFolders(kFileListPath, {"/one", "/two", "/Three", "/four", "/five"});
  platform::QueueMessageBoxAnswer(1);
  const std::string out = RunLists(
      "register('FileOpen', '/three')\n"
      "out(list('\\\\Common\\\\FileList'))\n");
  EXPECT_EQ(out, "/three /one /two /four /five\n");
  EXPECT_EQ(StoredValue(kFileListPath, "Folder6"), "-");
}

// A full list refuses, even a folder it holds, and nothing is written; a
// "no" writes nothing either; an empty view has nothing to register.
TEST_F(ScriptFolderLists, AFullListADeclinedQuestionAndAnEmptyViewChangeNothing) {
  struct Case {
    int count;
    const char* path;
    int answer;  // the button pressed on the box shown
    const char* box;
  } cases[] = {
      {3, "/b", 1, "登録できるフォルダの数を超えています。"},
      {3, "/new", 1, "登録できるフォルダの数を超えています。"},
      {20, "/new", 2, "'/new'を登録しますか。"},
      {20, "", 1, "登録するフォルダがありません。"},
  };
  for (const Case& c : cases) {
    PutFolders(kFileListPath, {"/a", "/b", "/c"}, c.count);
    platform::QueueMessageBoxAnswer(c.answer);
    const std::string out = RunLists(std::string("out(register('FileOpen', '") + c.path + "'))\n"
                                     "out(list('\\\\Common\\\\FileList'))\n"
                                     "out(journal('Registry.OVRegSetAArray \\\\Common\\\\FileList') == '')\n"
                                     "out(boxes())\n");
    EXPECT_EQ(out, std::string("0\n/a /b /c\ntrue\nMsgBox.Static1.Caption=") + c.box + "\n") << c.path << c.count;
  }
}

// The internet folders' dialogs register into their own list, a URL's
// backslashes turned into slashes; a path that is no URL is refused.
TEST_F(ScriptFolderLists, InternetFoldersGoToTheirListWithSlashes) {
  PutFolders(kUrlFileListPath, {"http://h/old/"});
  PutFolders(kFileListPath, {"/a"});
  platform::QueueMessageBoxAnswer(1);
  platform::QueueMessageBoxAnswer(1);
  platform::QueueMessageBoxAnswer(1);
  const std::string out = RunLists(
      "register('FileHtURLOpen', 'http:\\\\\\\\host\\\\dir\\\\sub')\n"
      "register('fileh01', 'http://host/second/')\n"
      "out(list('\\\\Common\\\\URLFileList'))\n"
      "out(register('FileHtURLOpen', '/home/not/a/url'), list('\\\\Common\\\\URLFileList'))\n"
      "out(list('\\\\Common\\\\FileList'))\n"
      "out(boxes())\n");
  EXPECT_EQ(out,
            "http://host/second/ http://host/dir/sub http://h/old/\n"
            "0\thttp://host/second/ http://host/dir/sub http://h/old/\n"
            "/a\n"
            "MsgBox.Static1.Caption='http://host/dir/sub'を登録しますか。|"
            "MsgBox.Static1.Caption='http://host/second/'を登録しますか。|"
            "MsgBox.Static1.Caption=登録するフォルダがありません。\n");
  EXPECT_EQ(StoredValue(kUrlFileListPath, "Folder2"), "S:http://host/dir/sub");
}

// A long folder is asked about with its middle folders left out: the first
// component, "..." and the trailing folders that fit 300 pixels.
TEST_F(ScriptFolderLists, ALongFolderIsShortenedInTheQuestion) {
  PutFolders(kFileListPath, {});
  platform::QueueMessageBoxAnswer(2);
  const std::string out = RunLists(
      "register('FileOpen', '/home/user/projects/二〇二六年/報告書/最終版/添付資料')\n"
      "out(boxes())\n");
  // 16 pixels a full-width character, 8 a half-width one: "/.../" and the
  // last three folders are 5 x 8 + 12 x 16 + 2 x 8 = 248, one more folder
  // would be 344.
  EXPECT_EQ(out, "MsgBox.Static1.Caption='/.../報告書/最終版/添付資料'を登録しますか。\n");
}

// A folder text without a separator is cut by its width: the fine step stops
// once the text and "..." are below the width (17 full-width characters and
// "..." are 296 pixels).
TEST_F(ScriptFolderLists, AFolderTextWithoutSeparatorsIsCutByItsWidthInTheQuestion) {
  PutFolders(kFileListPath, {});
  platform::QueueMessageBoxAnswer(2);
  const std::string out = RunLists(
      "register('FileOpen', 'ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴ')\n"
      "out(boxes())\n");
  EXPECT_EQ(out, "MsgBox.Static1.Caption='ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱ...'を登録しますか。\n");
}

// The file dialogs' popups: a kind no dialog has is nothing; the file
// view's kinds are menu bars of their own names.
TEST_F(ScriptFolderLists, PopupsOfUnknownKindsAreNothingAndTheFileViewsAreBars) {
  const std::string out = RunLists(
      "out(err(FILERGETPOPUPMENU, 4), err(FILERGETPOPUPMENU, 99))\n"
      "out(FILERGETPOPUPMENU(1).Name, FILERGETPOPUPMENU(13).Name, FILERGETPOPUPMENU(21).Name)\n");
  EXPECT_EQ(out, "ok nil\tok nil\nFdlgFileView\tFdlgMenuOpen\tFdlgFileViewRemove\n");
}

}  // namespace
}  // namespace mavo::host
