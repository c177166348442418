/*
 * Turns an 8-bit packed bitmap into a GIF in memory. Convert checks the bitmap, gathers its pixel
 * indexes top row first, writes the header and colour table, and has EncodeIndexes compress the
 * indexes through CodeWriter. The exported conversion copies the result to memory from malloc and
 * reports through the caller's record, which must later go to the release call so that the memory
 * is freed.
 */
#include "platform/makers/gif_converter.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/graphics/picture_objects.h"
#include "platform/memory/byte_order.h"

namespace mavo::platform {
namespace {

constexpr char kGifLibraryName[] = "ovgif.dll";
constexpr int kMinCodeSize = 8;
constexpr int kMaxCodeSize = 12;
constexpr std::uint32_t kClearCode = 1u << kMinCodeSize;
constexpr std::uint32_t kEndCode = kClearCode + 1;
constexpr std::uint32_t kCodeLimit = 1u << kMaxCodeSize;
constexpr std::size_t kSubBlock = 255;

// Codes packed from the low bit up, cut into sub-blocks of at most 255 bytes.
class CodeWriter {
 public:
  explicit CodeWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  void Put(std::uint32_t code, int size) {
    // At most 7 bits wait here and a code has at most 12, so 32 bits suffice. After code 256 in 9
    // bits, byte 0x00 is out and one set bit waits; code 5 then makes 1 + (5 << 1) = 11, so byte
    // 0x0B follows.
    bits_ |= code << count_;
    count_ += size;
    while (count_ >= 8) {
      Byte(static_cast<std::uint8_t>(bits_ & 0xFF));
      bits_ >>= 8;
      count_ -= 8;
    }
  }
  void Finish() {
    if (count_ > 0) Byte(static_cast<std::uint8_t>(bits_ & 0xFF));
    Flush();
    out_.push_back(0);
  }

 private:
  void Byte(std::uint8_t b) {
    block_.push_back(b);
    if (block_.size() == kSubBlock) Flush();
  }
  void Flush() {
    // A block of length 0 would end the data early, as when Finish comes right after a full block.
    if (block_.empty()) return;
    out_.push_back(static_cast<std::uint8_t>(block_.size()));
    out_.insert(out_.end(), block_.begin(), block_.end());
    block_.clear();
  }
  std::vector<std::uint8_t>& out_;
  std::vector<std::uint8_t> block_;
  std::uint32_t bits_ = 0;
  int count_ = 0;
};

// The image's indexes, top row first, coded with an 8-bit minimum code size;
// the table starts again when the 12-bit codes run out.
void EncodeIndexes(const std::vector<std::uint8_t>& indexes, std::vector<std::uint8_t>& out) {
  out.push_back(kMinCodeSize);
  CodeWriter writer(out);
  int size = kMinCodeSize + 1;
  std::uint32_t next = kEndCode + 1;
  std::unordered_map<std::uint32_t, std::uint32_t> table;
  writer.Put(kClearCode, size);
  if (indexes.empty()) {
    writer.Put(kEndCode, size);
    writer.Finish();
    return;
  }
  std::uint32_t prefix = indexes[0];
  // For indexes 7, 7, 7 the first pair is new: 7 is written and the pair becomes 258. The next
  // pair is found, so prefix becomes 258, which is written after the loop.
  for (std::size_t i = 1; i < indexes.size(); ++i) {
    // A prefix has at most 12 bits and an index 8, so each pair has its own key.
    const std::uint32_t key = (prefix << 8) | indexes[i];
    if (auto it = table.find(key); it != table.end()) {
      prefix = it->second;
      continue;
    }
    writer.Put(prefix, size);
    if (next < kCodeLimit) {
      table.emplace(key, next);
      // The reader widens its codes once the entry it adds next needs more bits.
      if (next == (1u << size) && size < kMaxCodeSize) ++size;
      // Adding code 512 at 9 bits makes the next code 10 bits wide; the width stops at 12.
      ++next;
    } else {
      // Still in the old width, as the reader resets only after reading it. The pair is not added,
      // but its last index starts the next prefix, so no pixel is lost.
      writer.Put(kClearCode, size);
      table.clear();
      size = kMinCodeSize + 1;
      next = kEndCode + 1;
    }
    prefix = indexes[i];
  }
  writer.Put(prefix, size);
  writer.Put(kEndCode, size);
  writer.Finish();
}

void Le16(std::vector<std::uint8_t>& out, std::int32_t v) {
  out.resize(out.size() + 2);
  PutLe16(out.data() + out.size() - 2, static_cast<std::uint16_t>(v));
}

// The packed bitmap behind the pointer: a 40-byte header says how far it goes.
bool ReadDib(const std::uint8_t* dib, std::span<const std::uint8_t>& bytes, DibInfo& info) {
  if (!dib) return false;
  const auto width = static_cast<std::int32_t>(GetLe32(dib + 4));
  const auto height = static_cast<std::int32_t>(GetLe32(dib + 8));
  const std::uint16_t bitCount = GetLe16(dib + 14);
  if (GetLe32(dib) != kDibInfoHeaderSize) return false;
  // The GIF stores sizes in 16 bits. The lower bound on height also keeps the negation below from
  // overflowing.
  if (bitCount != 8 || width <= 0 || width > 0xFFFF || height == 0 || height < -0xFFFF || height > 0xFFFF) return false;
  // Rows are padded to 4 bytes: a width of 5 gives 8.
  const std::size_t stride = (static_cast<std::size_t>(width) + 3) & ~std::size_t{3};
  const std::size_t rows = static_cast<std::size_t>(height < 0 ? -height : height);
  const std::size_t table = DibColorTableSize(kDibInfoHeaderSize, bitCount, GetLe32(dib + 16), GetLe32(dib + 32));
  bytes = std::span<const std::uint8_t>(dib, kDibInfoHeaderSize + table + stride * rows);
  return ParseDib(bytes, info) && info.bitCount == 8;
}

bool Convert(const std::uint8_t* dib, std::vector<std::uint8_t>& gif) {
  std::span<const std::uint8_t> bytes;
  DibInfo info;
  if (!ReadDib(dib, bytes, info)) return false;
  const std::int32_t width = info.width;
  const std::int32_t height = info.height < 0 ? -info.height : info.height;
  const Palette table = DibTable(bytes);
  std::vector<std::uint8_t> indexes;
  indexes.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (std::int32_t y = 0; y < height; ++y) {
    // A positive height means the bottom row is stored first: with height 3, y = 0 reads row 2.
    const std::int32_t row = info.height < 0 ? y : height - 1 - y;
    const std::uint8_t* at = bytes.data() + info.bitsOffset + info.stride * static_cast<std::size_t>(row);
    indexes.insert(indexes.end(), at, at + width);
  }
  static constexpr std::uint8_t kSignature[] = {'G', 'I', 'F', '8', '9', 'a'};
  gif.assign(std::begin(kSignature), std::end(kSignature));
  Le16(gif, width);
  Le16(gif, height);
  gif.push_back(0xF7);  // a global table of 256 entries, 8 bits per primary
  gif.push_back(0);
  gif.push_back(0);
  for (std::size_t i = 0; i < 256; ++i) {
    // The header promises 256 entries, so a shorter table is filled up with default ones.
    const PaletteEntry e = i < table.size() ? table[i] : PaletteEntry{};
    gif.insert(gif.end(), {e.red, e.green, e.blue});
  }
  gif.push_back(0x2C);
  Le16(gif, 0);
  Le16(gif, 0);
  Le16(gif, width);
  Le16(gif, height);
  gif.push_back(0);
  EncodeIndexes(indexes, gif);
  gif.push_back(0x3B);
  return true;
}

// (bitmap, 1, result record)
std::intptr_t ConvertBmpToGif(const std::intptr_t* a, std::size_t) {
  auto* result = reinterpret_cast<GifConversionResult*>(a[2]);
  if (!result) return 0;
  *result = GifConversionResult{};
  std::vector<std::uint8_t> gif;
  if (!Convert(reinterpret_cast<const std::uint8_t*>(a[0]), gif)) {
    // The return value is 0 either way; only status tells the caller of the failure.
    result->status = kGifConversionFailed;
    return 0;
  }
  result->data = static_cast<std::uint8_t*>(std::malloc(gif.size()));
  if (!result->data) {
    result->status = kGifConversionFailed;
    return 0;
  }
  std::memcpy(result->data, gif.data(), gif.size());
  result->count = static_cast<std::int32_t>(gif.size());
  return 0;
}

std::intptr_t ReleaseBmpToGif(const std::intptr_t* a, std::size_t) {
  auto* result = reinterpret_cast<GifConversionResult*>(a[0]);
  if (!result) return 0;
  // free accepts null, as left by a failed allocation.
  std::free(result->data);
  *result = GifConversionResult{};
  return 0;
}

constexpr MakerExport kExports[] = {
    {"GFCConvertBmpToGif", &ConvertBmpToGif},
    {"GFCReleaseBmpToGif", &ReleaseBmpToGif},
};

}  // namespace

const MakerLibraryImage& GifConverterImage() {
  static const MakerLibraryImage image{kGifLibraryName, kExports};
  return image;
}

}  // namespace mavo::platform
