/*
 * Appends body bytes, each paired with a 32-bit decoration word, to a fixed buffer that is moved
 * into two parallel blocks. An element has the same index in both blocks, and flushed_ is both the
 * number of elements written there and the place where the buffer goes next. Attach has to supply
 * the blocks before anything can be flushed. Edits and reads by position flush first, so they work
 * on the blocks alone, while MeasureWidth joins blocks and buffer without flushing. Failures are
 * raised as codec errors.
 */
#include "editor-control/docfile/oldformat/old_body_writer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "editor-control/docfile/oldformat/codec_error.h"
#include "editor-control/textstore/little_endian.h"
#include "platform/memory/movable_block.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr std::size_t kByteElement = 1;
constexpr std::size_t kWordElement = 4;

constexpr std::uint8_t kAttributeEscape = 0x11;
constexpr std::uint8_t kSizeEscape = 0x12;
constexpr std::uint8_t kExternalLead = 0x1C;
constexpr std::uint8_t kElementRecord = 0x1E;
constexpr std::uint8_t kLineRecord = 0x1F;
constexpr std::uint8_t kWideAfterFd = 0xFD;
constexpr std::uint16_t kSizeWordAbsolute = 0x8000;
// Negative, so it cannot collide with a size code's low four bits (0 to 15); a scale of 0 leaves
// widths as they are.
constexpr int kHalfScale = -1;

struct Item {
  std::int32_t needs = 1;  // bytes of the item that must be in the stretch
  std::int32_t step = 1;
  std::int32_t width = 0;
  // An item with a width, even 0, uses up the pending scale; one without lets it pass on to the
  // next item.
  bool hasWidth = true;
};

// Bytes 0xA0 to 0xDF fall outside both ranges and count as one byte, one cell.
bool IsDoubleLead(std::uint8_t b) { return (b >= 0x80 && b <= 0x9F) || b >= 0xE0; }

// The item at s[0..left); scale takes what a size escape says.
Item Classify(const std::uint8_t* s, std::int32_t left, int& scale) {
  const std::uint8_t b = s[0];
  switch (b) {
    case kAttributeEscape:
      return {3, 3, 0, false};
    case kSizeEscape: {
      // A word with the top bit set leaves the scale unchanged. Otherwise the low four bits count:
      // 1 halves the next width, 3 triples it.
      if (left >= 3 && !(GetLE16(s + 1) & kSizeWordAbsolute)) {
        const int code = s[1] & 0x0F;
        scale = code == 1 ? kHalfScale : code;
      }
      return {3, 3, 0, false};
    }
    case kExternalLead:
      return {2, 3, left >= 2 && s[1] < 0x40 ? 1 : 2, true};
    case kElementRecord:
      // Too few bytes to read the length and width; needs of 6 makes MeasureWidth stop here.
      if (left < 6) return {6, 6, 0, true};
      // Length at bytes 2-3, width at bytes 4-5: 1E xx 0C 00 05 00 steps 12 bytes and counts 5
      // cells.
      return {6, GetLE16(s + 2), GetLE16(s + 4), true};
    case kLineRecord:
      if (left < 4) return {4, 4, 0, false};
      return {4, GetLE16(s + 2), 0, false};
    // Has to be caught before IsDoubleLead, which also accepts 0xFD and would make each such pair
    // two cells wide.
    case kWideAfterFd:
      return {2, 2, left >= 2 && s[1] >= 0x80 && s[1] <= 0x8F ? 2 : 1, true};
    default:
      break;
  }
  if (IsDoubleLead(b)) return {1, 2, 2, true};
  return {1, 1, 1, true};
}

}  // namespace

bool OldBodyWriter::Attach(platform::MovableBlock* byteBlock, platform::MovableBlock* decorationBlock) {
  // Both blocks are taken or neither, and only with one-byte and four-byte elements, since the
  // buffers are handed over as raw arrays of those sizes.
  if (byteBlock && decorationBlock && byteBlock->ElementSize() == kByteElement &&
      decorationBlock->ElementSize() == kWordElement) {
    byteBlock_ = byteBlock;
    decorationBlock_ = decorationBlock;
  }
  flushed_ = 0;
  count_ = 0;
  return byteBlock_ != nullptr;
}

// Both writers then share the same blocks, but each keeps its own buffer and counts; only the
// filled part of the buffer is copied.
void OldBodyWriter::CopyState(const OldBodyWriter& other) {
  byteBlock_ = other.byteBlock_;
  decorationBlock_ = other.decorationBlock_;
  flushed_ = other.flushed_;
  count_ = other.count_;
  std::copy(other.bytes_, other.bytes_ + count_, bytes_);
  std::copy(other.decorations_, other.decorations_ + count_, decorations_);
}

void OldBodyWriter::InsertBoth(std::int32_t position, std::int32_t n, const std::uint8_t* bytes,
                               const std::uint32_t* decorations) {
  if (n <= 0) return;
  if (!byteBlock_ || position < 0) RaiseCodecError();
  const auto at = static_cast<std::size_t>(position);
  const auto count = static_cast<std::size_t>(n);
  if (!byteBlock_->Insert(at, count, bytes)) RaiseCodecError();
  if (!decorationBlock_->Insert(at, count, decorations)) {
    // Keep the blocks element for element beside each other.
    static_cast<void>(byteBlock_->Delete(at, count));  // undoes the insertion just made
    RaiseCodecError();
  }
}

std::int32_t OldBodyWriter::Flush() {
  if (!byteBlock_ || count_ == 0) return 0;
  // Raises before the counts change, so a failed insertion leaves the buffer and flushed_ as they
  // were.
  InsertBoth(flushed_, count_, bytes_, decorations_);
  const std::int32_t n = count_;
  flushed_ += n;
  count_ = 0;
  return n;
}

void OldBodyWriter::FlushOrRaise() {
  static_cast<void>(Flush());  // a failure raises; what was flushed is not needed
  // Elements are left over only when no block is attached, where Flush answers 0 just as it does
  // for an empty buffer.
  if (count_ != 0) RaiseCodecError();
}

std::int32_t OldBodyWriter::Put(std::uint8_t byte, std::uint32_t decoration) {
  if (count_ == kBufferSize) FlushOrRaise();
  bytes_[count_] = byte;
  decorations_[count_] = decoration;
  // The index within the buffer, which starts again at 0 after a flush, not a position in the
  // body.
  return count_++;
}

void OldBodyWriter::PutRun(const std::uint8_t* bytes, const std::uint32_t* decorations, std::int32_t n) {
  if (n <= 0) return;
  if (count_ + n > kBufferSize) FlushOrRaise();
  // A run this long has just forced the flush above, so the buffer is empty and inserting directly
  // keeps the order.
  if (n > kBufferSize) {
    InsertBoth(flushed_, n, bytes, decorations);
    flushed_ += n;
    return;
  }
  std::copy(bytes, bytes + n, bytes_ + count_);
  std::copy(decorations, decorations + n, decorations_ + count_);
  count_ += n;
}

void OldBodyWriter::PutPlainRun(const std::uint8_t* bytes, std::int32_t n) {
  if (n <= 0) return;
  if (count_ + n > kBufferSize) FlushOrRaise();
  if (n > kBufferSize) {
    const std::uint32_t zeros[kBufferSize] = {};
    // Goes in pieces because the zero words cover only one buffer's length.
    for (std::int32_t done = 0; done < n;) {
      const std::int32_t piece = std::min(n - done, kBufferSize);
      InsertBoth(flushed_, piece, bytes + done, zeros);
      flushed_ += piece;
      done += piece;
    }
    return;
  }
  std::copy(bytes, bytes + n, bytes_ + count_);
  std::fill(decorations_ + count_, decorations_ + count_ + n, 0u);
  count_ += n;
}

void OldBodyWriter::InsertAt(std::int32_t position, std::int32_t n, const std::uint8_t* bytes,
                             const std::uint32_t* decorations) {
  FlushOrRaise();
  InsertBoth(position, n, bytes, decorations);
  // Keeps flushed_ at the end of the written elements, so later appends land behind the insertion;
  // a negative n inserted nothing and adds nothing.
  flushed_ += std::max(n, 0);
}

void OldBodyWriter::DeleteAt(std::int32_t position, std::int32_t n) {
  FlushOrRaise();
  if (n <= 0) return;
  // Compares with flushed_ - n because position + n could overflow.
  if (!byteBlock_ || position < 0 || position > flushed_ - n) RaiseCodecError();
  const auto at = static_cast<std::size_t>(position);
  const auto count = static_cast<std::size_t>(n);
  if (!byteBlock_->Delete(at, count) || !decorationBlock_->Delete(at, count)) RaiseCodecError();
  flushed_ -= n;
}

std::int32_t OldBodyWriter::ReadBytesAt(std::int32_t position, std::int32_t n, std::uint8_t* out) {
  FlushOrRaise();
  if (!byteBlock_ || position < 0 || n <= 0) return 0;
  return static_cast<std::int32_t>(byteBlock_->Read(static_cast<std::size_t>(position), static_cast<std::size_t>(n), out));
}

std::int32_t OldBodyWriter::ReadDecorationsAt(std::int32_t position, std::int32_t n, std::uint32_t* out) {
  FlushOrRaise();
  if (!decorationBlock_ || position < 0 || n <= 0) return 0;
  return static_cast<std::int32_t>(
      decorationBlock_->Read(static_cast<std::size_t>(position), static_cast<std::size_t>(n), out));
}

void OldBodyWriter::RewriteDecorationsAt(std::int32_t position, std::int32_t n, const std::uint32_t* words) {
  FlushOrRaise();
  if (n <= 0) return;
  if (!decorationBlock_ || position < 0 ||
      !decorationBlock_->Overwrite(static_cast<std::size_t>(position), static_cast<std::size_t>(n), words)) {
    RaiseCodecError();
  }
}

std::int32_t OldBodyWriter::MeasureWidth(std::int32_t start, std::int32_t length, std::int32_t* limit,
                                         std::int32_t* end) {
  // The stretch in one piece: the flushed part from the blocks, the rest from the buffer.
  start = std::clamp(start, 0, Position());
  length = std::clamp(length, 0, Position() - start);
  std::vector<std::uint8_t> s(static_cast<std::size_t>(length));
  // With flushed_ 100, start 90 and length 30, 10 bytes come from the blocks and 20 from the start
  // of the buffer. With start 110, none come from the blocks and the buffer is read from index 10.
  const std::int32_t fromBlocks = std::clamp(flushed_ - start, 0, length);
  if (fromBlocks > 0 &&
      (!byteBlock_ || byteBlock_->Read(static_cast<std::size_t>(start), static_cast<std::size_t>(fromBlocks), s.data()) !=
                          static_cast<std::size_t>(fromBlocks))) {
    RaiseCodecError();
  }
  const std::int32_t bufferStart = std::max(start - flushed_, 0);
  std::copy(bytes_ + bufferStart, bytes_ + bufferStart + (length - fromBlocks), s.begin() + fromBlocks);

  std::int64_t total = 0;
  int scale = 0;
  std::int32_t pos = 0;
  while (pos < length) {
    const std::int32_t left = length - pos;
    const Item item = Classify(s.data() + pos, left, scale);
    // An item cut by the stretch's end, or a record too short for its own
    // head (which would never step on), ends the measure.
    if (left < item.needs || item.step < item.needs) break;
    if (item.hasWidth) {
      std::int64_t width = item.width;
      if (scale == kHalfScale) {
        width >>= 1;
      } else if (scale > 0) {
        width *= scale;
      }
      // A size escape scales just the next item that has a width.
      scale = 0;
      // The item that would pass the limit is left out whole: widths 2, 2, 1 with limit 3 give 2,
      // and end points at the second item.
      if (limit && total + width > *limit) {
        *limit = static_cast<std::int32_t>(total);
        if (end) *end = start + pos;
        return static_cast<std::int32_t>(total);
      }
      // Summed in 64 bits and capped, so long records cannot overflow the 32-bit answer.
      total = std::min<std::int64_t>(total + width, std::numeric_limits<std::int32_t>::max());
    }
    pos += item.step;
  }
  if (limit) *limit = static_cast<std::int32_t>(total);
  // The last step may pass the stretch, as when it ends after the first byte of a double-byte
  // character; its full width is counted, but end stays inside.
  if (end) *end = start + std::min(pos, length);
  return static_cast<std::int32_t>(total);
}

}  // namespace mavo::ovmavo::oldformat
