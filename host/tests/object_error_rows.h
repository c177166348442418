#pragma once
// row(f, ...) for the scripts of the application objects: 'ok' when f ran,
// 'row N' for the object error of row N, else the raised status in hex.

namespace mavo::host::testing {

inline constexpr char kObjectErrorRowHelper[] =
    "local function row(f, ...)\n"
    "  local ok, e = pcall(f, ...)\n"
    "  if ok then return 'ok' end\n"
    "  if type(e) ~= 'table' then return tostring(e) end\n"
    "  if e.number and e.number >= 0x01060000 and e.number < 0x01060000 + 95 then\n"
    "    return 'row ' .. (e.number - 0x01060000) end\n"
    "  return string.format('%08X', e.code)\n"
    "end\n";

}  // namespace mavo::host::testing
