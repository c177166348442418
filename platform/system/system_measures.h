#pragma once
// Two measures of what the machine has left, which gate opening another
// editor window: the free share of the process's handle allowance (windows,
// files and sockets each take one descriptor here), in percent, and the
// memory available to programs, in bytes, held to 32 bits as the callers
// compare it. A test sets its own figures.

#include <cstdint>

namespace mavo::platform {

struct SystemMeasures {
  std::uint32_t freeResourcePercent = 100;
  std::uint32_t availableMemory = 0xFFFFFFFFu;
};

// 0 to 100: descriptors not open below the soft limit; 100 without a limit.
[[nodiscard]] std::uint32_t FreeResourcePercent();
// Free and buffer memory (sysinfo), 0xFFFFFFFF when it is more.
[[nodiscard]] std::uint32_t AvailableMemoryBytes();
// The figures every measure answers from now on; null gives the machine's own.
void SetSystemMeasuresForTests(const SystemMeasures* measures);

}  // namespace mavo::platform
