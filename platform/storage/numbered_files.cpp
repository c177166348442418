/*
 * Gives out positive numbers for file paths from one table shared by the process, looks the paths
 * up and drops them on close. Each operation holds the table's lock while it uses the map. Opening
 * only records the path; the disk is touched only when the number of a temporary file is closed.
 */
#include "platform/storage/numbered_files.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <system_error>

namespace mavo::platform {
namespace {

struct NumberedFile {
  std::filesystem::path path;
  bool temporary = false;
};

struct NumberedFileTable {
  std::mutex lock;
  std::map<std::int32_t, NumberedFile> files;
  std::int32_t next = 1;
};

NumberedFileTable& Table() {
  static NumberedFileTable table;
  return table;
}

}  // namespace

std::int32_t OpenNumberedFile(const std::filesystem::path& path, bool temporary) {
  if (path.empty()) return kNoNumberedFile;
  NumberedFileTable& t = Table();
  const std::lock_guard guard(t.lock);
  // Wraps past the largest number to the lowest free one.
  const auto after = [](std::int32_t n) { return n <= 0 || n == INT32_MAX ? 1 : n + 1; };
  // The search starts after the last number given, so a closed one is not reused at once: open 1
  // and 2, close 1, and the next is 3.
  std::int32_t number = t.next;
  while (number <= 0 || t.files.contains(number)) number = after(number);
  t.next = after(number);
  t.files.emplace(number, NumberedFile{path, temporary});
  return number;
}

std::optional<std::filesystem::path> NumberedFilePath(std::int32_t number) {
  NumberedFileTable& t = Table();
  const std::lock_guard guard(t.lock);
  const auto it = t.files.find(number);
  if (it == t.files.end()) return std::nullopt;
  return it->second.path;
}

bool CloseNumberedFile(std::int32_t number) {
  NumberedFile file;
  {
    NumberedFileTable& t = Table();
    const std::lock_guard guard(t.lock);
    const auto it = t.files.find(number);
    if (it == t.files.end()) return false;
    // Taken out under the lock but deleted from disk after it, so a slow delete holds up no other
    // caller.
    file = std::move(it->second);
    t.files.erase(it);
  }
  if (file.temporary) {
    std::error_code ec;
    std::filesystem::remove(file.path, ec);  // already gone is fine
  }
  return true;
}

}  // namespace mavo::platform
