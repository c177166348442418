#pragma once
// Commands run only while the host's status object allows them, by display
// name or by command name, through the application's command set; the
// editor's key events run what the key is assigned to; the ESC menu; and the
// slots through which macro commands hand each other the current command
// identifier, dialog name and object.

#include <cstdint>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

// mode 1: name is a display name ("ConvertName"(name, 1, 2) first); mode 2:
// the command name; any other mode runs nothing. A command the status object
// greys out is answered by the default beep alone.
void RunCommandIfEnabled(const char16_t* name, std::int32_t mode);
// The reaction to a key event (control null for the application's own).
void HandleKeyEvent(std::int32_t keyCode, std::int32_t shiftState, platform::IUvraObject* control);
// 1 for an assignment of kind 1, 10 or 20 (even when kind 1 ran nothing),
// else 0, also for none.
[[nodiscard]] std::int32_t RunKeyAssignment(platform::IUvraObject* assignment);
[[nodiscard]] std::int32_t GetCurrentCommandId();
[[nodiscard]] std::int32_t GetDisplayEscMenuSetting();

// The key-table loading the key handler starts with, and whether loading
// key tables is forbidden; bound by the key modes' owner. Unbound, the key
// handler answers "not implemented" (E_NOTIMPL) and loading counts as allowed.
struct KeyTableServices {
  void (*ensureKeyTableLoaded)() = nullptr;
  bool (*keyTableLoadForbidden)() = nullptr;
};
void SetKeyTableServices(const KeyTableServices& services);

void BindCommandRunFunctions();

}  // namespace mavo::mavolib
