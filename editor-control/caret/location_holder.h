#pragma once
// The block caret of point designation: the outline of the block that a
// paste would fill, shown at the caret and moved with it. The caret owns it
// while its edit mode is point designation and the block caret is chosen.

#include <cstdint>
#include <memory>

#include "editor-control/caret/block_outline_overlay.h"
#include "editor-control/editing/edit_location.h"

namespace mavo::ovmavo {

class CEditCaret;
class CEditText;

// A block's extent: columns (half-width cells) and lines.
struct BlockSize {
  std::int32_t columns = 0;
  std::int32_t lines = 0;
};

class CEditLocationHolder {
 public:
  // Page units the outline reaches past the last line when the block runs out of lines.
  static constexpr std::int32_t kPastLastLine = 100;

  explicit CEditLocationHolder(CEditCaret& caret);
  ~CEditLocationHolder();
  CEditLocationHolder(const CEditLocationHolder&) = delete;
  CEditLocationHolder& operator=(const CEditLocationHolder&) = delete;

  // Makes the line walker and shows the outline; false when the walker cannot be made.
  [[nodiscard]] bool Start();
  // The outline at the caret, as large as the block on the clipboard (none:
  // an empty size); 0 when nothing could be drawn.
  [[nodiscard]] int Show();
  // Takes the caret's location again and redraws; 0 as for Show.
  [[nodiscard]] int Move();
  // The page points of the corners of a block of that size at the location; false when its line has no box.
  [[nodiscard]] bool GetBlockCorners(const CEditLocation& at, BlockSize size, BlockCorner& start, BlockCorner& end);

  [[nodiscard]] const BlockSize& Size() const { return size_; }
  [[nodiscard]] bool IsVertical() const { return vertical_; }
  [[nodiscard]] const BlockCorner& StartCorner() const { return start_; }
  [[nodiscard]] const BlockCorner& EndCorner() const { return end_; }

 private:
  [[nodiscard]] bool MakeWalker();
  [[nodiscard]] int Draw();
  // The line's top, raised to the bottom of the line above it unless that is a page-style border line.
  [[nodiscard]] std::int32_t LineTop(std::uint16_t part, std::int32_t line);

  CEditCaret& caret_;
  std::unique_ptr<CEditText> walker_;
  std::unique_ptr<BlockOutlineOverlay> overlay_;
  CEditLocation location_;
  BlockSize size_;
  bool vertical_ = false;
  BlockCorner start_;
  BlockCorner end_;
};

}  // namespace mavo::ovmavo
