#include "editor-control/rendering/canvas_arrays.h"

#include "editor-control/common/byte_order.h"

namespace mavo::ovmavo {
namespace {

constexpr std::size_t kCountBytes = 4;

void PutWord(std::vector<std::uint8_t>& out, std::uint32_t value) {
  const std::size_t at = out.size();
  out.resize(at + 4);
  PutUInt32LE(out.data() + at, value);
}

std::uint32_t WordAt(std::span<const std::uint8_t> in, std::size_t at) {
  std::uint32_t value = 0;
  return GetUInt32LE(value, in.data() + at);
}

// The count the archive gives, or none when its elements would run past its bytes.
bool CountOf(std::span<const std::uint8_t> in, std::size_t elementBytes, std::size_t& count) {
  if (in.size() < kCountBytes) return false;
  count = WordAt(in, 0);
  return count <= (in.size() - kCountBytes) / elementBytes;
}

}  // namespace

void WriteHandleArchive(std::span<const std::uint32_t> handles, std::vector<std::uint8_t>& out) {
  PutWord(out, static_cast<std::uint32_t>(handles.size()));
  for (const std::uint32_t h : handles) PutWord(out, h);
}

void WriteRectArchive(std::span<const platform::GciRect> rects, std::vector<std::uint8_t>& out) {
  PutWord(out, static_cast<std::uint32_t>(rects.size()));
  for (const platform::GciRect& r : rects) {
    for (const std::int32_t v : {r.left, r.top, r.right, r.bottom}) PutWord(out, static_cast<std::uint32_t>(v));
  }
}

std::size_t ReadHandleArchive(std::span<const std::uint8_t> in, std::vector<std::uint32_t>& handles) {
  std::size_t count = 0;
  if (!CountOf(in, kArchiveHandleBytes, count)) return 0;
  std::vector<std::uint32_t> read(count);
  for (std::size_t i = 0; i < count; ++i) read[i] = WordAt(in, kCountBytes + i * kArchiveHandleBytes);
  handles = std::move(read);
  return kCountBytes + count * kArchiveHandleBytes;
}

std::size_t ReadRectArchive(std::span<const std::uint8_t> in, std::vector<platform::GciRect>& rects) {
  std::size_t count = 0;
  if (!CountOf(in, kArchiveRectBytes, count)) return 0;
  std::vector<platform::GciRect> read(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = kCountBytes + i * kArchiveRectBytes;
    const auto v = [&](std::size_t k) { return static_cast<std::int32_t>(WordAt(in, at + 4 * k)); };
    read[i].left = v(0);
    read[i].top = v(1);
    read[i].right = v(2);
    read[i].bottom = v(3);
  }
  rects = std::move(read);
  return kCountBytes + count * kArchiveRectBytes;
}

}  // namespace mavo::ovmavo
