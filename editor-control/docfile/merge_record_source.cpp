/*
 * Presents merge data as text read by offset, whether it lies in memory, in a list file or in the
 * streams of a compound file. List files in UTF-8 are converted to the code page up front, and
 * texts saved with replacements are read through a block map, so readers see one continuous run of
 * bytes. RecordMergeSource opens the storage by file kind and finds the header and text.
 * ConvertV6MergeFile joins these parts, decoding the header's names and then the records into a
 * new file that replaces the target.
 */
#include "editor-control/docfile/merge_record_source.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "editor-control/docfile/file_kind.h"
#include "editor-control/docfile/merge_char_codes.h"
#include "editor-control/docfile/merge_source_loading.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/text_code_conversion.h"
#include "editor-control/textstore/little_endian.h"
#include "platform/com/result.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
#include "platform/storage/stream_reads.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kOpenRead = platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE;
constexpr std::uint32_t kPrimaryLengths = 14;
constexpr std::uint32_t kReplacements = 17;
constexpr std::uint32_t kAddedText = 18;
constexpr std::uint32_t kReplacementLengths = 20;
constexpr std::uint64_t kStreamHead = 4;
// The top bit is not part of a block's length: 0x8010 means 16 bytes.
constexpr std::uint16_t kBlockLengthMask = 0x7FFF;
constexpr std::size_t kHeaderBlockHead = 16;
constexpr std::size_t kHeaderBlockContent = 80;
constexpr std::size_t kDescriptorSize = 32;
constexpr std::size_t kDescriptorName = 18;
constexpr std::uint8_t kOldFieldSeparator[2] = {0xFE, 0x41};
// Names tried for the new file written beside a conversion's target.
constexpr int kMostFreshNames = 100;
// A list up to this size is read whole to find its code set; a longer one is
// read in place as the code page.
constexpr std::uint64_t kMostConvertedListBytes = 64u << 20;

// A stream that cannot be queried counts as empty.
std::uint64_t SizeOf(const platform::Stream& stream) {
  platform::ElementStat stat;
  return platform::Failed(stream.Stat(&stat)) ? 0 : stat.size;
}

// A short read is a failure, so on success the whole of out is filled.
bool ReadAt(platform::Stream& stream, std::uint64_t offset, std::span<std::uint8_t> out) {
  if (out.empty()) return true;
  std::uint32_t got = 0;
  return !platform::Failed(stream.Seek(static_cast<std::int64_t>(offset), platform::SeekOrigin::Set)) &&
         !platform::Failed(stream.Read(out.data(), static_cast<std::uint32_t>(out.size()), &got)) &&
         got == out.size();
}

bool ReadAll(platform::Stream& stream, std::vector<std::uint8_t>& bytes) {
  return platform::Succeeded(platform::ReadWholeStream(stream, platform::kLongestStreamRead, bytes));
}

// One entry of the replacement list: the replaced blocks starting at first give way to the added
// blocks starting at firstNew. With replaced 0 it is a pure insertion, with added 0 a deletion.
struct Replacement {
  std::uint16_t first = 0;
  std::uint16_t replaced = 0;
  std::uint16_t firstNew = 0;
  std::uint16_t added = 0;
};

}  // namespace

int MergeMemoryText::Read(std::uint64_t offset, std::span<std::uint8_t> out) const {
  // Subtracting from the size, after the offset is known to lie within it, avoids the overflow
  // that offset plus length could have.
  if (offset > bytes_.size() || out.size() > bytes_.size() - offset) return kMergeSourceReadError;
  std::memcpy(out.data(), bytes_.data() + offset, out.size());
  return kMergeSourceOk;
}

// Either converts the whole file into bytes_ or keeps the open file for reading in place. When the
// file cannot be opened or measured, file_ is not set.
MergeFileText::MergeFileText(const std::u16string& path) {
  const std::filesystem::path file(platform::Utf16ToUtf8(path));
  auto in = std::make_unique<std::ifstream>(file, std::ios::binary);
  if (!*in) return;
  in->seekg(0, std::ios::end);
  const std::streamoff end = in->tellg();
  if (end < 0) return;
  size_ = static_cast<std::uint64_t>(end);
  if (size_ <= kMostConvertedListBytes) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size_));
    in->seekg(0);
    in->read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in->gcount() == static_cast<std::streamsize>(bytes.size()) && DetectTextCodeSet(bytes) == kCodeSetUtf8) {
      // The UTF-8 byte-order mark is left out, or it would become part of the first field.
      const std::size_t skip = bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
      std::u16string text = platform::Utf8ToUtf16(
          std::string_view(reinterpret_cast<const char*>(bytes.data()) + skip, bytes.size() - skip));
      for (char16_t& unit : text) unit = platform::CodePageFormOf(unit);
      const std::string whole = platform::UnicodeToAnsi(text);
      // The code page holds every unit: no '?' stands for a lost one.
      if (std::count(whole.begin(), whole.end(), '?') == std::count(text.begin(), text.end(), u'?')) {
        // Emptying the text makes the loop below do nothing, since bytes_ is already complete.
        text.clear();
        bytes_.assign(whole.begin(), whole.end());
      }
      bytes_.reserve(text.size() * 2);
      for (const char16_t unit : text) {
        const std::string ansi = platform::UnicodeToAnsi(std::u16string_view(&unit, 1));
        // An answer of '?' is accepted only for a real question mark; for another unit it means
        // the code page has no such character.
        if (!ansi.empty() && (ansi != "?" || unit == u'?')) {
          bytes_.insert(bytes_.end(), ansi.begin(), ansi.end());
          continue;
        }
        // A unit the code page lacks travels to the decoders escaped.
        char escaped[kMergeUnitEscapeLength + 1];
        // A lacking unit 0x20AC becomes the byte 0x80 and the characters 20AC, five bytes in all.
        // The sixth place in the buffer is for the terminating zero, which is not copied.
        std::snprintf(escaped, sizeof escaped, "%c%04X", static_cast<char>(kMergeUnitEscape), static_cast<unsigned>(unit));
        bytes_.insert(bytes_.end(), escaped, escaped + kMergeUnitEscapeLength);
      }
      // From here on, sizes and offsets count converted bytes, not those of the file.
      size_ = bytes_.size();
      converted_ = true;
      return;
    }
    // A failed or short read leaves error bits that would make later reads fail.
    in->clear();
  }
  file_ = std::move(in);
}

MergeFileText::~MergeFileText() = default;

int MergeFileText::Read(std::uint64_t offset, std::span<std::uint8_t> out) const {
  if (converted_) {
    if (offset > size_ || out.size() > size_ - offset) return kMergeSourceReadError;
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), out.size(), out.begin());
    return kMergeSourceOk;
  }
  if (!file_ || offset > size_ || out.size() > size_ - offset) return kMergeSourceReadError;
  // Clears the end or error state of an earlier read, which would otherwise make this one fail
  // too.
  file_->clear();
  file_->seekg(static_cast<std::streamoff>(offset));
  file_->read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return file_->gcount() == static_cast<std::streamsize>(out.size()) ? kMergeSourceOk : kMergeSourceReadError;
}

// Builds the order in which blocks of the main and the added text make up the current text. With
// main lengths 10, 20, 30, 40 and one entry replacing blocks 1 and 2 by a new block of 5, the map
// is main 0 to 9, the 5 added bytes, then 40 main bytes from offset 60.
int RecordSourceText::BuildMap(platform::Storage& storage) {
  const oldformat::CRecordCodec codec(nullptr);
  const auto primary = codec.OpenStream(storage, kPrimaryLengths);
  const auto replacements = codec.OpenStream(storage, kReplacements);
  const auto newLengths = codec.OpenStream(storage, kReplacementLengths);
  added_ = codec.OpenStream(storage, kAddedText);
  if (!primary || !replacements || !newLengths || !added_) return kMergeSourceBadMap;

  std::vector<std::uint8_t> p, r, l;
  if (!ReadAll(*primary, p) || !ReadAll(*replacements, r) || !ReadAll(*newLengths, l)) return kMergeSourceReadError;
  if (p.size() < kStreamHead + 2 || r.size() < kStreamHead || l.size() < kStreamHead) return kMergeSourceBadMap;
  const std::size_t count = GetLE16(p.data() + kStreamHead);
  // The stored count must fit in the stream, since primaryLength reads by index without a check of
  // its own.
  if (kStreamHead + 2 + count * 2 > p.size()) return kMergeSourceBadMap;
  const std::size_t newCount = (l.size() - kStreamHead) / 2;
  auto primaryLength = [&](std::size_t i) {
    return static_cast<std::uint16_t>(GetLE16(p.data() + kStreamHead + 2 + i * 2) & kBlockLengthMask);
  };
  auto newLength = [&](std::size_t i) {
    return static_cast<std::uint16_t>(GetLE16(l.data() + kStreamHead + i * 2) & kBlockLengthMask);
  };

  std::vector<Replacement> entries((r.size() - kStreamHead) / 8);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::uint8_t* e = r.data() + kStreamHead + i * 8;
    entries[i] = {GetLE16(e), GetLE16(e + 2), GetLE16(e + 4), GetLE16(e + 6)};
  }
  // Stable, so insertions at the same block keep their stored order.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Replacement& a, const Replacement& b) { return a.first < b.first; });
  // Entries that overlap, or name blocks their streams do not have, make no map.
  std::size_t end = 0;
  std::size_t total = count;
  for (const Replacement& e : entries) {
    // Entries must follow each other without overlap: after one with first 2 and replaced 3, the
    // next may start at block 5 or later. This also keeps total from falling below zero.
    if (e.first < end || std::size_t{e.first} + e.replaced > count ||
        std::size_t{e.firstNew} + e.added > newCount) {
      return kMergeSourceBadMap;
    }
    end = std::size_t{e.first} + e.replaced;
    total = total - e.replaced + e.added;
  }

  blocks_.clear();
  blocks_.reserve(total);
  std::uint64_t textOffset = 0;
  std::uint64_t addedOffset = 0;
  std::size_t next = 0;
  // Runs one step past the last block so that entries with first equal to count, which append text
  // at the end, are taken too.
  for (std::size_t block = 0; block <= count; ++block) {
    while (next < entries.size() && entries[next].first == block) {
      const Replacement& e = entries[next++];
      for (std::size_t k = 0; k < e.added; ++k) {
        const std::uint16_t length = newLength(e.firstNew + k);
        blocks_.push_back({1, addedOffset, length});
        addedOffset += length;
      }
      // Replaced blocks still occupy bytes in the main stream, so their lengths are skipped there.
      for (std::size_t k = 0; k < e.replaced; ++k) textOffset += primaryLength(block + k);
      // The while condition is tested again with the new block number, which picks up an entry
      // that starts right where this one ended.
      block += e.replaced;
    }
    if (block >= count) break;
    const std::uint16_t length = primaryLength(block);
    blocks_.push_back({0, textOffset, length});
    textOffset += length;
  }
  mapped_ = true;
  return kMergeSourceOk;
}

int RecordSourceText::Open(platform::Storage& storage) {
  const oldformat::CRecordCodec codec(nullptr);
  *this = RecordSourceText();
  // A text saved by increments lists its blocks beside it.
  if (codec.OpenStream(storage, kReplacements)) {
    if (const int status = BuildMap(storage); status != kMergeSourceOk) {
      *this = RecordSourceText();
      return status;
    }
  }
  text_ = codec.OpenStream(storage, kRecordTextStream);
  if (!text_) {
    *this = RecordSourceText();
    return kMergeSourceNoText;
  }
  const std::uint64_t textSize = SizeOf(*text_);
  // Without a map the text is the whole stream after its four-byte head, and a stream no longer
  // than the head gives an empty text.
  if (!mapped_) {
    size_ = textSize > kStreamHead ? textSize - kStreamHead : 0;
    return kMergeSourceOk;
  }
  const std::uint64_t addedSize = SizeOf(*added_);
  for (const Block& b : blocks_) {
    const std::uint64_t limit = b.source == 0 ? textSize : addedSize;
    // Each block must lie within its stream, head included; a single one that does not rejects the
    // text at opening, before anything is read from it.
    if (kStreamHead + b.offset + b.length > limit) {
      *this = RecordSourceText();
      return kMergeSourceBadMap;
    }
    size_ += b.length;
  }
  return kMergeSourceOk;
}

// Fills out across block borders. With blocks of 10, 5 and 40 bytes, reading 10 bytes at offset 8
// takes 2 from the first, 5 from the second and 3 from the third. The walk starts at the first
// block on each call.
int RecordSourceText::Read(std::uint64_t offset, std::span<std::uint8_t> out) const {
  if (offset > size_ || out.size() > size_ - offset) return kMergeSourceReadError;
  if (!mapped_) return ReadAt(*text_, kStreamHead + offset, out) ? kMergeSourceOk : kMergeSourceReadError;
  std::uint64_t start = 0;
  std::size_t done = 0;
  for (const Block& b : blocks_) {
    if (done == out.size()) break;
    const std::uint64_t at = offset + done;
    if (at < start + b.length) {
      const std::uint64_t inBlock = at - start;
      const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(b.length - inBlock, out.size() - done));
      platform::Stream& stream = b.source == 0 ? *text_ : *added_;
      if (!ReadAt(stream, kStreamHead + b.offset + inBlock, out.subspan(done, n))) return kMergeSourceReadError;
      done += n;
    }
    start += b.length;
  }
  return done == out.size() ? kMergeSourceOk : kMergeSourceReadError;
}

// Looks for the first block with id 1 and takes the field names from it. The caller's header is
// changed only after the sizes have been checked, so a failed read leaves it as it was.
int ReadMergeHeader(platform::Stream& stream, MergeHeader& header) {
  std::vector<std::uint8_t> s;
  if (!ReadAll(stream, s)) return kMergeSourceReadError;
  std::size_t pos = kStreamHead;
  // Every block moves on by at least its head, so the walk ends.
  while (pos + kHeaderBlockHead <= s.size()) {
    const std::uint32_t length = GetLE32(s.data() + pos);
    const std::uint16_t id = GetLE16(s.data() + pos + 4);
    const std::size_t content = pos + kHeaderBlockHead;
    // The loop condition keeps content within the stream, so the subtraction cannot wrap.
    if (length > s.size() - content) return kMergeSourceReadError;
    if (id != 1) {
      pos = content + length;
      continue;
    }
    if (s.size() - content < kHeaderBlockContent) return kMergeSourceReadError;
    const std::uint8_t* c = s.data() + content;
    // Fields beyond the limit are dropped rather than refused, and the size check below uses the
    // reduced count.
    const std::uint16_t count = std::min<std::uint16_t>(GetLE16(c + 48), kMostMergeHeaderFields);
    const std::size_t descriptors = content + kHeaderBlockContent;
    if (std::size_t{count} * kDescriptorSize > s.size() - descriptors) return kMergeSourceReadError;
    header = MergeHeader();
    header.fieldCount = count;
    std::memcpy(header.marker.data(), c + 58, header.marker.size());
    header.markerLength = 0;
    // A marker without a zero byte uses its full size.
    while (header.markerLength < header.marker.size() && header.marker[header.markerLength] != 0) {
      ++header.markerLength;
    }
    header.names.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      const char* name = reinterpret_cast<const char*>(s.data() + descriptors + i * kDescriptorSize);
      // At most 17 bytes are taken, so a name lacking its terminator does not run into the rest of
      // its descriptor.
      header.names.emplace_back(name, ::strnlen(name, kDescriptorName - 1));
    }
    return kMergeSourceOk;
  }
  return kMergeSourceReadError;
}

// Writes the names as old-format text with a separator after each one, the last included: X and Y
// give 58 FE 41 59 FE 41.
std::vector<std::uint8_t> MergeHeaderNameBytes(const MergeHeader& header) {
  std::vector<std::uint8_t> bytes;
  for (const std::string& name : header.names) {
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.insert(bytes.end(), std::begin(kOldFieldSeparator), std::end(kOldFieldSeparator));
  }
  return bytes;
}

int RecordMergeSource::Open(const std::u16string& path) {
  FileKindInfo info;
  if (QueryFileKindByName(path, info) != kFileKindOk) return kMergeSourceUnreadable;
  kind_ = info.kind;
  // Other kinds succeed with just the kind set; no storage is opened for them.
  if (kind_ != 5 && kind_ != 6) return kMergeSourceOk;
  if (platform::Failed(platform::OpenCompoundFile(std::filesystem::path(platform::Utf16ToUtf8(path)), kOpenRead,
                                                  &storage_)) ||
      !storage_) {
    return kMergeSourceUnreadable;
  }
  const oldformat::CRecordCodec codec(nullptr);
  if (kind_ == 6) headerStream_ = codec.OpenStream(*storage_, kMergeHeaderStream);
  const int status = text_.Open(*storage_);
  hasText_ = status == kMergeSourceOk;
  // A file without text keeps its storage open, because its header may still be wanted. Other
  // failures release the header stream before the storage it came from.
  if (status != kMergeSourceOk && status != kMergeSourceNoText) {
    headerStream_.reset();
    storage_.reset();
  }
  return status;
}

// Gives 1 for a merge file, kMergeSourceRefused for another readable file and -1 when the file
// cannot be opened; a merge file without text still counts.
int IsV6MergeFile(const std::u16string& path) {
  RecordMergeSource source;
  const int status = source.Open(path);
  if (status != kMergeSourceOk && status != kMergeSourceNoText) return -1;
  return source.IsMergeFile() ? 1 : kMergeSourceRefused;
}

int ConvertV6MergeFile(const std::u16string& sourcePath, const std::u16string& targetPath) {
  RecordMergeSource source;
  const int status = source.Open(sourcePath);
  if (status != kMergeSourceOk && status != kMergeSourceNoText) return -1;
  if (!source.IsMergeFile()) return kMergeSourceRefused;
  MergeHeader header;
  if (ReadMergeHeader(*source.HeaderStream(), header) != kMergeSourceOk) return -1;

  CMergeSourceReader reader;
  reader.SetKind(6);
  reader.SetFieldCount(header.fieldCount);

  // The text goes to a new file beside the target, which takes the target's
  // place only once it is whole.
  const std::filesystem::path target(platform::Utf16ToUtf8(targetPath));
  std::filesystem::path fresh;
  std::error_code ec;
  for (int i = 0; i < kMostFreshNames && fresh.empty(); ++i) {
    std::filesystem::path candidate = target;
    candidate += ".~" + std::to_string(i);
    // A name whose existence cannot be determined is passed over, so an existing file is not
    // knowingly truncated below.
    if (!std::filesystem::exists(candidate, ec) && !ec) fresh = candidate;
  }
  if (fresh.empty()) return kMergeTargetFailed;
  std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
  if (!out) return kMergeTargetFailed;
  auto write = [&](const std::uint8_t* bytes, std::size_t n) {
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(n));
    return out ? kMergeSourceOk : kMergeSourceReadError;
  };
  auto decode = [&](std::span<const std::uint8_t> in, std::span<std::uint8_t> o) {
    return reader.DecodeRecordTextBytes(in, o);
  };
  // The names go through the same decoder as the records and come first, so the target starts with
  // them.
  int result = DecodeMergeText<std::uint8_t>(MergeMemoryText(MergeHeaderNameBytes(header)), decode, write);
  if (result == kMergeSourceOk && source.Text()) result = DecodeMergeText<std::uint8_t>(*source.Text(), decode, write);
  // Closing flushes the buffer, so a write error may show up only now; the check must come after
  // it and before the rename.
  out.close();
  if (result == kMergeSourceOk && out.fail()) result = kMergeSourceReadError;
  if (result == kMergeSourceOk) {
    std::filesystem::rename(fresh, target, ec);
    if (ec) result = kMergeSourceReadError;
  }
  // The unfinished file is removed on failure, and the target keeps its old contents.
  if (result != kMergeSourceOk) std::filesystem::remove(fresh, ec);
  // Decoder and store failures are folded into the one read error, so callers do not see the
  // decoder's own codes.
  return result == kMergeSourceOk ? kMergeSourceOk : kMergeSourceReadError;
}

}  // namespace mavo::ovmavo
