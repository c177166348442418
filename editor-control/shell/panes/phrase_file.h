#pragma once
// The older phrase file as the album conversion reads it: a 128-byte header,
// a 16-byte directory record with the entry count and the size of the entry
// block that follows, and the entry block: a block array with one array per
// entry (a count word, then 10-byte entry records). Integers are little-endian.

#include <cstdint>
#include <span>
#include <vector>

#include "editor-control/textstore/streams/block_array_ref.h"
#include "platform/memory/movable_block.h"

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
  PhraseFileContents() = default;
  // The entry accessor points into the block.
  PhraseFileContents(const PhraseFileContents&) = delete;
  PhraseFileContents& operator=(const PhraseFileContents&) = delete;

  std::uint16_t entryCount = 0;
  std::unique_ptr<platform::MovableBlock> entryBlock;
  // The entries of the block, attached by ReadPhraseFile.
  BlockArrayRef entries;
  // Entry i is present when it is counted and its record has a non-zero first word.
  [[nodiscard]] bool IsPresent(std::uint16_t i) const { return i < entryCount && entries.Exists(i); }
};

// Checks the header and directory and loads the entry block; kPhraseOk or the
// code of the first check that fails. A block whose directory does not fit it,
// or an entry count whose records the block cannot hold, is refused as an
// unreadable entry block.
[[nodiscard]] std::int32_t ReadPhraseFile(std::span<const std::uint8_t> file, PhraseFileContents& out);

}  // namespace mavo::ovmavo
