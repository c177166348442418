#pragma once
// Where a page lies on its paper, where the body lies on the page, how the
// body is cut into columns and where the page decorations go: the values
// of the page style in force, combined. Pure functions over those values.

#include <cstdint>

#include "editor-control/layout/layout_area.h"

namespace mavo::ovmavo {

struct DecorationValues {
  // 0 none, 1 every page, 2 only decoration side 0, 3 only side 1.
  std::int32_t mode = 0;
  // 0 top, 1 bottom, 2 left, 3 right.
  std::int32_t edge = 0;
  bool mirrorOnFacingPages = false;
  std::int32_t textHeight = 0;
  std::int32_t insetTop = 0;
  std::int32_t insetBottom = 0;
  std::int32_t insetLeft = 0;
  std::int32_t insetRight = 0;
};

struct PageStyleValues {
  static constexpr int kDecorationSlots = 9;
  std::int32_t width = 0;
  std::int32_t height = 0;
  // 0 one page per paper, 1 side by side, 2 one above the other, 3.
  std::int32_t twoUp = 0;
  bool vertical = false;
  std::int32_t top = 0;
  std::int32_t bottom = 0;
  std::int32_t left = 0;
  std::int32_t right = 0;
  std::int32_t pairGap = 0;
  // 0 none, 1 left and right, 2 top and bottom swapped on back sides.
  std::int32_t mirrorMode = 0;
  bool alternateMargins = false;
  bool firstPageAlone = false;
  std::uint16_t sheetForm = 0;
  std::int32_t baseCharSize = 0;
  DecorationValues decorations[kDecorationSlots];
};

// False for a two-up type with no rectangle (type 3 leaves it unwritten).
[[nodiscard]] bool PageRectOf(const PageStyleValues& style, bool secondOfPair, AreaRect& out);
[[nodiscard]] bool BodyRectOf(const PageStyleValues& style, bool secondOfPair, bool backSide, AreaRect& out);

struct ColumnGeometry {
  std::int32_t width = 0;
  std::int32_t gap = 0;
};
// n + 1 columns over a length; the gap gives way by 100 a step while the
// width is negative, and a length too short even for one column gives 0.
ColumnGeometry ComputeColumns(std::int32_t length, std::int32_t gap, std::int32_t columnsMinusOne);

// What the decoration placement needs besides the decoration itself.
struct DecorationGeometry {
  AreaRect page;
  AreaRect body;
  std::int32_t twoUp = 0;
  std::int32_t mirrorMode = 0;
  std::int32_t side = 0;
};
[[nodiscard]] bool IsDecorationPresent(const DecorationValues& d, std::int32_t side);
// The decoration's edge after mirroring onto a facing page.
[[nodiscard]] std::int32_t MirrorDecorationEdge(std::int32_t edge, const DecorationValues& d, const DecorationGeometry& g);
[[nodiscard]] bool DecorationRectOf(int slot, const DecorationValues& d, const DecorationGeometry& g, AreaRect& out);

}  // namespace mavo::ovmavo
