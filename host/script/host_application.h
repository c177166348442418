#pragma once
// The host's global objects and functions that macros and the function
// library call by name, headless: Application, Windows (New makes a real
// editor control in a frame), Window (the current one), Document, MacroEngine,
// Timers (fired by the script), Dialogs (answered from the one queue of
// boxes and dialogs), the wait cursor's "CreateCursor", and a journal of what
// the objects were told. One per script job; it releases everything it made.

#include <memory>

namespace mavo::host {

class HostApplication {
 public:
  HostApplication();
  ~HostApplication();
  HostApplication(const HostApplication&) = delete;
  HostApplication& operator=(const HostApplication&) = delete;

  // Adds the globals to the application object and the host's functions to
  // the macro runtime's function layers.
  void Install();
  // Takes them away again and lets go of every window.
  void Uninstall();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace mavo::host
