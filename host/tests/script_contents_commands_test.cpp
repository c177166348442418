// The contents dialog's commands as the user runs them: paragraphs of the
// designated ranges marked as content lines, a table of contents inserted
// from the own or another window's entries with the six levels' formats and
// its recording, the layout-box test, an outside tool started by the host
// without a shell, and the pre-search dialogs that wait on their owner.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/tests/script_designation_fixture.h"

namespace mavo::host {
namespace {

using testing::DesignationScriptTest;

// Headings 第一章 and 第二章 around a body line; levels(...) builds the
// dialog's row 2 from one table per level.
constexpr char kContentsPrelude[] = R"LUA(
function headings(d)
  d.Edit:Insert('第一章'); d.Edit:InsertReturn(); d.Edit:Insert('本文です'); d.Edit:InsertReturn(); d.Edit:Insert('第二章')
end
function EndHere() NOTICERANGESTATUSCHANGED(1) end
function Next() NOTICERANGESTATUSCHANGED(3) end
function Row3() cur:Down(2); NOTICERANGESTATUSCHANGED(1) end
function lines(d)
  local t = {}
  for i = 1, 3 do t[i] = d.Ranges.Count end
  return table.concat(t, ',')
end
function level(display, position, kind, colour, leaderPos, mm, chars, unit, size, style)
  return {display, position, kind, colour, leaderPos, mm, chars, unit, size, style}
end
function dialogValues(window, lv)
  local row = {window}
  for l = 1, 6 do
    local v = lv[l] or level(1, 2, 1, 0, 0, 0, 0, 0, 0, '')
    for k = 1, 10 do row[1 + 10 * (l - 1) + k] = v[k] end
  end
  return {'目次', row}
end
)LUA";

class ScriptContentsCommands : public DesignationScriptTest {
 protected:
  std::string RunContents(const std::string& body) { return RunEdit(std::string(kContentsPrelude) + body); }
};

// Lines 1 and 3 designated and marked level 1; the table lists them in
// front of the text, its level formats as the dialog gave them, and the
// recording converts each right space into the dialog's unit.
TEST_F(ScriptContentsCommands, ATableOfContentsIsBuiltFromTheMarkedLinesWithTheLevelsFormats) {
  const std::string out = RunContents(R"LUA(
headings(doc)
at(1, 1); WorkPlace:QueueAnswer('EndHere', 'Next', 'Row3', 'EndHere')
out(PLURALRANGEQ(2, {2}, 0, 0, 0, 1), Ranges.Count)
journal()
EXECUTECONTENTLINE({'目次行', {1}})
local j = journal()
local marked = {}
for i = 1, Ranges.Count do marked[i] = Ranges:Item(i).Paragraph.ContentLine end
out(table.concat(marked, ','), j:find('CreateCursor') ~= nil, IsWaitCursorShown())
Ranges:Release(2)
EXECUTECONTENTLINE({'目次行', {2}})
out(Ranges.Count, IsWaitCursorShown())
local w = doc.AverageStandardFontWidth
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
at(1, 1)
EXECUTECREATECONTENTS(dialogValues(1, {level(1, 3, 2, 0x0000FF, 1, 25.4, 9, 1, 2, ''),
                                       level(1, 2, 3, 0x123456, 0, 25.4, 9, 2, 0, ''),
                                       level(0, 1, 1, 0, 0, 10, 3, 4, 0, ''),
                                       level(1, 2, 1, 0, 0, 12.34, 0, 0, 0, ''),
                                       level(1, 2, 1, 0, 0, 10, 0, 3, 0, '')}))
SETRECORDMACROFLG(0)
local f = doc.ContentEntries.ContentFormats
local one, three = f:Item(1), f:Item(3)
out(one.PageNumberPosition, one.LeaderKind, one.LeaderColor, one.PageNumberSize, math.abs(one.RightSpace - 25.4) < 0.01,
    math.abs(three.RightSpace - 3 * w) < 0.01, three.DisplayContent)
local r = record()
out(r)
local t = text()
-- The second heading's entry stands before the body text.
out(t:find('第二章') < t:find('本文'), select(2, t:gsub('第一章', '')), select(2, t:gsub('第二章', '')), doc.Edit.HasContents)
)LUA");
  EXPECT_EQ(out,
            "1\t2\n"
            "1,1\ttrue\tfalse\n"
            "0\tfalse\n"
            "3\t2\t255\t2\ttrue\ttrue\tfalse\n"
            "C987(,{1;1;0;1;1;1},{0;2;1;2;2;2},{2;3;1;1;1;1},{R255G0B0;R86G52B18;R0G0B0;R0G0B0;R0G0B0;R0G0B0},"
            "{1;0;0;0;0;0},{1;72;3;12.3;40;0},{2;3;101;1;4;1},{2;0;0;0;0;0},{;;;;;})|\n"
            "true\t2\t2\ttrue\n");
}

// The chosen window is another one: its entries make the table in the
// current document.
TEST_F(ScriptContentsCommands, AnotherWindowsEntriesMakeTheTableInTheCurrentDocument) {
  const std::string out = RunContents(R"LUA(
headings(doc)
at(1, 1); WorkPlace:QueueAnswer('EndHere', 'Next', 'Row3', 'EndHere')
PLURALRANGEQ(2, {2}, 0, 0, 0, 1)
EXECUTECONTENTLINE({'目次行', {1}})
Ranges:Release(2)
local first = Window
first.Caption = '見出しの文書'
local second = Windows:New('OV.MavoCtrl.1')
second.Caption = '目次の文書'
Document.Edit:Insert('ここに目次')
EXECUTECREATECONTENTS(dialogValues(1, {}))
Document.Edit:SelectAll(1, false)
local r = Ranges:Add()
local s = table.concat(r:GetString(5), '/')
Ranges:Release(2)
out(Windows.Count, s:find('第一章') ~= nil, s:find('第二章') ~= nil, s:find('ここに目次') ~= nil, s:find('本文') == nil)
)LUA");
  EXPECT_EQ(out, "2\ttrue\ttrue\ttrue\ttrue\n");
}

// The tool's text is a program and its arguments: a failed launch shows
// the given message (none for a number that names none), a shell's
// separators are only arguments, and the caret is in no layout box. The
// two pre-search launchers open the SGML and summary search dialogs.
TEST_F(ScriptContentsCommands, AToolIsStartedWithoutAShellAndAFailedLaunchShowsItsMessage) {
  const std::string marker = Folder() + "/composed";
  std::filesystem::remove(marker);
  const std::string out = RunContents(R"LUA(
journal()
OVTOOLEXEC('no-such-tool-here --flag', 0x10307DA)
out(boxes())
OVTOOLEXEC('no-such-tool-here', 0)
out(boxes())
OVTOOLEXEC('/bin/echo started; touch ' .. FOLDER .. '/composed', 0x10307DA)
local j = journal()
out(boxes(), (j:match('System%.Start [^|]*'):gsub(FOLDER:gsub('%p', '%%%0'), 'F')))
out(ISEDITLAYOUTBOX())
function SGMLDlgSearch(...) out('SGMLDlgSearch', ...) end
function SummarizeDlgSearch(...) out('SummarizeDlgSearch', ...) end
SGMLPRESEARCH(true)
SUMMARIZEPRESEARCH(true, false)
)LUA");
  EXPECT_EQ(out,
            "保存する文書がありません。\n"
            "\n"
            "\tSystem.Start /bin/echo [started;] [touch] [F/composed]\n"
            "false\n"
            "SGMLDlgSearch\ttrue\ttrue\n"
            "SummarizeDlgSearch\ttrue\tfalse\n");
  EXPECT_FALSE(std::filesystem::exists(marker));
}

// The caret in a layout box with no frame selected: true; the box selected
// as a frame, or the caret in the body: false. The selection released
// leaves the caret in the box.
TEST_F(ScriptContentsCommands, TheLayoutBoxTestIsTrueOnlyInABoxWithNoFrameSelected) {
  const std::string out = RunContents(R"LUA(
doc.Edit:Insert('本文')
local box = doc.LayoutBoxes:Add('箱', 10, 10, 40, 20)
out(ISEDITLAYOUTBOX())
box:Activate()
doc.Edit:Insert('箱の中')
out(ISEDITLAYOUTBOX())
box:Deactivate()
box:Select()
out(ISEDITLAYOUTBOX())
doc.FrameSelections:Release()
out(ISEDITLAYOUTBOX())
box:Deactivate()
out(ISEDITLAYOUTBOX())
)LUA");
  EXPECT_EQ(out, "false\ntrue\nfalse\ntrue\nfalse\n");
}

}  // namespace
}  // namespace mavo::host
