#pragma once
// The block stream's byte interface over a storage stream.

#include "editor-control/textstore/byte_stream.h"

namespace mavo::platform {
class Stream;
}

namespace mavo::ovmavo {

class StorageByteStream : public ByteStream {
 public:
  explicit StorageByteStream(platform::Stream& stream) : stream_(stream) {}
  [[nodiscard]] std::size_t Read(void* out, std::size_t n) override;
  [[nodiscard]] std::size_t Write(const void* data, std::size_t n) override;

 private:
  platform::Stream& stream_;
};

}  // namespace mavo::ovmavo
