#pragma once
// The host journal read in steps by a script: lines(pattern) gives the
// journal's lines since the last mark() that match the Lua pattern (every
// line without one), joined by '|'; mark() starts a new step.

namespace mavo::host::testing {

inline constexpr char kJournalLines[] =
    "local seenLines = 0\n"
    "local function lines(pattern)\n"
    "  local t, n = {}, 0\n"
    "  for l in HostJournal():gmatch('[^\\n]+') do\n"
    "    n = n + 1\n"
    "    if n > seenLines and (not pattern or l:find(pattern)) then t[#t + 1] = l end\n"
    "  end\n"
    "  return table.concat(t, '|')\n"
    "end\n"
    "local function mark() local n = 0 for _ in HostJournal():gmatch('[^\\n]+') do n = n + 1 end seenLines = n end\n";

}  // namespace mavo::host::testing
