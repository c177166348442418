#include "editor-control/docfile/oldformat/stream_values.h"

#include <algorithm>

#include "editor-control/common/byte_order.h"
#include "editor-control/textstore/little_endian.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr std::size_t kReadPiece = 128;
constexpr std::size_t kWrite16Piece = 64;
constexpr std::size_t kWrite32Piece = 32;

bool ReadAll(platform::Stream& stream, void* bytes, std::uint32_t count) {
  std::uint32_t read = 0;
  return platform::Succeeded(stream.Read(bytes, count, &read)) && read == count;
}

bool WriteAll(platform::Stream& stream, const void* bytes, std::uint32_t count) {
  std::uint32_t written = 0;
  return platform::Succeeded(stream.Write(bytes, count, &written)) && written == count;
}

platform::HRESULT WriteValue(platform::Stream& stream, const std::uint8_t* bytes, std::uint32_t count) {
  std::uint32_t written = 0;
  const platform::HRESULT hr = stream.Write(bytes, count, &written);
  if (platform::Failed(hr)) return hr;
  return written == count ? platform::S_OK : kShortTransfer;
}

// Reads width-byte values in pieces of kReadPiece bytes.
template <typename T, typename Decode>
platform::HRESULT ReadArray(platform::Stream& stream, T* values, std::size_t count, std::size_t& done, Decode decode) {
  constexpr std::size_t width = sizeof(T);
  std::uint8_t piece[kReadPiece];
  done = 0;
  platform::HRESULT status = platform::S_OK;
  while (done < count) {
    const std::size_t want = std::min(count - done, kReadPiece / width);
    std::uint32_t read = 0;
    status = stream.Read(piece, static_cast<std::uint32_t>(want * width), &read);
    if (platform::Failed(status)) return status;
    const std::size_t whole = read / width;
    for (std::size_t i = 0; i < whole; ++i) values[done + i] = decode(piece + i * width);
    done += whole;
    if (whole < want) return platform::S_FALSE;
  }
  return status;
}

template <typename T, typename Encode>
platform::HRESULT WriteArray(platform::Stream& stream, const T* values, std::size_t count, std::size_t& done,
                             std::size_t pieceValues, Encode encode) {
  constexpr std::size_t width = sizeof(T);
  std::uint8_t piece[kWrite16Piece * 2];
  static_assert(sizeof(piece) >= kWrite32Piece * 4);
  done = 0;
  platform::HRESULT status = platform::S_OK;
  while (done < count) {
    const std::size_t n = std::min(count - done, pieceValues);
    for (std::size_t i = 0; i < n; ++i) encode(piece + i * width, values[done + i]);
    std::uint32_t written = 0;
    status = stream.Write(piece, static_cast<std::uint32_t>(n * width), &written);
    done += written / width;
    if (platform::Failed(status)) return status;
    if (written < n * width) return kShortTransfer;
  }
  return status;
}

}  // namespace

bool ReadUInt16LE(platform::Stream& stream, std::uint16_t& value) {
  std::uint8_t bytes[2];
  if (!ReadAll(stream, bytes, sizeof bytes)) return false;
  value = GetLE16(bytes);
  return true;
}

bool ReadUInt32LE(platform::Stream& stream, std::uint32_t& value) {
  std::uint8_t bytes[4];
  if (!ReadAll(stream, bytes, sizeof bytes)) return false;
  static_cast<void>(GetUInt32LE(value, bytes));  // it answers the same value
  return true;
}

bool WriteUInt16LE(platform::Stream& stream, std::uint16_t value) {
  std::uint8_t bytes[2];
  PutLE16(bytes, value);
  return WriteAll(stream, bytes, sizeof bytes);
}

bool WriteUInt32LE(platform::Stream& stream, std::uint32_t value) {
  std::uint8_t bytes[4];
  PutUInt32LE(bytes, value);
  return WriteAll(stream, bytes, sizeof bytes);
}

bool ReadRaw8(platform::Stream& stream, std::uint8_t (&bytes)[8]) { return ReadAll(stream, bytes, sizeof bytes); }

bool WriteRaw8(platform::Stream& stream, const std::uint8_t (&bytes)[8]) {
  return WriteAll(stream, bytes, sizeof bytes);
}

platform::HRESULT ReadUInt32Value(platform::Stream& stream, std::uint32_t& value) {
  std::uint8_t bytes[4];
  std::uint32_t read = 0;
  const platform::HRESULT hr = stream.Read(bytes, sizeof bytes, &read);
  if (platform::Failed(hr)) return hr;
  if (read != sizeof bytes) return kShortTransfer;
  static_cast<void>(GetUInt32LE(value, bytes));  // it answers the same value
  return platform::S_OK;
}

platform::HRESULT WriteUInt16Value(platform::Stream& stream, std::uint16_t value) {
  std::uint8_t bytes[2];
  PutLE16(bytes, value);
  return WriteValue(stream, bytes, sizeof bytes);
}

platform::HRESULT WriteUInt32Value(platform::Stream& stream, std::uint32_t value) {
  std::uint8_t bytes[4];
  PutUInt32LE(bytes, value);
  return WriteValue(stream, bytes, sizeof bytes);
}

platform::HRESULT ReadUInt16Array(platform::Stream& stream, std::uint16_t* values, std::size_t count,
                                  std::size_t& done) {
  return ReadArray(stream, values, count, done, [](const std::uint8_t* p) { return GetLE16(p); });
}

platform::HRESULT ReadUInt32Array(platform::Stream& stream, std::uint32_t* values, std::size_t count,
                                  std::size_t& done) {
  return ReadArray(stream, values, count, done, [](const std::uint8_t* p) { return GetLE32(p); });
}

platform::HRESULT WriteUInt16Array(platform::Stream& stream, const std::uint16_t* values, std::size_t count,
                                   std::size_t& done) {
  return WriteArray(stream, values, count, done, kWrite16Piece,
                    [](std::uint8_t* p, std::uint16_t v) { PutLE16(p, v); });
}

platform::HRESULT WriteUInt32Array(platform::Stream& stream, const std::uint32_t* values, std::size_t count,
                                   std::size_t& done) {
  return WriteArray(stream, values, count, done, kWrite32Piece,
                    [](std::uint8_t* p, std::uint32_t v) { PutUInt32LE(p, v); });
}

}  // namespace mavo::ovmavo::oldformat
