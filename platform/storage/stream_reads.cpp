/*
 * Takes a stream's size from Stat, rewinds it and fills a local buffer, which reaches the caller
 * only after the byte count matches.
 */
#include "platform/storage/stream_reads.h"

#include <new>

#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"

namespace mavo::platform {

HRESULT ReadWholeStream(Stream& stream, std::uint64_t most, std::vector<std::uint8_t>& out) {
  out.clear();
  ElementStat stat;
  if (const HRESULT hr = stream.Stat(&stat); Failed(hr)) return hr;
  // The second bound keeps the casts below lossless: a size of 0x100000000 would otherwise become
  // a read count of 0.
  if (stat.size > most || stat.size > kLongestStreamRead) return STG_E_READFAULT;
  if (const HRESULT hr = stream.Seek(0, SeekOrigin::Set); Failed(hr)) return hr;
  std::vector<std::uint8_t> bytes;
  try {
    bytes.resize(static_cast<std::size_t>(stat.size));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  std::uint32_t read = 0;
  if (const HRESULT hr = stream.Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &read); Failed(hr)) {
    return hr;
  }
  if (read != bytes.size()) return STG_E_READFAULT;
  out = std::move(bytes);
  return S_OK;
}

}  // namespace mavo::platform
