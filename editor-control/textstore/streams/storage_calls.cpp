/*
 * Wraps storage and stream calls, converting names on the way in and moving 32-bit arrays through
 * a small stack buffer in big-endian order. The array functions go through StreamRead and
 * StreamWrite, which zero the count first, so it is defined even if the call leaves it alone. A
 * short transfer is treated differently by direction: reading keeps the stream's own status,
 * writing turns it into a fault.
 */
#include "editor-control/textstore/streams/storage_calls.h"

#include "editor-control/common/byte_order.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/stream.h"
#include "platform/text/codepage.h"

#include <algorithm>

namespace mavo::ovmavo {
namespace {

// Must stay a multiple of 4, so that each full piece ends on a whole value and the next one starts
// at an aligned index.
constexpr std::size_t kPieceBytes = 128;

}  // namespace

HRESULT StorageOpenStream(platform::Storage& storage, std::string_view name, std::uint32_t mode, StreamPtr* out) {
  return storage.OpenStream(platform::AnsiToUnicode(name), mode, out);
}

HRESULT CreateStorageStream(platform::Storage& storage, std::string_view name, std::uint32_t mode, int,
                            StreamPtr* out) {
  return storage.CreateStream(platform::AnsiToUnicode(name), mode, out);
}

HRESULT StorageDestroyElement(platform::Storage& storage, std::string_view name) {
  return storage.DestroyElement(platform::AnsiToUnicode(name));
}

bool RemoveOldStream(platform::Storage& storage, std::string_view name) {
  const HRESULT hr = StorageDestroyElement(storage, name);
  return platform::Succeeded(hr) || hr == platform::STG_E_FILENOTFOUND;
}

HRESULT StreamRead(platform::Stream& stream, void* data, std::uint32_t bytes, std::uint32_t* done) {
  *done = 0;
  return stream.Read(data, bytes, done);
}

HRESULT StreamWrite(platform::Stream& stream, const void* data, std::uint32_t bytes, std::uint32_t* done) {
  *done = 0;
  return stream.Write(data, bytes, done);
}

// A short read can return success, so callers need to compare *done with count. For 40 values the
// pieces are 128 and 32 bytes; if the second yields 10, two more values are stored and *done is
// 138 / 4 = 34.
HRESULT StreamReadInt32ArrayBE(platform::Stream& stream, std::int32_t* values, std::size_t count, std::size_t* done) {
  std::uint8_t piece[kPieceBytes];
  std::size_t bytes = 0;
  HRESULT hr = platform::S_OK;
  while (bytes < count * 4) {
    const auto want = static_cast<std::uint32_t>(std::min(kPieceBytes, count * 4 - bytes));
    std::uint32_t got = 0;
    hr = StreamRead(stream, piece, want, &got);
    // Stops before an incomplete value at the end of a short piece.
    for (std::uint32_t i = 0; i + 4 <= got; i += 4) {
      std::uint32_t v = 0;
      values[(bytes + i) / 4] = static_cast<std::int32_t>(GetUInt32BE(v, piece + i));
    }
    bytes += got;
    if (platform::Failed(hr) || got < want) break;
  }
  *done = bytes / 4;
  return hr;
}

HRESULT StreamWriteInt32ArrayBE(platform::Stream& stream, const std::int32_t* values, std::size_t count,
                                std::size_t* done) {
  constexpr std::size_t kPieceValues = 32;
  std::uint8_t piece[kPieceValues * 4];
  *done = 0;
  for (std::size_t at = 0; at < count;) {
    const std::size_t n = std::min(kPieceValues, count - at);
    for (std::size_t i = 0; i < n; ++i) PutUInt32BE(piece + 4 * i, static_cast<std::uint32_t>(values[at + i]));
    std::uint32_t written = 0;
    const HRESULT hr = StreamWrite(stream, piece, static_cast<std::uint32_t>(n * 4), &written);
    *done += written / 4;
    if (platform::Failed(hr)) return hr;
    if (written < n * 4) return platform::STG_E_WRITEFAULT;
    at += n;
  }
  return platform::S_OK;
}

HRESULT StreamWriteUInt32BE(platform::Stream& stream, std::uint32_t value) {
  std::uint8_t bytes[4];
  PutUInt32BE(bytes, value);
  std::uint32_t written = 0;
  // A failure status is not passed on.
  static_cast<void>(StreamWrite(stream, bytes, sizeof bytes, &written));  // the count written decides the answer
  return written == sizeof bytes ? platform::S_OK : platform::STG_E_ACCESSDENIED;
}

}  // namespace mavo::ovmavo
