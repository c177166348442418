/*
 * Keeps a window of up to 128 body bytes with their decoration words and serves peeks and copies
 * from it. The position is the window's start plus an index into it; Refill moves the start up to
 * the position and loads both arrays through ReadBytes and ReadDecorations, which the block pair
 * and phrase item readers supply. Both arrays share one count, so an index good for the bytes is
 * good for the words. A reader has to be attached or opened before it is peeked, since a limit of
 * 0 raises the codec error.
 */
#include "editor-control/docfile/oldformat/old_body_reader.h"

#include <algorithm>
#include <cstring>

#include "editor-control/docfile/oldformat/codec_error.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/streams/block_array_ref.h"
#include "platform/memory/movable_block.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr std::size_t kByteElement = 1;
constexpr std::size_t kWordElement = 4;
constexpr std::int32_t kWordPiece = 256 / 4;

}  // namespace

// Dropping the index moves the position back to the window's start: with base 100 and index 5, the
// position is 100 afterwards, not 105.
void OldBodyReader::Reset(std::int32_t limit) {
  limit_ = limit;
  EmptyBuffer();
}

void OldBodyReader::Clear() {
  base_ = 0;
  limit_ = 0;
  EmptyBuffer();
}

void OldBodyReader::EmptyBuffer() {
  index_ = 0;
  count_ = 0;
}

std::int32_t OldBodyReader::Left() const { return std::max(limit_ - Position(), 0); }

// Even a target inside the window empties it, so the next peek loads again from there. The target
// is not checked here; a negative one or one past the limit raises in Refill.
std::int32_t OldBodyReader::Seek(std::int32_t position) {
  const std::int32_t old = Position();
  if (position != old) {
    base_ = position;
    EmptyBuffer();
  }
  return old;
}

void OldBodyReader::Refill() {
  // The index goes into the base before it is cleared, so the position stays the same and Left
  // counts from it: base 0, index 120 and limit 300 give base 120 and a request for 128 entries.
  base_ += index_;
  index_ = 0;
  count_ = 0;
  const std::int32_t want = std::min(kBufferSize, Left());
  if (want <= 0 || base_ < 0) RaiseCodecError();
  const std::int32_t got = std::clamp(ReadBytes(base_, want, bytes_), 0, want);
  if (got == 0) RaiseCodecError();
  count_ = std::clamp(ReadDecorations(base_, got, decorations_), 0, got);
  if (count_ == 0) RaiseCodecError();
}

std::uint8_t OldBodyReader::PeekByte() {
  // An Advance by a negative number can put the index before the window, which also calls for a
  // refill.
  if (index_ < 0 || index_ >= count_) Refill();
  return bytes_[index_];
}

std::uint32_t OldBodyReader::PeekDecoration() {
  if (index_ < 0 || index_ >= count_) Refill();
  return decorations_[index_];
}

const std::uint8_t* OldBodyReader::Need(std::int32_t n) {
  // The pointer answered holds until the window is next filled, so callers use the bytes before
  // they peek further on.
  if (n < 0 || n > kBufferSize || n > Left()) RaiseCodecError();
  if (index_ < 0 || count_ - index_ < n) Refill();
  if (count_ - index_ < n) RaiseCodecError();
  return bytes_ + index_;
}

std::int32_t OldBodyReader::CopyBytes(std::uint8_t* out, std::int32_t n) {
  n = std::min(n, Left());
  if (n <= 0) return 0;
  if (index_ < 0 || count_ - index_ < n) Refill();
  const std::int32_t buffered = std::min(n, count_ - index_);
  std::memcpy(out, bytes_ + index_, static_cast<std::size_t>(buffered));
  if (buffered == n) return n;
  // What the window cannot give is read straight from the source, so n may exceed 128: of 200
  // bytes 128 come from a fresh window and 72 from here.
  return buffered + std::clamp(ReadBytes(Position() + buffered, n - buffered, out + buffered), 0, n - buffered);
}

std::int32_t OldBodyReader::CopyDecorations(std::uint32_t* out, std::int32_t n) {
  n = std::min(n, Left());
  if (n <= 0) return 0;
  if (index_ < 0 || count_ - index_ < n) Refill();
  const std::int32_t buffered = std::min(n, count_ - index_);
  std::copy(decorations_ + index_, decorations_ + index_ + buffered, out);
  if (buffered == n) return n;
  return buffered +
         std::clamp(ReadDecorations(Position() + buffered, n - buffered, out + buffered), 0, n - buffered);
}

void OldBodyReader::RewriteDecorations(const std::uint32_t*, std::int32_t) { RaiseCodecError(); }

bool BlockPairBodyReader::Attach(platform::MovableBlock* byteBlock, platform::MovableBlock* decorationBlock,
                                 std::int32_t limit) {
  if (byteBlock && decorationBlock && byteBlock->ElementSize() == kByteElement &&
      decorationBlock->ElementSize() == kWordElement) {
    byteBlock_ = byteBlock;
    decorationBlock_ = decorationBlock;
    Reset(limit);
  }
  return byteBlock_ != nullptr;
}

void BlockPairBodyReader::Detach() {
  Clear();
  byteBlock_ = nullptr;
  decorationBlock_ = nullptr;
}

std::int32_t BlockPairBodyReader::ReadBytes(std::int32_t position, std::int32_t count, std::uint8_t* out) {
  if (!byteBlock_ || position < 0 || count <= 0) return 0;
  return static_cast<std::int32_t>(byteBlock_->Read(static_cast<std::size_t>(position), static_cast<std::size_t>(count), out));
}

std::int32_t BlockPairBodyReader::ReadDecorations(std::int32_t position, std::int32_t count, std::uint32_t* out) {
  if (!decorationBlock_ || position < 0 || count <= 0) return 0;
  return static_cast<std::int32_t>(
      decorationBlock_->Read(static_cast<std::size_t>(position), static_cast<std::size_t>(count), out));
}

void BlockPairBodyReader::RewriteDecorations(const std::uint32_t* words, std::int32_t n) {
  // The base takes the position before the index is cleared, which keeps the position, and the
  // emptied window makes the next peek fetch the new words instead of the old ones.
  SetBase(Position());
  EmptyBuffer();
  if (n <= 0) return;
  if (!decorationBlock_ || !decorationBlock_->Overwrite(static_cast<std::size_t>(Base()), static_cast<std::size_t>(n), words)) {
    RaiseCodecError();
  }
}

bool PhraseItemBodyReader::Open(const BlockArrayRef* source, std::uint16_t item) {
  if (!source) return false;
  std::uint8_t raw[2];
  if (source->ReadBytes(item, kLengthOffset, sizeof raw, raw) != sizeof raw) return false;
  source_ = source;
  item_ = item;
  length_ = GetLE16(raw);
  SetBase(0);
  Reset(length_);
  return true;
}

void PhraseItemBodyReader::Close() {
  source_ = nullptr;
  item_ = 0;
  length_ = 0;
  Clear();
}

std::int32_t PhraseItemBodyReader::ReadBytes(std::int32_t position, std::int32_t count, std::uint8_t* out) {
  if (!source_ || position < 0 || position >= length_ || count <= 0) return 0;
  // The cut at the length keeps a byte read from running into the decoration words stored right
  // behind the bytes.
  const std::int32_t n = std::min(count, length_ - position);
  return static_cast<std::int32_t>(
      source_->ReadBytes(item_, kBodyOffset + static_cast<std::uint32_t>(position), static_cast<std::uint32_t>(n), out));
}

std::int32_t PhraseItemBodyReader::ReadDecorations(std::int32_t position, std::int32_t count, std::uint32_t* out) {
  if (!source_ || position < 0 || position >= length_ || count <= 0) return 0;
  const std::int32_t n = std::min(count, length_ - position);
  // The words follow the bytes, four bytes for each: with length 10, position 3 starts at 18 + 10
  // + 12 = 40.
  const std::uint32_t first = kBodyOffset + static_cast<std::uint32_t>(length_) + 4u * static_cast<std::uint32_t>(position);
  std::int32_t done = 0;
  std::uint8_t piece[kWordPiece * 4];
  while (done < n) {
    const std::int32_t words = std::min(n - done, kWordPiece);
    const std::uint32_t got =
        source_->ReadBytes(item_, first + 4u * static_cast<std::uint32_t>(done), 4u * static_cast<std::uint32_t>(words), piece);
    // A word that came only in part is not counted, and a short piece ends the loop.
    const std::int32_t whole = static_cast<std::int32_t>(got / 4);
    for (std::int32_t k = 0; k < whole; ++k) out[done + k] = GetLE32(piece + 4 * k);
    done += whole;
    if (whole < words) break;
  }
  return done;
}

}  // namespace mavo::ovmavo::oldformat
