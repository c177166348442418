#pragma once
// The globals "Panes" and "Pane" of the reference host: the current window's
// pane collection, and the pane of it the user works in. A headless host has
// no pointer to place, so the pane in use is the one the script last chose
// with SelectPane(n) (the first until then; the last when fewer are left).

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "host/script/host_object.h"
#include "platform/macro/macro_functions.h"

namespace mavo::host {

class PaneHost {
 public:
  using CurrentWindow = std::function<platform::IUvraObject*()>;  // borrowed, or null

  explicit PaneHost(CurrentWindow window);
  ~PaneHost();
  PaneHost(const PaneHost&) = delete;
  PaneHost& operator=(const PaneHost&) = delete;

  [[nodiscard]] std::vector<std::pair<const char16_t*, HostObject*>> Globals() const;
  // SelectPane(n).
  [[nodiscard]] platform::MacroGlobalFunction Function(std::u16string_view name);
  // The first pane in use again; nothing held.
  void Restore();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace mavo::host
