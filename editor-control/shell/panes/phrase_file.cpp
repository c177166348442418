/*
 * Validates an older phrase file held in memory and attaches an accessor to its entry block. The
 * checks run header first, then directory, then block, so that each read stays within bytes
 * already known to be there.
 */
#include "editor-control/shell/panes/phrase_file.h"

#include <string_view>

#include "editor-control/common/byte_order.h"

namespace mavo::ovmavo {

namespace {

// Compared as seven characters, at offsets 8 to 14, with no terminator expected.
constexpr std::string_view kPhraseTag = "OXW_STK";
constexpr std::size_t kTagOffset = 8;
constexpr std::size_t kFormatOffset = 18;
constexpr std::uint16_t kPhraseFormat = 0x0500;
constexpr std::size_t kKindOffset = 20;
constexpr std::uint8_t kPhraseKind = 1;
constexpr std::size_t kCountOffset = 2;
constexpr std::size_t kBlockSizeOffset = 8;

std::uint16_t Word(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t DWord(const std::uint8_t* p) {
  std::uint32_t v = 0;
  return GetUInt32LE(v, p);
}

}  // namespace

std::int32_t ReadPhraseFile(std::span<const std::uint8_t> file, PhraseFileContents& out) {
  if (file.size() < kPhraseHeaderSize) return kPhraseBadHeader;
  const std::string_view tag(reinterpret_cast<const char*>(file.data() + kTagOffset), kPhraseTag.size());
  if (tag != kPhraseTag || Word(file.data() + kFormatOffset) != kPhraseFormat || file[kKindOffset] != kPhraseKind) {
    return kPhraseBadHeader;
  }
  // A good header in a file of fewer than 144 bytes counts as having no entries, not as a bad
  // header.
  if (file.size() < kPhraseHeaderSize + kPhraseDirectorySize) return kPhraseNoEntries;
  const std::uint8_t* directory = file.data() + kPhraseHeaderSize;
  const std::uint16_t count = Word(directory + kCountOffset);
  if (count == 0) return kPhraseNoEntries;
  const std::uint32_t blockSize = DWord(directory + kBlockSizeOffset);
  // At least 144 bytes are known to exist here, so the subtraction below cannot wrap. The count is
  // widened before the multiplication: 65535 entries need 655350 bytes besides the count field.
  const std::size_t blockStart = kPhraseHeaderSize + kPhraseDirectorySize;
  // The block must be in the file and hold a record for every counted entry.
  if (blockSize > file.size() - blockStart ||
      BlockArrayRef::kCountSize + std::size_t{count} * kPhraseEntrySize > blockSize) {
    return kPhraseEntryBlockUnreadable;
  }
  // From here on out can be partly filled when a later check fails, so its content counts on
  // kPhraseOk alone.
  out.entryCount = count;
  out.entryBlock = BlockArrayRef::CopyImage(file.subspan(blockStart, blockSize));
  if (!out.entryBlock || out.entries.Attach(out.entryBlock.get(), 1) != 1) return kPhraseEntryBlockUnreadable;
  // The block's own directory must fit it too.
  if (BlockArrayRef::kCountSize + std::size_t{out.entries.GetCount()} * BlockArrayRef::kEntrySize > blockSize) {
    out.entries.Detach();
    return kPhraseEntryBlockUnreadable;
  }
  return kPhraseOk;
}

}  // namespace mavo::ovmavo
