#pragma once
// The host's command side, headless: the status object "MavoStatus" with its
// command table (identifier, names, caption, help text and context, tool
// hint, tool-box data, library, grey-out and check state, guidance) and its
// grey-out queues, the application's command set whose Run the library
// calls, the key assignments "Keys".GetKey answers, the menu bars and tool
// bars as trees, the status bar's named controls, the project files that
// "Projects".Open reads, and the file-state functions. Every call is
// journalled.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/macro/macro_functions.h"

namespace mavo::host {

class HostObject;

class CommandHost {
 public:
  explicit CommandHost(std::vector<std::string>& journal);
  ~CommandHost();
  CommandHost(const CommandHost&) = delete;
  CommandHost& operator=(const CommandHost&) = delete;

  // CommandSet, MenuBars and ToolBars on the application object.
  void AddApplicationMembers(HostObject& application);
  // GetKey and the test's SetKey on the key object.
  void AddKeyMembers(HostObject& keys);
  // Open on the project list.
  void AddProjectMembers(HostObject& projects);
  // The current system project's Caption, the array of its settings.
  static void AddSystemProjectMembers(HostObject& system);
  // The globals this host adds (borrowed).
  [[nodiscard]] std::vector<std::pair<const char16_t*, HostObject*>> Globals() const;
  [[nodiscard]] platform::MacroGlobalFunction Function(std::u16string_view name);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace mavo::host
