// `mavo convert IN OUT`: a text file or a document file in; a document file,
// a PDF of its pages or PNGs of chosen pages out. The control is driven by
// name through the macro runtime, as a host's macro would drive it.

#include <lauxlib.h>
#include <lua.h>

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "host/commands.h"
#include "host/script/script_engine.h"
#include "platform/print/print_document.h"

namespace mavo::host {
namespace {

// The job itself; IN, OUT, KIND ("document", "pdf", "png"), FROM, TO and
// CODESET are its globals. Steps report through Progress(step, text).
constexpr char kConvertJob[] = R"lua(
local doc = Control.Document
Progress(1, "loading")
local r = doc:Load(IN, nil, nil, CODESET)
if r ~= 0 then error(string.format("loading %s failed: result 0x%08X", IN, r), 0) end
if VERTICAL then
  -- The text flow is a byte of the document page style's image.
  local setup = doc.PageSetup
  local image = setup.RegRecordStyle
  setup.RegRecordStyle = Bytes(image:sub(1, TEXT_FLOW_AT) .. "\1" .. image:sub(TEXT_FLOW_AT + 2))
  if setup.__TextFlow ~= 2 then error("the page setup did not take vertical writing", 0) end
  r = setup:Reflect()
  if r ~= 0 then error(string.format("laying out vertically failed: result 0x%08X", r), 0) end
end
if KIND == "document" then
  Progress(2, "saving")
  r = doc:SaveAs(OUT)
  if r ~= 0 then error(string.format("saving %s failed: result 0x%08X", OUT, r), 0) end
else
  Progress(2, "printing")
  -- From, To, Copies, SimplePrint, InitialPageNumber, AddPageNumber, ObjectPage, ReversePrint,
  -- FieldPrint, FillRangeMode, FromRecord, ToRecord, BackBroundPrint, offsets, PrintToFile.
  r = doc:PrintOut(FROM, TO, 1, false, 1, false, 0, false, 0, 0, 0, 0, 0, 0, 0, true)
  if r ~= 0 then error(string.format("printing %s failed: result 0x%08X", OUT, r), 0) end
end
Progress(3, "done")
)lua";

constexpr int kSteps = 3;
constexpr int kBarWidth = 30;

struct Options {
  std::string in;
  std::string out;
  std::string kind;
  std::int32_t from = 0;
  std::int32_t to = 0;
  std::string codeSet;
  bool vertical = false;
};

// Where the text flow lies in the document page style's image.
constexpr int kTextFlowOffset = 3900;

bool EndsWith(std::string_view s, std::string_view tail) {
  if (s.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    const char c = s[s.size() - tail.size() + i];
    if (static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != tail[i]) return false;
  }
  return true;
}

bool ParseNumber(std::string_view text, std::int32_t& out) {
  const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc() && r.ptr == text.data() + text.size() && out >= 1;
}

// "N" or "N-M".
bool ParsePages(std::string_view text, std::int32_t& from, std::int32_t& to) {
  const std::size_t dash = text.find('-');
  if (dash == std::string_view::npos) {
    if (!ParseNumber(text, from)) return false;
    to = from;
    return true;
  }
  return ParseNumber(text.substr(0, dash), from) && ParseNumber(text.substr(dash + 1), to) && to >= from;
}

bool ParseArguments(const std::vector<std::string_view>& args, Options& o, std::string& error) {
  std::vector<std::string_view> files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (a == "--pages" || a == "--code-set") {
      if (i + 1 >= args.size()) {
        error = std::string(a) + " needs a value";
        return false;
      }
      const std::string_view value = args[++i];
      if (a == "--code-set") {
        o.codeSet = value;
      } else if (!ParsePages(value, o.from, o.to)) {
        error = "--pages takes N or N-M (from 1)";
        return false;
      }
    } else if (a == "--vertical") {
      o.vertical = true;
    } else if (a.size() > 1 && a[0] == '-') {
      error = "unknown option " + std::string(a);
      return false;
    } else {
      files.push_back(a);
    }
  }
  if (files.size() != 2) {
    error = "convert takes IN and OUT";
    return false;
  }
  o.in = files[0];
  o.out = files[1];
  o.kind = EndsWith(o.out, ".pdf") ? "pdf" : EndsWith(o.out, ".png") ? "png" : "document";
  if (o.kind == "document" && o.from != 0) {
    error = "--pages chooses pages of a PDF or PNG";
    return false;
  }
  return true;
}

// Absolute, so that the document's own names do not depend on the folder it is run in.
std::string Absolute(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::absolute(path, ec);
  return ec ? path : p.string();
}

bool showProgress = false;

int Progress(lua_State* L) {
  const lua_Integer step = luaL_checkinteger(L, 1);
  const char* text = luaL_checkstring(L, 2);
  if (!showProgress) return 0;
  const int filled = static_cast<int>(std::clamp<lua_Integer>(step, 0, kSteps) * kBarWidth / kSteps);
  std::fprintf(stderr, "\r[%s%s] %-10s", std::string(filled, '#').c_str(), std::string(kBarWidth - filled, ' ').c_str(),
               text);
  if (step >= kSteps) std::fputc('\n', stderr);
  std::fflush(stderr);
  return 0;
}

void PrintedPage(std::int32_t pages) {
  if (!showProgress) return;
  std::fprintf(stderr, "\r[%s%s] printing page %d", std::string(kBarWidth * 2 / kSteps, '#').c_str(),
               std::string(kBarWidth - kBarWidth * 2 / kSteps, ' ').c_str(), static_cast<int>(pages));
  std::fflush(stderr);
}

}  // namespace

int RunConvert(const std::vector<std::string_view>& args) {
  Options o;
  std::string error;
  if (!ParseArguments(args, o, error)) {
    std::fprintf(stderr, "mavo: %s\nusage: mavo convert IN OUT [--pages N[-M]] [--code-set NAME] [--vertical]\n", error.c_str());
    return 2;
  }
  if (!std::filesystem::is_regular_file(o.in)) {
    std::fprintf(stderr, "mavo: %s: no such file\n", o.in.c_str());
    return 1;
  }
  showProgress = ::isatty(STDERR_FILENO) == 1;
  if (o.kind != "document") {
    platform::SetPrintDestination({Absolute(o.out), o.kind == "pdf" ? platform::PrintFileKind::kPdf
                                                                      : platform::PrintFileKind::kPng,
                                   o.from > 0 ? o.from : 1});
    platform::SetPrintProgress(&PrintedPage);
  }
  const bool ok = RunControlJob(kConvertJob, "convert", [&](lua_State* L) {
    lua_pushstring(L, Absolute(o.in).c_str());
    lua_setglobal(L, "IN");
    lua_pushstring(L, Absolute(o.out).c_str());
    lua_setglobal(L, "OUT");
    lua_pushstring(L, o.kind.c_str());
    lua_setglobal(L, "KIND");
    lua_pushinteger(L, o.from);
    lua_setglobal(L, "FROM");
    lua_pushinteger(L, o.to);
    lua_setglobal(L, "TO");
    if (o.codeSet.empty()) {
      lua_pushnil(L);
    } else {
      lua_pushstring(L, o.codeSet.c_str());
    }
    lua_setglobal(L, "CODESET");
    lua_pushboolean(L, o.vertical ? 1 : 0);
    lua_setglobal(L, "VERTICAL");
    lua_pushinteger(L, kTextFlowOffset);
    lua_setglobal(L, "TEXT_FLOW_AT");
    lua_pushcfunction(L, Progress);
    lua_setglobal(L, "Progress");
  }, error);
  platform::SetPrintProgress(nullptr);
  platform::ClearPrintDestination();
  if (!ok) {
    if (showProgress) std::fputc('\n', stderr);
    std::fprintf(stderr, "mavo: %s\n", error.c_str());
    return 1;
  }
  if (o.kind != "document") {
    for (const std::string& file : platform::LastPrintedFiles()) std::printf("%s\n", file.c_str());
  } else {
    std::printf("%s\n", o.out.c_str());
  }
  return 0;
}

}  // namespace mavo::host
