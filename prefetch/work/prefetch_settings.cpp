#include "prefetch/work/prefetch_settings.h"

#include <algorithm>
#include <cstring>

#include "platform/settings/registry_key.h"
#include "platform/system/machine_facts.h"

namespace mavo::prefetch {
namespace {

// Made on first use: the module reads its settings while it is being
// loaded, before the objects of its files are all made.
PrefetchSettings& Stored() {
  static PrefetchSettings settings;
  return settings;
}
char gProductFolder[kFolderBufferBytes] = {};

// A folder value: the text up to its terminator or its size, with "\" after
// it when the buffer has room; empty for a value that is missing, of another
// type, longer than the limit or empty.
std::string ReadFolder(const platform::RegistryKey& key, std::string_view name) {
  char buffer[kFolderValueLimit] = {};
  std::uint32_t size = sizeof buffer;
  platform::RegValueType type{};
  if (key.QueryValue(name, &type, buffer, &size) != platform::ERROR_SUCCESS || type != platform::RegValueType::String) {
    return {};
  }
  const std::size_t length = std::find(buffer, buffer + std::min<std::uint32_t>(size, sizeof buffer), '\0') - buffer;
  std::string folder(buffer, length);
  if (folder.empty()) return folder;
  if (folder.size() + 1 < kFolderBufferBytes) folder += '\\';
  return folder;
}

}  // namespace

PrefetchSettings ReadPrefetchSettings() {
  PrefetchSettings s;
  const platform::MachineFacts machine = platform::QueryMachineFacts();
  s.memory = static_cast<std::uint32_t>(std::min<std::uint64_t>(machine.physicalMemory, 0xFFFFFFFFu));
  s.platformId = machine.platformId;
  platform::RegistryKey folders;
  if (platform::RegistryKey::Open(platform::RegistryRoot::LocalMachine, kFolderKey, folders) == platform::ERROR_SUCCESS) {
    s.sharedFolder = ReadFolder(folders, kSharedFolderValue);
    s.productFolder = ReadFolder(folders, kProductFolderValue);
  }
  platform::RegistryKey system;
  if (platform::RegistryKey::Open(platform::RegistryRoot::LocalMachine, kFlagsKey, system) == platform::ERROR_SUCCESS) {
    platform::RegValueType type{};
    std::uint32_t flags = 0;
    if (system.GetValueType(kFlagsValue, type) == platform::ERROR_SUCCESS && type == platform::RegValueType::Dword &&
        system.GetDword(kFlagsValue, flags) == platform::ERROR_SUCCESS) {
      s.flags = flags;
    }
  }
  return s;
}

void InitPrefetchSettings() {
  PrefetchSettings& settings = Stored();
  settings = ReadPrefetchSettings();
  const std::size_t n = std::min(settings.productFolder.size(), kFolderBufferBytes - 1);
  std::memcpy(gProductFolder, settings.productFolder.data(), n);
  gProductFolder[n] = '\0';
}

const PrefetchSettings& ModuleSettings() { return Stored(); }

const char* ProductFolderText() { return gProductFolder; }

std::string ListedFilePath(const PrefetchSettings& settings, const char* entry) {
  if (!entry || (entry[0] != '0' && entry[0] != '1') || entry[1] == '\0') return {};
  const std::string& folder = entry[0] == '0' ? settings.sharedFolder : settings.productFolder;
  if (folder.empty()) return {};
  std::string path = folder + (entry + 1);
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path[0] != '/' || path.size() + 1 > kFolderBufferBytes) return {};
  return path;
}

}  // namespace mavo::prefetch
