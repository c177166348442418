// Documents saved by name as the file menus' commands save them through
// `mavo script`: under a new name with the save-type table of the document
// utility, in place, in the current format beside an older file, through the
// save dialog (its answers scripted), for the KEB component; the files read
// back by their bytes and loaded again, the recent files read back from the
// settings and the window captions by name.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/tests/page_setup_arguments.h"
#include "host/tests/script_document_files_fixture.h"

namespace mavo::host {
namespace {

using testing::DocumentFilesTest;

class DocumentSaveTest : public DocumentFilesTest {
 protected:
  void SetUp() override {
    DocumentFilesTest::SetUp();
    UseBuiltFollowUps();
  }
  std::string RunSaves(const std::string& body) { return RunDocs(std::string(kSaveHelpers) + body); }

  // head(path): the first bytes of a file as hex; exists(path); history():
  // the stored recent files' paths, "|"-joined up to the stored Count;
  // saveData(params): the save dialog's data as the dialog stores them;
  // dialogs(answer, params): OpenDialog scripted to answer (0 completed)
  // after storing params, noting each title in `titles`; grid(flow) a page of
  // 30 characters by 40 lines across (1) or down (2).
  static constexpr char kSaveHelpers[] =
      "local function head(p, n) local f = io.open(p, 'rb') if not f then return 'none' end\n"
      "  local b = f:read(n or 8) f:close() return (b:gsub('.', function(c) return string.format('%02X', c:byte()) end)) end\n"
      "local function exists(p) local f = io.open(p, 'rb') if f then f:close() return true end return false end\n"
      "local function history()\n"
      "  local h = GETREGFILEHISTORY('') local t = {}\n"
      "  for i = 1, h.Count or 0 do local e = h['Path' .. i] t[#t + 1] = type(e) == 'table' and plain(e[1] or '') or '-' end\n"
      "  return table.concat(t, '|')\n"
      "end\n"
      "titles = {}\n"
      "local function dialogs(answer, params)\n"
      "  function OpenDialog(name, arg)\n"
      "    titles[#titles + 1] = name .. ':' .. FILERGETDIALOGTYPE()\n"
      "    if params then SETDIALOGDATA({'別名で保存', {}, params}) end\n"
      "    return answer\n"
      "  end\n"
      "end\n";
};

// A long document saved under a new name is written in the control's own
// format, read back whole, named in the window's caption and put first in
// the recent files; across and down the page.
TEST_F(DocumentSaveTest, ALongDocumentSavedAsANewFileReadsBackWhole) {
  const std::string out = RunSaves(
      std::string(testing::kPageSetupArguments) +
      "local F = FOLDER\n"
      "SETREGFILEHISTORY('Count', 4) SETREGFILEHISTORY('Visible', false)\n"
      "for flow = 1, 2 do\n"
      "  Windows:New('OV.MavoCtrl.1')\n"
      "  if flow == 2 then\n"
      "    local s = Document.PageSetup s:__Initialize() local v = values(s)\n"
      "    v[5] = 2 v[13] = 60 v[14] = 40 v[46] = 0\n"
      "    s:__SetDocumentStyle(table.unpack(v, 1, #NAMES)) s:Reflect() s:__End()\n"
      "  end\n"
      "  local line = string.rep('縦横の文書を保存する。', 3)\n"  // 33 units a paragraph
      "  Document.Edit:Insert(string.rep(line .. '\\n', 999) .. '終わり')\n"
      "  local path = F .. '/長い文書' .. flow .. '.omd'\n"
      "  out(FILERSAVEAS({path, '題', '', '', 'MavoV8.0'}), head(path), Document.Saved, plain(Window.Caption))\n"
      "  Windows.Current:Close()\n"
      "  Windows:New('OV.MavoCtrl.1')\n"
      "  local t = (FILERNEWLOAD(path) == 0) and text() or ''\n"
      "  out(utf8.len(t), t:sub(-9), Document.PageSetup.__TextFlow, plain(Document.Information.FullName))\n"
      "  Windows.Current:Close()\n"
      "end\n"
      "out(history())\n");
  // 999 lines of 33 units, 3 units after them, and the 999 separators of text().
  EXPECT_EQ(out,
            "0\tD0CF11E0A1B11AE1\ttrue\t長い文書1.omd\n"
            "33969\t終わり\t1\tF/長い文書1.omd\n"
            "0\tD0CF11E0A1B11AE1\ttrue\t長い文書2.omd\n"
            "33969\t終わり\t2\tF/長い文書2.omd\n"
            "F/長い文書2.omd|F/長い文書1.omd|-|-\n");
}


// The read-only question: anything but yes saves nothing (and lets go of a
// document-file object handed in), yes saves.
TEST_F(DocumentSaveTest, DecliningTheReadOnlyQuestionSavesNothing) {
  const std::string out = RunSaves(
      "local F = FOLDER\n"
      "Windows:New('OV.MavoCtrl.1') Document.Edit:Insert('読み取り専用')\n"
      "shown()\n"
      "answer(2)\n"
      "out(FILERSAVEAS({F .. '/ro.omd', '', '', '', 'MavoV8.0', 0, true}), exists(F .. '/ro.omd'), shown() == msg(0x1030866))\n"
      "local file = GETOVDOCUMENT() save(F .. '/there.omd', 'x') file:Open(F .. '/there.omd')\n"
      "answer(2)\n"
      "out(FILERSAVEAS({file, '', '', '', 0, 0, true}), file.FullName == '', Document.Saved)\n"
      "answer(1)\n"
      "out(FILERSAVEAS({F .. '/ro.omd', '', '', '', 'MavoV8.0', 0, true}), head(F .. '/ro.omd', 4), Document.Saved)\n");
  EXPECT_EQ(out, "-1\tfalse\ttrue\n-1\ttrue\tfalse\n0\tD0CF11E0\ttrue\n");
}

// The save types the document utility lists, and the tests of codes, names
// and extensions against them.
TEST_F(DocumentSaveTest, TheSaveTypeTableComesFromTheDocumentUtility) {
  const std::string out = RunSaves(
      "local t = {}\n"
      "for _, e in ipairs(FILERGETSAVETYPEINFO()) do t[#t + 1] = table.concat({e[1], e[2], e[3], e[4]}, ',') end\n"
      "out(table.concat(t, '|'))\n"
      "out(FILERISCORRESPONDTOSAVETYPE('MavoV8.0'), FILERISCORRESPONDTOSAVETYPE('MavoV7.0'),\n"
      "    FILERISCORRESPONDTOSAVETYPE('NoSuchType'), FILERISCORRESPONDTOSAVETYPE(60), FILERISCORRESPONDTOSAVETYPE(70))\n"
      "for _, c in ipairs({{'', 1}, {'', 2}, {'memo', 1}, {'memo.', 1}, {'/a.b/memo', 1}, {'報告.omd', 1},\n"
      "    {'報告.OMD', 1}, {'x.txt', 2}, {'x.rtf', 2}, {'x.doc', 2}, {'x.omt', 3}}) do\n"
      "  out(c[1], c[2], '[' .. tostring(FILERGETEXTTYPE(c[1], c[2])) .. ']')\n"
      "end\n");
  EXPECT_EQ(out,
            "0,Mavo文書,omd,MavoV8.0|1,Mavoテンプレート,omt,MavoV8.0Template|60,Mavo６文書,obw,MavoV6.0|"
            "50,Mavo５文書,oaw,MavoV5.0|10,テキスト,txt,Text|15,リッチテキスト,rtf,RTFV1.0|16,HTML文書,htm,HTML\n"
            "true\tfalse\tfalse\ttrue\tfalse\n"
            "\t1\t[-2]\n\t2\t[-2]\nmemo\t1\t[-1]\nmemo.\t1\t[-1]\n/a.b/memo\t1\t[-1]\n報告.omd\t1\t[0]\n"
            "報告.OMD\t1\t[-1]\nx.txt\t2\t[Text]\nx.rtf\t2\t[RTFV1.0]\nx.doc\t2\t[]\nx.omt\t3\t[nil]\n");
}

// A sixth-release document opened from a.obw and saved in the current
// format as a.omd is offered for removal; its old file goes to the "$" copy
// when one is there, which then loads read-only. Saved as b.omd, nothing is
// offered.
TEST_F(DocumentSaveTest, TheOlderFileOfADocumentSavedInTheCurrentFormatBesideItIsOfferedForRemoval) {
  const std::string out = RunSaves(
      "local F = FOLDER\n"
      "local function older(name) save(F .. '/' .. name, '六版の文書', 'MavoV6.0') end\n"
      "local function again(name) Windows:New('OV.MavoCtrl.1') return FILERNEWLOAD(F .. '/' .. name), Document.Type end\n"
      "older('a.obw')\n"
      "local f = io.open(F .. '/a.$bw', 'wb') f:write('古い控え') f:close()\n"
      "out(again('a.obw'), Document.Information.Editable)\n"
      "shown()\n"
      "answer(1)\n"
      "out(FILERSAVEAS({F .. '/a.omd', '', '', '', 'MavoV8.0'}), Document.Type, shown() == msg(0x1030872))\n"
      "out(exists(F .. '/a.obw'), head(F .. '/a.$bw', 4), head(F .. '/a.omd', 4))\n"
      "Windows.Current:Close()\n"
      "out(again('a.$bw'))\n"
      "out(text(), Document.Information.Editable, shown() == msg(0x1030842))\n"
      "Windows.Current:Close()\n"
      // Declined: the old file stays.
      "older('a.obw') os.remove(F .. '/a.omd')\n"
      "out(again('a.obw'))\n"
      "answer(2)\n"
      "out(FILERSAVEAS({F .. '/a.omd', '', '', '', 0}), exists(F .. '/a.obw'), shown() == msg(0x1030872))\n"
      "Windows.Current:Close()\n"
      // Another stem: nothing is offered.
      "out(again('a.obw'))\n"
      "out(FILERSAVEAS({F .. '/b.omd', '', '', '', 0}), exists(F .. '/a.obw'), '[' .. shown() .. ']')\n");
  EXPECT_EQ(out,
            "0\ttrue\n"
            "0\tMavoV8.0\ttrue\n"
            "false\tD0CF11E0\tD0CF11E0\n"
            "0\tMavoV6.0\n"
            "六版の文書\tfalse\ttrue\n"
            "0\tMavoV6.0\n"
            "0\ttrue\ttrue\n"
            "0\tMavoV6.0\n"
            "0\ttrue\t[]\n");
}

// A third-release file goes with its companions CTL, ATR and DRW, up to the
// first one missing; only a yes removes anything.
TEST_F(DocumentSaveTest, AThirdReleaseFileGoesWithItsCompanionsUpToTheFirstMissing) {
  const struct {
    const char* present;
    int button;
    const char* left;
  } cases[] = {
      {"old.jsw old.CTL old.ATR old.DRW", 1, ""},
      {"old.jsw old.CTL old.DRW", 1, "old.DRW"},
      {"old.jsw old.ATR old.DRW", 1, "old.ATR old.DRW"},
      {"old.jsw old.CTL old.ATR old.DRW", 2, "old.ATR old.CTL old.DRW old.jsw"},
      {"old.jsw old.CTL old.ATR old.DRW", 3, "old.ATR old.CTL old.DRW old.jsw"},
  };
  std::string script =
      "local F = FOLDER\n"
      "local function left()\n"
      "  local t = {} for _, n in ipairs({'old.ATR', 'old.CTL', 'old.DRW', 'old.jsw'}) do\n"
      "    if exists(F .. '/' .. n) then t[#t + 1] = n end os.remove(F .. '/' .. n) end\n"
      "  return table.concat(t, ' ')\n"
      "end\n";
  std::string expected;
  for (const auto& c : cases) {
    script += std::string("for n in ('") + c.present + "'):gmatch('%S+') do local f = io.open(F .. '/' .. n, 'wb') f:write(n) f:close() end\n";
    script += "answer(" + std::to_string(c.button) + ")\n";
    script += "FILERDELETELOWERVERSION('Ver.3', F .. '/old.jsw') out('[' .. left() .. ']')\n";
    expected += std::string("[") + c.left + "]\n";
  }
  // A "$" copy there already goes, and the old file takes its name.
  script += "for _, n in ipairs({'old.jsw', 'old.$sw'}) do local f = io.open(F .. '/' .. n, 'wb') f:write(n) f:close() end\n"
            "answer(1) FILERDELETELOWERVERSION('Ver.7', F .. '/old.jsw')\n"
            "local f = io.open(F .. '/old.$sw', 'rb') out(exists(F .. '/old.jsw'), f:read('a')) f:close()\n";
  expected += "false\told.jsw\n";
  EXPECT_EQ(RunSaves(script), expected);
}

// The save command without a window touches nothing; an embedded window is
// saved in place and asks the editor for no backup whatever the option says,
// where a window of its own asks for one.
TEST_F(DocumentSaveTest, AnEmbeddedWindowIsSavedInPlaceWithoutABackup) {
  const std::string out = RunSaves(
      "local F = FOLDER\n"
      "out(Windows.Count, EXECUTEDOCUMENTSAVE())\n"
      "SETREGFILEOPTION('Backup', true)\n"
      "for _, embedded in ipairs({false, true}) do\n"
      "  local path = F .. '/控え' .. tostring(embedded) .. '.txt'\n"
      "  local f = io.open(path, 'wb') f:write('元の行') f:close()\n"
      "  Windows:New('OV.MavoCtrl.1')\n"
      "  FILERNEWLOAD({path, '', 'Text', 0, 1, 0, 0, false, 'UTF-8'})\n"
      "  Document.Edit:Insert('足した')\n"
      "  Window:RunEmbedded(embedded)\n"
      "  Document.xovProhibitSaveBackup = false\n"
      "  out(embedded, EXECUTEDOCUMENTSAVE(), Document.xovMakeBackFile, head(path, 15), Document.Saved)\n"
      "  Window:RunEmbedded(false)\n"
      "  Windows.Current:Close()\n"
      "end\n"
      "SETREGFILEOPTION('Backup', false)\n");
  // The file now begins with the inserted text: 足した元の行.
  EXPECT_EQ(out, "0\t1\nfalse\t0\ttrue\tE8B6B3E38197E3819FE58583E381AE\ttrue\n"
                 "true\t0\tfalse\tE8B6B3E38197E3819FE58583E381AE\ttrue\n");
}

// A new document goes to the save dialog "別名で保存": the dialog's data
// are saved and the file named in the caption and the recent files; a
// cancelled dialog saves nothing and answers -1.
TEST_F(DocumentSaveTest, ANewDocumentGoesToTheSaveAsDialog) {
  const std::string out = RunSaves(
      "local F = FOLDER\n"
      "SETREGFILEHISTORY('Count', 3) SETREGFILEHISTORY('Visible', false)\n"
      "Windows:New('OV.MavoCtrl.1') Document.Edit:Insert('新しい文書')\n"
      "dialogs(1)\n"
      "out(EXECUTEDOCUMENTSAVE(), table.concat(titles, ','), Document.Saved, history())\n"
      "dialogs(0, {F .. '/新規.omd', '', '', '', 'MavoV8.0', 0, false, 0, false, 0, false, false, ''})\n"
      "titles = {}\n"
      "out(EXECUTEDOCUMENTSAVE(), table.concat(titles, ','), Document.Saved, plain(Window.Caption), history())\n"
      "Document.Edit:Insert('また')\n"
      "titles = {}\n"
      "out(EXECUTEDOCUMENTSAVE(), #titles, Document.Saved)\n"
      "Windows.Current:Close()\n"
      "Windows:New('OV.MavoCtrl.1') out(FILERNEWLOAD(F .. '/新規.omd'), text())\n");
  EXPECT_EQ(out,
            "-1\tfilesave:別名で保存\tfalse\t-|-|-\n"
            "0\tfilesave:別名で保存\ttrue\t新規.omd\tF/新規.omd|-|-\n"
            "0\t0\ttrue\n"
            "0\t新しい文書また\n");
}

// Under quit type 2 nothing asks: a document that cannot be edited (read
// only, or new and so of no file yet) answers -1 without a dialog and its
// refusal becomes the document-close result (24); without the quit type the
// dialog opens.
TEST_F(DocumentSaveTest, QuitTypeTwoSavesSilentlyAndLeavesTheCloseResult) {
  const std::string out = RunSaves(
      "local F = FOLDER\n"
      "save(F .. '/元.omd', '元の文書')\n"
      "local i = io.open(F .. '/元.omd', 'rb') local b = i:read('a') i:close()\n"
      "local o = io.open(F .. '/元.$md', 'wb') o:write(b) o:close()\n"
      "Windows:New('OV.MavoCtrl.1') FILERNEWLOAD(F .. '/元.$md') Document.Edit:Insert('変更')\n"
      "shown()\n"
      "SETQUITTYPE(2)\n"
      "out(EXECUTEDOCUMENTSAVE(), GETDOCCLOSERESULT(), '[' .. shown() .. ']', GETXOVWARNINGMODE())\n"
      "Windows:New('OV.MavoCtrl.1') Document.Edit:Insert('新しい')\n"
      "dialogs(1)\n"
      "out(EXECUTEDOCUMENTSAVE(), GETDOCCLOSERESULT(), table.concat(titles, ','))\n"
      "SETQUITTYPE(0)\n"
      "titles = {}\n"
      "Windows.Current:Close()\n"
      "out(EXECUTEDOCUMENTSAVE(), table.concat(titles, ','), shown() ~= '')\n");
  EXPECT_EQ(out, "-1\t24\t[]\t1\n-1\t24\t\n-1\tfilesave:別名で保存\tfalse\n");
}

// An RTF document the application never saved goes to the current format:
// the name with the type's extension differs from its file, so the
// forced-save dialog opens and nothing is written in place; once saved by the
// application it is saved in place.
TEST_F(DocumentSaveTest, AForeignDocumentNeverSavedHereGoesToTheCurrentFormatThenInPlace) {
  const std::string out = RunSaves(
      "local F = FOLDER\n"
      "local f = io.open(F .. '/外.rtf', 'wb')\n"
      "f:write('{\\\\rtf1\\\\ansi{\\\\fonttbl{\\\\f0\\\\froman Times;}}\\\\f0 rtf words\\\\par}') f:close()\n"
      "Windows:New('OV.MavoCtrl.1')\n"
      "out(FILERNEWLOAD({F .. '/外.rtf', '', 102}), Document.Type, Document.xovSavedOnce)\n"
      "Document.Edit:Insert('足す')\n"
      "dialogs(1)\n"
      "out(EXECUTEDOCUMENTSAVE(), table.concat(titles, ','), exists(F .. '/外.omd'), head(F .. '/外.rtf', 5))\n"
      "titles = {}\n"
      "dialogs(0, {F .. '/外.omd', '', '', '', 0})\n"
      "out(EXECUTEDOCUMENTSAVE(), table.concat(titles, ','), head(F .. '/外.omd', 4), Document.Type, plain(Window.Caption))\n"
      "Windows.Current:Close()\n"
      "Windows:New('OV.MavoCtrl.1') FILERNEWLOAD({F .. '/外.rtf', '', 102})\n"
      "out(Document:Save(), Document.xovSavedOnce)\n"
      "Document.Edit:Insert('もう一度')\n"
      "titles = {}\n"
      "out(EXECUTEDOCUMENTSAVE(), #titles, Document.Type, head(F .. '/外.rtf', 5))\n"
      "Windows.Current:Close()\n"
      "Windows:New('OV.MavoCtrl.1') FILERNEWLOAD({F .. '/外.rtf', '', 102}) out(text())\n");
  EXPECT_EQ(out,
            "0\tRTFV1.0\tfalse\n"
            "-1\tfilesave:強制VER7保存\tfalse\t7B5C727466\n"
            "0\tfilesave:強制VER7保存\tD0CF11E0\tMavoV8.0\t外.omd\n"
            "0\ttrue\n"
            "0\t0\tRTFV1.0\t7B5C727466\n"
            "もう一度rtf words\n");
}

// The save-as commands record 1458 after a save done: a link save with its
// item and no title, the written RTF type as 15, the Unicode text type as
// 10 with "Unicode"; a cancelled dialog records nothing.
TEST_F(DocumentSaveTest, TheSaveAsCommandsRecordTheirArrays) {
  const std::string out = RunSaves(std::string(testing::kRecorderHelpers) +
      "local F = FOLDER\n"
      "Windows:New('OV.MavoCtrl.1') Document.Edit:Insert('記録する文書')\n"
      "SETRECORDMACROFLG(true) SETDISCONTINUERECORDFLG(false)\n"
      "rec()\n"
      "local function params(path, title, type, ...) return {path, title, '', '', type, ...} end\n"
      "out(EXECUTEDOCUMENTSAVEAS({nil, nil, params(F .. '/記録.omd', '題名', 'MavoV8.0', 1, false, 0, true, 2)}, 1), plain(rec()))\n"
      "out(EXECUTEDOCUMENTSAVEAS({nil, nil, params(F .. '/記録.rtf', '題名', 102, 0, true)}, 1), plain(rec()), head(F .. '/記録.rtf', 5))\n"
      "out(EXECUTEDOCUMENTSAVEAS({nil, nil, params(F .. '/記録2.omd', '題名', 0)}, 0), '[' .. rec() .. ']')\n"
      // The editor writes no Unicode text or link file of these names: the
      // worker's answer is the script's, the recording the command's own.
      "local given = {}\n"
      "function FilerSaveAs(p) given[#given + 1] = tostring(p[5]) return 0 end\n"
      "out(EXECUTEDOCUMENTSAVEAS({nil, nil, params(F .. '/記録.txt', '題名', 0x8000, 0, false, 0, false, 0, false, false, 'ShiftJIS')}, 1), plain(rec()))\n"
      "out(EXECUTEDOCUMENTSAVEAS({nil, nil, params(F .. '/記録.lnk', '題名', 'MavoLink1', 0, false, 3, false, 0, false, false, 'UTF-8')}, 1), plain(rec()))\n"
      "function FilerSaveAs(p) return 0x1030866 end\n"
      "out(EXECUTEDOCUMENTSAVEAS({nil, nil, params(F .. '/記録3.omd', '題名', 0)}, 1), '[' .. rec() .. ']', table.concat(given, ','))\n"
      "FilerSaveAs = nil\n"
      // Saved in place: 1458 with nothing; a new document's cancelled dialog records nothing.
      "Document.Edit:Insert('x')\n"
      "out(EXECUTEDOCUMENTSAVE(), '[' .. rec() .. ']')\n"
      "Windows:New('OV.MavoCtrl.1') Document.Edit:Insert('y')\n"
      "dialogs(1)\n"
      "out(EXECUTEDOCUMENTSAVE(), '[' .. rec() .. ']')\n"
      "SETRECORDMACROFLG(false)\n");
  EXPECT_EQ(out,
            "0\tC1458(F/記録.omd,題名,0,2,False,True,2)\n"
            "0\tC1458(F/記録.rtf,15,True)\t7B5C727466\n"
            "0\t[]\n"
            "0\tC1458(F/記録.txt,題名,10,1,False,False,Unicode)\n"
            "0\tC1458(F/記録.lnk,11,False,3,UTF-8)\n"
            "16975974\t[]\t32768,MavoLink1\n"
            "0\t[C1458()]\n"
            "-1\t[]\n");
}

// The ranges save-as writes the selected text into a file of its own and
// records 1460; declining the read-only question writes nothing.
TEST_F(DocumentSaveTest, SelectedRangesAreSavedIntoAFileOfTheirOwn) {
  const std::string out = RunSaves(std::string(testing::kRecorderHelpers) +
      "local F = FOLDER\n"
      "Windows:New('OV.MavoCtrl.1') Document.Edit:Insert('範囲の文\\n二行目')\n"
      "Document.Edit:SelectAll(1, false) Document.Ranges:Add()\n"
      "SETRECORDMACROFLG(true) SETDISCONTINUERECORDFLG(false)\n"
      "answer(6)\n"
      "out(EXECUTERANGESSAVEAS({nil, nil, {F .. '/範囲.txt', '', '', '', 'Text', true, 0, false, false, 'UTF-8'}}), exists(F .. '/範囲.txt'))\n"
      "local r = EXECUTERANGESSAVEAS({nil, nil, {F .. '/範囲.txt', '', '', '', 10, false, 0, false, false, 'UTF-8'}})\n"
      "local f = io.open(F .. '/範囲.txt', 'rb') local b = f and f:read('a') or '' if f then f:close() end\n"
      "out(r, (b:gsub('\\r?\\n', '/')), plain(editor.Text:match('C1460[^\\n]*')))\n"
      "SETRECORDMACROFLG(false)\n"
      "Document.Ranges:Release(2)\n");
  EXPECT_EQ(out, "-1\tfalse\n0\t範囲の文/二行目\tC1460(F/範囲.txt,,10,0,UTF-8)\n");
}

// A seventh-release document in a file whose name the current format keeps
// is its own file: saved in place, and with the automatic title on and no
// title, saved in the current format under the title its first text gives
// and recorded as 1458. Written over its own file, nothing is offered for
// removal: that would delete the document just saved.
TEST_F(DocumentSaveTest, AnOlderDocumentInItsOwnFileIsSavedThereWithAnAutomaticTitle) {
  const std::string out = RunSaves(std::string(testing::kRecorderHelpers) +
      "local F = FOLDER\n"
      "save(F .. '/七.omd', '七版の見出し\\n本文', 'MavoV7.0')\n"
      "Windows:New('OV.MavoCtrl.1')\n"
      "out(FILERNEWLOAD(F .. '/七.omd'), Document.Type)\n"
      "Document.Edit:Insert('新')\n"
      "shown()\n"
      "out(EXECUTEDOCUMENTSAVE(), Document.Type, Document.Saved, #titles)\n"
      "SETREGFILEOPTION('AutoTitle', true)\n"
      "SETRECORDMACROFLG(true) SETDISCONTINUERECORDFLG(false)\n"
      "Document.Edit:Insert('再')\n"
      "answer(1)\n"
      "out(EXECUTEDOCUMENTSAVE(), Document.Type, #titles, '[' .. shown() .. ']', head(F .. '/七.omd', 4))\n"
      "SETRECORDMACROFLG(false) SETREGFILEOPTION('AutoTitle', false)\n"
      "out(plain(editor.Text:match('C1458[^\\n]*') or '-'))\n"
      "Windows.Current:Close()\n"
      "Windows:New('OV.MavoCtrl.1') out(FILERNEWLOAD(F .. '/七.omd'), Document.Type, text())\n");
  EXPECT_EQ(out,
            "0\tMavoV7.0\n"
            "0\tMavoV7.0\ttrue\t0\n"
            "0\tMavoV8.0\t0\t[]\tD0CF11E0\n"
            "C1458(F/七.omd,七版の見出し本文新再,0,True,False,False,)\n"
            "0\tMavoV8.0\t七版の見出し/本文新再\n");
}

// Closing a window whose named document has changes asks by the window's
// caption: yes writes the file in place, no leaves the file as it was,
// cancel keeps the window (1); a save-all quit writes without asking.
TEST_F(DocumentSaveTest, ClosingAChangedDocumentAsksAndSavesItInPlace) {
  const std::string out = RunSaves(
      "MavoStatus:DefineCommand(12, '閉じる')\n"
      "local F = FOLDER\n"
      "local body = string.rep('閉じる前の本文。', 4000)\n"
      "save(F .. '/報告.omd', body)\n"
      "local function reread()\n"
      "  Windows:New('OV.MavoCtrl.1') FILERNEWLOAD(F .. '/報告.omd')\n"
      "  local t = text() Windows.Current:Close() return t\n"
      "end\n"
      "for _, c in ipairs({{1, 1}, {1, 2}, {1, 3}, {2}}) do\n"
      "  SETQUITTYPE(c[1])\n"
      "  local w = Windows:New('OV.MavoCtrl.1')\n"
      "  FILERNEWLOAD(F .. '/報告.omd')\n"
      "  Document.Cursor:JumpStart() Document.Edit:Insert('追記' .. (c[2] or 0))\n"
      "  shown()\n"
      "  if c[2] then answer(c[2]) end\n"
      "  local closes = _G['CANICLOSE?'](w, 0, false)\n"
      "  local result, saved, asked = GETDOCCLOSERESULT(), Document.Saved, shown()\n"
      "  w:Close()\n"
      "  local t = reread()\n"
      "  out(c[1], c[2] or '-', closes, result, saved, asked, t:sub(1, utf8.offset(t, 6) - 1), utf8.len(t))\n"
      "end\n");
  EXPECT_EQ(out,
            "1\t1\ttrue\t-1\ttrue\t「'報告.omd'」への変更を上書き保存しますか。\t追記1閉じ\t32003\n"
            "1\t2\ttrue\t-1\tfalse\t「'報告.omd'」への変更を上書き保存しますか。\t追記1閉じ\t32003\n"
            "1\t3\tfalse\t1\tfalse\t「'報告.omd'」への変更を上書き保存しますか。\t追記1閉じ\t32003\n"
            "2\t-\ttrue\t-1\ttrue\t\t追記0追記\t32006\n");
}

// The edit tool's document closes by its own rule: asked when its edit
// information says so, saved in place on yes, kept open on cancel.
TEST_F(DocumentSaveTest, ClosingAnEditToolDocumentFollowsItsOwnQuestion) {
  const std::string out = RunSaves(
      "MavoStatus:DefineCommand(12, '閉じる')\n"
      "local F = FOLDER\n"
      "save(F .. '/道具.omd', string.rep('道具の文書。', 5000))\n"
      "SETQUITTYPE(1)\n"
      "for _, a in ipairs({3, 1}) do\n"
      "  local w = Windows:New('OV.MavoCtrl.1')\n"
      "  FILERNEWLOAD(F .. '/道具.omd')\n"
      "  Document.xovKEB = true\n"
      "  w.xovOvEditInfo = {EditAsk = 1}\n"
      "  Document.Cursor:JumpStart() Document.Edit:Insert('変更' .. a)\n"
      "  shown() answer(a)\n"
      "  out(a, _G['CANICLOSE?'](w, 0, false), GETDOCCLOSERESULT(), Document.Saved, shown() == msg(0x10307CA))\n"
      "  w:Close()\n"
      "end\n"
      "Windows:New('OV.MavoCtrl.1') FILERNEWLOAD(F .. '/道具.omd') out(text():sub(1, 7))\n");
  EXPECT_EQ(out, "3\tfalse\t-1\tfalse\ttrue\n1\ttrue\t-1\ttrue\ttrue\n変更1\n");
}

// A changed document without a name is saved through the save dialog on
// close: cancelled, the window stays (1); a name the save cannot write
// stops the close with 2; a good name writes the file the document reads
// back from.
TEST_F(DocumentSaveTest, ClosingANewDocumentSavesItUnderTheNameTheDialogGives) {
  const std::string out = RunSaves(
      "MavoStatus:DefineCommand(12, '閉じる')\n"
      "local F = FOLDER\n"
      "SETQUITTYPE(1)\n"
      "for _, c in ipairs({{1, '/新規.omd'}, {0, '/無い/新規.omd'}, {0, '/新規.omd'}}) do\n"
      "  local w = Windows:New('OV.MavoCtrl.1')\n"
      "  w.Caption = '文書1'\n"
      "  Document.Edit:Insert(string.rep('名前のない文書。', 3000))\n"
      "  titles = {}\n"
      "  dialogs(c[1], {F .. c[2], '題名', '', '', 'MavoV8.0'})\n"
      "  shown() answer(1)\n"
      "  local closes = _G['CANICLOSE?'](w, 0, false)\n"
      "  out(c[1], plain(c[2]), closes, GETDOCCLOSERESULT(), shown(), table.concat(titles, ','), head(F .. '/新規.omd', 4))\n"
      "  w:Close()\n"
      "end\n"
      "Windows:New('OV.MavoCtrl.1') FILERNEWLOAD(F .. '/新規.omd') out(utf8.len(text()))\n");
  EXPECT_EQ(out,
            "1\t/新規.omd\tfalse\t1\t'文書1'への変更を保存しますか。\tfilesave:別名で保存\tnone\n"
            "0\t/無い/新規.omd\tfalse\t2\t'文書1'への変更を保存しますか。|文書を保存できませんでした。\tfilesave:別名で保存\tnone\n"
            "0\t/新規.omd\ttrue\t-1\t'文書1'への変更を保存しますか。\tfilesave:別名で保存\tD0CF11E0\n"
            "24000\n");
}

}  // namespace
}  // namespace mavo::host
