// The character decorations and the font and size commands as the user runs
// them: the command by name, the ranges designated ahead or with queued
// answers, the dialogs scripted to store their values, and the document's
// attributes read back character by character (and from the saved file),
// with the status bar's display and the recorded statements.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_designation_fixture.h"

namespace mavo::host {
namespace {

using testing::DesignationScriptTest;

// cols(p, n, row): the character style's property p of each of the first n
// characters of the row (1 unless given). mark(c1, n1, c2, n2, ...): ranges
// of n characters from column c of row 1, designated ahead. shown(j): the
// function-key area's writes in a journal (captions, samples, colours and
// the controls shown), ';' between them. hidden(j): the controls of that
// area hidden in it. dialogs(answers): "OpenDialog" answers from the list
// in turn (0 when it runs out), calling STORE[name] first when there is one,
// and notes each dialog's name and the window's neutral mode in OPENED.
// The recorded statements mark an element after a gap with its index.
constexpr char kFormatPrelude[] = R"LUA(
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
MacroEngine:CreateObject('OV.MavoMacRec.1'):MarkGaps(true)
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
)LUA";

class ScriptFormatCommands : public DesignationScriptTest {
 protected:
  std::string RunFormat(const std::string& body) {
    return RunEdit(std::string(kFormatPrelude) + body + "SETRECORDMACROFLG(0)\n");
  }
};

// The dialogs' first values: every key with its value and type, the groups
// stored twice each a copy of its own; the same arrays on every call.
TEST_F(ScriptFormatCommands, TheAttributeDialogsFirstValuesHoldTheirKeysWithTheirTypes) {
  const std::string out = RunFormat(R"LUA(
local function flat(v, prefix, t)
  if type(v) ~= 'table' then
    local kind = math.type(v) or type(v)
    t[#t + 1] = prefix .. '=' .. tostring(v) .. ':' .. kind
    return t
  end
  local keys = {}
  for k in pairs(v) do keys[#keys + 1] = k end
  table.sort(keys, function(a, b) return tostring(a) < tostring(b) end)
  for _, k in ipairs(keys) do flat(v[k], prefix .. '.' .. tostring(k), t) end
  return t
end
local c = __INITDLGCHARATTR()
out(table.concat(flat(c, 'c', {}), ' '))
local p = __INITDLGPARAATTR(1, 'ignored')
out(table.concat(flat(p, 'p', {}), ' '))
out(table.concat(flat(__INITDLGCHARATTR(), 'c', {}), ' ') == table.concat(flat(c, 'c', {}), ' '),
    table.concat(flat(__INITDLGPARAATTR(), 'p', {}), ' ') == table.concat(flat(p, 'p', {}), ' '))
XOVSETMODALFLAG(5); out(XOVGETMODALFLAG())
XOVSETMODALFLAG(); out(XOVGETMODALFLAG())
XOVSETMODALFLAG(true); XOVSETMODALFLAG(0); out(XOVGETMODALFLAG())
)LUA");
  EXPECT_EQ(out,
            "c.ANSIFont.Face=変更しない:string c.ANSIFont.Style=変更しない:string c.Adjustment=2:integer "
            "c.AsideDot=1:integer c.BaseShift.Flag=0:integer c.BaseShift.Value.ABS=0:integer "
            "c.BaseShift.Value.REL=0:integer c.BaseShift.Value.UNT=4:integer c.CharBorder=1:integer "
            "c.CharColor.Flag=true:boolean c.CharColor.Value=0:integer c.CharSize.Flag=0:integer "
            "c.CharSize.Value.ABS=3.7:float c.CharSize.Value.UNT=2:integer c.CharSpace.Flag=0:integer "
            "c.CharSpace.Value.ABS=0.3:float c.CharSpace.Value.REL=10:integer c.CharSpace.Value.UNT=4:integer "
            "c.DecoColor.Flag=true:boolean c.DecoColor.Value=0:integer c.JapaneseFont.Face=変更しない:string "
            "c.JapaneseFont.Style=変更しない:string c.Mode=false:boolean c.Open=2:integer c.PATTERN=1:integer "
            "c.Ratio.Flag=0:integer c.Ratio.H=100:integer c.Ratio.V=100:integer c.Reverse=2:integer "
            "c.Rotate.Flag=0:integer c.Rotate.Value=90:integer c.Shadow=2:integer "
            "c.ShadowColor.Flag=true:boolean c.ShadowColor.Value=8421504:integer c.StrikeThrough=1:integer "
            "c.UnderLine=1:integer c.UpperLine=1:integer\n"
            "p.Alignment=1:integer p.BasePosition=1:integer p.ChainedLine=2:integer p.CharSize.Flag=0:integer "
            "p.CharSize.Value.ABS=3.7:float p.CharSize.Value.UNT=2:integer p.CommentLine=2:integer "
            "p.Content=1:integer p.Indent.1.ABS=7:integer p.Indent.1.REL=4:integer p.Indent.2.ABS=0:integer "
            "p.Indent.2.REL=0:integer p.Indent.3.ABS=0:integer p.Indent.3.REL=0:integer p.Indent.4.ABS=0:integer "
            "p.Indent.4.REL=0:integer p.Indent.Flag=0:integer p.Indent.UNT=4:integer p.LineEndType=1:integer "
            "p.LineLength.Flag=0:integer p.LineLength.Value=400:integer p.LineSpacing.Flag=0:integer "
            "p.LineSpacing.Value.ABS=8:integer p.LineSpacing.Value.REL=100:integer "
            "p.LineSpacing.Value.TYPE=1:integer p.LineSpacing.Value.UNT=0:integer p.ParaSpacing.1.ABS=0:integer "
            "p.ParaSpacing.1.REL=0:integer p.ParaSpacing.2.ABS=0:integer p.ParaSpacing.2.REL=0:integer "
            "p.ParaSpacing.Flag=0:integer p.ParaSpacing.UNT=4:integer p.Tab.Flag=0:integer "
            "p.Tab.Value.ABS=1:integer p.Tab.Value.REL=8:integer p.Tab.Value.UNT=4:integer\n"
            "true\ttrue\n"
            "true\n"
            "false\n"
            "false\n");
}

}  // namespace
}  // namespace mavo::host
