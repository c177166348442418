#pragma once
// A stream element of a storage: bytes with a seek position. Handed out as a
// shared handle by Storage; the caller's handle keeps it usable until released.

#include "platform/com/result.h"
#include "platform/storage/storage_types.h"

#include <cstdint>
#include <memory>

namespace mavo::platform {

namespace detail {
struct StreamState;
}

class Stream {
 public:
  explicit Stream(std::unique_ptr<detail::StreamState> state);
  ~Stream();
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  // Reads up to count bytes from the position; fewer (S_OK) at the end.
  [[nodiscard]] HRESULT Read(void* buffer, std::uint32_t count, std::uint32_t* read = nullptr);
  // Writes at the position, growing the stream (zero-filled) as needed.
  [[nodiscard]] HRESULT Write(const void* data, std::uint32_t count, std::uint32_t* written = nullptr);
  [[nodiscard]] HRESULT Seek(std::int64_t offset, SeekOrigin origin, std::uint64_t* new_position = nullptr);
  [[nodiscard]] HRESULT SetSize(std::uint64_t size);
  // Streams are direct: their changes belong to the storage's transaction.
  [[nodiscard]] HRESULT Commit(std::uint32_t flags = STGC_DEFAULT);
  [[nodiscard]] HRESULT Revert();
  [[nodiscard]] HRESULT Stat(ElementStat* out) const;

 private:
  std::unique_ptr<detail::StreamState> state_;
};

}  // namespace mavo::platform
