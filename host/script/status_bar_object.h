#pragma once
// The host's status bar, headless: its controls in order, found by name or
// number, made by Controls.Add and Controls.InsertAfter, dropped by
// Controls.Remove; the function-key rows CreateFunctionKey makes, shown by
// ShowFunctionKey; the display type of each kind of control. Every control
// journals its puts as "StatusBar.<name>.<member>=<value>", and the bar's own
// calls as "StatusBar.<call>(<arguments>)". Owned by the message host.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::host {

class HostObject;

class HostStatusBar {
 public:
  explicit HostStatusBar(std::vector<std::string>& journal);
  ~HostStatusBar();
  HostStatusBar(const HostStatusBar&) = delete;
  HostStatusBar& operator=(const HostStatusBar&) = delete;

  // The global "StatusBar" (borrowed).
  [[nodiscard]] HostObject* Object() const;
  // A control the bar holds before anything builds it, so that a script that
  // never builds its bar still finds it; the first Controls.Add drops every
  // such control (start-up builds the bar from nothing). progId non-empty
  // gives the control an inner Control.
  void Seed(std::u16string_view name, std::u16string_view progId = {});

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace mavo::host
