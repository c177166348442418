#pragma once
// Warming the file cache while the program starts: libraries loaded by
// absolute path and their pages touched, one 32-bit read a page, only inside
// the library's own mapped segments; files read in blocks of 4096 bytes into
// a scratch buffer. Everything done can be recorded, for tests: through a
// recorder set in the process, or into the file the environment variable
// MAVO_PREFETCH_RECORD names (one line an event), for a test that runs the
// program.

#include <cstdint>
#include <functional>
#include <string>

namespace mavo::platform {

inline constexpr std::uint32_t kWarmPageBytes = 4096;

struct WarmLibrary;
struct WarmFile;

// The library at path, which must be absolute; null when it is not or the
// library does not load. Loads are counted as the loader counts them.
[[nodiscard]] WarmLibrary* LoadLibraryToWarm(const std::string& path);
// Frees one load; null is ignored.
void ReleaseWarmLibrary(WarmLibrary* library);
// Reads the 32-bit value at offset from the library's load base when all of
// it lies inside one of the library's readable segments: true; false, and
// nothing read, when it does not (past the library's end, between segments).
[[nodiscard]] bool TouchLibraryPage(WarmLibrary* library, std::uint64_t offset);

// The file at path (absolute) opened for reading; null when it is not.
[[nodiscard]] WarmFile* OpenFileToWarm(const std::string& path);
void CloseWarmFile(WarmFile* file);
// Reads length bytes (at most kWarmPageBytes) at offset and forgets them;
// false at a read error (the end of the file is none).
bool ReadFileBlock(WarmFile* file, std::uint64_t offset, std::uint32_t length);

struct WarmEvent {
  enum class Kind { kLoad, kLoadFailed, kTouch, kRelease, kOpen, kOpenFailed, kRead, kClose };
  Kind kind = Kind::kLoad;
  std::string path;
  std::uint64_t offset = 0;  // kTouch, kRead
  std::uint32_t length = 0;  // kRead
  bool background = false;   // done on a thread of the idle threads
};
using WarmRecorder = std::function<void(const WarmEvent&)>;
// Null stops recording in the process. The recorder may be called from any thread.
void SetWarmRecorderForTests(WarmRecorder recorder);
// The word a recorded line starts with ("load", "touch" ...).
[[nodiscard]] const char* WarmEventName(WarmEvent::Kind kind);

}  // namespace mavo::platform
