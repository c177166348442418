/*
 * Decodes big-endian values from a buffer that is refilled from either a storage stream or an open
 * chunk. The fixed-size reads go through Need, which refills when too few bytes are unread and
 * throws if that does not suffice. ReadUnits instead accepts an early end and returns how many
 * units it got.
 */
#include "editor-control/textstore/streams/stream_reader.h"

#include "editor-control/common/byte_order.h"
#include "editor-control/textstore/streams/chunked_stream.h"
#include "editor-control/textstore/streams/stream_error.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "platform/storage/stream.h"
#include "platform/storage/storage_types.h"

#include <algorithm>
#include <cstring>

namespace mavo::ovmavo {

void CStreamReaderBase::Refill(bool must) {
  if (!HasSource()) {
    end_ = pos_ = 0;
    throw StreamFileError();
  }
  // Unread bytes move to the front first, so a value split across two refills becomes contiguous.
  // With 1 byte left of a 4-byte value, the new data lands right behind it.
  const std::size_t unread = end_ - pos_;
  std::memmove(buffer_, buffer_ + pos_, unread);
  pos_ = 0;
  end_ = unread;
  const std::size_t got = ReadSource(buffer_ + unread, kBufferSize - unread);
  end_ += got;
  if (got == 0 && must) {
    end_ = pos_ = 0;
    throw StreamFileError();
  }
}

void CStreamReaderBase::Need(std::size_t n) {
  if (end_ - pos_ < n) Refill(true);
  if (end_ - pos_ < n) throw StreamFileError();
}

std::uint8_t CStreamReaderBase::ReadByte() {
  Need(1);
  return buffer_[pos_++];
}

std::int16_t CStreamReaderBase::ReadInt16() {
  Need(2);
  const auto v = static_cast<std::int16_t>((buffer_[pos_] << 8) | buffer_[pos_ + 1]);
  pos_ += 2;
  return v;
}

std::int32_t CStreamReaderBase::ReadInt32() {
  Need(4);
  std::uint32_t v = 0;
  GetUInt32BE(v, buffer_ + pos_);
  pos_ += 4;
  return static_cast<std::int32_t>(v);
}

// The capacity includes the terminator: 4 leaves room for three characters and the zero. The
// result excludes it, and a string without a zero within capacity throws.
std::size_t CStreamReaderBase::ReadString(char16_t* out, std::size_t capacity) {
  for (std::size_t i = 0; i < capacity; ++i) {
    out[i] = static_cast<char16_t>(ReadUInt16());
    if (out[i] == 0) return i;
  }
  throw StreamFileError();
}

std::int32_t CStreamReaderBase::ReadUnits(char16_t* out, std::int32_t count) {
  std::int32_t done = 0;
  while (done < count) {
    if (end_ - pos_ < 2) Refill(false);
    const auto available = static_cast<std::int32_t>((end_ - pos_) / 2);
    // At most one odd byte is left now; it stays unread in the buffer.
    if (available == 0) break;
    const std::int32_t n = std::min(available, count - done);
    BytesToUnitsBE(out + done, buffer_ + pos_, static_cast<std::size_t>(n));
    pos_ += static_cast<std::size_t>(n) * 2;
    done += n;
  }
  return done;
}

void CStreamReaderBase::Require(std::uint64_t n) {
  if (Remaining() < n) throw StreamFileError();
}

void CStreamReaderBase::RequireEnd() const {
  if (Remaining() != 0) throw StreamFileError();
}

std::size_t CStreamReader::ReadSource(std::uint8_t* out, std::size_t n) {
  std::uint32_t got = 0;
  // A failed read looks like the end of data, which Refill turns into an exception when bytes are
  // required.
  if (platform::Failed(StreamRead(*stream_, out, static_cast<std::uint32_t>(n), &got))) return 0;
  return got;
}

std::uint64_t CStreamReader::SourceRemaining() const {
  if (!stream_) return 0;
  platform::ElementStat stat;
  std::uint64_t at = 0;
  // Seeking by 0 from the current place only asks for the position. One beyond the size yields 0,
  // as the unsigned subtraction would wrap.
  if (platform::Failed(stream_->Stat(&stat)) ||
      platform::Failed(stream_->Seek(0, platform::SeekOrigin::Current, &at)) || at > stat.size) {
    return 0;
  }
  return stat.size - at;
}

std::size_t CStreamChunkReader::ReadSource(std::uint8_t* out, std::size_t n) {
  return static_cast<std::size_t>(chunked_->ReadChunk(out, static_cast<std::uint32_t>(n)));
}

std::uint64_t CStreamChunkReader::SourceRemaining() const { return chunked_ ? chunked_->RemainingInChunk() : 0; }

}  // namespace mavo::ovmavo
