#pragma once
// The editor module's process-wide life: start-up when the process loads the
// module, shutdown when it unloads it, and the state both keep.

#include <cstdint>

namespace mavo::platform {
class ModuleLifetime;
struct TexFontBlock;
}  // namespace mavo::platform

namespace mavo::ovmavo {

class CVantorControlModule {
 public:
  // 1 when the module may serve objects, 0 when it must not load.
  [[nodiscard]] int InitInstance();
  void ExitInstance();

  [[nodiscard]] bool IsLoaded() const { return loaded_; }
  [[nodiscard]] bool FactoriesRegistered() const { return factoriesRegistered_; }

  // The one module object of the process, and what it counts for unloading.
  static CVantorControlModule& Instance();
  static platform::ModuleLifetime& Lifetime();

 private:
  bool loaded_ = false;
  bool factoriesRegistered_ = false;
};

// The number the process gave "WM_PRINTERRORDISP".
[[nodiscard]] std::uint32_t PrintErrorDispMessage();

}  // namespace mavo::ovmavo
