// Designated ranges saved as a file of their own and page styles given to
// designated ranges, as the user runs the commands: the dialogs answered by
// the script, the ranges designated with queued answers, the saved file and
// the document's page styles read back.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_designation_fixture.h"

namespace mavo::host {
namespace {

using testing::DesignationScriptTest;

// Lines ああ, いい, うう; the save dialog names a text file of the folder.
constexpr char kPartPrelude[] = R"LUA(
doc.Edit:Insert('ああ'); doc.Edit:InsertReturn(); doc.Edit:Insert('いい'); doc.Edit:InsertReturn(); doc.Edit:Insert('うう')
function read(path)
  local f = io.open(path, 'rb')
  if not f then return '(none)' end
  local b = f:read('a'); f:close()
  return (b:gsub('\r?\n', '/'))
end
saveTo = FOLDER .. '/part.txt'
function OpenDialog(name, arg)
  out('dialog', name, FILERGETDIALOGTYPE())
  SETDIALOGDATA({'一部保存', {}, {saveTo, '', '', '', 10, false, 0, false, false, 'UTF-8'}})
  return 0
end
function Unit() out('unit', doc.UnitRange) end
-- The paragraph unit chosen from the range menu while designating.
function Paragraphs() RANGEFUNC_PARA() end
function EndHere() NOTICERANGESTATUSCHANGED(1) end
)LUA";

class ScriptPartialSave : public DesignationScriptTest {
 protected:
  std::string RunPart(const std::string& body) { return RunEdit(std::string(kPartPrelude) + body); }
};

// The designated line alone goes into the file (with its line end); the
// unit the user changed to is offered first by the next partial save.
TEST_F(ScriptPartialSave, OnlyTheDesignatedTextIsSavedAndTheUnitIsKept) {
  const std::string out = RunPart(R"LUA(
at(2, 1); WorkPlace:QueueAnswer('Unit', 'Start', 'EndHere')
SAVEPART('一部保存')
out(read(saveTo), ranges(), text(), WorkPlace:PendingAnswers())
saveTo = FOLDER .. '/part2.txt'
at(1, 1); WorkPlace:QueueAnswer('Unit', 'Paragraphs', 'Start', 'EndHere')
SAVEPART('一部保存')
out(WorkPlace:PendingAnswers())
at(3, 1); WorkPlace:QueueAnswer('Unit', 'Start', 'EndHere')
saveTo = FOLDER .. '/part3.txt'
SAVEPART('一部保存')
out(read(FOLDER .. '/part2.txt'), read(saveTo))
)LUA");
  EXPECT_EQ(out,
            "dialog\tfilesave\t一部保存\n"
            "unit\t2\n"
            "いい/\t0:\tああ/いい/うう\t0\n"
            "dialog\tfilesave\t一部保存\n"
            "unit\t2\n"
            "0\n"
            "dialog\tfilesave\t一部保存\n"
            "unit\t3\n"
            "ああ/\tうう\n");
}

// A cancelled designation writes nothing and closes the document the dialog
// prepared; an empty document is refused before any dialog.
TEST_F(ScriptPartialSave, ACancelClosesThePreparedDocumentAndAnEmptyDocumentIsRefused) {
  const std::string out = RunPart(R"LUA(
local prepared = MacroEngine:CreateObject('OV.AppStandardFunction.1')
prepared:Learn('xovDocClose'); prepared:Learn('Close')
function OpenDialog(name)
  out('dialog', name)
  SETDIALOGDATA({'一部保存', {}, {prepared}})
  return 0
end
at(2, 1); WorkPlace:QueueAnswer('Cancel')
journal()
SAVEPART('一部保存')
out((journal():gsub('[^|]*Revolve[^|]*|?', '')):match('AppStandard[^|]*|AppStandard[^|]*'), read(saveTo), boxes())
Windows:New('OV.MavoCtrl.1')
SAVEPART('一部保存')
out(boxes())
)LUA");
  EXPECT_EQ(out,
            "dialog\tfilesave\n"
            "AppStandard.xovDocClose()|AppStandard.Close()\t(none)\t\n"
            "保存する文書がありません。\n");
}

// Release never opens the style dialogs and records 156; a set chooses in
// "PGSTYL選", goes through the details twice (a position asked and
// cancelled once) and gives the designated lines' pages the style; the
// release over the whole selected text takes it out again.
TEST_F(ScriptPartialSave, APageStyleIsGivenToTheRangesPagesAndReleased) {
  const std::string out = RunPart(R"LUA(
local ps = doc.PageStyles
local key = ps:Add('縦組み')
local answers = {0}
local opened = {}
function OpenDialog(name, arg)
  opened[#opened + 1] = name
  if name == 'PGSTYL選' then
    SETDIALOGDATA({'PageStyle', {}, {key, GETDIALOGDATA({'PageStyle'})[3][2], 'pos'}})
  end
  return table.remove(answers, 1) or 0
end
function styles()
  local t = {}
  for row = 1, 3 do at(row, 1); t[row] = ps:GetCaretPageStyleID() == key and 'S' or '-' end
  return table.concat(t)
end
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
function NoPoint() WorkPlace.Revolve = 0 end
at(2, 1); WorkPlace:QueueAnswer('NoPoint', 'Start', 'EndHere')
answers = {2, 3, 0, 0, 0}
XOVTLPAGESTYLE('ﾍﾟｰｼﾞｽﾀｲﾙ', true)
out(table.concat(opened, ','), record(), GETDIALOGDATA({'PageStyle'})[3][2])
out(styles())
opened = {}
doc.Edit:SelectAll(1, false)
XOVTLPAGESTYLE('ﾍﾟｰｼﾞｽﾀｲﾙ', false)
out(#opened, record(), styles(), WorkPlace:PendingAnswers())
SETRECORDMACROFLG(0)
out(GETVSTYLEDIALOGITEM() == nil)
INITVSTYLEDIALOG(ps)
out(GETVSTYLEDIALOGITEM().Count)
)LUA");
  EXPECT_EQ(out,
            "PGSTYL選,PGSTYL詳,PGSTYL詳,PGSTYL選\tC1123()|C22()|C1699(2)|C1137()|C1135(1,1)|C170(縦組み)|\t-1\n"
            "-SS\n"
            "0\tC156()|\t---\t0\n"
            "true\n"
            "1\n");
}

// Ranges designated before the command are checked first: one in a
// footnote's text cannot take a page style, so only the main text's line
// gets it, and the user is told at the end that a range was left out. With
// the footnote's range alone nothing changes and the editor's reason is
// looked up (its number, which the message file does not hold, goes to the
// diagnostic box).
TEST_F(ScriptPartialSave, ARangeThatCannotTakeAPageStyleIsLeftOutWithAWarning) {
  const std::string out = RunPart(R"LUA(
local ps = doc.PageStyles
local key = ps:Add('縦組み')
function OpenDialog(name, arg)
  if name == 'PGSTYL選' then SETDIALOGDATA({'PageStyle', {}, {key, GETDIALOGDATA({'PageStyle'})[3][2], 'pos'}}) end
  return 0
end
function styles()
  local t = {}
  for row = 1, 3 do at(row, 1); t[row] = ps:GetCaretPageStyleID() == key and 'S' or '-' end
  return table.concat(t)
end
local function footnoteRange()
  at(1, 2)
  doc.Edit:InsertFootnote('', -1)
  at(1, 2)
  cur:JumpFootnote()
  doc.Edit:Insert('注の本文')
  cur.OnSelectRange = 1
  cur:Left(2)
  Ranges:Add()
  cur.OnSelectRange = 0
  cur.Row = 1; cur.Column = 1; cur:JumpFootnote(); cur:JumpStart()
end
function DebugMsgBox(lines) out('diagnostic', lines[3]) end
footnoteRange()
boxes()
XOVTLPAGESTYLE('ﾍﾟｰｼﾞｽﾀｲﾙ', true)
out('alone', styles(), Ranges.Count, boxes())
Ranges:Release(2)
footnoteRange()
at(2, 1)
cur.OnSelectRange = 1
cur:Right(1)
Ranges:Add()
cur.OnSelectRange = 0
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
XOVTLPAGESTYLE('ﾍﾟｰｼﾞｽﾀｲﾙ', true)
SETRECORDMACROFLG(0)
out('two', styles(), Ranges.Count, record(), boxes())
)LUA");
  EXPECT_EQ(out,
            "diagnostic\t表示しようとしたエラー番号は【16847458】です。\n"
            "alone\t---\t1\t\n"
            "two\t-SS\t0\tC170(縦組み)|\t設定できなかった範囲があります。\n");
}

}  // namespace
}  // namespace mavo::host
