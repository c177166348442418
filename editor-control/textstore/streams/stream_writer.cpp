/*
 * Collects values as big-endian bytes in a fixed buffer and hands them on when the next value
 * lacks room or the caller flushes. Each value passes through Room, which may flush, so a write
 * can raise StreamFileError for bytes accepted earlier. A caller that must know its data arrived
 * calls FlushAndDetach itself, because the destructor's path swallows the error.
 */
#include "editor-control/textstore/streams/stream_writer.h"

#include "editor-control/common/byte_order.h"
#include "editor-control/textstore/streams/chunked_stream.h"
#include "editor-control/textstore/streams/stream_error.h"
#include "editor-control/textstore/streams/storage_calls.h"

#include <algorithm>

namespace mavo::ovmavo {

void CStreamBuffer::Flush() {
  if (!HasTarget()) {
    fill_ = 0;
    throw StreamFileError();
  }
  const std::size_t n = fill_;
  // Emptied before the write, so after a failure the destructor finds nothing pending and does not
  // send the same bytes again.
  fill_ = 0;
  if (n > 0 && WriteTarget(buffer_, n) != n) throw StreamFileError();
}

void CStreamBuffer::FlushAndDetach() {
  if (fill_ != 0) Flush();
  DropTarget();
}

void CStreamBuffer::FlushQuietly() noexcept {
  if (!HasTarget()) return;
  try {
    FlushAndDetach();
  } catch (const StreamFileError&) {
    DropTarget();
  }
}

void CStreamBuffer::Room(std::size_t n) {
  if (kBufferSize - fill_ < n) Flush();
}

void CStreamBuffer::WriteByte(std::uint8_t v) {
  Room(1);
  buffer_[fill_++] = v;
}

void CStreamBuffer::WriteInt16(std::int16_t v) {
  Room(2);
  const auto u = static_cast<std::uint16_t>(v);
  buffer_[fill_++] = static_cast<std::uint8_t>(u >> 8);
  buffer_[fill_++] = static_cast<std::uint8_t>(u);
}

void CStreamBuffer::WriteInt32(std::int32_t v) {
  Room(4);
  PutUInt32BE(buffer_ + fill_, static_cast<std::uint32_t>(v));
  fill_ += 4;
}

std::size_t CStreamBuffer::WriteUnits(const char16_t* units, std::size_t count) {
  for (std::size_t done = 0; done < count;) {
    Room(2);
    // Room(2) leaves space for at least one unit, so each pass advances; 300 units into an empty
    // buffer go as 128, 128 and 44.
    const std::size_t n = std::min((kBufferSize - fill_) / 2, count - done);
    UnitsToBytesBE(buffer_ + fill_, units + done, n);
    fill_ += n * 2;
    done += n;
  }
  return count;
}

std::size_t CStreamBuffer::WriteInt32Array(const std::int32_t* values, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) WriteInt32(values[i]);
  return count;
}

std::size_t CStreamWriter::WriteTarget(const std::uint8_t* data, std::size_t n) {
  std::uint32_t done = 0;
  if (platform::Failed(StreamWrite(*stream_, data, static_cast<std::uint32_t>(n), &done))) return 0;
  return done;
}

std::size_t CStreamChunkWriter::WriteTarget(const std::uint8_t* data, std::size_t n) {
  return chunked_->WriteChunk(data, static_cast<std::uint32_t>(n));
}

}  // namespace mavo::ovmavo
