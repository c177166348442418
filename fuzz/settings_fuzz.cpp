// The settings readers. Selector 0: a root's JSON file in the settings
// folder, loaded and walked through the registry calls; 1: a profile (INI)
// file.

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/settings/profile_file.h"
#include "platform/settings/registry_key.h"
#include "platform/settings/settings_store.h"

using namespace mavo;
using namespace mavo::platform;

namespace {

void Walk(const RegistryKey& key, int depth) {
  if (depth > 8) return;
  std::string name;
  for (std::uint32_t i = 0; i < 64 && key.EnumValue(i, name) == ERROR_SUCCESS; ++i) {
    std::vector<std::uint8_t> bytes;
    std::string text;
    std::uint32_t dword = 0;
    (void)key.GetBinary(name, bytes);
    (void)key.GetString(name, text);
    (void)key.GetDword(name, dword);
  }
  for (std::uint32_t i = 0; i < 64 && key.EnumKey(i, name) == ERROR_SUCCESS; ++i) {
    RegistryKey child;
    if (key.OpenSubKey(name, child) == ERROR_SUCCESS) Walk(child, depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [selector, rest] = fuzzing::Select(data, size);
  const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
  if (selector % 2 == 0) {
    fuzzing::FreshSettingsHome();
    {
      std::ofstream file(SettingsFilePath(RegistryRoot::CurrentUser), std::ios::binary);
      file.write(text.data(), std::streamsize(text.size()));
    }
    (void)SettingsLoadError(RegistryRoot::CurrentUser);
    Walk(RegistryKey::Root(RegistryRoot::CurrentUser), 0);
    return 0;
  }
  const ProfileFile profile = ProfileFile::Parse(text);
  for (const std::string& section : profile.Sections()) {
    for (const std::string& key : profile.Keys(section)) {
      (void)profile.GetString(section, key, "");
      (void)profile.GetInt(section, key, 0);
    }
  }
  return 0;
}
