/*
 * Moves integers to and from byte buffers by shifting, so the result does not depend on the
 * machine's byte order, and wraps stream transfers so that a short one is noticed. A short count
 * ends ReadStreamFromStart normally but makes ReadExactly and WriteAll return false.
 */
#include "editor-control/docfile/stream_bytes.h"

#include <algorithm>

#include "platform/storage/stream.h"

namespace mavo::ovmavo {

void AppendBE16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

void AppendBE32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void AppendLE16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void AppendLE32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 0; shift <= 24; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

std::uint16_t ReadBE16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }

std::uint32_t ReadBE32(const std::uint8_t* p) {
  // p[0] is widened before the shift, since a signed int would overflow for values from 0x80 up.
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}

bool ReadExactly(platform::Stream& stream, void* buffer, std::uint32_t count, platform::HRESULT& hr) {
  std::uint32_t got = 0;
  // After a short read hr still holds a success code, so only the return value tells the caller.
  hr = stream.Read(buffer, count, &got);
  return platform::Succeeded(hr) && got == count;
}

bool ReadStreamFromStart(platform::Stream& stream, std::vector<std::uint8_t>& bytes) {
  std::uint8_t chunk[4096];
  std::uint32_t got = 0;
  if (platform::Failed(stream.Seek(0, platform::SeekOrigin::Set))) return false;
  do {
    if (platform::Failed(stream.Read(chunk, sizeof chunk, &got))) return false;
    // Appends after whatever bytes already holds. A stream of exactly 4096 bytes takes a second
    // read, which yields 0 and ends the loop.
    bytes.insert(bytes.end(), chunk, chunk + got);
  } while (got == sizeof chunk);
  return true;
}

bool WriteAll(platform::Stream& stream, const void* data, std::size_t count, std::uint32_t piece) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  // With piece 1024, 2500 bytes go out as 1024, 1024 and 452. A piece of 0 would never advance at.
  for (std::size_t at = 0; at < count; at += piece) {
    const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(piece, count - at));
    std::uint32_t written = 0;
    if (platform::Failed(stream.Write(bytes + at, n, &written)) || written != n) return false;
  }
  return true;
}

}  // namespace mavo::ovmavo
