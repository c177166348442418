#include "platform/macro/macro_script_host.h"

#include <utility>

#include "platform/com/result.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::platform {

namespace {

MacroScriptHost& Installed() {
  static MacroScriptHost host;
  return host;
}

}  // namespace

void MacroSetScriptHost(MacroScriptHost host) { Installed() = std::move(host); }

void MacroRunScript(std::u16string_view source, std::u16string_view chunkName) {
  const auto run = Installed().run;  // a copy: the script may install another
  if (!run) MacroRaise(E_NOTIMPL);
  run(source, chunkName);
}

void MacroCheckScript(std::u16string_view source, std::u16string_view chunkName) {
  const auto check = Installed().check;
  if (!check) MacroRaise(E_NOTIMPL);
  check(source, chunkName);
}

void MacroEngineNote(std::string line) {
  if (Installed().note) Installed().note(std::move(line));
}

}  // namespace mavo::platform
