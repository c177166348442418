#include "editor-control/shell/core/vantor_control_module.h"

#include "editor-control/shell/interfaces/control_ids.h"
#include "editor-control/shell/libraries/outside_libraries.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/text_window_cache.h"
#include "platform/com/module_lifetime.h"
#include "platform/fonts/text_library.h"
#include "platform/window/module_window_classes.h"
#include "platform/window/registered_messages.h"

#include <new>

namespace mavo::ovmavo {
namespace {

constexpr int kTextLibraryStartupMode = 1;

// Never destroyed: the module's shutdown runs when static objects may
// already be gone.
struct ProcessState {
  CVantorControlModule module;
  platform::ModuleLifetime lifetime;
  std::uint32_t printErrorDispMessage = platform::RegisterWindowMessage(kPrintErrorDispMessageName);
};

ProcessState& State() {
  // In the module's own storage: unloading the module leaves no block behind.
  alignas(ProcessState) static unsigned char storage[sizeof(ProcessState)];
  static ProcessState* state = new (storage) ProcessState;
  return *state;
}

}  // namespace

CVantorControlModule& CVantorControlModule::Instance() { return State().module; }
platform::ModuleLifetime& CVantorControlModule::Lifetime() { return State().lifetime; }
std::uint32_t PrintErrorDispMessage() { return State().printErrorDispMessage; }

int CVantorControlModule::InitInstance() {
  factoriesRegistered_ = true;
  ClearOutsideLibraries();
  InitTextWindowCache();
  bool started = platform::TexInitialize(&TextLibraryDefaultFont(), nullptr, nullptr) &&
                 platform::TexStartup(kTextLibraryStartupMode, &TextLibraryAlternateFont());
  loaded_ = started;
  return started ? 1 : 0;
}

void CVantorControlModule::ExitInstance() {
  DeleteTextWindowCache();
  // The module object lives in the module's own storage, so its address names
  // the module whose window procedures are about to be unmapped.
  platform::UnregisterModuleWindowClasses(this);
  factoriesRegistered_ = false;
  loaded_ = false;
}

}  // namespace mavo::ovmavo
