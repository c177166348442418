/*
 * Measures free descriptors and free memory afresh on each call, unless a test has set figures.
 * Both measures ask TestMeasures first, which copies the figures under gLock, so the lock is not
 * held while the system is queried.
 */
#include "platform/system/system_measures.h"

#include <dirent.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>

#include <limits>
#include <mutex>
#include <optional>

namespace mavo::platform {
namespace {

std::mutex gLock;
std::optional<SystemMeasures> gForTests;

std::optional<SystemMeasures> TestMeasures() {
  const std::lock_guard<std::mutex> hold(gLock);
  return gForTests;
}

// Open descriptors of this process, the listing's own included.
std::uint64_t OpenDescriptors() {
  DIR* dir = ::opendir("/proc/self/fd");
  if (!dir) return 0;
  std::uint64_t n = 0;
  while (const dirent* entry = ::readdir(dir)) {
    // Skips "." and "..", which the listing holds beside the numbered descriptors.
    if (entry->d_name[0] != '.') ++n;
  }
  ::closedir(dir);
  return n;
}

}  // namespace

std::uint32_t FreeResourcePercent() {
  if (const auto fixed = TestMeasures()) return fixed->freeResourcePercent;
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur == 0) return 100;
  const std::uint64_t allowed = limit.rlim_cur;
  const std::uint64_t open = OpenDescriptors();
  // Keeps the unsigned subtraction below from wrapping when the count has reached the limit.
  if (open >= allowed) return 0;
  // Rounds down: 100 open of 1024 allowed gives 92400 / 1024 = 90.
  return static_cast<std::uint32_t>((allowed - open) * 100 / allowed);
}

std::uint32_t AvailableMemoryBytes() {
  if (const auto fixed = TestMeasures()) return fixed->availableMemory;
  struct sysinfo info{};
  if (::sysinfo(&info) != 0) return 0;
  // The 128-bit product cannot overflow before it is compared with the 32-bit ceiling.
  const unsigned __int128 bytes =
      (static_cast<unsigned __int128>(info.freeram) + info.bufferram) * (info.mem_unit ? info.mem_unit : 1);
  constexpr std::uint32_t kMost = std::numeric_limits<std::uint32_t>::max();
  return bytes > kMost ? kMost : static_cast<std::uint32_t>(bytes);
}

void SetSystemMeasuresForTests(const SystemMeasures* measures) {
  const std::lock_guard<std::mutex> hold(gLock);
  if (measures) {
    gForTests = *measures;
  } else {
    gForTests.reset();
  }
}

}  // namespace mavo::platform
