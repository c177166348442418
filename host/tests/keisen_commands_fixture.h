#pragma once
// Scripts of the ruled-line commands as `mavo script` runs them: a live
// editor window whose events reach the library, the host commands that start
// the five operations and a tool bar with the mode's buttons, keys F6 and F9
// in the mode's key tables, and helpers that read the status bar, the
// pressed buttons, the drawn rows and the cells of a table.

#include <lua.h>

#include <string>

#include "host/tests/script_element_commands_fixture.h"
#include "host/tests/toolbox_library_reset.h"
#include "platform/window/beep.h"

namespace mavo::host::testing {

// bar(names): each named status-bar control's caption, or '-' while hidden.
// runs(): the host commands run since the journal was last read.
// pressed(): the tool buttons whose Value is 1, by command id. rows(n): each
// line's ruled-line status (four sides) or '-'. grid(r1, c1, r2, c2): a box
// drawn through the window's drawing object with the caret, as the keys do.
// drag(r1, c1, r2, c2): the same with the mouse. range(r1, c1, r2, c2): a
// character range added. piece(row, column, side): the style and colour of a
// side of the ruled piece at the place. cell(row, column): the six
// attributes of the caret's cell. beeps(): the beeps since the last look.
// Each case starts with the dialogs' kept data at their defaults.
inline constexpr char kKeisenPrelude[] = R"LUA(
Window:DelegateEvents()
local ids = {}
for id, name in pairs({[384] = 'KeisenMode', [385] = '罫線', [386] = '軌跡', [387] = '括弧', [388] = '斜線',
                       [389] = '線種変更', [392] = 'LineInsert', [393] = 'LineDelete', [395] = 'ColumnInsert',
                       [396] = 'ColumnDelete'}) do
  MavoStatus:DefineCommand(id, name)
  ids[name] = id
end
local toolbar = ToolBars:DemandAdd('罫線', ToolBars:GetEnableIndex())
for _, id in ipairs({384, 385, 386, 387, 388, 389, 392, 393, 395, 396}) do
  for name, i in pairs(ids) do if i == id then toolbar.Controls:Add('BUTTON', name, 24, 22) end end
end
err(MAVOINITCOMPLETE); INITTBXCTRLTABLE()
for _, mode in ipairs({520, 521, 522, 523, 524}) do
  local t = MavoStatus.KeyTable
  t.Mode = mode
  t:Add('{F6}', 'コピー', 10).Caption = '六'
  t:Add('~{F6}', 'コピー', 10).Caption = '六s'
  t:Add('{F9}', 'コピー', 10).Caption = '九'
  t:Add('^{F9}', 'コピー', 10).Caption = '九c'
end
function runs()
  local t = {}
  for l in journal():gmatch('[^|]+') do if l:match('^CommandSet%.Run') then t[#t + 1] = l end end
  return table.concat(t, '|')
end
function bar(...)
  local t = {}
  for _, n in ipairs({...}) do
    local c = StatusBar.Controls(n)
    t[#t + 1] = c.Visible and tostring(c.Caption) or '-'
  end
  return table.concat(t, ',')
end
function pressed()
  local t = {}
  for i = 1, toolbar.Controls.Count do
    local c = toolbar.Controls(i)
    if tostring(c.Value) == '1' then t[#t + 1] = ids[c.Name] end
  end
  table.sort(t)
  return table.concat(t, ',')
end
function rows(n)
  local t = {}
  for r = 1, n do
    cur.Row = r; cur.Column = 1
    local s = doc.Present.KeisenLineStatus
    if type(s) ~= 'table' then t[#t + 1] = '-' else
      local d = ''
      for i = 1, 4 do d = d .. (s[i] and '1' or '0') end
      t[#t + 1] = d
    end
  end
  return table.concat(t, ' ')
end
function grid(r1, c1, r2, c2)
  local mk = Window.KeisenMakeObject
  cur.Row = r1; cur.Column = c1; mk:SetStartPosition()
  cur.Row = r2; cur.Column = c2; mk:SetEndPosition()
  return mk:Draw()
end
function drag(r1, c1, r2, c2)
  cur.Row = r1; cur.Column = c1; Window:PressAtCaret(false)
  cur.Row = r2; cur.Column = c2; Window:PressAtCaret(true)
end
function range(r1, c1, r2, c2)
  cur.Row = r1; cur.Column = c1
  doc.RangeMode = 1
  doc.UnitRange = 1
  doc:StartRange()
  if r2 > r1 then cur:Down(r2 - r1) end
  if c2 > c1 then cur:Right(c2 - c1) end
  local r = doc.Ranges:Add()
  doc.RangeMode = 0
  return r
end
function piece(row, column, side)
  cur.Row = row; cur.Column = column
  local p = doc.Present:V7GetPieceOfKeisen()
  if type(p) ~= 'table' then return '-' end
  return p[side]['線種'] .. '/' .. p[side]['線色']
end
function cell(row, column)
  cur.Row = row; cur.Column = column
  local c = doc.Present.KeisenCell
  local t = {}
  for _, m in ipairs({'Pattern', 'DecoColor', 'CharColor', 'Bold', 'Italic', 'Alignment'}) do
    t[#t + 1] = c['Get' .. m](c, 2) and '-' or tostring(c[m])
  end
  return table.concat(t, ' ')
end
)LUA";

class KeisenScriptTest : public ElementScriptTest {
 protected:
  void SetUp() override {
    ElementScriptTest::SetUp();
    ResetToolBoxLibraryState();
    static_cast<void>(platform::TakeBeepCount());
    void (*freshDialogs)() = nullptr;
    if (!library_.Find(freshDialogs, "_ZN4mavo7mavolib23BuildDialogDataDefaultsEv")) {
      ADD_FAILURE() << "the library lacks its dialog data defaults";
    } else {
      freshDialogs();
    }
  }
  void TearDown() override {
    ResetToolBoxLibraryState();
    ElementScriptTest::TearDown();
  }
  std::string RunKeisen(const std::string& body) {
    return RunElementsWith(std::string(kKeisenPrelude) + body, [](lua_State* L) {
      lua_register(L, "beeps", [](lua_State* S) {
        lua_pushinteger(S, platform::TakeBeepCount());
        return 1;
      });
    });
  }

};

}  // namespace mavo::host::testing
