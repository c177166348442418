#pragma once
// The host's side of help commands and of the system window, headless: the
// application's "RegisterMessage"; the help commander "OV.HelpCommander.1"
// (its HLPCMD_ calls journalled); the range dialog "HCmdRng" with its label
// "Static1" and Dialogs.CheckHCmdDlg; the globals "Ranges",
// "FrameSelections" and "Edit" (the current document's); and the script's functions that
// stand for the help viewer and read the system window back:
//   QueueHelpCommand(id, kind, [value, text, flag, number] x up to 3)
//   HideHelpCommandLibrary(hidden)
//   HelpViewerWindow()       a window that journals the WM_COMMAND it gets
//   SystemWindowImage(path)  the system window's PNG; "x y width height"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/script/host_object.h"
#include "platform/macro/macro_functions.h"

namespace mavo::host {

class HelpHost {
 public:
  using Note = std::function<void(std::string)>;
  using CurrentDocument = std::function<platform::IUvraObject*()>;  // borrowed, or null

  HelpHost(Note note, CurrentDocument document);
  ~HelpHost();
  HelpHost(const HelpHost&) = delete;
  HelpHost& operator=(const HelpHost&) = delete;

  void AddApplicationMembers(HostObject& application);
  void AddDialogsMembers(HostObject& dialogs);
  // WorkPlace's Dispel, journalled.
  void AddWorkPlaceMembers(HostObject& workPlace);
  // The help commander for its ProgID (a reference for the caller), else null.
  [[nodiscard]] HostObject* MakeObject(std::u16string_view progId);
  // The range dialog for its name (a reference for the caller), else null.
  [[nodiscard]] HostObject* MakeDialog(std::u16string_view name);
  [[nodiscard]] std::vector<std::pair<const char16_t*, HostObject*>> Globals() const;
  [[nodiscard]] platform::MacroGlobalFunction Function(std::u16string_view name);
  // Lets go of the viewer's window and the queued commands.
  void Restore();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace mavo::host
