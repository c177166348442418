#pragma once
// The archive form of the canvas's stacks (handles, saved pens and brushes,
// clip regions, clip rectangles): the element count as 32 bits, then each
// element's bytes, all little-endian.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/graphics/graphics_types.h"

namespace mavo::ovmavo {

inline constexpr std::size_t kArchiveHandleBytes = 4;
inline constexpr std::size_t kArchiveRectBytes = 16;

void WriteHandleArchive(std::span<const std::uint32_t> handles, std::vector<std::uint8_t>& out);
void WriteRectArchive(std::span<const platform::GciRect> rects, std::vector<std::uint8_t>& out);

// The bytes used; 0, with the array left as it was, when the bytes cannot
// hold the count they give.
[[nodiscard]] std::size_t ReadHandleArchive(std::span<const std::uint8_t> in, std::vector<std::uint32_t>& handles);
[[nodiscard]] std::size_t ReadRectArchive(std::span<const std::uint8_t> in, std::vector<platform::GciRect>& rects);

}  // namespace mavo::ovmavo
