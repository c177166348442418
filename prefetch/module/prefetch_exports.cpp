// The prefetch module's three exports, by ordinal alone: 1 runs a start-up
// stage, 2 gives the product folder, 3 says that 1 answers a result. The
// settings are read when the module is loaded.

#include <cstdint>
#include <exception>

#include "platform/com/module_exports.h"
#include "prefetch/work/prefetch_settings.h"
#include "prefetch/work/prefetch_stage.h"

namespace {

// Nothing thrown crosses the export: the stage is an optimisation only.
__attribute__((constructor)) void AttachPrefetch() {
  try {
    mavo::prefetch::InitPrefetchSettings();
  } catch (const std::exception&) {
  }
}

}  // namespace

extern "C" {

MAVO_EXPORT std::int32_t Ordinal1(std::int32_t code) {
  try {
    return mavo::prefetch::PrefetchStage(code);
  } catch (const std::exception&) {
    return 1;
  }
}

MAVO_EXPORT const char* Ordinal2() { return mavo::prefetch::ProductFolderText(); }

MAVO_EXPORT std::int32_t Ordinal3() { return 1; }

}  // extern "C"
