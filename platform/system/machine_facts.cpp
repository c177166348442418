/*
 * Answers the machine's memory from sysconf, unless a test has put its own facts in gForTests,
 * which gLock guards.
 */
#include "platform/system/machine_facts.h"

#include <unistd.h>

#include <mutex>
#include <optional>

namespace mavo::platform {
namespace {

std::mutex gLock;
std::optional<MachineFacts> gForTests;

}  // namespace

MachineFacts QueryMachineFacts() {
  {
    const std::lock_guard<std::mutex> hold(gLock);
    if (gForTests) return *gForTests;
  }
  MachineFacts facts;
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long size = ::sysconf(_SC_PAGESIZE);
  // sysconf answers -1 on failure, and physicalMemory then stays 0. Both factors are widened first
  // for a 64-bit product.
  if (pages > 0 && size > 0) facts.physicalMemory = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(size);
  return facts;
}

void SetMachineFactsForTests(const MachineFacts* facts) {
  const std::lock_guard<std::mutex> hold(gLock);
  if (facts) {
    gForTests = *facts;
  } else {
    gForTests.reset();
  }
}

}  // namespace mavo::platform
