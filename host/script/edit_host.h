#pragma once
// The host's side of the editing commands, headless: the work area's
// Revolve, which a designation reads to wait for the user (a read runs the
// script's queued answers, functions of the script called by name in turn,
// until one of them puts a value; with none left it answers 0, a cancel);
// the window's members that
// press the mouse at the caret and hand the control's events to the
// library's delegate; and the engine's small global functions the commands
// call by name.
//   WorkPlace:QueueAnswer(name)   a function of the script for a later read
//   WorkPlace:PendingAnswers()    how many are still queued
//   Window:DelegateEvents()       the control's events go to ONWINDOWSDELEGATE,
//                                 an embedded object's (xovDelegate) to G_DELEGATE
//   Window:PressAtCaret(up)       the left button down (or up) at the caret
//   SetThisDate(text)             what ThisDate answers (none: the clock)

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/script/host_object.h"
#include "platform/macro/macro_functions.h"

namespace mavo::host {

class EditHost {
 public:
  using Note = std::function<void(std::string)>;
  using CurrentDocument = std::function<platform::IUvraObject*()>;  // borrowed, or null

  EditHost(Note note, CurrentDocument document);
  ~EditHost();
  EditHost(const EditHost&) = delete;
  EditHost& operator=(const EditHost&) = delete;

  void AddWorkPlaceMembers(HostObject& workPlace);
  // window answers for control; the control's events are delegated once
  // the script asks.
  void AddWindowMembers(HostObject& window, platform::IUvraObject* control);
  [[nodiscard]] platform::MacroGlobalFunction Function(std::u16string_view name);
  // Back to no queued answers and the clock's date.
  void Restore();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace mavo::host
