/*
 * Collects 16-bit units in a list of chunks and hands them back whole or chunk by chunk. The first
 * used_ chunks hold the text, and the chunks behind them are spares that a later Append fills
 * again.
 */
#include "editor-control/converters/html_text_buffer.h"

#include <algorithm>
#include <new>

namespace mavo::ovmavo {

int CHtmlTextBuffer::Reset(std::int32_t chunkSize) {
  // At least 1, as a new chunk of no units would keep Append looping.
  chunkSize_ = std::max<std::int32_t>(1, chunkSize);
  for (Chunk& c : chunks_) c.used = 0;
  used_ = 0;
  return 1;
}

// Fills the current chunk, then a spare or a new one: from empty, with chunks of 4, 10 units take
// 4, 4 and 2. After a failed allocation the units already copied stay in.
std::int32_t CHtmlTextBuffer::Append(std::int32_t count, const char16_t* units) {
  std::int32_t done = 0;
  try {
    while (done < count) {
      if (used_ == 0 || chunks_[used_ - 1].used >= static_cast<std::int32_t>(chunks_[used_ - 1].data.size())) {
        if (used_ == chunks_.size()) chunks_.push_back(Chunk{std::vector<char16_t>(static_cast<std::size_t>(chunkSize_)), 0});
        chunks_[used_].used = 0;
        ++used_;
      }
      Chunk& c = chunks_[used_ - 1];
      const std::int32_t room = static_cast<std::int32_t>(c.data.size()) - c.used;
      const std::int32_t n = std::min(room, count - done);
      std::copy(units + done, units + done + n, c.data.begin() + c.used);
      c.used += n;
      done += n;
    }
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return count;
}

int CHtmlTextBuffer::AppendBlock(std::vector<char16_t> units) {
  const auto n = static_cast<std::int32_t>(units.size());
  // Goes in behind the chunks in use and before the spares, which keeps the text in order.
  chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(used_), Chunk{std::move(units), n});
  ++used_;
  return 1;
}

std::int32_t CHtmlTextBuffer::Length() const {
  std::int32_t n = 0;
  for (std::size_t i = 0; i < used_; ++i) n += chunks_[i].used;
  return n;
}

std::u16string CHtmlTextBuffer::Flatten() const {
  std::u16string out;
  for (std::size_t i = 0; i < used_; ++i) out.append(chunks_[i].data.data(), static_cast<std::size_t>(chunks_[i].used));
  return out;
}

std::u16string_view CHtmlTextBuffer::GetChunk(std::int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= used_) return {};
  const Chunk& c = chunks_[static_cast<std::size_t>(index)];
  return {c.data.data(), static_cast<std::size_t>(c.used)};
}

}  // namespace mavo::ovmavo
