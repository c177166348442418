// The popups of the registered folders as a file dialog shows them: built
// from the list once, rebuilt only after the list changed, and kept in step
// when the dialog registers a folder. The menu bars are the host's.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_files_fixture.h"
#include "platform/window/message_box.h"

namespace mavo::host {
namespace {

using testing::kFileListPath;
using testing::kUrlFileListPath;
using testing::ScriptFilesTest;

// items(bar): the bar's entries as "caption" ("-" for a separator), with the
// command of a folder item after a '>'; builds(): the times the folders'
// popup was made.
constexpr char kMenuHelpers[] =
    "local function items(bar)\n"
    "  local m, t = bar.Menus, {}\n"
    "  for i = 1, m.Count do\n"
    "    local e = m(i)\n"
    "    if e.Caption == '' and (e.Name or '') == '' then t[#t + 1] = '-'\n"
    "    elseif e.CommandType == -1 then t[#t + 1] = e.Caption .. '>' .. e.Command\n"
    "    else t[#t + 1] = e.Caption .. ':' .. e.Name end\n"
    "  end\n"
    "  return table.concat(t, ' ')\n"
    "end\n"
    "local function builds(name)\n"
    "  local n = 0\n"
    "  for l in HostJournal():gmatch('[^\\n]+') do if l == 'MenuBars.Add ' .. name .. ' 2' then n = n + 1 end end\n"
    "  return n\n"
    "end\n"
    "local function register(name, path)\n"
    "  local d = Dialogs:Add(name)\n"
    "  local v = d:GetControls('FileView') or d:AddControl('FileView', '')\n"
    "  v.Path = path\n"
    "  return MAVO_REGISTFOLDER(d)\n"
    "end\n";

class ScriptFolderMenus : public ScriptFilesTest {
 protected:
  std::string RunMenus(const std::string& body) { return RunFiles(std::string(kMenuHelpers) + body); }
  void PutFolders(const char* path, std::initializer_list<const char*> folders) {
    PutDword(path, "FolderCount", 20);
    int i = 1;
    for (const char* f : folders) PutString(path, "Folder" + std::to_string(i++), f);
  }
};

TEST_F(ScriptFolderMenus, AnEmptyListGivesThePopupItsTwoFixedItemsOnly) {
  PutFolders(kFileListPath, {});
  const std::string out = RunMenus("out(items(FILERGETPOPUPMENU(2)))\n");
  EXPECT_EQ(out, "登録(&A):Regist 編集(&E)...:Edit\n");
}

TEST_F(ScriptFolderMenus, ThePopupIsRebuiltAfterTheListChangedAndNotOtherwise) {
  PutFolders(kFileListPath, {"/home/利用者/文書", "/srv/共有"});
  const std::string out = RunMenus(
      "UseManualClock(1000)\n"
      "local bar = FILERGETPOPUPMENU(2)\n"
      "out(items(bar), builds('FdlgFolder'))\n"
      "FILERGETPOPUPMENU(2)\n"
      "out(builds('FdlgFolder'))\n"
      "FILERSETREGISTRY('\\\\Common\\\\FileList', {FolderCount = 20, Folder1 = '/新しい'}, true)\n"
      "UseManualClock(2000)\n"
      "FILERSETFOLDERMENUMODIFIED()\n"
      "out(items(FILERGETPOPUPMENU(2)), builds('FdlgFolder'))\n"
      "out(builds('FdlgFolder'), items(FILERGETPOPUPMENU(2)), builds('FdlgFolder'))\n");
  EXPECT_EQ(out,
            "/home/利用者/文書>/home/利用者/文書 /srv/共有>/srv/共有 - 登録(&A):Regist 編集(&E)...:Edit\t1\n"
            "1\n"
            "/新しい>/新しい - 登録(&A):Regist 編集(&E)...:Edit\t2\n"
            "2\t/新しい>/新しい - 登録(&A):Regist 編集(&E)...:Edit\t2\n");
}

// A registration adds the folder's item to the top of the open popup (an
// item added in mode 2 goes before the current one, the first); a listed
// folder's old item goes; an empty popup gains its separator; the popup is
// not built again.
TEST_F(ScriptFolderMenus, ARegisteredFolderTopsTheOpenPopup) {
  PutFolders(kFileListPath, {});
  for (int i = 0; i < 3; ++i) platform::QueueMessageBoxAnswer(1);
  const std::string out = RunMenus(
      "UseManualClock(1000)\n"
      "local bar = FILERGETPOPUPMENU(2)\n"
      "register('FileOpen', '/a')\n"
      "out(items(bar))\n"
      "register('FileOpen', '/b')\n"
      "register('FileOpen', '/a')\n"
      "out(items(bar))\n"
      "FILERGETPOPUPMENU(2)\n"
      "out(builds('FdlgFolder'))\n");
  EXPECT_EQ(out,
            "/a>/a - 登録(&A):Regist 編集(&E)...:Edit\n"
            "/a>/a /b>/b - 登録(&A):Regist 編集(&E)...:Edit\n"
            "1\n");
}

TEST_F(ScriptFolderMenus, TheInternetFoldersHaveTheirOwnPopup) {
  PutFolders(kUrlFileListPath, {"http://h/a/"});
  const std::string out = RunMenus(
      "local bar = FILERGETPOPUPMENU(12)\n"
      "out(items(bar), builds('URLFdlgFolder'), builds('FdlgFolder'))\n");
  EXPECT_EQ(out, "http://h/a/>http://h/a/ - 登録(&A):Regist 編集(&E)...:Edit\t1\t0\n");
}

}  // namespace
}  // namespace mavo::host
