#pragma once
// Scripts of the attribute dialogs and their commands: the character
// dialog's values built from its first values, the replacement's entries
// shown, the dialogs answered with values the script gives, paragraph
// properties read row by row.

#include <gtest/gtest.h>

#include "host/tests/script_format_fixture.h"

namespace mavo::host::testing {

// dv(changes): the character dialog's first values with the changes
// written in (paths 'A.B.C' to values). show(r, keys): the replacement's
// entries of the keys, '-' where an entry is Empty or missing.
inline constexpr char kConversionHelpers[] = R"LUA(
function dv(changes)
  local d = __INITDLGCHARATTR()
  d.Mode = 0
  for path, v in pairs(changes or {}) do
    local t, last = d, nil
    local keys = {}
    for k in path:gmatch('[^.]+') do keys[#keys + 1] = tonumber(k) or k end
    for i = 1, #keys - 1 do t[keys[i]] = t[keys[i]] or {}; t = t[keys[i]] end
    t[keys[#keys]] = v
  end
  return d
end
local function fmt(v)
  if v == nil then return '-' end
  if type(v) == 'table' then
    local t = {}
    for _, k in ipairs({'ABS', 'REL', 'UNT'}) do t[#t + 1] = fmt(v[k]) end
    return '{' .. table.concat(t, ' ') .. '}'
  end
  return tostring(v) .. (math.type(v) == 'float' and 'f' or '')
end
function show(r, keys)
  local t = {}
  for _, k in ipairs(keys) do t[#t + 1] = k .. '=' .. fmt(r[k]) end
  return table.concat(t, ' ')
end
)LUA";

// LOG: what the shadowed steps saw, in order. dialog(values, extra,
// answers): "OpenDialog" notes the dialog's name, the window's neutral
// mode and its preset elements 1, 2 and 11, stores the values (with extra as
// element 3 when given) and answers from the list in turn.
inline constexpr char kCommandHelpers[] = R"LUA(
LOG = {}
function note(s) LOG[#LOG + 1] = s end
function log() local s = table.concat(LOG, ' '); LOG = {} return s end
_G['Exist_EnptyRange?'] = function(...) note('empty(' .. table.concat({...}, ',') .. ')'); return false end
function GetButtonOfAtt(b) note('list' .. b) end
function dialog(values, extra, answers)
  local i = 0
  function OpenDialog(name, second)
    i = i + 1
    local pre = GETDIALOGDATA({name})[3] or {}
    note(name .. ':' .. Window.NeutralMode .. ':' .. tostring(pre[1]) .. ',' .. tostring(pre[2]) .. ',' ..
         tostring(pre[11]))
    local ok, e = pcall(SETDIALOGDATA, {name, values, extra})
    if not ok then note('ERR:' .. tostring(e)) end
    return answers and answers[i] or 0
  end
end
function paras(p, rows)
  local t = {}
  for row = 1, rows do
    at(row, 1); cur.OnSelectRange = 1; cur:Right(1); cur.OnSelectRange = 0
    local r = Ranges:Add()
    t[#t + 1] = tostring(r.Paragraph[p])
    Ranges:Release(2)
  end
  return table.concat(t, ',')
end
)LUA";

// ruledText(): six rows, the third to fifth lying under a ruled box; Draw's
// answer.
inline constexpr char kRuledTextHelpers[] = R"LUA(
function ruledText()
  doc.Edit:Insert('あいうえおかきくけこ'); doc.Edit:InsertReturn()
  doc.Edit:Insert('たちつてと')
  for _ = 1, 4 do doc.Edit:InsertReturn() end
  doc.Edit:Insert('なにぬねの')
  local mk = doc.Edit:CreateKeisenMake(1)
  cur.Row = 3; cur.Column = 2; mk:SetStartPosition()
  cur.Row = 5; cur.Column = 8; mk:SetEndPosition()
  local drawn = mk:Draw()
  mk:Delete()
  return drawn
end
)LUA";

// The formatting scripts with the attribute list's system library loaded
// afresh in every case.
class ScriptAttributeTest : public ScriptFormatTest {
 protected:
  void SetUp() override {
    ScriptFormatTest::SetUp();
    void (*forget)() = nullptr;
    if (library_.Find(forget, "_ZN4mavo7mavolib24ForgetSystemLibraryStateEv")) forget();
  }
};

}  // namespace mavo::host::testing
