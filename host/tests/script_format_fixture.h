#pragma once
// Scripts of the formatting commands: the designation's scripts with the
// helpers that read the document's attributes character by character, mark
// ranges ahead, script the dialogs and read the status bar's display.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_designation_fixture.h"
#include "host/tests/toolbox_library_reset.h"

namespace mavo::host::testing {

// cols(p, n, row): the character style's property p of each of the first n
// characters of the row (1 unless given). mark(c1, n1, c2, n2, ...): ranges
// of n characters from column c of row 1, designated ahead. shown(j): the
// function-key area's writes in a journal (captions, samples, colours and
// the controls shown), ';' between them. hidden(j): the controls of that
// area hidden in it. dialogs(answers): "OpenDialog" answers from the list
// in turn (0 when it runs out), calling STORE[name] first when there is one,
// and notes each dialog's name and the window's neutral mode in OPENED.
// named(n): the style-format name the caret reads at each of the first n
// columns of row 1 ('-' for none).
// The recorded statements mark an element after a gap with its index.
inline constexpr char kFormatPrelude[] = R"LUA(
function cols(p, n, row)
  local t = {}
  for c = 1, n do
    at(row or 1, c); cur.OnSelectRange = 1; cur:Right(1); cur.OnSelectRange = 0
    local r = Ranges:Add()
    t[#t + 1] = tostring(r.CharStyle[p])
    Ranges:Release(2)
  end
  return table.concat(t, ',')
end
function mark(...)
  local a = {...}
  for i = 1, #a, 2 do
    at(1, a[i]); cur.OnSelectRange = 1; cur:Right(a[i + 1]); cur.OnSelectRange = 0
    Ranges:Add()
  end
end
local function area(control) return control:match('^FUNC2_') or control == 'LINE' or control == 'PATTERN' end
function shown(j)
  local t = {}
  for line in j:gmatch('[^|]+') do
    local control, rest = line:match('^StatusBar%.([%w_]+)%.(.*)')
    if control and area(control) and rest ~= 'Visible=False' then t[#t + 1] = control .. '.' .. rest end
  end
  return table.concat(t, ';')
end
function hidden(j)
  local t = {}
  for line in j:gmatch('[^|]+') do
    local control = line:match('^StatusBar%.([%w_]+)%.Visible=False')
    if control and area(control) then t[#t + 1] = control end
  end
  return table.concat(t, ',')
end
STORE = {}
OPENED = {}
function dialogs(answers)
  local i = 0
  function OpenDialog(name, second)
    i = i + 1
    OPENED[#OPENED + 1] = name .. ':' .. tostring(Window.NeutralMode)
    if STORE[name] then STORE[name]() end
    return answers[i] or 0
  end
end
function opened() local s = table.concat(OPENED, ','); OPENED = {} return s end
function named(n)
  local t = {}
  for c = 1, n do
    at(1, c)
    local v = doc.CurrentCharacter.Style.StyleFormatName
    t[#t + 1] = (v == nil or v == '') and '-' or v
  end
  return table.concat(t, ',')
end
MacroEngine:CreateObject('OV.MavoMacRec.1'):MarkGaps(true)
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
)LUA";

class ScriptFormatTest : public DesignationScriptTest {
 protected:
  std::string RunFormat(const std::string& body) {
    return RunEdit(std::string(kFormatPrelude) + body + "SETRECORDMACROFLG(0)\n");
  }
};

// The same with tool bars of the case's own: the tool-box state starts
// afresh before and after.
class ScriptFormatToolBoxTest : public ScriptFormatTest {
 protected:
  void SetUp() override {
    ScriptFormatTest::SetUp();
    ResetToolBoxLibraryState();
  }
  void TearDown() override {
    ResetToolBoxLibraryState();
    ScriptFormatTest::TearDown();
  }
};

}  // namespace mavo::host::testing
