#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/graphics/draw_target.h"
#include "platform/storage/file_replace.h"

namespace mavo::platform {

namespace {

// Rows deflated apart in strips, each strip on a thread of its own, joined
// into the one stream the file holds. Unfiltered rows: a text page comes out
// smaller so than with any filter. A page without colour is written one byte
// a pixel, and a row of white only is written as runs without the library
// (most of a page's rows are; the library spends as long on them as on text).
constexpr std::int32_t kRowsPerStrip = 64;
constexpr unsigned kMostEncoderThreads = 4;
// Pixels a side that readers take without a setting of their own.
constexpr std::int32_t kMostPngSide = 1000000;
constexpr std::uint32_t kColourBits = 0x00FFFFFFu;
constexpr unsigned char kWhiteByte = 0xFF;
constexpr unsigned char kNoFilter = 0;

// Pixels are 0x00BBGGRR; nothing painted yet is the window colour, white,
// which the unpainted mark's colour bytes already are.
static_assert((kUnpaintedPixel & kColourBits) == kColourBits);

// What the encoder learns from one look at the pixels before it writes.
struct PngPlan {
  std::int32_t bytesPerPixel = 3;   // 1 when every pixel is a grey
  std::vector<bool> whiteRow;
  std::size_t rowBytes = 0;         // with the filter byte
  uLong whiteRowAdler = 0;          // a white row's checksum on its own
};

// Red against green and green against blue of every pixel (0 for greys
// only), and whether every pixel is white; two reductions that run on vectors.
bool LookAtRow(const std::uint32_t* row, std::int32_t width, std::uint32_t& tint) {
  std::uint32_t all = ~0u;
  std::uint32_t rowTint = 0;
  for (std::int32_t x = 0; x < width; ++x) {
    all &= row[x];
    rowTint |= (row[x] ^ (row[x] >> 8)) & 0xFFFFu;
  }
  tint |= rowTint;
  return (all & kColourBits) == kColourBits;
}

PngPlan PlanPng(const WindowPixels& px) {
  PngPlan plan;
  plan.whiteRow.resize(static_cast<std::size_t>(px.height));
  // Most rows are the page's white as a bitmap starts: compared at once.
  const std::vector<std::uint32_t> pageWhite(static_cast<std::size_t>(px.width), kColourBits);
  const std::size_t rowSize = pageWhite.size() * sizeof(std::uint32_t);
  std::uint32_t tint = 0;
  for (std::int32_t y = 0; y < px.height; ++y) {
    const std::uint32_t* row = px.pixels + static_cast<std::ptrdiff_t>(y) * px.stride;
    plan.whiteRow[static_cast<std::size_t>(y)] =
        std::memcmp(row, pageWhite.data(), rowSize) == 0 || LookAtRow(row, px.width, tint);
  }
  plan.bytesPerPixel = tint == 0 ? 1 : 3;
  plan.rowBytes = 1 + static_cast<std::size_t>(plan.bytesPerPixel) * static_cast<std::size_t>(px.width);
  std::vector<unsigned char> white(plan.rowBytes, kWhiteByte);
  white[0] = kNoFilter;
  plan.whiteRowAdler = adler32(adler32(0, Z_NULL, 0), white.data(), static_cast<uInt>(white.size()));
  return plan;
}

// Deflate's bits, least significant first; Huffman codes go in from their
// first bit.
class DeflateBits {
 public:
  explicit DeflateBits(std::vector<unsigned char>& out) : out_(out) {}
  void Put(std::uint32_t value, int count) {
    bits_ |= value << held_;
    held_ += count;
    while (held_ >= 8) {
      out_.push_back(static_cast<unsigned char>(bits_));
      bits_ >>= 8;
      held_ -= 8;
    }
  }
  void PutCode(std::uint32_t code, int count) {
    std::uint32_t reversed = 0;
    for (int i = 0; i < count; ++i) reversed |= ((code >> i) & 1u) << (count - 1 - i);
    Put(reversed, count);
  }
  // An empty stored block: the stream continues on a byte.
  void EndOnAByte() {
    Put(0, 3);
    if (held_ > 0) Put(0, 8 - held_);
    static constexpr unsigned char kEmptyStored[4] = {0x00, 0x00, 0xFF, 0xFF};
    out_.insert(out_.end(), std::begin(kEmptyStored), std::end(kEmptyStored));
  }

 private:
  std::vector<unsigned char>& out_;
  std::uint32_t bits_ = 0;
  int held_ = 0;
};

// The fixed Huffman codes.
void PutLiteral(DeflateBits& bits, unsigned char byte) {
  if (byte < 144) {
    bits.PutCode(0x30u + byte, 8);
  } else {
    bits.PutCode(0x190u + (byte - 144u), 9);
  }
}

void PutSymbol(DeflateBits& bits, std::uint32_t symbol) {  // 256 and above
  if (symbol < 280) {
    bits.PutCode(symbol - 256u, 7);
  } else {
    bits.PutCode(0xC0u + (symbol - 280u), 8);
  }
}

constexpr std::uint32_t kEndOfBlock = 256;
constexpr std::uint32_t kLongestMatch = 258;
constexpr std::uint32_t kShortestMatch = 3;

// A copy of the byte before, length times (3 to 258).
void PutRepeat(DeflateBits& bits, std::uint32_t length) {
  static constexpr std::uint16_t kBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                            31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
  static constexpr std::uint8_t kExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                            2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  std::uint32_t code = std::size(kBase) - 1;  // the longest, the one white rows mostly take
  while (kBase[code] > length) --code;
  PutSymbol(bits, 257 + code);
  if (kExtra[code] > 0) bits.Put(length - kBase[code], kExtra[code]);
  bits.PutCode(0, 5);  // distance 1
}

// Rows of white, each its filter byte, one white byte and the rest as copies
// of the byte before, in one block of the fixed codes.
void AppendWhiteRows(std::vector<unsigned char>& out, std::int32_t rows, std::size_t rowBytes) {
  DeflateBits bits(out);
  bits.Put(0, 1);  // not the last block
  bits.Put(1, 2);  // fixed codes
  for (std::int32_t r = 0; r < rows; ++r) {
    PutLiteral(bits, kNoFilter);
    PutLiteral(bits, kWhiteByte);
    std::size_t left = rowBytes - 2;
    for (; left >= kLongestMatch; left -= kLongestMatch) PutRepeat(bits, kLongestMatch);
    if (left >= kShortestMatch) {
      PutRepeat(bits, static_cast<std::uint32_t>(left));
    } else {
      for (; left > 0; --left) PutLiteral(bits, kWhiteByte);
    }
  }
  PutSymbol(bits, kEndOfBlock);
  bits.EndOnAByte();
}

struct PngStrip {
  std::int32_t firstRow = 0;
  std::int32_t rows = 0;
  std::vector<unsigned char> deflated;
  uLong adler = 0;
  uLong rawLength = 0;
  bool ok = true;
};

void PackRows(const WindowPixels& px, const PngPlan& plan, std::int32_t first, std::int32_t rows, unsigned char* raw) {
  const std::int32_t width = px.width;  // a local, so that the byte stores cannot change it
  for (std::int32_t r = 0; r < rows; ++r) {
    const std::uint32_t* from = px.pixels + static_cast<std::ptrdiff_t>(first + r) * px.stride;
    unsigned char* to = raw + plan.rowBytes * static_cast<std::size_t>(r);
    *to++ = kNoFilter;
    if (plan.bytesPerPixel == 1) {
      for (std::int32_t x = 0; x < width; ++x) to[x] = static_cast<unsigned char>(from[x]);
      continue;
    }
    for (std::int32_t x = 0; x < width; ++x) {
      const std::uint32_t v = from[x];
      to[3 * x] = static_cast<unsigned char>(v & 0xFF);
      to[3 * x + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
      to[3 * x + 2] = static_cast<unsigned char>((v >> 16) & 0xFF);
    }
  }
}

// Rows with ink, through the library at its fastest level; a grey page's
// bytes repeat in runs, which its run strategy finds sooner.
bool AppendInkedRows(z_stream& z, const unsigned char* raw, std::size_t size, std::vector<unsigned char>& out) {
  if (deflateReset(&z) != Z_OK) return false;
  const std::size_t at = out.size();
  out.resize(at + deflateBound(&z, static_cast<uLong>(size)) + 16);
  z.next_in = const_cast<unsigned char*>(raw);
  z.avail_in = static_cast<uInt>(size);
  z.next_out = out.data() + at;
  z.avail_out = static_cast<uInt>(out.size() - at);
  // A sync flush ends the rows on a byte, after an empty stored block.
  const int result = deflate(&z, Z_SYNC_FLUSH);
  const bool ok = result == Z_OK && z.avail_out > 0 && z.avail_in == 0;
  out.resize(at + (out.size() - at - z.avail_out));
  return ok;
}

void DeflateStripRows(const WindowPixels& px, const PngPlan& plan, PngStrip& strip) {
  strip.rawLength = static_cast<uLong>(plan.rowBytes * static_cast<std::size_t>(strip.rows));
  strip.adler = adler32(0, Z_NULL, 0);
  z_stream z{};
  if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, plan.bytesPerPixel == 1 ? Z_RLE : Z_DEFAULT_STRATEGY) != Z_OK) {
    strip.ok = false;
    return;
  }
  struct EndDeflate {
    z_stream& z;
    ~EndDeflate() { deflateEnd(&z); }
  } end{z};
  const auto raw = std::make_unique_for_overwrite<unsigned char[]>(plan.rowBytes * static_cast<std::size_t>(strip.rows));
  const std::int32_t last = strip.firstRow + strip.rows;
  for (std::int32_t y = strip.firstRow; y < last;) {
    const bool white = plan.whiteRow[static_cast<std::size_t>(y)];
    std::int32_t end = y + 1;
    while (end < last && plan.whiteRow[static_cast<std::size_t>(end)] == white) ++end;
    const std::int32_t rows = end - y;
    if (white) {
      AppendWhiteRows(strip.deflated, rows, plan.rowBytes);
      for (std::int32_t r = 0; r < rows; ++r) {
        strip.adler = adler32_combine(strip.adler, plan.whiteRowAdler, static_cast<z_off_t>(plan.rowBytes));
      }
    } else {
      const std::size_t size = plan.rowBytes * static_cast<std::size_t>(rows);
      PackRows(px, plan, y, rows, raw.get());
      strip.adler = adler32_combine(strip.adler, adler32(adler32(0, Z_NULL, 0), raw.get(), static_cast<uInt>(size)),
                                    static_cast<z_off_t>(size));
      if (!AppendInkedRows(z, raw.get(), size, strip.deflated)) {
        strip.ok = false;
        return;
      }
    }
    y = end;
  }
}

// Strips are made on helper threads too: a strip short of memory is a
// failed one, so the file is given up instead of the program.
void DeflateStrip(const WindowPixels& px, const PngPlan& plan, PngStrip& strip) noexcept {
  try {
    DeflateStripRows(px, plan, strip);
  } catch (const std::bad_alloc&) {
    strip.ok = false;
  }
}

void PutBigEndian(unsigned char* to, std::uint32_t v) {
  to[0] = static_cast<unsigned char>(v >> 24);
  to[1] = static_cast<unsigned char>(v >> 16);
  to[2] = static_cast<unsigned char>(v >> 8);
  to[3] = static_cast<unsigned char>(v);
}

bool WriteChunk(std::FILE* file, const char (&type)[5], const unsigned char* data, std::size_t size) {
  unsigned char head[8];
  PutBigEndian(head, static_cast<std::uint32_t>(size));
  std::memcpy(head + 4, type, 4);
  uLong crc = crc32(crc32(0, Z_NULL, 0), head + 4, 4);
  if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
  unsigned char tail[4];
  PutBigEndian(tail, static_cast<std::uint32_t>(crc));
  return std::fwrite(head, 1, 8, file) == 8 && (size == 0 || std::fwrite(data, 1, size, file) == size) &&
         std::fwrite(tail, 1, 4, file) == 4;
}

bool EncodePng(std::FILE* file, const WindowPixels& px) {
  const PngPlan plan = PlanPng(px);
  std::vector<PngStrip> strips(static_cast<std::size_t>((px.height + kRowsPerStrip - 1) / kRowsPerStrip));
  for (std::size_t i = 0; i < strips.size(); ++i) {
    strips[i].firstRow = static_cast<std::int32_t>(i) * kRowsPerStrip;
    strips[i].rows = std::min(kRowsPerStrip, px.height - strips[i].firstRow);
  }
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i = next++; i < strips.size(); i = next++) DeflateStrip(px, plan, strips[i]);
  };
  const unsigned helpers =
      std::min<unsigned>({std::max(std::thread::hardware_concurrency(), 1u), kMostEncoderThreads,
                          static_cast<unsigned>(strips.size())}) - 1;
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < helpers; ++i) {
    try {
      threads.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // fewer threads do the same strips
    }
  }
  work();
  for (std::thread& t : threads) t.join();
  uLong adler = adler32(0, Z_NULL, 0);
  for (const PngStrip& strip : strips) {
    if (!strip.ok) return false;
    adler = adler32_combine(adler, strip.adler, static_cast<z_off_t>(strip.rawLength));
  }

  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  static constexpr unsigned char kGrey = 0, kRgb = 2;
  unsigned char header[13] = {};
  PutBigEndian(header, static_cast<std::uint32_t>(px.width));
  PutBigEndian(header + 4, static_cast<std::uint32_t>(px.height));
  header[8] = 8;  // bits a channel
  header[9] = plan.bytesPerPixel == 1 ? kGrey : kRgb;  // compression, filter method and interlace all 0
  // The stream's head: deflate with a 32 K window, the fastest level; its
  // end: an empty last block of the fixed codes, then the checksum.
  static constexpr unsigned char kStreamHead[2] = {0x78, 0x01};
  unsigned char streamTail[6] = {0x03, 0x00};
  PutBigEndian(streamTail + 2, static_cast<std::uint32_t>(adler));
  bool ok = std::fwrite(kSignature, 1, 8, file) == 8 && WriteChunk(file, "IHDR", header, sizeof header) &&
            WriteChunk(file, "IDAT", kStreamHead, sizeof kStreamHead);
  for (std::size_t i = 0; ok && i < strips.size(); ++i) {
    ok = WriteChunk(file, "IDAT", strips[i].deflated.data(), strips[i].deflated.size());
  }
  return ok && WriteChunk(file, "IDAT", streamTail, sizeof streamTail) && WriteChunk(file, "IEND", nullptr, 0);
}

}  // namespace

bool WritePixelsPng(const std::string& path, const WindowPixels& px) {
  if (px.width <= 0 || px.height <= 0 || px.width > kMostPngSide || px.height > kMostPngSide) return false;
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    NoteFileWriteFailure(path, errno);
    return false;
  }
  bool ok = EncodePng(file, px);
  ok = std::fclose(file) == 0 && ok;
  if (!ok) {
    NoteFileWriteFailure(path, errno);
    std::remove(path.c_str());
  }
  return ok;
}

}  // namespace mavo::platform
