#pragma once
// The host's side of the library's own message boxes, headless: the dialogs
// "MsgBox" and "MsgCfm" (their controls journalled, DoModal answered from the
// one queue of boxes and dialogs), the work area (WorkPlace), the status bar's
// function-key bar, the key mode, the application's Path, Activate and system
// project, and the global functions the boxes call. A test sets the dialog
// units, the work area and the screen it wants.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/macro/macro_functions.h"

namespace mavo::host {

class HostObject;

// A text's width in pixels on the host's fixed grid (a half-width character
// is half an em of 16 pixels).
[[nodiscard]] std::int32_t HostPixelWidth(std::u16string_view text);

class MessageHost {
 public:
  explicit MessageHost(std::vector<std::string>& journal);
  ~MessageHost();
  MessageHost(const MessageHost&) = delete;
  MessageHost& operator=(const MessageHost&) = delete;

  // A new dialog of that name with its one reference, or null for a dialog
  // that is not one of the boxes.
  [[nodiscard]] HostObject* MakeDialog(std::u16string_view name);
  void AddApplicationMembers(HostObject& application);
  // Lets another part of the host add its members to the key object.
  void AddKeyMembers(const std::function<void(HostObject&)>& add);
  // The message boxes' elements join the engine's current system project.
  static void AddSystemProjectMembers(HostObject& system);
  // The globals this host adds (borrowed).
  [[nodiscard]] std::vector<std::pair<const char16_t*, HostObject*>> Globals() const;
  [[nodiscard]] platform::MacroGlobalFunction Function(std::u16string_view name);
  // Puts the screen back as it was before the job.
  void Restore();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace mavo::host
