#include "editor-control/docfile/transfer_work_folder.h"

#include "platform/settings/settings_store.h"
#include "platform/text/codepage.h"

#include <atomic>
#include <chrono>
#include <string>
#include <unistd.h>

namespace mavo::ovmavo {
namespace {

constexpr char kWorkFolderName[] = "work";
constexpr int kNameAttempts = 100;

std::string UniqueName(int attempt) {
  static std::atomic<unsigned> counter{0};
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  return "transfer-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
         std::to_string((static_cast<unsigned long long>(ticks) + static_cast<unsigned>(attempt)) % 1000000007ULL);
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
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::filesystem::path candidate = work / UniqueName(attempt);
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
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace mavo::ovmavo
