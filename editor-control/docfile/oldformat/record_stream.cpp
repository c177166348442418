/*
 * Moves little-endian values between memory and the current position of a borrowed stream, and
 * gives failures one path: the code is stored in the codec as its pending result, then the codec
 * error is raised, so callers need no checks between calls. Fixed-size values go through the byte
 * calls, which loop until the whole count has moved. TryU16 reads for itself because it alone
 * takes an ended stream as an answer. Nothing is buffered here, so a seek holds for the very next
 * read or write.
 */
#include "editor-control/docfile/oldformat/record_stream.h"

#include <algorithm>
#include <limits>

#include "editor-control/docfile/oldformat/codec_error.h"
#include "editor-control/docfile/oldformat/old_record_header.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/streams/storage_result_map.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo::oldformat {

// The code has to be stored before the raise, because the catching side reads it back from the
// codec.
void RecordStream::Fail(int code) {
  codec_.SetPendingResult(code);
  RaiseCodecError();
}

bool RecordStream::TryU16(std::uint16_t& value) {
  std::uint8_t bytes[2];
  std::uint32_t got = 0;
  if (const platform::HRESULT hr = stream_.Read(bytes, 2, &got); platform::Failed(hr)) Fail(MapStorageResult(hr));
  if (got == 0) return false;
  // One byte is a torn value, not an end, so it raises.
  if (got != 2) Fail(shortRead_);
  value = GetLE16(bytes);
  return true;
}

std::uint16_t RecordStream::U16() {
  std::uint8_t bytes[2];
  Bytes(bytes, 2);
  return GetLE16(bytes);
}

std::uint32_t RecordStream::U32() {
  std::uint8_t bytes[4];
  Bytes(bytes, 4);
  return GetLE32(bytes);
}

void RecordStream::Bytes(void* out, std::size_t n) {
  auto* at = static_cast<std::uint8_t*>(out);
  while (n > 0) {
    // Read takes a 32-bit count, so a larger n goes in pieces; a short piece is not retried.
    const auto piece = static_cast<std::uint32_t>(std::min<std::size_t>(n, std::numeric_limits<std::uint32_t>::max()));
    std::uint32_t got = 0;
    if (const platform::HRESULT hr = stream_.Read(at, piece, &got); platform::Failed(hr)) Fail(MapStorageResult(hr));
    if (got != piece) Fail(shortRead_);
    at += got;
    n -= got;
  }
}

void RecordStream::Skip(std::int64_t n) {
  if (const platform::HRESULT hr = stream_.Seek(n, platform::SeekOrigin::Current); platform::Failed(hr)) {
    Fail(MapStorageResult(hr));
  }
}

std::uint64_t RecordStream::Position() {
  std::uint64_t at = 0;
  if (const platform::HRESULT hr = stream_.Seek(0, platform::SeekOrigin::Current, &at); platform::Failed(hr)) {
    Fail(MapStorageResult(hr));
  }
  return at;
}

void RecordStream::SeekTo(std::uint64_t position) {
  // Seek takes a signed offset, and a larger position would turn negative in the cast.
  if (position > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) Fail(kCodecCannotRead);
  const platform::HRESULT hr = stream_.Seek(static_cast<std::int64_t>(position), platform::SeekOrigin::Set);
  if (platform::Failed(hr)) Fail(MapStorageResult(hr));
}

void RecordStream::PutU16(std::uint16_t value) {
  std::uint8_t bytes[2];
  PutLE16(bytes, value);
  PutBytes(bytes, 2);
}

void RecordStream::PutU32(std::uint32_t value) {
  std::uint8_t bytes[4];
  PutLE32(bytes, value);
  PutBytes(bytes, 4);
}

void RecordStream::PutBytes(const void* data, std::size_t n) {
  const auto* at = static_cast<const std::uint8_t*>(data);
  while (n > 0) {
    // Pieces are at most 1 MiB: 2.5 MiB go out as 1, 1 and 0.5.
    const auto piece = static_cast<std::uint32_t>(std::min<std::size_t>(n, 1u << 20));
    std::uint32_t put = 0;
    if (const platform::HRESULT hr = stream_.Write(at, piece, &put); platform::Failed(hr)) Fail(MapStorageResult(hr));
    if (put != piece) Fail(kCodecCannotWrite);
    at += put;
    n -= put;
  }
}

void RecordStream::PutZeros(std::size_t n) {
  static constexpr std::uint8_t kZeros[256] = {};
  while (n > 0) {
    const std::size_t piece = std::min(n, sizeof kZeros);
    PutBytes(kZeros, piece);
    n -= piece;
  }
}

std::uint32_t RecordStream::PutHeader(std::uint16_t id, std::uint32_t payloadLength) {
  // The stored length counts the 6 head bytes too, so a payload above 0xFFFFFFF9 would wrap.
  if (payloadLength > std::numeric_limits<std::uint32_t>::max() - kOldRecordHeaderSize) Fail(kCodecCannotWrite);
  std::uint8_t head[kOldRecordHeaderSize];
  EncodeOldRecordHeader({id, static_cast<std::uint32_t>(payloadLength + kOldRecordHeaderSize)}, head);
  PutBytes(head, sizeof head);
  return kOldRecordHeaderSize;
}

}  // namespace mavo::ovmavo::oldformat
