#include "platform/storage/file_use.h"

#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/tests/scratch_path.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace mavo::platform {
namespace {

using testing::TestScratchFile;

std::filesystem::path WriteFile(std::string_view prefix, std::string_view bytes = "x") {
  const std::filesystem::path path = TestScratchFile(prefix);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// A compound file written over the old one by a commit, as a save does.
void RewriteAsCompoundFile(const std::filesystem::path& path) {
  std::shared_ptr<Storage> root;
  ASSERT_EQ(CreateCompoundFile(path, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &root), S_OK);
  std::shared_ptr<Stream> stream;
  ASSERT_EQ(root->CreateStream(u"Text", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &stream), S_OK);
  ASSERT_EQ(root->Commit(), S_OK);
}

// What a second taker and a writer are told while a file is held, and once
// the hold is gone.
TEST(FileUse, AHeldFileIsRefusedToEveryOtherTakerUntilItIsReleased) {
  const std::filesystem::path file = WriteFile("held");
  const std::filesystem::path other = WriteFile("other");
  std::unique_ptr<FileUse> first;
  ASSERT_EQ(TakeExclusiveUse(file, &first), S_OK);
  ASSERT_TRUE(first);
  struct Case {
    const char* what;
    std::filesystem::path path;
    const FileUse* own;
    HRESULT check;
  } cases[] = {
      {"the held file, nobody's own", file, nullptr, STG_E_SHAREREQUIRED},
      {"the held file, its holder asks", file, first.get(), S_OK},
      {"another file", other, nullptr, S_OK},
      {"another file, the holder asks", other, first.get(), S_OK},
      {"no file there", TestScratchFile("missing"), nullptr, S_OK},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckNotUsedElsewhere(c.path, c.own), c.check) << c.what;
  std::unique_ptr<FileUse> second;
  EXPECT_EQ(TakeExclusiveUse(file, &second), STG_E_SHAREREQUIRED);
  EXPECT_FALSE(second);
  EXPECT_TRUE(first->IsSameFile(file));
  EXPECT_FALSE(first->IsSameFile(other));
  first.reset();
  EXPECT_EQ(CheckNotUsedElsewhere(file, nullptr), S_OK);
  EXPECT_EQ(TakeExclusiveUse(file, &second), S_OK);
}

TEST(FileUse, WhatCannotBeHeldSaysWhy) {
  const std::filesystem::path folder = TestScratchFile("folder");
  std::filesystem::create_directories(folder);
  struct Case {
    const char* what;
    std::filesystem::path path;
    HRESULT result;
  } cases[] = {
      {"missing file", TestScratchFile("none"), STG_E_FILENOTFOUND},
      {"missing folder", TestScratchFile("nofolder") / "doc.omd", STG_E_PATHNOTFOUND},
      {"a folder", folder, STG_E_ACCESSDENIED},
      {"empty name", std::filesystem::path(), STG_E_INVALIDNAME},
  };
  for (const Case& c : cases) {
    std::unique_ptr<FileUse> use;
    EXPECT_EQ(TakeExclusiveUse(c.path, &use), c.result) << c.what;
    EXPECT_FALSE(use) << c.what;
  }
}

// A save renames a new file over the held one: until the holder renews its
// hold the new file is nobody's; afterwards it is the holder's again, and
// its holder still knows it as its own.
TEST(FileUse, TheHoldFollowsTheFileAWriteReplaced) {
  const std::filesystem::path file = WriteFile("saved");
  std::unique_ptr<FileUse> use;
  ASSERT_EQ(TakeExclusiveUse(file, &use), S_OK);
  RewriteAsCompoundFile(file);
  EXPECT_FALSE(use->IsSameFile(file));
  EXPECT_EQ(CheckNotUsedElsewhere(file, nullptr), S_OK);
  ASSERT_EQ(use->Renew(), S_OK);
  EXPECT_TRUE(use->IsSameFile(file));
  EXPECT_EQ(CheckNotUsedElsewhere(file, nullptr), STG_E_SHAREREQUIRED);
  EXPECT_EQ(CheckNotUsedElsewhere(file, use.get()), S_OK);
  // Renewing a hold whose file did not change keeps it.
  ASSERT_EQ(use->Renew(), S_OK);
  std::unique_ptr<FileUse> other;
  EXPECT_EQ(TakeExclusiveUse(file, &other), STG_E_SHAREREQUIRED);
}

// Another program sees the hold too.
TEST(FileUse, AnotherProcessIsRefusedTheHeldFile) {
  const std::filesystem::path file = WriteFile("process");
  std::unique_ptr<FileUse> use;
  ASSERT_EQ(TakeExclusiveUse(file, &use), S_OK);
  auto childTakes = [&file] {
    const pid_t child = ::fork();
    if (child == 0) {
      std::unique_ptr<FileUse> mine;
      const HRESULT hr = TakeExclusiveUse(file, &mine);
      ::_exit(hr == S_OK ? 0 : hr == STG_E_SHAREREQUIRED ? 1 : 2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(childTakes(), 1);
  use.reset();
  EXPECT_EQ(childTakes(), 0);
}

}  // namespace
}  // namespace mavo::platform
