#pragma once
// The machine as start-up tuning sees it: the physical memory it has and the
// platform family it reports, in the numbers the settings and lists of the
// program's start-up were made for (2, the NT family, here; 0xFFFFFFFF when
// the query failed). A test sets its own machine.

#include <cstdint>

namespace mavo::platform {

inline constexpr std::uint32_t kPlatformIdNt = 2;
inline constexpr std::uint32_t kPlatformIdUnknown = 0xFFFFFFFF;

struct MachineFacts {
  std::uint64_t physicalMemory = 0;  // bytes
  std::uint32_t platformId = kPlatformIdNt;
};

[[nodiscard]] MachineFacts QueryMachineFacts();
// The facts every query answers from now on; null gives the machine's own again.
void SetMachineFactsForTests(const MachineFacts* facts);

}  // namespace mavo::platform
