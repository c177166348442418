// Evenly spacing as the user sets it: a block designated, its width
// dragged out (answered by the editor's notice or through the width
// dialog the width key opens), the text spread at that width in the saved
// file with the width recorded; the width changed at a point, and evenly
// spacing cancelled on ranges or at the caret.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_format_fixture.h"

namespace mavo::host {
namespace {

using testing::ScriptFormatTest;

// spacing(col): the evenly spacing at column col of row 1, as
// "rel/abs", or "-" when there is none. Width(w, absolute): the wait's
// answer that puts the width on the manager and confirms. mode(): key
// mode, function mode, width command, and whether a manager is handed out.
constexpr char kSpacingHelpers[] = R"LUA(
doc.Edit:Insert('あいうえおかきくけこさしすせそ')
function spacing(col)
  at(1, col)
  local e = doc.CurrentCharacter.EvenlySpacing
  if not e then return '-' end
  local m = doc.Edit:CreateEvenlySpacingManager()
  local s = tostring(m.RelWidth) .. '/' .. tostring(m.AbsWidth)
  m:Delete()
  return s
end
function mode() return Keys.Mode .. ' ' .. GETTOLVFUNCTIONMODE() .. ' ' .. GETRECTCOMMAND() .. ' ' .. type(GETRECTOBJECT()) end
WIDTH, ABSOLUTE = 8, false
function Width()
  out('waiting', mode())
  local m = GETRECTOBJECT()
  if ABSOLUTE then m.AbsWidth = WIDTH else m.RelWidth = WIDTH end
  NOTICERECTSTATUSCHANGED(1)
end
function Leave() out('waiting', mode()); NOTICERECTSTATUSCHANGED(0) end
function Key() FUNCTIONNAMECALL() end
-- The evenly-spacing statements alone (the designations record their own).
function own()
  local t = {}
  for st in record():gmatch('[^|]+') do if st:match('^C55%d') then t[#t + 1] = st end end
  return table.concat(t, '|')
end
function wait() return GETTOLVFUNCTIONMODE() .. ' ' .. type(GETRECTOBJECT()) end
)LUA";

class ScriptEvenlySpacing : public ScriptFormatTest {
 protected:
  std::string RunSpacing(const std::string& body) { return RunFormat(std::string(kSpacingHelpers) + body); }
};

// Relative and absolute widths confirmed by the notice spread the block
// and record 554 with the kind; leaving without an answer changes nothing,
// records nothing and sets the query result 1. The spread text keeps its
// width in the saved file.
TEST_F(ScriptEvenlySpacing, ABlockIsSpreadAtTheWidthTheUserConfirms) {
  const std::string out = RunSpacing(R"LUA(
at(1, 2); WorkPlace:QueueAnswer('Start'); WorkPlace:QueueAnswer('End'); WorkPlace:QueueAnswer('Width')
SETEVENLYSPACING('均等割付', 0)
out(spacing(3), spacing(9), record(), mode(), Ranges.Count)
at(1, 9); WorkPlace:QueueAnswer('Start'); WorkPlace:QueueAnswer('End'); WorkPlace:QueueAnswer('Leave')
SETXOVQFUNCRESULT(0)
SETEVENLYSPACING('均等割付', 0)
out(spacing(10), record(), GETXOVQFUNCRESULT(), mode(), Ranges.Count)
WIDTH, ABSOLUTE = 30, true
at(1, 9); WorkPlace:QueueAnswer('Start'); WorkPlace:QueueAnswer('End'); WorkPlace:QueueAnswer('Width')
SETEVENLYSPACING('均等割付', 0)
out(spacing(10), record())
local path = FOLDER .. '/spread.omd'
out(doc:SaveAs(path), doc:Load(path), spacing(3), spacing(10), text())
)LUA");
  // The designation records its block unit and points first (C1699, C1137,
  // C1135); the key mode of the wait is the width key's, 615, and normal
  // editing's (1001 in the user's key style) afterwards.
  EXPECT_EQ(out,
            "waiting\t615 13 1 userdata\n"
            "8.0/nil\t-\tC1699(5)|C1137()|C1135(1,1)|C554(8,101)|\t1001 1 1 nil\t0\n"
            "waiting\t615 13 1 userdata\n"
            "-\tC1699(5)|C1137()|C1135(1,1)|\t1\t1001 1 1 nil\t0\n"
            "waiting\t615 13 1 userdata\n"
            "nil/30.0\tC1699(5)|C1137()|C1135(1,1)|C554(30,1)|\n"
            "0\t0\t8.0/nil\tnil/30.0\tあいうえおかきくけこさしすせそ\n");
}

// The width key opens the width dialog during the wait; what its macros
// put on the manager is the width. On a vertical page of 30 columns the
// same block is spread there too.
TEST_F(ScriptEvenlySpacing, TheWidthDialogAnswersTheWaitOnAVerticalPageToo) {
  const std::string out = RunSpacing(R"LUA(
page(2, 30)
dialogs({0})
STORE['Size変更'] = function() GETRECTOBJECT().AbsWidth = 24; SETRECTINFO({1, 24}); SETRECTUI(1) end
at(1, 2); WorkPlace:QueueAnswer('Start'); WorkPlace:QueueAnswer('End'); WorkPlace:QueueAnswer('Key')
SETEVENLYSPACING('均等割付', 0)
out(opened(), spacing(3), record(), mode())
)LUA");
  EXPECT_EQ(out, "Size変更:0\tnil/24.0\tC1699(5)|C1137()|C1135(1,1)|C554(24,1)|\t1001 1 1 nil\n");
}

// The change asks for a point again while the point is off evenly spaced
// text, stops when the user gives up, and on spaced text runs the width
// designation of the element "均等割付", whose statement is 559.
TEST_F(ScriptEvenlySpacing, TheWidthChangeAsksUntilThePointIsOnSpacedText) {
  const std::string out = RunSpacing(R"LUA(
mark(3, 3)
local m = Ranges:Item(1):CreateEvenlySpacingManager(); m.RelWidth = 5; m:Reflect(); m:Delete(); Ranges:Release(2)
function Off() at(1, 10); NOTICEPOINTSTATUSCHANGED(1) end
function On() at(1, 4); NOTICEPOINTSTATUSCHANGED(1) end
function No() NOTICEPOINTSTATUSCHANGED(0) end
record()
WIDTH = 9
at(1, 12); WorkPlace:QueueAnswer('Off'); WorkPlace:QueueAnswer('On'); WorkPlace:QueueAnswer('Width')
CHANGEEVENLYSPACINGWIDTH('均等割付幅変更', 0)
out(spacing(4), own(), wait(), WorkPlace:PendingAnswers())
WorkPlace:QueueAnswer('Off'); WorkPlace:QueueAnswer('Off'); WorkPlace:QueueAnswer('No')
CHANGEEVENLYSPACINGWIDTH('均等割付幅変更', 0)
out(spacing(4), own(), wait(), WorkPlace:PendingAnswers())
)LUA");
  EXPECT_EQ(out,
            "waiting\t615 13 1 userdata\n"
            "9.0/nil\tC559(4,101,2)\t1 nil\t0\n"
            "9.0/nil\t\t1 nil\t0\n");
}

// Cancel over designated ranges or, with nothing designated, at the caret
// (answer 3); a designation given up cancels and records nothing.
TEST_F(ScriptEvenlySpacing, CancelTakesSpacingOffRangesOrAtTheCaretAndRecordsOnlyThen) {
  const std::string out = RunSpacing(R"LUA(
local function spread(col)
  mark(col, 2)
  local m = Ranges:Item(1):CreateEvenlySpacingManager(); m.RelWidth = 4; m:Reflect(); m:Delete(); Ranges:Release(2)
end
spread(2); spread(7); spread(12)
record()
mark(1, 4, 6, 4)
XOVTLCANCELEVENLYSPACING('均等割付解除', 0)
out(spacing(2), spacing(7), spacing(12), record(), Ranges.Count, Keys.Mode)
at(1, 12)
WorkPlace:QueueAnswer('Cancel')
XOVTLCANCELEVENLYSPACING('均等割付解除', 0)
out(spacing(12), record(), Ranges.Count, WorkPlace:PendingAnswers())
function Here() NOTICERANGESTATUSCHANGED(1) end
at(1, 12); WorkPlace:QueueAnswer('Here', 'Here')
XOVTLCANCELEVENLYSPACING('均等割付解除', 0)
out(spacing(12), record(), Ranges.Count, WorkPlace:PendingAnswers(), text())
)LUA");
  // Ranges marked ahead lose their spacing and the one outside them keeps
  // it; a start and end at one place designate no range (answer 3), and the
  // caret's spacing goes.
  EXPECT_EQ(out,
            "-\t-\t4.0/nil\tC552()|\t0\t1001\n"
            "4.0/nil\tC1699(5)|C22()|\t0\t0\n"
            "-\tC1699(5)|C1137()|C1135(1,1)|C552()|\t0\t0\tあいうえおかきくけこさしすせそ\n");
}

}  // namespace
}  // namespace mavo::host
