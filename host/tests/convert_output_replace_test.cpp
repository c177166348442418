// Outputs of `mavo convert` that cannot be written in full leave the file
// that was there, and what a killed save left beside a file goes at the next
// save or load in that folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/tests/run_mavo.h"
#include "platform/com/module_loader.h"
#include "platform/settings/tests/temp_settings_home.h"

namespace mavo::host {
namespace {

using testing::Quoted;
using testing::RunResult;

// The names in a folder that a save writes aside: ".mavo-" ... ".tmp".
std::vector<std::string> TempNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    const std::string n = e.path().filename().string();
    if (n.rfind(".mavo-", 0) == 0) names.push_back(n);
  }
  return names;
}

class ConvertOutputReplace : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovmavo.so"), platform::S_OK);
    folder_ = std::filesystem::path(home_.folder()) / "out";
    std::filesystem::create_directories(folder_);
    // Some 40 pages of Japanese text: its PDF and its document are far over 20 KB.
    std::ofstream text(folder_ / "long.txt", std::ios::binary);
    for (int line = 0; line < 400; ++line) {
      for (int i = 0; i < 30; ++i) text << "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e";  // 日本語
      text << "\n";
    }
  }
  void TearDown() override { platform::FreeUnusedLibraries(); }
  // The program under a file size limit of 20 KB; with ignoreSignal the
  // write fails with an error rather than killing the process.
  RunResult Limited(const std::string& arguments, bool ignoreSignal) {
    return testing::RunIn(folder_.string(), std::string("ulimit -f 20; ") + (ignoreSignal ? "trap '' XFSZ; " : "") +
                                                Quoted(platform::ProgramFolder() + "/mavo") + " convert " + arguments);
  }
  RunResult Run(const std::string& arguments) {
    return testing::RunMavo(folder_.string(), "convert " + arguments);
  }

  platform::TempSettingsHome home_;
  std::filesystem::path folder_;
};

TEST_F(ConvertOutputReplace, APdfThatCannotBeWrittenInFullLeavesTheOldOne) {
  for (const char* old : {"old.pdf", "old.png", "old.omd"}) {
    std::ofstream(folder_ / old, std::ios::binary) << "precious";
    const RunResult r = Limited(std::string("long.txt ") + old, true);
    EXPECT_EQ(r.exitCode, 1) << old << ": " << r.output;
    EXPECT_EQ(testing::ReadWhole(folder_ / old), "precious") << old;
  }
  EXPECT_EQ(TempNames(folder_), std::vector<std::string>{});
  // Without the limit the same PDF replaces the old one, and nothing stays beside it.
  const RunResult r = Run("long.txt old.pdf");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(testing::ReadWhole(folder_ / "old.pdf").substr(0, 5), "%PDF-");
  EXPECT_EQ(TempNames(folder_), std::vector<std::string>{});
}

TEST_F(ConvertOutputReplace, WhatAKilledSaveLeftGoesAtTheNextSaveOrLoad) {
  // Killed by the size limit: the half-written file stays beside the target.
  RunResult r = Limited("long.txt big.omd", false);
  EXPECT_NE(r.exitCode, 0) << r.output;
  ASSERT_EQ(TempNames(folder_).size(), 1u);
  // A file of the same pattern whose process still runs (this test's), and
  // other names, are not the program's to remove.
  const std::string live = ".mavo-" + std::to_string(::getpid()) + "-0-1.tmp";
  for (const std::string& name : {live, std::string(".mavo-notes.tmp"), std::string(".mavo-1-2.tmp.keep")}) {
    std::ofstream(folder_ / name) << "x";
  }
  r = Run("long.txt ok.omd");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::vector<std::string> left = TempNames(folder_);
  std::sort(left.begin(), left.end());
  std::vector<std::string> kept{live, ".mavo-1-2.tmp.keep", ".mavo-notes.tmp"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(left, kept);

  // A load alone cleans the folder it reads from as well.
  r = Limited("long.txt big.omd", false);
  ASSERT_EQ(TempNames(folder_).size(), 4u);
  r = Run("ok.omd " + Quoted((std::filesystem::path(home_.folder()) / "elsewhere.pdf").string()));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(TempNames(folder_).size(), 3u);
}

}  // namespace
}  // namespace mavo::host
