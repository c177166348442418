/*
 * Checks that opening a file yields a number that leads to its path until it is closed, and that
 * closing deletes a file opened as temporary but keeps an ordinary one.
 */
#include "platform/storage/numbered_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/storage/tests/scratch_path.h"

namespace mavo::platform {
namespace {

TEST(NumberedFiles, ANumberStandsForItsFileUntilClosedAndATemporaryFileGoesWithIt) {
  const std::filesystem::path kept = testing::ScratchFile("numbered-kept.txt");
  const std::filesystem::path temporary = testing::ScratchFile("numbered-temporary.txt");
  std::ofstream(kept) << "kept";
  std::ofstream(temporary) << "temporary";

  const std::int32_t a = OpenNumberedFile(kept, false);
  const std::int32_t b = OpenNumberedFile(temporary, true);
  // Opens the same file a second time so that closing a can be shown to leave c in use.
  const std::int32_t c = OpenNumberedFile(kept, false);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  EXPECT_NE(a, b);
  EXPECT_NE(a, c) << "each opening has its own number";
  EXPECT_EQ(NumberedFilePath(b), temporary);

  EXPECT_TRUE(CloseNumberedFile(a));
  EXPECT_TRUE(CloseNumberedFile(b));
  EXPECT_FALSE(CloseNumberedFile(b)) << "closed already";
  EXPECT_FALSE(NumberedFilePath(a).has_value());
  EXPECT_TRUE(std::filesystem::exists(kept));
  EXPECT_FALSE(std::filesystem::exists(temporary));
  EXPECT_EQ(NumberedFilePath(c), kept) << "another number of the same file stays open";
  EXPECT_TRUE(CloseNumberedFile(c));

  // An empty path gets no number, and the value that says so cannot be closed.
  EXPECT_EQ(OpenNumberedFile({}, false), kNoNumberedFile);
  EXPECT_FALSE(CloseNumberedFile(kNoNumberedFile));
  // A number not handed out here has no path.
  EXPECT_FALSE(NumberedFilePath(12345678).has_value());
}

}  // namespace
}  // namespace mavo::platform
