#pragma once
// The 16-bit units of made HTML fragments (table cells, footnote areas),
// collected in chunks of a size set by Reset. Chunks are kept for reuse
// after Reset.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::ovmavo {

class CHtmlTextBuffer {
 public:
  int Reset(std::int32_t chunkSize);
  // The count, or 0 when a chunk cannot be made.
  [[nodiscard]] std::int32_t Append(std::int32_t count, const char16_t* units);
  [[nodiscard]] std::int32_t AppendString(std::u16string_view text) {
    return Append(static_cast<std::int32_t>(text.size()), text.data());
  }
  // Takes the units over as a full chunk of their own. 1.
  int AppendBlock(std::vector<char16_t> units);
  [[nodiscard]] std::int32_t Length() const;
  [[nodiscard]] std::u16string Flatten() const;
  [[nodiscard]] std::int32_t ChunkCount() const { return static_cast<std::int32_t>(used_); }
  // The chunk's units in use.
  [[nodiscard]] std::u16string_view GetChunk(std::int32_t index) const;

 private:
  struct Chunk {
    std::vector<char16_t> data;  // capacity is the chunk's size
    std::int32_t used = 0;
  };
  std::int32_t chunkSize_ = 1024;
  std::vector<Chunk> chunks_;
  std::size_t used_ = 0;  // chunks in use; the last one is current
};

}  // namespace mavo::ovmavo
