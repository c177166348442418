#pragma once
// What help, the shared helpers and the shortcut object need of rooms above
// the core and of work not built yet, reached through slots the module binds:
// the application shell's dialog-data table, function mode, modal state,
// execute-point type and shared folder; the editing commands' running of a
// help command; the shell functions' Send To folder. An unbound slot raises
// "not done" (E_NOTIMPL), never an empty success.

#include <cstdint>
#include <string>

namespace mavo::platform {
struct MacroValueRecord;
}

namespace mavo::mavolib {

struct HelpServiceSlots {
  // ---- Application shell ------------------------------------------------------
  // The dialog-data table (an array once INITAPPVARIABLE built it).
  platform::MacroValueRecord& (*dialogDataCache)() = nullptr;
  // 1 while a function mode is held suspended.
  std::int32_t (*functionModeSuspended)() = nullptr;
  bool (*isApplicationModal)() = nullptr;
  std::int32_t (*executePointType)() = nullptr;
  void (*setExecutePointType)(std::int32_t type) = nullptr;
  // The maker's shared library folder ("Ovlib32"), ending in its separator.
  void (*sharedLibraryFolder)(std::u16string& out) = nullptr;
  // ---- Editing commands ---------------------------------------------------------
  // Runs a help command by id; and one that needs a designation of a kind.
  void (*runHelpCommand)(std::int32_t id) = nullptr;
  void (*runHelpCommandWithDesignation)(std::int32_t id, std::int32_t kind) = nullptr;
  // ---- File commands ----------------------------------------------------------------
  // The user's Send To folder into out; answers 0 or the failing status.
  std::int32_t (*sendToDirectory)(std::u16string& out) = nullptr;
};
HelpServiceSlots& HelpServices();

[[noreturn]] void RaiseHelpServiceNotDone();

// Calls the slot, or raises "not done" when its room has not bound it.
template <typename R, typename... P, typename... A>
R CallHelpService(R (*slot)(P...), A&&... args) {
  if (!slot) RaiseHelpServiceNotDone();
  return slot(static_cast<A&&>(args)...);
}

}  // namespace mavo::mavolib
