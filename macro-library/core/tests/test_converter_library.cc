// The test converter (see test_converter_library.h).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/com/module_exports.h"

namespace {

// The header's names again, as this file's own: a library that defines
// inline variables of a header holds unique symbols and is never unloaded,
// which the tests of its unloading must see.
constexpr char kFailSuffix[] = ".fail";
constexpr char kFullSuffix[] = ".full";
constexpr int kOutputBuffer = 256;

}  // namespace

extern "C" {

#ifndef MAVO_TEST_CONVERTER_WITHOUT_ENTRY
MAVO_EXPORT std::uint16_t Ordinal10(std::int32_t owner, const char* source, char* work, char* output) {
  static_cast<void>(work);
  const char* dot = std::strrchr(source, '.');
  if (dot && std::strncmp(dot, kFailSuffix, sizeof kFailSuffix - 1) == 0) {
    return static_cast<std::uint16_t>(std::strtoul(dot + sizeof kFailSuffix - 1, nullptr, 16));
  }
  if (dot && std::strcmp(dot, kFullSuffix) == 0) {
    std::memset(output, 'x', kOutputBuffer);
    return 0;
  }
  std::snprintf(output, kOutputBuffer, "%s.omd %d", source, static_cast<int>(owner));
  return 0;
}
#endif

MAVO_EXPORT std::int32_t Ordinal9() { return 9; }

}  // extern "C"
