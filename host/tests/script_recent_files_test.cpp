// What follows a load or a save, as macros reach it by name through `mavo
// script`: the recent files read back from the settings after each change,
// the File menu's history items rebuilt, numbered window captions read by
// name, the stored search text dropped by a failed load; and a window's
// document saved for the KEB component after its question, and the dial-up
// step.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_document_files_fixture.h"

namespace mavo::host {
namespace {

using testing::DocumentFilesTest;

class RecentFilesTest : public DocumentFilesTest {
 protected:
  void SetUp() override {
    DocumentFilesTest::SetUp();
    UseBuiltFollowUps();
  }
  // entry(p): a stored history entry; paths(): the stored entries' paths up
  // to Count, "|"-joined (an empty entry as "", a missing one as "-");
  // fill(...): Count and the entries stored.
  std::string RunRecent(const std::string& body) {
    return RunDocs(
        "local function entry(p) return {p, '', 0, 0, 1, 0, 0, 0, 0, p} end\n"
        "local function paths()\n"
        "  local h = GETREGFILEHISTORY('') local t = {}\n"
        "  for i = 1, h.Count or 0 do local e = h['Path' .. i] t[#t + 1] = type(e) == 'table' and e[1] or '-' end\n"
        "  return table.concat(t, '|')\n"
        "end\n"
        "local function fill(count, ...)\n"
        "  local h = {Count = count, Visible = false}\n"
        "  for i, p in ipairs({...}) do h['Path' .. i] = entry(p) end\n"
        "  SETREGFILEHISTORY('', h)\n"
        "end\n" +
        body);
  }
};

// A path already listed moves to the top and the others keep their order; a
// new one pushes the oldest out of a full list; the password is never kept.
TEST_F(RecentFilesTest, AnAddedPathGoesFirstAndTheListNeverGrowsPastItsCount) {
  const std::string out = RunRecent(
      "fill(5, '/d/a.omd', '/d/b.omd', '/d/c.omd', '/d/d.omd', '/d/e.omd')\n"
      "MAVOINSERTFILELIST('/d/c.omd') out(paths())\n"
      "MAVOINSERTFILELIST({'/d/f.txt', 'ひみつ', 'Text', 1, 0, 1, 3, true, 'UTF-8'}) out(paths())\n"
      "local e = GETREGFILEHISTORY('Path1')\n"
      "out('[' .. e[2] .. ']', e[3], e[4], e[5], e[6], e[7], e[8], e[9], e[10])\n"
      "MAVOINSERTFILELIST({'/d/a.omd'}) out(paths())\n"
      "e = GETREGFILEHISTORY('Path1') out(e[3], e[8], e[9])\n"
      "MAVOINSERTFILELIST(42) out(paths())\n"
      "local u = CreateObject('OV.DocumentUtility.1') local r = u:RecentFileList() out(r[1], r[2])\n"
      // A long path is shown cut at its folders to the menu's width.
      "local long = '/' .. string.rep('とても長いフォルダの名前/', 6) .. '報告.omd'\n"
      "MAVOINSERTFILELIST(long)\n"
      "e = GETREGFILEHISTORY('Path1')\n"
      "out(e[1] == long, utf8.len(e[10]) < utf8.len(long), e[10]:sub(-11) == '/報告.omd', e[10]:find('...', 1, true) ~= nil)\n");
  EXPECT_EQ(out,
            "/d/c.omd|/d/a.omd|/d/b.omd|/d/d.omd|/d/e.omd\n"
            "/d/f.txt|/d/c.omd|/d/a.omd|/d/b.omd|/d/d.omd\n"
            // The truth value comes back from the settings as the text they keep.
            "[]\tText\t1\t0\t1\t3\tTrue\tUTF-8\t/d/f.txt\n"
            "/d/a.omd|/d/f.txt|/d/c.omd|/d/b.omd|/d/d.omd\n"
            "0\t0\t0\n"
            "/d/a.omd|/d/f.txt|/d/c.omd|/d/b.omd|/d/d.omd\n"
            "/d/a.omd\t/d/f.txt\n"
            "true\ttrue\ttrue\ttrue\n");
}

// Removing entries 1 and 3 of five leaves the former 2, 4 and 5 first and
// empty entries after them; one number alone is removed too.
TEST_F(RecentFilesTest, RemovedEntriesCloseUpAndEmptyEntriesFillTheCount) {
  const std::string out = RunRecent(
      "fill(5, '/d/a.omd', '/d/b.omd', '/d/c.omd', '/d/d.omd', '/d/e.omd')\n"
      "MAVOREMOVEFILELIST({1, 3}) out(paths())\n"
      "local e = GETREGFILEHISTORY('Path5') out(#e, '[' .. e[1] .. ']', e[3])\n"
      "MAVOREMOVEFILELIST(2) out(paths())\n"
      "MAVOREMOVEFILELIST('2') out(paths())\n"
      // A write of the history keeps the entries it does not name.
      "fill(3, '/d/x.omd') out(paths())\n"
      "MAVOREMOVEFILELIST(1) out(paths())\n");
  EXPECT_EQ(out,
            "/d/b.omd|/d/d.omd|/d/e.omd||\n"
            "7\t[]\t0\n"
            "/d/b.omd|/d/e.omd|||\n"
            "/d/b.omd|/d/e.omd|||\n"
            "/d/x.omd|/d/e.omd|\n"
            "/d/e.omd||\n");
}

// Each write of the history rebuilds the File menus: the items from the last
// back to "History1" go, and a visible history's items are built again
// from the stored entries (a bar without a File menu has none to rebuild).
TEST_F(RecentFilesTest, WritingTheHistoryRebuildsTheFileMenusHistoryItems) {
  const std::string out = RunRecent(
      "local err = function(f, ...) local ok, e = pcall(f, ...) return ok and 'ok' or string.format('%08X', e.code) end\n"
      "local bar = Application.MenuBars:Item('ﾒｲﾝﾒﾆｭｰ')\n"
      "out(err(SETREGFILEHISTORY, 'Visible', true))\n"
      "SETREGFILEHISTORY('Visible', false)\n"
      "local file = bar.Menus:AddMenu('ファイル(&F)', nil, 0) file.Name = 'File'\n"
      "local m = file.Menus\n"
      "local function items(...) for _, n in ipairs({...}) do m:AddItem(n, '', 0, 0).Name = n end end\n"
      "local function history()\n"
      "  local t = {} for i = 1, m.Count do local it = m:Item(i)\n"
      "    if it.Name:match('^History') then t[#t + 1] = it.Name .. '=' .. it.Caption end end\n"
      "  return table.concat(t, ',')\n"
      "end\n"
      "items('Open', 'Save', 'History1', 'History2', 'Quit')\n"
      "out(err(SETREGFILEHISTORY, 'Count', 3), m.Count, m:Item(1).Name, m:Item(2).Name)\n"
      "fill(3, '/d/a.omd', '/d/b.omd')\n"
      "out(err(SETREGFILEHISTORY, 'Visible', true), history())\n"
      "MAVOINSERTFILELIST('/d/c.omd')\n"
      "out(history())\n"
      "SETREGFILEHISTORY('Visible', false)\n"
      "out('[' .. history() .. ']')\n");
  EXPECT_EQ(out,
            "ok\n"
            "ok\t2\tOpen\tSave\n"
            "ok\tHistory1=&1 /d/a.omd,History2=&2 /d/b.omd,History3=&3 ,HistoryRemove=履歴削除(&D)...\n"
            "History1=&1 /d/c.omd,History2=&2 /d/a.omd,History3=&3 /d/b.omd,HistoryRemove=履歴削除(&D)...\n"
            "[]\n");
}

// A caption numbered for a name other windows carry with 1 and 2 (in any
// case) gets 3; an embedded window's caption stays.
TEST_F(RecentFilesTest, ANumberedCaptionTakesTheFirstNumberNoOtherWindowCarries) {
  const std::string out = RunRecent(
      "local F = FOLDER\n"
      "save(F .. '/元.omd', '元の文書')\n"
      "local i = io.open(F .. '/元.omd', 'rb') local b = i:read('a') i:close()\n"
      "local o = io.open(F .. '/元.$md', 'wb') o:write(b) o:close()\n"
      "Windows:New('OV.MavoCtrl.1') Window.Caption = '元.$md<1>'\n"
      "Windows:New('OV.MavoCtrl.1') Window.Caption = '元.$MD<2>'\n"
      "Windows:New('OV.MavoCtrl.1') Window.Caption = '元.$md<4>'\n"
      "Windows:New('OV.MavoCtrl.1')\n"
      "out(FILERNEWLOAD(F .. '/元.$md'), Window.Caption)\n"
      "out(FILERNEWLOAD(F .. '/元.$md'), Window.Caption)\n"
      "out(FILERNEWLOAD(F .. '/元.omd'), Window.Caption)\n"
      "Windows:New('OV.MavoCtrl.1') Window.Caption = '外から' Window:RunEmbedded(true)\n"
      "out(FILERNEWLOAD(F .. '/元.omd'), Window.Caption)\n"
      "Window:RunEmbedded(false)\n");
  EXPECT_EQ(out, "0\t元.$md<3>\n0\t元.$md<3>\n0\t元.omd\n0\t外から\n");
}

// The search text given with an open request is used once: a failed load
// drops it without moving the cursor; after a load it is searched for, which
// the editing commands do (not built yet).
TEST_F(RecentFilesTest, AFailedLoadDropsTheStoredSearchText) {
  const std::string out = RunRecent(
      "local err = function(f, ...) local ok, e = pcall(f, ...) return ok and ('ok ' .. tostring(e)) or string.format('%08X', e.code) end\n"
      "local F = FOLDER\n"
      "save(F .. '/探す.omd', '一段落目\\n探す言葉のある段落')\n"
      "Windows:New('OV.MavoCtrl.1')\n"
      "shown()\n"
      "SETFDLGSEARCHSTRING('探す言葉')\n"
      "out(err(EXECUTEDOCUMENTLOAD, {nil, nil, {F .. '/無い.omd'}}, -1, false), shown() ~= '')\n"
      "out(err(EXECUTEDOCUMENTLOAD, {nil, nil, {F .. '/探す.omd'}}, -1, false), text())\n"
      "SETFDLGSEARCHSTRING('探す言葉')\n"
      "out(err(EXECUTEDOCUMENTLOAD, {nil, nil, {F .. '/探す.omd'}}, -1, false), text())\n"
      "out(err(EXECUTEDOCUMENTLOAD, {nil, nil, {F .. '/探す.omd'}}, -1, false))\n");
  EXPECT_EQ(out,
            "ok -1\ttrue\n"
            "ok 0\t一段落目/探す言葉のある段落\n"
            "80004001\t一段落目/探す言葉のある段落\n"
            "ok 0\n");
}

// The summarize dialog's undo state is passed on through its library.
TEST_F(RecentFilesTest, TheSummarizeStatusChangeReachesItsDialog) {
  const std::string out = RunRecent(
      "local n = 0\n"
      "function SummarizeDlgUndo() n = n + 1 end\n"
      "SMISTATUSCHANGED() SMISTATUSCHANGED()\n"
      "out(n)\n");
  EXPECT_EQ(out, "2\n");
}

// The KEB save: a saved document answers 0 without asking; with "EditAsk" 1
// the question decides: no keeps the document and stores 2, so that later
// calls skip without asking; cancel refuses; yes writes the file.
TEST_F(RecentFilesTest, TheKebSaveAsksOnceAndANoIsRemembered) {
  const std::string out = RunRecent(
      "local F = FOLDER\n"
      "save(F .. '/連携.omd', '連携の文書')\n"
      "Windows:New('OV.MavoCtrl.1') FILERNEWLOAD(F .. '/連携.omd')\n"
      "local w = Windows.Current\n"
      "shown()\n"
      "out(MAVO_KEBEXECDOCUMENTSAVE(w, 1), '[' .. shown() .. ']')\n"
      "Document.Edit:Insert('追記')\n"
      "Window.xovOvEditInfo = {EditAsk = 1, EditParam = ''}\n"
      "answer(2)\n"
      "out(MAVO_KEBEXECDOCUMENTSAVE(w, 1), shown() == msg(0x10307CA), Window.xovOvEditInfo.EditAsk, Document.Saved)\n"
      "out(MAVO_KEBEXECDOCUMENTSAVE(w, 1), '[' .. shown() .. ']', Document.Saved)\n"
      "out(MAVO_KEBEXECDOCUMENTSAVE(w, 3), Document.Saved)\n"
      "Window.xovOvEditInfo = {EditAsk = 1}\n"
      "answer(3)\n"
      "out(MAVO_KEBEXECDOCUMENTSAVE(w, 1), Document.Saved, shown() == msg(0x10307CA))\n"
      "answer(1)\n"
      "out(MAVO_KEBEXECDOCUMENTSAVE(w, 1), Document.Saved, Document.xovSpecialKEB, shown() == msg(0x10307CA))\n"
      "Document.Edit:Insert('もう一つ')\n"
      "out(MAVO_KEBEXECDOCUMENTSAVE(w, 2), Document.Saved, '[' .. shown() .. ']')\n"
      "Windows.Current:Close()\n"
      "Windows:New('OV.MavoCtrl.1') FILERNEWLOAD(F .. '/連携.omd') out(text())\n");
  EXPECT_EQ(out,
            "0\t[]\n"
            "0\ttrue\t2\tfalse\n"
            "0\t[]\tfalse\n"
            "0\tfalse\n"
            "-1\tfalse\ttrue\n"
            "0\ttrue\tfalse\ttrue\n"
            "0\ttrue\t[]\n"
            "連携の文書追記もう一つ\n");
}

// There are no dial-up connections here: nothing is offered.
TEST_F(RecentFilesTest, WithoutDialupConnectionsNothingIsOffered) {
  const std::string out = RunRecent(
      "local opened = 0\n"
      "function OpenDialog() opened = opened + 1 return 0 end\n"
      "local u = CreateObject('OV.DocumentUtility.1')\n"
      "out(MAVO_KILLDIALUPCONNECT(), opened, type(u:GetDialupConnectList()), #u:GetDialupConnectList())\n");
  EXPECT_EQ(out, "0\t0\ttable\t0\n");
}

}  // namespace
}  // namespace mavo::host
