#include "editor-control/shell/panes/phrase_file.h"

#include <gtest/gtest.h>

#include <vector>

namespace mavo::ovmavo {
namespace {

// A phrase file of count entries in a block of blockSize bytes, of which only
// the first fileBlockBytes are in the file. The block is a block array of
// arrays entries (count unless given); entries listed in present get a
// non-zero first word (element size).
std::vector<std::uint8_t> PhraseFile(std::uint16_t count, std::uint32_t blockSize, std::uint32_t fileBlockBytes,
                                     std::vector<int> present = {}, int arrays = -1) {
  std::vector<std::uint8_t> f(128 + 16 + fileBlockBytes, 0);
  const char tag[] = "OXW_STK";
  for (int i = 0; i < 7; ++i) f[8 + i] = static_cast<std::uint8_t>(tag[i]);
  f[18] = 0x00;  // format 0x0500, little-endian
  f[19] = 0x05;
  f[20] = 1;
  f[128 + 2] = static_cast<std::uint8_t>(count);
  f[128 + 3] = static_cast<std::uint8_t>(count >> 8);
  for (int i = 0; i < 4; ++i) f[128 + 8 + i] = static_cast<std::uint8_t>(blockSize >> (8 * i));
  const std::uint16_t n = static_cast<std::uint16_t>(arrays < 0 ? count : arrays);
  if (fileBlockBytes >= 2) {
    f[144] = static_cast<std::uint8_t>(n);
    f[145] = static_cast<std::uint8_t>(n >> 8);
  }
  for (int i : present) f[144 + 2 + 10 * i] = 1;
  return f;
}

TEST(PhraseFileTest, HeaderDirectoryAndBlockChecks) {
  std::vector<std::uint8_t> badTag = PhraseFile(1, 12, 12);
  badTag[14] = 'X';
  std::vector<std::uint8_t> badFormat = PhraseFile(1, 12, 12);
  badFormat[19] = 0x04;
  std::vector<std::uint8_t> badKind = PhraseFile(1, 12, 12);
  badKind[20] = 2;
  const struct {
    const char* what;
    std::vector<std::uint8_t> file;
    std::int32_t code;
  } cases[] = {
      {"fits", PhraseFile(3, 32, 32), kPhraseOk},
      {"short header", std::vector<std::uint8_t>(100, 0), kPhraseBadHeader},
      {"wrong tag", badTag, kPhraseBadHeader},
      {"wrong format", badFormat, kPhraseBadHeader},
      {"format byte 2", badKind, kPhraseBadHeader},
      {"no entries", PhraseFile(0, 0, 0), kPhraseNoEntries},
      {"block past the file end", PhraseFile(3, 32, 31), kPhraseEntryBlockUnreadable},
      {"count beyond the block", PhraseFile(4, 32, 32), kPhraseEntryBlockUnreadable},
      {"largest count, tiny block", PhraseFile(0xFFFF, 12, 12), kPhraseEntryBlockUnreadable},
      {"block directory beyond the block", PhraseFile(1, 12, 12, {}, 2), kPhraseEntryBlockUnreadable},
      {"fewer arrays than entries", PhraseFile(3, 32, 32, {}, 1), kPhraseOk},
  };
  for (const auto& c : cases) {
    PhraseFileContents contents;
    EXPECT_EQ(ReadPhraseFile(c.file, contents), c.code) << c.what;
  }
}

TEST(PhraseFileTest, EntriesWithAZeroFirstWordAreAbsent) {
  PhraseFileContents contents;
  ASSERT_EQ(ReadPhraseFile(PhraseFile(3, 32, 32, {0, 2}), contents), kPhraseOk);
  EXPECT_TRUE(contents.IsPresent(0));
  EXPECT_FALSE(contents.IsPresent(1));
  EXPECT_TRUE(contents.IsPresent(2));
  EXPECT_FALSE(contents.IsPresent(3));
  // Entries past the block's own array count are absent, not read past it.
  PhraseFileContents fewer;
  ASSERT_EQ(ReadPhraseFile(PhraseFile(3, 32, 32, {0}, 1), fewer), kPhraseOk);
  EXPECT_TRUE(fewer.IsPresent(0));
  EXPECT_FALSE(fewer.IsPresent(1));
}

}  // namespace
}  // namespace mavo::ovmavo
