/*
 * Saves the postcard area data and its status words to a named stream and loads them back. Writing
 * builds the complete byte image in memory, fills in its total length last and hands it to the
 * stream in one call. Reading goes field by field, puts the areas into the data object and asks
 * the host for font numbers, which are not stored. The two sides share no field table, so a change
 * to the order or width of a field must be made in both.
 */
#include "editor-control/frames/postcard/auto_layout_stream.h"

#include <bit>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "editor-control/frames/postcard/auto_layout_data.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint16_t kHeaderWords[] = {1, 4, 2, 1};
// The length field follows the four two-byte header words: 4 * 2 = 8.
constexpr std::size_t kLengthOffset = 8;
constexpr int kOk = 1;
constexpr int kCannotCreate = -1;
constexpr int kShortRead = -2;
constexpr int kWriteFailed = -3;
constexpr int kNoMemory = -7;
constexpr int kBadHeader = -21;
constexpr int kStreamOption = 1;

class Writer {
 public:
  void U16(std::uint16_t v) {
    bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
    bytes_.push_back(static_cast<std::uint8_t>(v));
  }
  // Goes through unsigned so that the shifts work on the plain bit pattern, high half first: -2
  // becomes FF FF FF FE.
  void I32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    U16(static_cast<std::uint16_t>(u >> 16));
    U16(static_cast<std::uint16_t>(u));
  }
  // The eight bytes as they lie in memory on the little-endian machine the format was made on.
  void Double(double v) {
    const auto u = std::bit_cast<std::uint64_t>(v);
    // Low byte first, the reverse of the integers: 1.0 is written as six 00 bytes, then F0 3F.
    for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
  }
  // The closing 0 is the sole end mark, so the text itself must hold no 0 unit.
  void Text(std::u16string_view s) {
    for (const char16_t c : s) U16(c);
    U16(0);
  }
  // Overwrites in place and does not grow the buffer: the four bytes from at must already have
  // been written.
  void PatchI32(std::size_t at, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<std::uint8_t>(u >> (24 - 8 * i));
  }
  std::vector<std::uint8_t>& Bytes() { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

class Reader {
 public:
  explicit Reader(platform::Stream& stream) : stream_(stream) {}
  // A call that succeeds but delivers fewer than n bytes counts as a failure too.
  [[nodiscard]] bool Bytes(std::uint8_t* out, std::uint32_t n) {
    std::uint32_t done = 0;
    return !platform::Failed(StreamRead(stream_, out, n, &done)) && done == n;
  }
  [[nodiscard]] bool U16(std::uint16_t& v) {
    std::uint8_t b[2];
    if (!Bytes(b, 2)) return false;
    v = static_cast<std::uint16_t>((b[0] << 8) | b[1]);
    return true;
  }
  [[nodiscard]] bool I32(std::int32_t& v) {
    std::uint8_t b[4];
    if (!Bytes(b, 4)) return false;
    // Widened to unsigned first: shifted as an int, a leading byte of 80 hex or more would run
    // into the sign bit.
    v = static_cast<std::int32_t>((std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) |
                                  (std::uint32_t{b[2]} << 8) | std::uint32_t{b[3]});
    return true;
  }
  [[nodiscard]] bool Double(double& v) {
    std::uint8_t b[8];
    if (!Bytes(b, 8)) return false;
    std::uint64_t u = 0;
    for (int i = 7; i >= 0; --i) u = (u << 8) | b[i];
    v = std::bit_cast<double>(u);
    return true;
  }
  // Up to its 0 unit.
  [[nodiscard]] bool Text(std::u16string& out) {
    out.clear();
    for (std::uint16_t unit = 0;;) {
      if (!U16(unit)) return false;
      if (unit == 0) return true;
      out.push_back(static_cast<char16_t>(unit));
    }
  }

 private:
  platform::Stream& stream_;
};

void WriteContents(Writer& w, const AutoLayoutData& data, const AutoLayoutStatus& status) {
  for (const std::uint16_t word : kHeaderWords) w.U16(word);
  // Only holds the place: the size is not known until the areas are written.
  w.I32(static_cast<std::int32_t>(kLengthOffset));
  w.I32(data.cardType);
  w.I32(status.status);
  w.I32(status.statusEnable);
  w.I32(status.currentRecord);
  w.I32(static_cast<std::int32_t>(data.areas.size()));
  for (const auto& area : data.areas) {
    w.I32(area->kind);
    w.I32(area->page);
    w.Double(area->rect.top);
    w.Double(area->rect.left);
    // Width and height are stored, not right and bottom: left 10 and right 25 give 15, and the
    // reader adds left again.
    w.Double(area->rect.right - area->rect.left);
    w.Double(area->rect.bottom - area->rect.top);
    w.I32(static_cast<std::int32_t>(area->frames.size()));
    for (const auto& frame : area->frames) {
      w.I32(frame->kind);
      w.Text(frame->text);
      // No count goes out with the names, so there must be as many as the kSlots that
      // ReadFrameBlock reads.
      for (const std::u16string& name : frame->fontNames) w.Text(name);
    }
  }
  // The length takes in the header and itself: with no areas it is 8 + 6 * 4 = 32.
  w.PatchI32(kLengthOffset, static_cast<std::int32_t>(w.Bytes().size()));
}

// Reads an item's block to its end before looking for the item, so a kind the area lacks is
// dropped and the next block still starts at the right byte.
int ReadFrameBlock(Reader& r, AutoLayoutAreaRecord* area, AutoLayoutStreamHost& host) {
  std::int32_t kind = 0;
  std::u16string text;
  std::u16string names[AutoLayoutFrameRecord::kSlots];
  if (!r.I32(kind) || !r.Text(text)) return kShortRead;
  for (std::u16string& name : names) {
    if (!r.Text(name)) return kShortRead;
  }
  AutoLayoutFrameRecord* frame = area ? area->FindFrame(kind) : nullptr;
  if (!frame) return kOk;
  frame->text = std::move(text);
  for (int slot = 0; slot < AutoLayoutFrameRecord::kSlots; ++slot) {
    frame->SetFontName(slot, names[slot]);
    // Looked up by the name the record holds after SetFontName, not by the string from the stream.
    frame->fontNumbers[slot] = host.FontNumberOf(slot, frame->fontNames[slot]);
  }
  return kOk;
}

}  // namespace

int WriteAutoLayoutStream(platform::Storage& storage, const AutoLayoutData& data, const AutoLayoutStatus& status) {
  if (status.status == 0) {
    static_cast<void>(RemoveOldStream(storage, kAutoLayoutStreamName));  // one never written is no failure
    return kOk;
  }
  StreamPtr stream;
  if (platform::Failed(CreateStorageStream(storage, kAutoLayoutStreamName, kStreamCreateMode, kStreamOption, &stream)) ||
      !stream) {
    return kCannotCreate;
  }
  Writer w;
  try {
    WriteContents(w, data, status);
  } catch (const std::bad_alloc&) {
    return kWriteFailed;
  }
  std::uint32_t done = 0;
  const auto size = static_cast<std::uint32_t>(w.Bytes().size());
  if (platform::Failed(StreamWrite(*stream, w.Bytes().data(), size, &done)) || done != size) return kWriteFailed;
  return kOk;
}

int ReadAutoLayoutStream(platform::Stream& stream, AutoLayoutData& data, AutoLayoutStatus& status,
                         AutoLayoutStreamHost& host) {
  Reader r(stream);
  std::uint16_t words[4] = {};
  for (std::uint16_t& word : words) {
    if (!r.U16(word)) return kShortRead;
  }
  // Compares the decoded words, so the test does not depend on the machine's byte order.
  if (std::memcmp(words, kHeaderWords, sizeof words) != 0) return kBadHeader;
  std::int32_t length = 0;
  std::int32_t card = 0;
  std::int32_t areas = 0;
  AutoLayoutStatus read;
  if (!r.I32(length) || !r.I32(card) || !r.I32(read.status) || !r.I32(read.statusEnable) ||
      !r.I32(read.currentRecord) || !r.I32(areas)) {
    return kShortRead;
  }
  // Up to here data and status are untouched; a short read further on leaves the areas loaded so
  // far in place.
  data.cardType = card;
  static_cast<void>(data.LoadDefaultAreas(card));  // a stored type that is no card keeps the fixed defaults
  static_cast<void>(data.ResetAreaRects());  // an area without a default keeps its rectangle
  status = read;
  for (std::int32_t i = 0; i < areas; ++i) {
    std::int32_t kind = 0;
    std::int32_t page = 0;
    postcard::AreaRect rect;
    double width = 0;
    double height = 0;
    std::int32_t frames = 0;
    if (!r.I32(kind) || !r.I32(page) || !r.Double(rect.top) || !r.Double(rect.left) || !r.Double(width) ||
        !r.Double(height) || !r.I32(frames)) {
      return kShortRead;
    }
    rect.right = rect.left + width;
    rect.bottom = rect.top + height;
    AutoLayoutAreaRecord* area = data.AddArea(kind, page, rect);
    if (!area) return kNoMemory;
    // The host sees the area before the stream's texts and fonts are put into its items.
    host.AreaRead(*area);
    for (std::int32_t f = 0; f < frames; ++f) {
      if (const int code = ReadFrameBlock(r, area, host); code != kOk) return code;
    }
  }
  return kOk;
}

}  // namespace mavo::ovmavo
