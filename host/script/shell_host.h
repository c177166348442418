#pragma once
// The host's side of the application shell, headless: the application's
// command line, activity, main window, state and placement; the global
// "System", which
// starts the program folder's mavo or a program named by absolute path with
// its argument list, never through a shell; and the script's own levers: the
// system measures, the clock, the file dialog's answers. Everything is
// journalled.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/macro/macro_functions.h"

namespace mavo::host {

class HostObject;

class ShellHost {
 public:
  explicit ShellHost(std::vector<std::string>& journal);
  ~ShellHost();
  ShellHost(const ShellHost&) = delete;
  ShellHost& operator=(const ShellHost&) = delete;

  void AddApplicationMembers(HostObject& application);
  [[nodiscard]] std::vector<std::pair<const char16_t*, HostObject*>> Globals() const;
  [[nodiscard]] platform::MacroGlobalFunction Function(std::u16string_view name);
  // Waits for the programs it started, gives the machine's clock and
  // measures back.
  void Restore();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The words of a command line: blanks part them, double quotes keep blanks
// inside one.
[[nodiscard]] std::vector<std::string> SplitCommandLine(std::string_view line);

}  // namespace mavo::host
