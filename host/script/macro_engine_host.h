#pragma once
// The parts of the host's macro engine that the function library drives when
// it runs, debugs and manages macros: the engine's global functions (the
// macro, document and project stacks, the debugger's make and remove, the
// effect and error boxes; each journalled, and a script's own function of
// the name comes first), the project list "Projects", the debugger's dialogs
// "DebugDialogs", the stand-ins made by ProgID ("OV.MAVOMACRO.1",
// "OV.PROldStyleFunction.1", "OV.AppStandardFunction.1",
// "OV.MacroExecLibrary.1"; "OV.Document.1" is the document utility's class)
// and the engine's LastError. While
// it lives a macro's source runs as a Lua chunk of the running script.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/macro/macro_functions.h"

namespace mavo::platform {
class IUvraObject;
struct MacroValueRecord;
}  // namespace mavo::platform

namespace mavo::host {

class HostObject;

class MacroEngineHost {
 public:
  // journal is the host's, borrowed for the engine's life; the engine's
  // project members join projects, the host's list, or a list of its own.
  MacroEngineHost(std::vector<std::string>& journal, HostObject* projects);
  ~MacroEngineHost();
  MacroEngineHost(const MacroEngineHost&) = delete;
  MacroEngineHost& operator=(const MacroEngineHost&) = delete;

  // The engine's globals by name ("DebugDialogs" and its own "Projects"),
  // borrowed.
  [[nodiscard]] std::vector<std::pair<const char16_t*, platform::IUvraObject*>> Globals() const;
  // The project list, borrowed.
  [[nodiscard]] platform::IUvraObject* Projects() const;
  // The current system project (Projects.SystemCurrent), borrowed; null when
  // the host's own list brought one.
  [[nodiscard]] HostObject* SystemProject() const;
  // The engine's global function of a name, or an empty function.
  [[nodiscard]] platform::MacroGlobalFunction Function(std::u16string_view name);
  // True when progId is a stand-in's: result then holds a new one.
  [[nodiscard]] bool CreateStandIn(std::u16string_view progId, platform::MacroValueRecord& result);
  // While refused, creating a stand-in of progId fails as a class the
  // system does not know (a test's way to a failing CreateObject).
  void RefuseStandIn(std::u16string_view progId, bool refused);
  // The font information made from then on lists the text library's faces
  // alone, or the machine's families too.
  void PinFontFaces(bool pinned);
  // The engine's LastError object: Code and Class of the error raised last.
  void LastError(platform::MacroValueRecord& result);
  // Lets go of every object it made.
  void Clear();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace mavo::host
