#pragma once
// The macro engine's side that only the host knows: how a macro's source
// runs (the language is the host's), how it is checked without running, and
// where the engine's objects note what they were told. The host installs it
// for as long as it runs macros; the macro objects hand their source to it.

#include <functional>
#include <string>
#include <string_view>

namespace mavo::platform {

struct MacroScriptHost {
  // Runs source; an error of the script is raised as the runtime's error, an
  // effect the script ends with passes as MacroEffect.
  std::function<void(std::u16string_view source, std::u16string_view chunkName)> run;
  // Raises the runtime's "SyntaxError" class when source cannot run.
  std::function<void(std::u16string_view source, std::u16string_view chunkName)> check;
  std::function<void(std::string line)> note;
};

// An empty host takes the installed one away.
void MacroSetScriptHost(MacroScriptHost host);
// Raise E_NOTIMPL while no host is installed.
void MacroRunScript(std::u16string_view source, std::u16string_view chunkName);
void MacroCheckScript(std::u16string_view source, std::u16string_view chunkName);
// Nothing is noted while no host is installed.
void MacroEngineNote(std::string line);

}  // namespace mavo::platform
