#pragma once
// The older phrase file as the album conversion reads it: a 128-byte header,
// a 16-byte directory record with the entry count and the size of the entry
// block that follows, and 10-byte entry records in that block. Integers are
// little-endian.

#include <cstdint>
#include <span>
#include <vector>

namespace mavo::ovmavo {

// Results of the conversion (and of reading its phrase file).
inline constexpr std::int32_t kPhraseOk = 0;
inline constexpr std::int32_t kPhraseNameEmpty = 0x1012276;
inline constexpr std::int32_t kPhraseCannotOpen = 0x1012277;
inline constexpr std::int32_t kPhraseBadHeader = 0x1012278;
inline constexpr std::int32_t kPhraseNoEntries = 0x1012279;
inline constexpr std::int32_t kPhraseEntryBlockUnreadable = 0x101000b;
inline constexpr std::int32_t kPhraseAlbumWriteFailed = 0x101227a;

inline constexpr std::size_t kPhraseHeaderSize = 128;
inline constexpr std::size_t kPhraseDirectorySize = 16;
inline constexpr std::size_t kPhraseEntrySize = 10;

struct PhraseFileContents {
  std::uint16_t entryCount = 0;
  std::vector<std::uint8_t> entryBlock;
  // Entry i is present when its record lies in the block and its first word is non-zero.
  bool IsPresent(std::uint16_t i) const;
};

// Checks the header and directory and loads the entry block; kPhraseOk or the
// code of the first check that fails. An entry count the block cannot hold is
// refused as an unreadable entry block.
std::int32_t ReadPhraseFile(std::span<const std::uint8_t> file, PhraseFileContents& out);

}  // namespace mavo::ovmavo
