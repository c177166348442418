#pragma once
// Files and folders under the temporary folder that belong to one test
// program alone. Test programs of other checkouts and of parallel shards run
// at the same time on the same machine; a fixed name there is written,
// truncated, read and removed by all of them at once.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace mavo::platform::testing {

// This process's own folder, made on first use and removed when the program
// ends (by the process that made it, never by a forked child).
inline const std::filesystem::path& ScratchFolder() {
  struct Folder {
    std::filesystem::path path;
    pid_t owner = ::getpid();
    Folder() {
      std::string tmpl = (std::filesystem::temp_directory_path() / "mavo-scratch-XXXXXX").string();
      if (::mkdtemp(tmpl.data())) {
        path = tmpl;
      } else {
        path = std::filesystem::temp_directory_path() / ("mavo-scratch-" + std::to_string(owner));
        std::error_code ec;
        std::filesystem::create_directories(path, ec);
      }
    }
    ~Folder() {
      if (::getpid() != owner) return;
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static const Folder folder;
  return folder.path;
}

// A name inside this process's own folder.
inline std::filesystem::path ScratchFile(std::string_view name) { return ScratchFolder() / std::string(name); }

// A name inside it for the running test alone: prefix, then the test's name.
inline std::filesystem::path TestScratchFile(std::string_view prefix) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return ScratchFile(std::string(prefix) + (test ? test->name() : ""));
}

}  // namespace mavo::platform::testing
