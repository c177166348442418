/*
 * Brings library pages and file blocks into memory ahead of use and reports each step as an event.
 * A library goes through load, page touches and release; a file through open, block reads and
 * close, each by a handle the caller must give back. Loading notes the library's readable
 * segments, and a touch is checked against that list before memory is read. The functions can run
 * on several threads, and one lock orders their events.
 */
#include "platform/system/cache_warming.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

#include "platform/system/idle_thread.h"

namespace mavo::platform {

struct WarmLibrary {
  void* handle = nullptr;
  std::string path;
  // What the loader added to the addresses in the library's file; offsets to touch count from
  // here.
  std::uintptr_t base = 0;
  // The readable segments, [start, end) in the process.
  std::vector<std::pair<std::uintptr_t, std::uintptr_t>> segments;
};

struct WarmFile {
  // Owned by this struct's user: CloseWarmFile closes it.
  int fd = -1;
  std::string path;
};

namespace {

// Guards gRecorder and also keeps lines from different threads apart in the record file.
std::mutex gRecorderLock;
WarmRecorder gRecorder;

void Record(WarmEvent::Kind kind, const std::string& path, std::uint64_t offset = 0, std::uint32_t length = 0) {
  const bool background = OnIdleThread();
  const std::lock_guard<std::mutex> hold(gRecorderLock);
  // Called with the lock held, so a recorder must not call anything here that records or sets a
  // recorder: the mutex is not recursive.
  if (gRecorder) gRecorder(WarmEvent{kind, path, offset, length, background});
  // A program run by a test writes where the test reads.
  if (const char* file = std::getenv("MAVO_PREFETCH_RECORD"); file && *file) {
    // Opened for appending and closed for each event, so a line is handed over at once and earlier
    // ones are kept.
    if (std::FILE* out = std::fopen(file, "a")) {
      std::fprintf(out, "%s %s %llu %u%s\n", WarmEventName(kind), path.c_str(), static_cast<unsigned long long>(offset),
                   length, background ? " background" : "");
      std::fclose(out);
    }
  }
}

struct SegmentSearch {
  std::uintptr_t base;
  const char* name;
  std::vector<std::pair<std::uintptr_t, std::uintptr_t>>* segments;
};

// Called by dl_iterate_phdr for each loaded object: 0 goes on to the next, 1 ends the search.
int CollectSegments(dl_phdr_info* info, std::size_t, void* data) {
  auto* search = static_cast<SegmentSearch*>(data);
  if (info->dlpi_addr != search->base || !info->dlpi_name || std::string(info->dlpi_name) != search->name) return 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& header = info->dlpi_phdr[i];
    if (header.p_type != PT_LOAD || (header.p_flags & PF_R) == 0) continue;
    const std::uintptr_t start = info->dlpi_addr + header.p_vaddr;
    // The size in memory counts, including a zero-filled tail that the file does not hold. With
    // base 0x10000, address 0x1000 and size 0x2000 the entry is [0x11000, 0x13000).
    search->segments->emplace_back(start, start + header.p_memsz);
  }
  return 1;
}

}  // namespace

WarmLibrary* LoadLibraryToWarm(const std::string& path) {
  // A path without a leading slash never reaches dlopen, which would look for a bare name in the
  // loader's search paths. RTLD_LOCAL keeps the library's symbols from serving later loads.
  void* handle = !path.empty() && path[0] == '/' ? ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
  if (!handle) {
    Record(WarmEvent::Kind::kLoadFailed, path);
    return nullptr;
  }
  auto* library = new (std::nothrow) WarmLibrary;
  link_map* map = nullptr;
  if (!library || ::dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map) {
    // Also reached when the allocation failed; deleting null does nothing.
    delete library;
    ::dlclose(handle);
    Record(WarmEvent::Kind::kLoadFailed, path);
    return nullptr;
  }
  library->handle = handle;
  library->path = path;
  library->base = map->l_addr;
  // The name is borrowed from the loader's own entry, which lives while handle holds the library.
  SegmentSearch search{map->l_addr, map->l_name, &library->segments};
  ::dl_iterate_phdr(&CollectSegments, &search);
  Record(WarmEvent::Kind::kLoad, path);
  return library;
}

void ReleaseWarmLibrary(WarmLibrary* library) {
  if (!library) return;
  Record(WarmEvent::Kind::kRelease, library->path);
  ::dlclose(library->handle);
  delete library;
}

// The library's own memory, read on purpose: no checker of this program's
// accesses is asked about it.
__attribute__((no_sanitize("address", "undefined"))) bool TouchLibraryPage(WarmLibrary* library,
                                                                         std::uint64_t offset) {
  // Written as a subtraction so that base + offset + 4 can't wrap past the top of the address
  // space and land in a segment.
  if (!library || offset > UINTPTR_MAX - library->base - sizeof(std::uint32_t)) return false;
  const std::uintptr_t at = library->base + static_cast<std::uintptr_t>(offset);
  for (const auto& [start, end] : library->segments) {
    // All four bytes must fit: with a segment ending at 0x3000, 0x2FFC is read and 0x2FFD is not.
    if (at < start || at + sizeof(std::uint32_t) > end) continue;
    // Volatile keeps the compiler from dropping a read whose value is unused; the read is what
    // brings the page in.
    const volatile std::uint32_t value = *reinterpret_cast<const volatile std::uint32_t*>(at);
    static_cast<void>(value);
    Record(WarmEvent::Kind::kTouch, library->path, offset);
    return true;
  }
  return false;
}

WarmFile* OpenFileToWarm(const std::string& path) {
  const int fd = !path.empty() && path[0] == '/' ? ::open(path.c_str(), O_RDONLY | O_CLOEXEC) : -1;
  auto* file = fd >= 0 ? new (std::nothrow) WarmFile{fd, path} : nullptr;
  if (!file) {
    // The descriptor is open here only if the allocation failed, and then nobody else would close
    // it.
    if (fd >= 0) ::close(fd);
    Record(WarmEvent::Kind::kOpenFailed, path);
    return nullptr;
  }
  Record(WarmEvent::Kind::kOpen, path);
  return file;
}

void CloseWarmFile(WarmFile* file) {
  if (!file) return;
  Record(WarmEvent::Kind::kClose, file->path);
  ::close(file->fd);
  delete file;
}

bool ReadFileBlock(WarmFile* file, std::uint64_t offset, std::uint32_t length) {
  // The limit is the size of scratch, so the read can't run past the buffer.
  if (!file || length > kWarmPageBytes) return false;
  char scratch[kWarmPageBytes];
  // Recorded before the read, so a block whose read fails leaves an event too.
  Record(WarmEvent::Kind::kRead, file->path, offset, length);
  // A short read, or 0 bytes at the end of the file, counts as success; pread does not use or move
  // the descriptor's position.
  return ::pread(file->fd, scratch, length, static_cast<off_t>(offset)) >= 0;
}

void SetWarmRecorderForTests(WarmRecorder recorder) {
  // Waits for an event in progress, so the old recorder is not called once this returns.
  const std::lock_guard<std::mutex> hold(gRecorderLock);
  gRecorder = std::move(recorder);
}

const char* WarmEventName(WarmEvent::Kind kind) {
  switch (kind) {
    case WarmEvent::Kind::kLoad: return "load";
    case WarmEvent::Kind::kLoadFailed: return "load-failed";
    case WarmEvent::Kind::kTouch: return "touch";
    case WarmEvent::Kind::kRelease: return "release";
    case WarmEvent::Kind::kOpen: return "open";
    case WarmEvent::Kind::kOpenFailed: return "open-failed";
    case WarmEvent::Kind::kRead: return "read";
    case WarmEvent::Kind::kClose: return "close";
  }
  // Reached for a value outside the enumeration, so callers can always print the result.
  return "";
}

}  // namespace mavo::platform
