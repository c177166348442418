/*
 * Makes a uniquely named folder under the user's settings folder and deletes it with its contents
 * on destruction. Open must succeed before File gives a path inside it, and the stored path
 * doubles as the sign that there is something to delete.
 */
#include "editor-control/docfile/transfer_work_folder.h"

#include "platform/settings/settings_store.h"
#include "platform/text/codepage.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace mavo::ovmavo {
namespace {

constexpr char kWorkFolderName[] = "work";
constexpr int kNameAttempts = 100;

// Short: the old-version library takes paths of at most 64 bytes.
std::string UniqueName() {
  static std::atomic<unsigned> counter{0};
  char name[32];
  // Process 4660 gets "t1234-0" first, then "t1234-1". The atomic counter keeps threads apart, the
  // process number keeps running processes apart.
  std::snprintf(name, sizeof name, "t%x-%x", static_cast<unsigned>(getpid()), counter++);
  return name;
}

}  // namespace

std::filesystem::path TransferWorkFolder::UserWorkFolder() {
  const std::string settings = platform::SettingsFolder();
  if (settings.empty()) return {};
  return std::filesystem::path(settings) / kWorkFolderName;
}

int TransferWorkFolder::Open() {
  const std::filesystem::path work = UserWorkFolder();
  if (work.empty()) return kStatusNoWorkFolder;
  std::error_code ec;
  std::filesystem::create_directories(work, ec);
  if (ec) return kStatusNotOpened;
  // A name may be left over from an earlier process with the same number; each try takes the next
  // counter value.
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::filesystem::path candidate = work / UniqueName();
    // create_directory answers false for a name that is taken: never share one.
    if (std::filesystem::create_directory(candidate, ec)) {
      path_ = candidate;
      return 0;
    }
    if (ec) return kStatusNotOpened;
  }
  return kStatusNotOpened;
}

std::filesystem::path TransferWorkFolder::File(const std::u16string& name) const {
  return path_ / platform::Utf16ToUtf8(name);
}

TransferWorkFolder::~TransferWorkFolder() {
  if (path_.empty()) return;
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace mavo::ovmavo
