// Documents opened into windows of their own by name through `mavo script`:
// a path, a recent-file number or a description into a fresh window (or the
// one untouched new window), files dropped on the application each into its
// own window, and temporary files loaded as new documents and deleted.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_document_files_fixture.h"

namespace mavo::host {
namespace {

using testing::DocumentFilesTest;

class NewWindowOpenTest : public DocumentFilesTest {
 protected:
  void SetUp() override {
    DocumentFilesTest::SetUp();
    UseBuiltFollowUps();
  }
  // texts(): each window's document text, "|"-joined; exists(path).
  std::string RunOpens(const std::string& body) {
    return RunDocs(
        "local function texts() local t = {} for i = 1, Windows.Count do t[#t + 1] = text(Windows:Item(i).Document) end\n"
        "  return table.concat(t, '|') end\n"
        "local function exists(p) local f = io.open(p, 'rb') if f then f:close() return true end return false end\n" +
        body);
  }
};

// One untouched new window takes the document; a changed one stays and a
// second window opens; a load that fails closes the window it made.
TEST_F(NewWindowOpenTest, AnUntouchedNewWindowIsReusedAndAFailedLoadClosesTheWindowItMade) {
  const std::string out = RunOpens(
      "local F = FOLDER\n"
      "save(F .. '/一.omd', '一つ目') save(F .. '/二.omd', '二つ目') save(F .. '/旧.omd', '旧い')\n"
      "setVersion(F .. '/旧.omd', 2)\n"
      "Windows:New('OV.MavoCtrl.1')\n"
      "out(FILERNEWOPEN(F .. '/一.omd'), Windows.Count, texts(), Window.Caption)\n"
      "out(FILERNEWOPEN(F .. '/二.omd'), Windows.Count, texts())\n"
      "Windows:Item(2):Close()\n"
      "Document.Edit:Insert('変えた')\n"
      "local r = FILERNEWOPEN(F .. '/旧.omd')\n"
      "out(r ~= 0, Windows.Count, texts())\n"
      "out(FILERNEWOPEN(F .. '/無い.omd') ~= 0, Windows.Count)\n");
  EXPECT_EQ(out,
            "0\t1\t一つ目\t一.omd\n"
            "0\t2\t一つ目|二つ目\n"
            "true\t1\t一つ目変えた\n"
            "true\t1\n");
}

// A recent-file number opens its entry's file; an empty entry does nothing;
// an empty value opens an empty window. The open is recorded as 1452.
TEST_F(NewWindowOpenTest, ARecentFileNumberOpensItsEntryAndTheOpenIsRecorded) {
  const std::string out = RunOpens(std::string(testing::kRecorderHelpers) +
      "local F = FOLDER\n"
      "save(F .. '/最近.omd', '最近の文書')\n"
      "SETREGFILEHISTORY('', {Count = 3, Visible = false, Path1 = {F .. '/最近.omd', '', 0, 0, 1, 0, 0, 0, 0, 'x'},\n"
      "  Path2 = {'', '', 0, 0, 0, 0, 0}})\n"
      "SETRECORDMACROFLG(true) SETDISCONTINUERECORDFLG(false)\n"
      "MAVOFILENEWOPEN(2) out(Windows.Count)\n"

      "MAVOFILENEWOPEN(1) out(Windows.Count, texts(), plain(editor.Text:match('C1452[^\\n]*') or '-'))\n"
      "SETRECORDMACROFLG(false)\n"
      "MAVOFILENEWOPEN('') out(Windows.Count, texts())\n"
      // A second empty window is not the only one: a path opens a third.
      "save(F .. '/次.omd', '次の文書')\n"
      "MAVOFILENEWOPEN(F .. '/次.omd') out(Windows.Count, texts())\n");
  EXPECT_EQ(out, "0\n1\t最近の文書\tC1452(F/最近.omd,0,False,2,False)\n2\t最近の文書|\n3\t最近の文書||次の文書\n");
}

// Three dropped files open each in its own window; the last is not tested
// first. A file the editor cannot read asks, and a stop leaves the rest.
TEST_F(NewWindowOpenTest, DroppedFilesOpenEachInItsOwnWindowUntilAQuestionStopsThem) {
  const std::string out = RunOpens(
      "local F = FOLDER\n"
      "save(F .. '/a.omd', '甲') save(F .. '/b.omd', '乙') save(F .. '/c.omd', '丙')\n"
      "save(F .. '/other.omd', '他') setVersion(F .. '/other.omd', 3, 'OV Other')\n"
      "FILERDROPFILES(3, DroppedFiles(F .. '/a.omd', F .. '/b.omd', F .. '/c.omd'), 0, 0, nil)\n"
      "out(Windows.Count, texts(), Application.Active)\n"
      "while Windows.Count > 0 do Windows:Item(1):Close() end\n"
      "shown()\n"
      "answer(2)\n"
      "FILERDROPFILES(3, DroppedFiles(F .. '/a.omd', F .. '/other.omd', F .. '/c.omd'), 0, 0, nil)\n"
      "out(Windows.Count, texts(), shown() == msg(0x1030848) .. '|' .. msg(0x1030851))\n");
  EXPECT_EQ(out, "3\t甲|乙|丙\ttrue\n1\t甲\ttrue\n");
}

// A temporary file loads into the one empty window and is deleted; a
// refused password deletes it too and answers 100.
TEST_F(NewWindowOpenTest, ATemporaryFileIsDeletedAfterItsLoadAndAfterARefusedPassword) {
  const std::string out = RunOpens(
      "local F = FOLDER\n"
      "save(F .. '/一時.omd', '一時の文書')\n"
      "Windows:New('OV.MavoCtrl.1')\n"
      "out(FILERNEWTEMPFILEOPEN(F .. '/一時.omd', nil), exists(F .. '/一時.omd'), Windows.Count, texts())\n"
      "save(F .. '/二時.omd', '次の一時') \n"
      "out(FILERNEWTEMPFILEOPEN(F .. '/二時.omd', nil), exists(F .. '/二時.omd'), Windows.Count, texts())\n"
      "save(F .. '/鍵.omd', '鍵の文書') protect(F .. '/鍵.omd', 'かぎ')\n"
      "function OpenDialog() return 1 end\n"
      "local file = GETOVDOCUMENT() file:Open(F .. '/鍵.omd')\n"
      "out(FILERNEWTEMPFILEOPEN(file, nil), exists(F .. '/鍵.omd'), file.FullName == '')\n");
  EXPECT_EQ(out,
            "0\tfalse\t1\t一時の文書\n"
            "0\tfalse\t2\t一時の文書|次の一時\n"
            "100\tfalse\ttrue\n");
}

// A file dropped on a window that is no document it opens goes into that
// window's document as an embedded object, recorded as 891.
TEST_F(NewWindowOpenTest, AFileDroppedOnAWindowThatDoesNotOpenItIsEmbedded) {
  const std::string out = RunOpens(std::string(testing::kRecorderHelpers) +
      "local F = FOLDER\n"
      "local f = io.open(F .. '/メモ.log', 'wb') f:write('ログの行') f:close()\n"
      "Windows:New('OV.MavoCtrl.1') Document.Edit:Insert('本文')\n"
      "local before = Document.OleObjects.Count\n"
      "SETRECORDMACROFLG(true) SETDISCONTINUERECORDFLG(false)\n"
      "FILERDROPFILES(1, DroppedFiles(F .. '/メモ.log'), 0, 0, Windows.Current)\n"
      "SETRECORDMACROFLG(false)\n"
      "out(Windows.Count, Document.OleObjects.Count - before, plain(editor.Text:match('C891[^\\n]*') or '-'),\n"
      "    Document.FrameSetup.TextMargin)\n");
  // Element 5 is the document's text margin of its frames.
  EXPECT_EQ(out, "1\t1\tC891(2,F/メモ.log,2,0,2,1,0,,1,)\t2.0\n");
}

// The document-file object tells a file of the load list's kinds from
// another program's document.
TEST_F(NewWindowOpenTest, TheDocumentFileObjectTellsAnotherProgramsDocument) {
  const std::string out = RunOpens(
      "local F = FOLDER\n"
      "save(F .. '/own.omd', '自分') save(F .. '/other.omd', '他') setVersion(F .. '/other.omd', 3, 'OV Other')\n"
      "local f = io.open(F .. '/t.txt', 'wb') f:write('text') f:close()\n"
      "local d = CreateObject('OV.Document.1')\n"
      "local t = {}\n"
      "for _, n in ipairs({'own.omd', 'other.omd', 't.txt'}) do\n"
      "  d:Open(F .. '/' .. n, 0, 0) t[#t + 1] = n .. '=' .. d:CheckTargetFilekind('MavoV8.0Load', 'Mavo') d:Close()\n"
      "end\n"
      "out(table.concat(t, ' '), d:CheckTargetFilekind('MavoV8.0Load', 'Mavo'))\n");
  EXPECT_EQ(out, "own.omd=0 other.omd=-36 t.txt=0\t-1\n");
}

}  // namespace
}  // namespace mavo::host
