// Documents loaded by name as the file menus' commands load them through
// `mavo script`: into the current window or new ones, read-only for backup
// copies, after the password and the question for an unsaved document, with
// the window a failed load made closed again, and recorded while a macro is
// being recorded. The rooms not built yet (recent files, captions, the tool
// box) are recorders whose calls the script reads.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/tests/script_document_files_fixture.h"
#include "macro-library/files/load_commands.h"

namespace mavo::host {
namespace {

using testing::DocumentFilesTest;

using testing::kRecorderHelpers;

TEST_F(DocumentFilesTest, ADocumentOfTheControlsOwnSaveLoadsIntoTheWindowByItsPath) {
  const std::string out = RunDocs(
      "local F = FOLDER\n"
      "save(F .. '/報告.omd', '報告書の本文\\n二段落目')\n"
      "Windows:New('OV.MavoCtrl.1')\n"
      "calls()\n"
      "out(FILERNEWLOAD(F .. '/報告.omd'), text(), Document.Name, Document.Saved)\n"
      "out(plain(calls()))\n"
      "out(GETOVDOCUMENT().FullName == '')\n");
  EXPECT_EQ(out,
            "0\t報告書の本文/二段落目\t報告.omd\ttrue\n"
            "SetDocumentWindowCaption(報告.omd,0)|"
            "AddRecentFile(1=F/報告.omd,2=,3=0,4=0,5=1,6=0,7=0,8=False,9=)|ChangeTbxScreenMode|ChangeTbxScreenType|"
            "SetTbxCtrlTableParaStyle|RefreshPostcardToolBox(2)|ShowDocumentNameInToolBox|RefreshHyperlinkButtons|"
            "OpenSummarizeSearchDialog(1,1)|OpenSgmlSearchDialog(1)\n"
            "true\n");
}

// A UTF-8 text file of 30,000 units loads whole through its description:
// the load type by name, the code set given.
TEST_F(DocumentFilesTest, ALongTextFileLoadsWholeByItsDescription) {
  std::string body;
  for (int i = 0; i < 4000; ++i) body += "日本語の行です。\n";  // 8 units a paragraph
  std::ofstream(std::filesystem::path(Folder()) / "長文.txt") << body;
  const std::string out = RunDocs(
      "Windows:New('OV.MavoCtrl.1')\n"
      "local r = FILERNEWLOAD({FOLDER .. '/長文.txt', '', 'Text', 0, 1, 0, 0, false, 'UTF-8'})\n"
      "local t = text()\n"
      "out(r, utf8.len(t), t:sub(1, 24), Document.Type)\n");
  // 32,000 units and the 3,999 separators of text().
  EXPECT_EQ(out, "0\t35999\t日本語の行です。\tText\n");
}

// While a file loads the status bar's guidance asks the user to wait, and
// the guidance goes when the load is done; a file that is not there is
// refused before any wait begins.
TEST_F(DocumentFilesTest, TheGuidanceAsksToWaitWhileAFileLoads) {
  const std::string out = RunDocs(
      "local F = FOLDER\n"
      "save(F .. '/長い.omd', string.rep('待ち時間のある長い文書です。', 3000))\n"
      "Windows:New('OV.MavoCtrl.1')\n"
      "local function guidance()\n"
      "  local t = {}\n"
      "  for line in HostJournal():gmatch('[^\\n]+') do\n"
      "    local g = line:match('^StatusBar%.Guidance%.(.*)$')\n"
      "    if g then t[#t + 1] = g end\n"
      "  end\n"
      "  return table.concat(t, '|')\n"
      "end\n"
      "local before = guidance()\n"
      "out(FILERNEWLOAD(F .. '/長い.omd'), #text(), guidance():sub(#before + 1))\n"
      "before = guidance()\n"
      "out(FILERNEWLOAD(F .. '/無い.omd'), guidance():sub(#before + 1))\n");
  EXPECT_EQ(out,
            "0\t126000\tCaption=しばらくお待ちください|Visible=True|Visible=False|Caption= \n"
            "-1\t\n");
}

// Copies with ".bak" or a "$" extension are only read, and say so; the
// same file under its own name is not.
TEST_F(DocumentFilesTest, BackupCopiesLoadReadOnlyWithTheirNotice) {
  const std::string out = RunDocs(
      "local F = FOLDER\n"
      "save(F .. '/元.omd', '元の文書')\n"
      "local function copy(to) local i = io.open(F .. '/元.omd', 'rb') local b = i:read('a') i:close()\n"
      "  local o = io.open(F .. '/' .. to, 'wb') o:write(b) o:close() end\n"
      "copy('元.omd.bak') copy('元.$md') copy('元.BAK')\n"
      "Windows:New('OV.MavoCtrl.1')\n"
      "shown() calls()\n"
      "for _, n in ipairs({'元.omd.bak', '元.$md', '元.BAK', '元.omd'}) do\n"
      "  local r = FILERNEWLOAD(F .. '/' .. n)\n"
      "  out(n, r, text(), Document.Information.Editable, shown() == msg(0x1030842), calls():match('Caption%([^)]*%)'))\n"
      "end\n");
  EXPECT_EQ(out,
            "元.omd.bak\t0\t元の文書\tfalse\ttrue\tCaption(元.omd.bak,1)\n"
            "元.$md\t0\t元の文書\tfalse\ttrue\tCaption(元.$md,1)\n"
            "元.BAK\t0\t元の文書\tfalse\ttrue\tCaption(元.BAK,1)\n"
            "元.omd\t0\t元の文書\ttrue\tfalse\tCaption(元.omd,0)\n");
}

// A password asked and cancelled ends the load with 1 and the window keeps
// its document; the right one loads it.
TEST_F(DocumentFilesTest, ACancelledPasswordLeavesTheWindowAsItWas) {
  const std::string out = RunDocs(
      "local F = FOLDER\n"
      "save(F .. '/鍵.omd', '守られた文書') protect(F .. '/鍵.omd', 'かぎ')\n"
      "save(F .. '/前.omd', '前の文書')\n"
      "Windows:New('OV.MavoCtrl.1')\n"
      "FILERNEWLOAD(F .. '/前.omd')\n"
      "local typed\n"
      "function OpenDialog(name) if not typed then return 1 end FILERSETGLOBAL('Password', typed) return 0 end\n"
      "calls()\n"
      "out(FILERNEWLOAD(F .. '/鍵.omd'), text(), Document.Name, calls())\n"
      "typed = 'かぎ'\n"
      "out(FILERNEWLOAD(F .. '/鍵.omd'), text(), Document.Name, FILERGETGLOBAL('Password') == nil)\n"
      // Given in the description, the password is not asked.
      "typed = nil\n"
      "out(FILERNEWLOAD({F .. '/鍵.omd', 'かぎ'}), text())\n");
  EXPECT_EQ(out,
            "1\t前の文書\t前.omd\t\n"
            "0\t守られた文書\t鍵.omd\ttrue\n"
            "0\t守られた文書\n");
}

// Loading over a changed document asks first: anything but yes keeps it
// and answers 0; yes loads. Without a window one is made, and closed again
// when its load fails.
TEST_F(DocumentFilesTest, LoadingOverAnUnsavedDocumentAsksAndAFailedLoadLeavesNoWindow) {
  const std::string out = RunDocs(
      "local F = FOLDER\n"
      "save(F .. '/新.omd', '新しい文書')\n"
      "local data = {nil, nil, {F .. '/新.omd'}}\n"
      "shown()\n"
      "out(Windows.Count, EXECUTEDOCUMENTLOAD({nil, nil, {F .. '/無い.omd'}}, -1, false), Windows.Count, shown())\n"
      "Windows:New('OV.MavoCtrl.1')\n"
      "Document.Edit:Insert('書きかけ')\n"
      "answer(2)\n"
      "out(EXECUTEDOCUMENTLOAD(data, -1, false), text(), shown())\n"
      "answer(1)\n"
      "out(EXECUTEDOCUMENTLOAD(data, -1, false), text(), shown() == msg(0x10307D9), Windows.Count)\n"
      "Windows.Current:Close()\n"
      "out(Windows.Count, EXECUTEDOCUMENTLOAD(data, -1, false), Windows.Count, text())\n");
  EXPECT_EQ(out,
            "0\t-1\t0\t起動マクロファイルを使えません。\n"
            "0\t書きかけ\t編集中の文書を閉じて、ファイルを読み込みますか。\n"
            "0\t新しい文書\ttrue\t1\n"
            "0\t0\t1\t新しい文書\n");
}

// The start-up load opens each file in a window of its own and stops at
// the first that fails: its window is closed, the later files not tried.
TEST_F(DocumentFilesTest, TheStartupLoadStopsAtTheFirstFileThatFails) {
  const std::string out = RunDocs(
      "local F = FOLDER\n"
      "save(F .. '/一.omd', '一番目') save(F .. '/三.omd', '三番目')\n"
      "local r = EXECUTEDOCUMENTKIDOULOAD({nil, nil, {{F .. '/一.omd', F .. '/二.omd', F .. '/三.omd'}}})\n"
      "out(r, Windows.Count, text(Windows:Item(1).Document))\n"
      "out(EXECUTEDOCUMENTKIDOULOAD({nil, nil, {F .. '/三.omd'}}), Windows.Count, text())\n");
  EXPECT_EQ(out, "-1\t1\t一番目\n0\t2\t三番目\n");
}

// While a macro is recorded each load records its command with the
// arrays of its data: load 1446, start-up load 1450, load format 1448 and
// insert file 1444.
TEST_F(DocumentFilesTest, LoadsAreRecordedWithTheirArrays) {
  const std::string out = RunDocs(std::string(kRecorderHelpers) +
                                  "local F = FOLDER\n"
                                  "save(F .. '/記録.omd', '記録の文書')\n"
                                  "local f = io.open(F .. '/page.html', 'wb') f:write('<html><body>ページ</body></html>') f:close()\n"
                                  "f = io.open(F .. '/挿入.txt', 'wb') f:write('挿入文') f:close()\n"
                                  "Windows:New('OV.MavoCtrl.1')\n"
                                  "SETRECORDMACROFLG(true) SETDISCONTINUERECORDFLG(false)\n"
                                  "rec()\n"
                                  "local html = GETOVDOCUMENT() html:Open(F .. '/page.html')\n"
                                  "out(EXECUTEDOCUMENTLOAD({nil, nil, {html, '', 0, 0, true, 0, 0, false, 'UTF-8'}}, -1, false))\n"
                                  "out(plain(rec()))\n"
                                  "out(EXECUTEDOCUMENTKIDOULOAD({nil, nil, {F .. '/記録.omd', '', 'Auto', 3, false, 1}}))\n"
                                  "out(plain(rec()))\n"
                                  "out(EXECUTEDOCUMENTLOADFORMAT({nil, nil, {F .. '/記録.omd', ''}}))\n"
                                  "out(plain(rec()))\n"
                                  "local t = GETOVDOCUMENT() t:Open(F .. '/挿入.txt')\n"
                                  "out(EXECUTEDOCUMENTINSERTFILE({nil, nil, {t, '', 0, 'UTF-8'}}), text())\n"
                                  "out(plain(rec()))\n"
                                  "SETRECORDMACROFLG(false)\n");
  EXPECT_EQ(out,
            "0\n"
            "C1446(F/page.html,16,0,2,0,UTF-8)\n"
            "0\n"
            "C1450(F/記録.omd,0,3,1,1)\n"
            "0\n"
            "C1448(F/記録.omd)\n"
            "0\t挿入文/記録の文書\n"
            "C1444(F/挿入.txt,10,UTF-8)\n");
}

// The pending HTML load type: "Text" reads an HTML file as text for a load
// that uses it, which passes it where a direct load's goes; it is used once.
TEST_F(DocumentFilesTest, ThePendingHtmlLoadTypeIsUsedOnce) {
  const std::string out = RunDocs(
      "local F = FOLDER\n"
      "local f = io.open(F .. '/p.html', 'wb') f:write('<html><body><p>段落</p></body></html>') f:close()\n"
      "Windows:New('OV.MavoCtrl.1')\n"
      "MAVO_SETHTMLLOADTYPE('Text')\n"
      "calls()\n"
      "out(EXECUTEDOCUMENTLOAD({nil, nil, {F .. '/p.html'}}, -1, true), Document.xovHtmlReadType)\n"
      "out(plain(calls()))\n"
      "Document.xovHtmlReadType = 1\n"
      "out(EXECUTEDOCUMENTLOAD({nil, nil, {F .. '/p.html'}}, -1, true), Document.xovHtmlReadType)\n"
      "MAVO_SETHTMLLOADTYPE('HTML')\n"
      "out(EXECUTEDOCUMENTLOAD({nil, nil, {F .. '/p.html'}}, -1, true), Document.xovHtmlReadType)\n");
  // A direct load names the window from the document's own full name, runs
  // the dial-up step and leaves the tool box alone; a text type applies the
  // window's settings again and shows every item of the character information.
  EXPECT_EQ(out,
            "0\t2\n"
            "SetDocumentWindowCaption(p.html,0)|CloseDialUpConnections|AddRecentFile(1=F/p.html,2=,3=0,4=0,5=1,6=0,"
            "7=0,8=False,9=)|OpenSummarizeSearchDialog(1,1)|OpenSgmlSearchDialog(1)|JumpToStoredText(0)|"
            "ShowPresentStyle(111)|ShowCharacterInformation(1111111111111111)\n"
            "0\t1\n"
            "0\t1\n");
}

// The load result as the load format and insert commands translate it:
// bit 15 reported once and cleared, 10 reported and done, 1 to 19 done.
TEST_F(DocumentFilesTest, LoadResultsAreTranslated) {
  void* library = ::dlopen((platform::ProgramFolder() + "/libmavolib.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr);
  static decltype(&mavolib::TranslateLoadResult) translate = nullptr;
  translate = reinterpret_cast<decltype(translate)>(::dlsym(library, "_ZN4mavo7mavolib19TranslateLoadResultEi"));
  ASSERT_NE(translate, nullptr);
  const std::string out = Run(
      std::string(testing::kDocumentFileHelpers) +
          "Windows:New('OV.MavoCtrl.1')\n"
          "shown()\n"
          "local flag, notes = msg(0x103084E), msg(0x103084B)\n"
          "local function seen() local s = shown() return (s:gsub(flag:gsub('%p', '%%%0'), 'FLAG'):gsub(notes:gsub('%p', '%%%0'), 'NOTES')) end\n"
          "for _, c in ipairs({0x800A, 5, 25, 10, 0x8005, 0, 19, 20, 0x10000, 0x18005}) do out(c, translate(c), seen()) end\n",
      "translate", [](lua_State* L) {
        lua_register(L, "translate", [](lua_State* S) {
          lua_pushinteger(S, translate(static_cast<std::int32_t>(luaL_checkinteger(S, 1))));
          return 1;
        });
      });
  ::dlclose(library);
  EXPECT_EQ(out,
            "32778\t0\tFLAG|NOTES\n"
            "5\t0\t\n"
            "25\t25\t\n"
            "10\t0\tNOTES\n"
            "32773\t0\tFLAG\n"
            "0\t0\t\n"
            "19\t0\t\n"
            "20\t20\t\n"
            "65536\t65536\t\n"
            // Above 0xFFFF the bit is no flag.
            "98309\t98309\t\n");
}

}  // namespace
}  // namespace mavo::host

namespace mavo::host {
namespace {

using testing::DocumentFilesTest;

// The command line's edit-tool options apply to the first load only: bit
// 0x10 replaces the document's information instead of loading, bit 0x01
// loads in the edit tool's mode; neither names the window nor adds the file
// to the recent files, and both mark the document the KEB's.
TEST_F(DocumentFilesTest, TheEditToolOptionsApplyToTheFirstLoadOnly) {
  const std::string out = RunDocs(
      "local F = FOLDER\n"
      "save(F .. '/道具.omd', '道具の文書') save(F .. '/次.omd', '次の文書')\n"
      "Windows:New('OV.MavoCtrl.1')\n"
      "local function row(r) return r, Document.xovKEB, (plain(calls()):gsub('|?OpenS%a+Dialog%([%d,]*%)', '')) end\n"
      "calls()\n"
      "setEditTool(0x01)\n"
      "out(row(FILERNEWLOAD(F .. '/道具.omd')))\n"
      "out(text())\n"
      "out(row(FILERNEWLOAD(F .. '/次.omd')))\n"
      "setEditTool(0x10)\n"
      "out(row(FILERNEWLOAD(F .. '/道具.omd')))\n"
      "out(text())\n"
      "out(row(FILERNEWLOAD(F .. '/次.omd')))\n");
  // Once the document is the KEB's its window keeps its caption.
  const std::string tbx =
      "ChangeTbxScreenMode|ChangeTbxScreenType|SetTbxCtrlTableParaStyle|RefreshPostcardToolBox(2)|"
      "ShowDocumentNameInToolBox|RefreshHyperlinkButtons";
  const std::string recent = "AddRecentFile(1=F/次.omd,2=,3=0,4=0,5=1,6=0,7=0,8=False,9=)|";
  EXPECT_EQ(out, "0\ttrue\t" + tbx + "\n道具の文書\n0\ttrue\t" + recent + tbx + "\n0\ttrue\t" + tbx +
                     "\n次の文書\n0\ttrue\t" + recent + tbx + "\n");
}

// The document utility names the text code sets a text file loads in, the
// default first; a name of the list is found in any case.
TEST_F(DocumentFilesTest, TheUtilityNamesTheTextCodeSets) {
  const std::string out = RunDocs(
      "local u = GETOVDOCUTILITY()\n"
      "local l = u:GetCodeNameList(1, 'MavoV8.0Load')\n"
      "out(l[0], l[1], l[2], l[3], l[4])\n"
      "out(u:LookUpCodeNameByName('utf-8', 1, 'MavoV8.0Load'), '[' .. u:LookUpCodeNameByName('EUC', 1, 'MavoV8.0Load') .. ']')\n"
      "out(u:GetShortPath('/home/利用者/長い名前の文書.omd'))\n"
      "out(u:CheckPasswordOXW('/a.omd', ''))\n");
  EXPECT_EQ(out,
            "Through\tShiftJIS\tUnicode\tUTF-8\tnil\n"
            "UTF-8\t[]\n"
            "/home/利用者/長い名前の文書.omd\n"
            "-36\n");
}

}  // namespace
}  // namespace mavo::host
