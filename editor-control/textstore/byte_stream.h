#pragma once
// The least a storage stream must offer the block stream: read and write a
// run of bytes, answering how many moved. Bound to platform storage streams
// by the document file layer.

#include <cstddef>

namespace mavo::ovmavo {

class ByteStream {
 public:
  virtual ~ByteStream() = default;
  [[nodiscard]] virtual std::size_t Read(void* out, std::size_t n) = 0;
  [[nodiscard]] virtual std::size_t Write(const void* data, std::size_t n) = 0;
};

}  // namespace mavo::ovmavo
