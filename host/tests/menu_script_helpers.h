#pragma once
// Lua helpers of the menu tests: shape(menus) the captions of a menu's
// entries ("=command" for a command, "[...]" for a sub-menu's entries, '-'
// for a separator); count(text, pattern) how often the pattern occurs.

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

}  // namespace mavo::host::testing
