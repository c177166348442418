// `mavo start`: the application's start as the host makes it, through the
// start-up macro of the reference system project.

#include <lua.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "host/commands.h"
#include "host/script/script_engine.h"

namespace mavo::host {
namespace {

constexpr char kStartUsage[] = "usage: mavo start [--stationary] [--script FILE.lua] [COMMAND-LINE WORD...]\n";

// The host's part: the command line and the mode put where the library
// reads them, the project's start-up library loaded and its macro run; then
// the script, which sees the started application. A start that raised is
// reported after the script ran.
constexpr char kStartJob[] =
    "local start = MAVO_START\n"
    "MAVO_START = nil\n"
    "Application.CommandLine = start.line\n"
    "if start.stationary then Application.IsStationaryManager = true end\n"
    "Projects.SystemCurrent:LoadLibrary('Lib_start')\n"
    "local ok, e = pcall(MacroSystemStart, start.line)\n"
    "local failed = not ok and (type(e) == 'table' and tostring(e.message) or tostring(e)) or nil\n"
    "if failed then io.stderr:write('mavo: start-up: ' .. failed .. '\\n') end\n"
    "if start.script then dofile(start.script) end\n"
    "if failed then error('the start-up did not complete', 0) end\n";

// A word with a blank or a quote goes in double quotes, as the host's
// command-line parser reads them back.
std::string CommandLineOf(const std::vector<std::string_view>& words) {
  std::string line;
  for (std::string_view w : words) {
    if (!line.empty()) line += ' ';
    const bool quote = w.empty() || w.find_first_of(" \t\"") != std::string_view::npos;
    if (quote) line += '"';
    for (char c : w) {
      if (c != '"') line += c;  // the parser keeps no quote inside a word
    }
    if (quote) line += '"';
  }
  return line;
}

}  // namespace

int RunStart(const std::vector<std::string_view>& args) {
  bool stationary = false;
  std::string script;
  std::size_t i = 0;
  for (; i < args.size(); ++i) {
    if (args[i] == "--stationary") {
      stationary = true;
    } else if (args[i] == "--script" && i + 1 < args.size()) {
      script = std::string(args[++i]);
    } else if (args[i] == "--") {
      ++i;
      break;
    } else if (args[i].starts_with("--")) {
      std::fputs(kStartUsage, stderr);
      return 2;
    } else {
      break;
    }
  }
  const std::string line = CommandLineOf(std::vector<std::string_view>(args.begin() + static_cast<std::ptrdiff_t>(i), args.end()));
  std::string error;
  const bool ok = RunControlJob(
      kStartJob, "start",
      [&](lua_State* L) {
        lua_createtable(L, 0, 3);
        lua_pushlstring(L, line.data(), line.size());
        lua_setfield(L, -2, "line");
        lua_pushboolean(L, stationary ? 1 : 0);
        lua_setfield(L, -2, "stationary");
        if (!script.empty()) {
          lua_pushlstring(L, script.data(), script.size());
          lua_setfield(L, -2, "script");
        }
        lua_setglobal(L, "MAVO_START");
      },
      error);
  if (!ok) {
    std::fprintf(stderr, "mavo: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace mavo::host
