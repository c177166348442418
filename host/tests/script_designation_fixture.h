#pragma once
// Scripts of the editing commands as `mavo script` runs them: a real editor
// window, the library's designation waiting on the host's Revolve, and the
// user's answers queued as functions of the script that move the caret and
// call the editor's notice by name. The library stays loaded across the
// cases of a process: its designation, key modes, status bar, range units,
// recorder, modal flag and the formatting commands' remembered units start
// each case afresh.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "host/tests/library_symbols.h"
#include "host/tests/macro_script_fixture.h"
#include "host/tests/page_setup_arguments.h"

namespace mavo::host::testing {

// doc, cur: the window's document and caret. text(): the document's text,
// paragraphs joined by '/' (the range unit as it was). at(row, column) places the caret. ranges():
// "count:" and each range's text (rows of the first page). page(flow, columns): the page across (1)
// or down (2), with that many columns (0 keeps the page's). Answers queued
// with WorkPlace:QueueAnswer: Start (one right, a start), End (three right,
// an end), Continue (two right, an end that goes on), Back, Cancel, F7 and
// F7Here (two right, then F7). drain() reads answers left unread. boxes():
// the message boxes' first lines shown since the last call. record():
// the recorded statements, '|' between them.
inline constexpr char kDesignationPrelude[] = R"LUA(
FORBID_KEYTABLEFILELOAD(true)
SETTOLVFUNCTIONMODE(1)
SETREGGENERALOPERATION('RangeStartType', 1)
SETREGGENERALOPERATION('ExecutePointType', 1)
SETREGGENERALOPERATION('KeyAssignment', 2)
function MAVO_IsMacroExecute() return false end
-- The status bar's gadgets, as the start-up builds them.
XOVTLDISPLAYMODE('FUNC2_1', ' '); HIDEMODE('FUNC2_1')
local window = Windows:New('OV.MavoCtrl.1')
doc = Document
cur = doc.Cursor
function text()
  local unit = doc.UnitRange
  doc.Edit:SelectAll(1, false)
  local r = Ranges:Add()
  local s = r and table.concat(r:GetString(5), '/') or '-'
  Ranges:Release(2)
  doc.UnitRange = unit
  return s
end
function at(row, col) cur.Page = 1; cur.Row = row; cur.Column = col end
function ranges()
  local t = {}
  for i = 1, Ranges.Count do t[#t + 1] = table.concat(Ranges:Item(i):GetString(5), '/') end
  return Ranges.Count .. ':' .. table.concat(t, ',')
end
function page(flow, columns)
  local s = doc.PageSetup
  s:__Initialize()
  local v = values(s)
  v[5] = flow
  if columns > 0 then v[13] = columns * 2; v[46] = 0 end
  s:__SetDocumentStyle(table.unpack(v, 1, #NAMES))
  s:Reflect()
  s:__End()
end
function Start() cur:Right(1); NOTICERANGESTATUSCHANGED(1) end
function End() cur:Right(3); NOTICERANGESTATUSCHANGED(1) end
function Continue() cur:Right(2); NOTICERANGESTATUSCHANGED(3) end
function Back() NOTICERANGESTATUSCHANGED(4) end
function Cancel() NOTICERANGESTATUSCHANGED(0) end
function F7() FUNCTIONF7PRESSFORRANGE() end
function F7Here() cur:Right(2); FUNCTIONF7PRESSFORRANGE() end
function F8Here() cur:Right(2); FUNCTIONF8PRESSFORRANGE() end
function drain() while WorkPlace:PendingAnswers() > 0 do local _ = WorkPlace.Revolve end end
local seenBoxes = 0
function boxes()
  local t, n = {}, 0
  for line in HostJournal():gmatch('[^\n]+') do
    local c = line:match('^MsgBox%.Static1%.Caption=(.*)')
    if c then
      n = n + 1
      if n > seenBoxes then t[#t + 1] = c end
    end
  end
  seenBoxes = n
  return table.concat(t, '|')
end
local recorder = Dialogs:Add('RECMACRO'):GetControls('TextEditor1')
local recorded = 0
function record()
  local s = recorder.Text:gsub('\r?\n', '|')
  local new = s:sub(recorded + 1)
  recorded = #s
  return new
end
)LUA";

// Puts the library's process state back by its reset routines, named by
// their symbols; a reset the library lacks fails the test.
inline void CallLibraryResets(LoadedLibrary& library, std::initializer_list<const char*> symbols) {
  for (const char* symbol : symbols) {
    void (*reset)() = nullptr;
    if (library.Find(reset, symbol)) {
      reset();
    } else {
      ADD_FAILURE() << "the library lacks " << symbol;
    }
  }
}

class DesignationScriptTest : public MacroScriptTest {
 protected:
  void SetUp() override {
    MacroScriptTest::SetUp();
    ASSERT_TRUE(library_.Open());
    Fresh();
  }
  void TearDown() override {
    Fresh();
    library_.Close();
    MacroScriptTest::TearDown();
  }
  // The script after the helpers of the macro scripts, the page setup's
  // arguments and the designation's prelude.
  std::string RunEdit(const std::string& body) {
    return Run("FOLDER = '" + Folder() + "'\n" + std::string(kMacroScriptHelpers) + std::string(kPageSetupArguments) +
                   kDesignationPrelude + body,
               "editcommands");
  }
  LoadedLibrary library_;

 private:
  void Fresh() {
    CallLibraryResets(library_, {"_ZN4mavo7mavolib25ResetEditCommandsForTestsEv",
                                 "_ZN4mavo7mavolib21ResetKeyModesForTestsEv",
                                 "_ZN4mavo7mavolib22ResetStatusBarForTestsEv",
                                 "_ZN4mavo7mavolib23ResetRangeUnitsForTestsEv",
                                 "_ZN4mavo7mavolib26ResetMacroRecorderForTestsEv",
                                 "_ZN4mavo7mavolib22ResetModalFlagForTestsEv",
                                 "_ZN4mavo7mavolib27ResetFormatCommandsForTestsEv"});
  }
};

}  // namespace mavo::host::testing
