#pragma once
// A frame's rectangle from its anchor kind, alignments, offsets and size and
// the rectangles the layout gives for its anchor. Made on the stack for one
// calculation; lengths in 1/100 mm.

#include <cstdint>

#include "editor-control/common/geometry_helpers.h"

namespace mavo::ovmavo {

class CFrameTable;

// The offset along one axis that puts a frame at [targetStart, targetEnd] on
// a base [baseStart, baseEnd] by its alignment: from the base's start (0),
// from its end (2); a centred frame (1, or any other value) has none.
[[nodiscard]] std::int32_t ComputeAlignedOffset(std::int32_t alignment, std::int32_t baseStart, std::int32_t baseEnd,
                                                std::int32_t targetStart, std::int32_t targetEnd);

class FramePlacer {
 public:
  explicit FramePlacer(const CFrameTable& table) : table_(table) {}

  // page: the page rectangle P; base: the anchor line's rectangle (kind 1)
  // or the base of page base position 0 (kind 2). (x, y): where an in-line
  // frame stands; for a line frame y is the anchor's place in its line
  // (vertical writing: its distance from the line's right edge). Line frames
  // come out relative to the line's top-left, the others absolute. False for
  // no frame, an unknown anchor kind or page base position.
  [[nodiscard]] bool Compute(const Rect& page, const Rect& base, std::int32_t x, std::int32_t y, std::int32_t index,
                             bool vertical, Rect& out);

 private:
  [[nodiscard]] bool Read(std::int32_t index);
  void PlaceInLine(const Rect& line, std::int32_t y, bool vertical, Rect& out) const;
  [[nodiscard]] bool PlaceOnPage(const Rect& page, const Rect& base, Rect& out) const;

  const CFrameTable& table_;
  std::int32_t index_ = -1;
  std::int16_t anchorKind_ = 0;
  std::int16_t hAlign_ = 0;
  std::int16_t vAlign_ = 0;
  std::int32_t hOffset_ = 0;
  std::int32_t vOffset_ = 0;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::int16_t pageBase_ = 0;
  bool free_ = false;
};

}  // namespace mavo::ovmavo
