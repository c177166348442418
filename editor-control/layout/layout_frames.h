#pragma once
// What the layout asks of the document's frames: how a frame is anchored
// and its size. The control answers from its frame table.

#include <cstdint>

namespace mavo::ovmavo {

class LayoutFrames {
 public:
  virtual ~LayoutFrames() = default;
  // 0 and 1 anchored in the text, 2 anchored to the page; 0 for no frame.
  [[nodiscard]] virtual std::int32_t GetFrameMode(std::int32_t id) const = 0;
  // False when the id names no frame.
  [[nodiscard]] virtual bool GetFrameSize(std::int32_t id, std::int32_t& width, std::int32_t& height) const = 0;
};

}  // namespace mavo::ovmavo
