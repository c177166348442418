/*
 * Gives the process one temporary folder as MAVO_HOME, empties it on each call and then resets the
 * settings in memory, and holds the input split and the aborting check the targets use.
 */
#include "fuzz/fuzz_support.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>

#include "platform/settings/settings_store.h"

namespace mavo::fuzzing {

namespace {

std::string MakeHome() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "mavo-fuzz-XXXXXX").string();
  const char* made = ::mkdtemp(tmpl.data());
  if (!made) {
    std::perror("mavo fuzz: temporary settings folder");
    std::abort();
  }
  return made;
}

struct Home {
  std::string folder = MakeHome();
  ~Home() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

}  // namespace

const std::string& FreshSettingsHome() {
  // Made on the first call and removed at normal exit. std::abort runs no static destructors, so
  // after a failed Require the folder stays.
  static Home home;
  ::setenv("MAVO_HOME", home.folder.c_str(), 1);
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(home.folder, ec)) {
    std::filesystem::remove_all(entry.path(), ec);
  }
  platform::ResetSettingsForTests();
  return home.folder;
}

Selected Select(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return {};
  return {data[0], std::span<const std::uint8_t>(data + 1, size - 1)};
}

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "mavo fuzz: %s\n", what);
  std::abort();
}

}  // namespace mavo::fuzzing
