#pragma once
// Thin calls on storages and streams as every document stream owner makes
// them: ANSI stream names (converted to UTF-16 at the call), the two classic
// modes, and arrays of 32-bit values moved big-endian.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/com/result.h"

namespace mavo::platform {
class Storage;
class Stream;
}  // namespace mavo::platform

namespace mavo::ovmavo {

using platform::HRESULT;
using StreamPtr = std::shared_ptr<platform::Stream>;

// Read, share exclusive.
inline constexpr std::uint32_t kStreamOpenMode = 16;
// Create, write, share exclusive.
inline constexpr std::uint32_t kStreamCreateMode = 4113;

[[nodiscard]] HRESULT StorageOpenStream(platform::Storage& storage, std::string_view name, std::uint32_t mode, StreamPtr* out);
// The option picks the storage library's stream kind; both kinds make a plain stream here.
[[nodiscard]] HRESULT CreateStorageStream(platform::Storage& storage, std::string_view name, std::uint32_t mode, int option,
                            StreamPtr* out);
[[nodiscard]] HRESULT StorageDestroyElement(platform::Storage& storage, std::string_view name);
// Removes a stream an older save left; one that was never there is no failure.
[[nodiscard]] bool RemoveOldStream(platform::Storage& storage, std::string_view name);

// Each sets *done to what moved (bytes, or whole values for the arrays).
[[nodiscard]] HRESULT StreamRead(platform::Stream& stream, void* data, std::uint32_t bytes, std::uint32_t* done);
[[nodiscard]] HRESULT StreamWrite(platform::Stream& stream, const void* data, std::uint32_t bytes, std::uint32_t* done);
[[nodiscard]] HRESULT StreamReadInt32ArrayBE(platform::Stream& stream, std::int32_t* values, std::size_t count, std::size_t* done);
[[nodiscard]] HRESULT StreamWriteInt32ArrayBE(platform::Stream& stream, const std::int32_t* values, std::size_t count,
                                std::size_t* done);
// 0 when all 4 bytes were written, else the access-denied code.
[[nodiscard]] HRESULT StreamWriteUInt32BE(platform::Stream& stream, std::uint32_t value);

}  // namespace mavo::ovmavo
