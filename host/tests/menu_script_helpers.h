#pragma once
// Lua helpers of the menu tests: shape(menus) the captions of a menu's
// entries ("=command" for a command, "[...]" for a sub-menu's entries, '-'
// for a separator); count(text, pattern) how often the pattern occurs.
// kMenuFileOfNames: menuFile(path, names), a menu file written at path and
// named the library's menu file, with one enabled item of the command Copy
// in an element per bar name (up to its "(", half-width katakana widened).

namespace mavo::host::testing {

inline constexpr char kMenuShapeHelpers[] =
    "local function shape(menus)\n"
    "  local t = {}\n"
    "  for i = 1, menus.Count do\n"
    "    local m = menus(i)\n"
    "    if m.TYPE == 3 then t[#t + 1] = '-'\n"
    "    elseif m.TYPE == 2 then t[#t + 1] = m.Caption .. '[' .. shape(m.Menus) .. ']'\n"
    "    else t[#t + 1] = m.Caption .. '=' .. m.Command end\n"
    "  end\n"
    "  return table.concat(t, ' ')\n"
    "end\n"
    "local function count(text, what)\n"
    "  local n = 0\n"
    "  for _ in text:gmatch(what) do n = n + 1 end\n"
    "  return n\n"
    "end\n";

inline constexpr char kMenuFileOfNames[] =
    "local function menuFile(path, names)\n"
    "  local p = Projects:Add('MENU')\n"
    "  for _, name in ipairs(names) do\n"
    "    local element = name:match('^[^(]*')\n"
    "    element = ({['倍率ﾎﾞﾀﾝ3'] = '倍率ボタン3', ['ﾂｰﾙﾎﾞｯｸｽのｶｽﾀﾏｲｽﾞ'] = 'ツールボックスのカスタマイズ'})[element] or element\n"
    "    p.Elements:Add(element).Location = element\n"
    "    p:GetArea(element).Definition = '0\\t1\\t項目\\t\\tCopy\\t1\\t\\t0\\t1\\t0\\t\\t0\\t0\\n'\n"
    "  end\n"
    "  p.Caption = {CRT = 'OV Mavo'}\n"
    "  p:SaveAs(path); p:Close()\n"
    "  SETMENUFILENAME(path)\n"
    "end\n";

}  // namespace mavo::host::testing
