#pragma once
// What a block (a rectangle of half-width cells over a run of lines) holds
// besides its text: the frames the layout shows inside it and the free
// ruled-line pieces drawn within it. The block's clearing removes both.

#include <cstdint>
#include <vector>

namespace mavo::ovmavo {

class CEditText;
class KeisenStore;

// A block on the lines of the walker's current part: lines first..last of a
// page, half-width cells [left, right).
struct BlockRect {
  std::int32_t page = 0;
  std::int32_t firstLine = 0;
  std::int32_t lastLine = 0;
  std::int32_t left = 0;
  std::int32_t right = 0;
};

// The ids of the frames the layout lists inside the block; false when the
// list cannot be made (no layout for the part).
[[nodiscard]] bool ListBlockFrames(CEditText& text, const BlockRect& block, std::vector<std::int32_t>& frames);

// Removes the pieces of a text store whose both ends stand on text positions
// from..to and within the half columns [left, right]. The pieces removed,
// -1 when a piece cannot be read or removed. A document that keeps no
// pieces has none to remove.
[[nodiscard]] std::int32_t RemoveBlockPieces(KeisenStore* pieces, std::uint16_t store, std::int32_t from,
                                             std::int32_t to, std::int32_t left, std::int32_t right);

}  // namespace mavo::ovmavo
