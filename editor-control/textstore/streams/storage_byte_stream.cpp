/*
 * Passes byte reads and writes on to a storage stream and reports a failed call as 0 bytes moved,
 * while a short but successful count reaches the caller unchanged.
 */
#include "editor-control/textstore/streams/storage_byte_stream.h"

#include "editor-control/textstore/streams/storage_calls.h"

#include <cstdint>
#include <limits>

namespace mavo::ovmavo {

namespace {
// The stream calls take 32-bit counts; a larger request returns 0 before the cast could cut it.
constexpr std::size_t kMaxCall = std::numeric_limits<std::uint32_t>::max();
}

std::size_t StorageByteStream::Read(void* out, std::size_t n) {
  if (n > kMaxCall) return 0;
  std::uint32_t done = 0;
  return platform::Failed(StreamRead(stream_, out, static_cast<std::uint32_t>(n), &done)) ? 0 : done;
}

std::size_t StorageByteStream::Write(const void* data, std::size_t n) {
  if (n > kMaxCall) return 0;
  std::uint32_t done = 0;
  return platform::Failed(StreamWrite(stream_, data, static_cast<std::uint32_t>(n), &done)) ? 0 : done;
}

}  // namespace mavo::ovmavo
