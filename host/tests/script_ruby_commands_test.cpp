// Ruby as the user sets it: on designated ranges through the ruby dialog,
// changed at a point, cancelled on ranges or in the whole document, and on
// every occurrence of a text from a point on, at once or with a question
// per occurrence; the rubies read back from the saved file, the message
// boxes and the recorded statements.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_format_fixture.h"

namespace mavo::host {
namespace {

using testing::ScriptFormatTest;

// rubies(n): the ruby at each of the first n columns of row 1 as
// "text:evenly:position" where one starts, '.' elsewhere. ruby01(text,
// evenly, position) and ruby02(...) store the dialogs' values. own(): the
// ruby statements alone (the designations record their own).
constexpr char kRubyHelpers[] = R"LUA(
function rubies(n)
  local t = {}
  local last = nil
  for c = 1, n do
    at(1, c)
    local r = doc.CurrentCharacter.Ruby
    local s = r and (r.String .. ':' .. tostring(r.EvenlySpacing) .. ':' .. r.Position) or '.'
    if r and s == last then s = '=' else last = r and s or nil end
    t[#t + 1] = s
  end
  return table.concat(t, ' ')
end
function ruby01(text, evenly, position) SETDIALOGDATA({'Ruby01', {[1] = evenly, [2] = position, [4] = text}}) end
function ruby02(ruby, text, evenly, position, ask, mode)
  SETDIALOGDATA({'Ruby02', {ruby, text, evenly, position, ask, mode}})
end
function own()
  local t = {}
  for st in record():gmatch('[^|]+') do if st:match('^C75%d') then t[#t + 1] = st end end
  return table.concat(t, '|')
end
local seenNotes = 0
function notes()
  local t, n = {}, 0
  for line in HostJournal():gmatch('[^\n]+') do
    local c = line:match('^MsgCfm%.Static1%.Caption=(.*)')
    if c then
      n = n + 1
      if n > seenNotes then t[#t + 1] = c end
    end
  end
  seenNotes = n
  return table.concat(t, '|')
end
function clear() mark(1, 12); Ranges:Item(1):CancelRuby(); Ranges:Release(2) end
function save()
  local path = FOLDER .. '/ruby.omd'
  doc:SaveAs(path); doc:Load(path)
end
)LUA";

class ScriptRuby : public ScriptFormatTest {
 protected:
  std::string RunRuby(const std::string& body) { return RunFormat(std::string(kRubyHelpers) + body); }
};

// Each range marked ahead gets its own dialog and the ruby it confirms;
// while a macro is recorded only the first range is asked for and 753 is
// recorded once, without the position for evenly spaced ruby. The rubies
// are in the saved file.
TEST_F(ScriptRuby, RubyGoesOnEachRangeThroughItsDialog) {
  const std::string out = RunRuby(R"LUA(
doc.Edit:Insert('漢字と漢字と漢字')
ruby01('かんじ', 0, 2)
dialogs({0, 1, 0})
SETRECORDMACROFLG(0)
mark(1, 2, 4, 2, 7, 2)
XOVTLSETRUBY('ルビ', 0)
out(opened(), rubies(8), Ranges.Count, own(), GETCOMMANDSTATUS())
save()
out(rubies(8))
clear()
SETRECORDMACROFLG(1)
dialogs({0, 0, 0})
mark(1, 2, 4, 2, 7, 2)
XOVTLSETRUBY('ルビ', 0)
out(opened(), rubies(8), Ranges.Count, own())
ruby01('じ', 1, 3)
clear()
mark(4, 2)
XOVTLSETRUBY('ルビ', 0)
out(opened(), rubies(8), own())
)LUA");
  EXPECT_EQ(out,
            "Ruby01:0,Ruby01:0,Ruby01:0\tかんじ:false:2 = . . . . かんじ:false:2 =\t0\t\t1\n"
            "かんじ:false:2 = . . . . かんじ:false:2 =\n"
            "Ruby01:0\tかんじ:false:2 = . . . . . .\t0\tC753([2]=かんじ,0,2)\n"
            "Ruby01:0\t. . . じ:true:1 = . . .\tC753([2]=じ,1)\n");
}

// The change at a point asks again off ruby, puts only the values that
// changed, and records 750 also when none did; giving up changes nothing.
TEST_F(ScriptRuby, TheRubyAtAPointChangesThroughTheDialog) {
  const std::string out = RunRuby(R"LUA(
doc.Edit:Insert('漢字と漢字と漢字')
mark(4, 2); Ranges:Item(1):SetRuby('かんじ', false, 2); Ranges:Release(2)
function Off() at(1, 7); NOTICEPOINTSTATUSCHANGED(1) end
function On() at(1, 4); NOTICEPOINTSTATUSCHANGED(1) end
function No() NOTICEPOINTSTATUSCHANGED(0) end
dialogs({0, 0})
ruby01('カンジ', 0, 3)
record()
at(1, 1); WorkPlace:QueueAnswer('Off', 'On')
XOVTLCHANGERUBY('ルビ変更', 0)
out(opened(), rubies(8), own(), GETCOMMANDSTATUS(), WorkPlace:PendingAnswers())
at(1, 1); WorkPlace:QueueAnswer('On')
XOVTLCHANGERUBY('ルビ変更', 0)
out(opened(), rubies(8), own())
at(1, 1); WorkPlace:QueueAnswer('Off', 'No')
XOVTLCHANGERUBY('ルビ変更', 0)
out(opened(), rubies(8), own(), WorkPlace:PendingAnswers())
save()
out(rubies(8))
)LUA");
  EXPECT_EQ(out,
            "Ruby01:0\t. . . カンジ:false:3 = . . .\tC750(カンジ,0,3)\t2\t0\n"
            "Ruby01:0\t. . . カンジ:false:3 = . . .\tC750(カンジ,0,3)\n"
            "\t. . . カンジ:false:3 = . . .\t\t0\n"
            ". . . カンジ:false:3 = . . .\n");
}

// Cancel on ranges, or with no range designated through the edit object's
// cancel, which takes the ruby at the caret; 753 {1: 0} only when some
// ruby went.
TEST_F(ScriptRuby, CancelTakesRubyOffRangesOrTheWholeDocumentAndRecordsOnlyThen) {
  const std::string out = RunRuby(R"LUA(
doc.Edit:Insert('漢字と漢字と漢字')
for _, c in ipairs({1, 4, 7}) do mark(c, 2); Ranges:Item(1):SetRuby('かんじ', false, 2); Ranges:Release(2) end
record()
mark(7, 2)
CANCELRUBY('ルビ解除', 0)
out(rubies(8), own(), Ranges.Count)
mark(7, 2)
CANCELRUBY('ルビ解除', 0)
out(rubies(8), own())
at(1, 3); WorkPlace:QueueAnswer('Cancel')
CANCELRUBY('ルビ解除', 0)
out(rubies(8), own())
function Here() NOTICERANGESTATUSCHANGED(1) end
at(1, 3); WorkPlace:QueueAnswer('Here', 'Here')
CANCELRUBY('ルビ解除', 0)
out(rubies(8), own())
at(1, 4); WorkPlace:QueueAnswer('Here', 'Here')
CANCELRUBY('ルビ解除', 0)
out(rubies(8), own())
save()
out(rubies(8))
)LUA");
  EXPECT_EQ(out,
            "かんじ:false:2 = . かんじ:false:2 = . . .\tC753(0)\t0\n"
            "かんじ:false:2 = . かんじ:false:2 = . . .\t\n"
            "かんじ:false:2 = . かんじ:false:2 = . . .\t\n"
            "かんじ:false:2 = . かんじ:false:2 = . . .\t\n"
            "かんじ:false:2 = . . . . . .\tC753(0)\n"
            "かんじ:false:2 = . . . . . .\n");
}

// Ruby on every occurrence from the point on in one call of the editor:
// add where there is none, replace, cancel; the count reported with the
// placeholder, nothing-done by mode, 756 with the six values; thousands of
// occurrences in a text of twelve thousand characters in the one call.
TEST_F(ScriptRuby, EveryOccurrenceAtOnceByMode) {
  const std::string out = RunRuby(R"LUA(
doc.Edit:Insert('漢字と漢字と漢字')
mark(4, 2); Ranges:Item(1):SetRuby('かな', false, 1); Ranges:Release(2)
function Start() at(1, 1); NOTICEPOINTSTATUSCHANGED(1) end
dialogs({0, 0, 0, 0, 1})
record(); boxes()
local cases = {{2, 'かんじ'}, {1, 'カンジ'}, {3, ''}, {3, ''}}
for _, c in ipairs(cases) do
  ruby02(c[2], '漢字', false, 2, 0, c[1])
  WorkPlace:QueueAnswer('Start')
  SETALLRUBY('総ルビ', 0)
  out(c[1], rubies(8), notes(), own())
end
WorkPlace:QueueAnswer('Start')
SETALLRUBY('総ルビ', 0)
out('cancelled', opened(), notes(), own(), WorkPlace:PendingAnswers())
drain()
save()
out(rubies(8))
doc.Edit:Insert(string.rep('あ漢字', 4000))
ruby02('かんじ', '漢字', false, 1, 0, 2)
at(1, 1); WorkPlace:QueueAnswer('Start')
SETALLRUBY('総ルビ', 0)
out(notes(), own())
)LUA");
  // The long text went in at the caret, inside the last occurrence: the two
  // before it and the four thousand after.
  EXPECT_EQ(out,
            "2\tかんじ:false:2 = . かな:false:1 = . かんじ:false:2 =\t2件のルビを設定しました。\tC756(かんじ,漢字,0,2,0,2)\n"
            "1\tカンジ:false:2 = . カンジ:false:2 = . カンジ:false:2 =\t3件のルビを設定しました。\tC756(カンジ,漢字,0,2,0,1)\n"
            "3\t. . . . . . . .\t3件のルビを解除しました。\tC756(,漢字,0,2,0,3)\n"
            "3\t. . . . . . . .\t解除するルビはありませんでした。\tC756(,漢字,0,2,0,3)\n"
            "cancelled\tRuby02:0,Ruby02:0,Ruby02:0,Ruby02:0,Ruby02:0\t\t\t1\n"
            ". . . . . . . .\n"
            "4002件のルビを設定しました。\tC756(かんじ,漢字,0,1,0,2)\n");
}

// With the question asked, each occurrence that qualifies is shown beside
// the box: yes handles it, no passes it over, cancel ends the walk with
// the count so far or the nothing-done message (and no statement).
TEST_F(ScriptRuby, TheWalkAsksAtEachOccurrence) {
  const std::string out = RunRuby(R"LUA(
doc.Edit:Insert('漢字と漢字と漢字と漢字')
function Start() at(1, 1); NOTICEPOINTSTATUSCHANGED(1) end
dialogs({})
record(); boxes()
ruby02('かんじ', '漢字', true, 1, 1, 1)
Screen:Answer(1); Screen:Answer(2); Screen:Answer(1); Screen:Answer(1)
WorkPlace:QueueAnswer('Start')
SETALLRUBY('総ルビ', 0)
out(rubies(11), boxes(), notes(), own())
ruby02('', '漢字', false, 1, 1, 3)
Screen:Answer(3)
WorkPlace:QueueAnswer('Start')
SETALLRUBY('総ルビ', 0)
out(rubies(11), boxes(), notes(), own())
ruby02('よみ', '漢字', false, 2, 1, 2)
Screen:Answer(1)
WorkPlace:QueueAnswer('Start')
SETALLRUBY('総ルビ', 0)
out(rubies(11), boxes(), notes(), own())
ruby02('', '漢字', false, 1, 1, 3)
Screen:Answer(1); Screen:Answer(2); Screen:Answer(1); Screen:Answer(1)
WorkPlace:QueueAnswer('Start')
SETALLRUBY('総ルビ', 0)
out(rubies(11), boxes(), notes(), own())
save()
out(rubies(11))
)LUA");
  EXPECT_EQ(out,
            "かんじ:true:1 = . . . . かんじ:true:1 = . かんじ:true:1 =\t"
            "この文字列にルビを設定しますか。|この文字列にルビを設定しますか。|この文字列にルビを設定しますか。|この文字列にルビを設定しますか。\t"
            "3件のルビを設定しました。\tC756(かんじ,漢字,1,1,1,1)\n"
            "かんじ:true:1 = . . . . かんじ:true:1 = . かんじ:true:1 =\tこの文字列のルビを解除しますか。\t解除するルビはありませんでした。\t\n"
            "かんじ:true:1 = . よみ:false:2 = . かんじ:true:1 = . かんじ:true:1 =\tこの文字列にルビを設定しますか。\t1件のルビを設定しました。\tC756(よみ,漢字,0,2,1,2)\n"
            ". . . よみ:false:2 = . . . . . .\t"
            "この文字列のルビを解除しますか。|この文字列のルビを解除しますか。|この文字列のルビを解除しますか。|この文字列のルビを解除しますか。\t"
            "3件のルビを解除しました。\tC756(,漢字,0,1,1,3)\n"
            ". . . よみ:false:2 = . . . . . .\n");
}

// The one call does not walk when the view shows all of the document; a
// view that shows only part of it (outside screen type 2, with a rank
// display, picked-out contents or a select list) is walked occurrence by
// occurrence, so that only what is shown changes and the caret ends at the
// last one handled.
TEST_F(ScriptRuby, APartialViewIsWalkedRatherThanSetInOneCall) {
  const std::string out = RunRuby(R"LUA(
doc.Edit:Insert('漢字と漢字と漢字')
function Start() at(1, 1); NOTICEPOINTSTATUSCHANGED(1) end
dialogs({})
notes()
local cases = {{2, 1, 0}, {1, 0, 0}, {1, 1, 0}, {1, 0, 1}}
for _, c in ipairs(cases) do
  Panes.RankDisplay = c[2]; Panes.PickOutContents = c[3]; Panes.ScreenType = c[1]
  ruby02('かんじ', '漢字', false, 1, 0, 1)
  WorkPlace:QueueAnswer('Start')
  SETALLRUBY('総ルビ', 0)
  out(Panes.ScreenType, tostring(Panes.RankDisplay), tostring(Panes.PickOutContents), cur.Column, rubies(8), notes())
end
Panes.ScreenType = 2; Panes.RankDisplay = 0; Panes.PickOutContents = 0
)LUA");
  EXPECT_EQ(out,
            "2\t1\tfalse\t1\tかんじ:false:1 = . かんじ:false:1 = . かんじ:false:1 =\t3件のルビを設定しました。\n"
            "1\t0\tfalse\t1\tかんじ:false:1 = . かんじ:false:1 = . かんじ:false:1 =\t3件のルビを設定しました。\n"
            "1\t1\tfalse\t9\tかんじ:false:1 = . かんじ:false:1 = . かんじ:false:1 =\t3件のルビを設定しました。\n"
            "1\t0\ttrue\t9\tかんじ:false:1 = . かんじ:false:1 = . かんじ:false:1 =\t3件のルビを設定しました。\n");
}

}  // namespace
}  // namespace mavo::host
