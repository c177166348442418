#pragma once
// The row and cell definitions of an RTF table: what the import reads from
// trowd ... cellx and lays out as ruled-line lines, and what the export's
// table builder makes of ruled-line lines for the writer. Lengths in twips,
// colours converted (0x00BBGGRR).

#include <cstdint>

namespace mavo::ovmavo {

// A border of a table row or cell: style index 0-14, width index 0-14, the
// spacing (negative: not written) and the colour (-1 none).
struct RtfBorderDef {
  std::uint8_t style = 0;
  std::uint8_t width = 0;
  std::int32_t spacing = -1;
  std::int32_t colour = -1;
};

// A table row's definition: flags say which settings are written; lengths
// are in twips already.
struct RtfRowDef {
  static constexpr std::uint32_t kStart = 0x1;
  static constexpr std::uint32_t kGap = 0x2;
  static constexpr std::uint32_t kAlignment = 0x4;
  static constexpr std::uint32_t kDirection = 0x8;
  static constexpr std::uint32_t kTop = 0x10;
  static constexpr std::uint32_t kBottom = 0x20;
  static constexpr std::uint32_t kLeft = 0x40;
  static constexpr std::uint32_t kRight = 0x80;
  static constexpr std::uint32_t kInsideHorizontal = 0x100;
  static constexpr std::uint32_t kInsideVertical = 0x200;
  static constexpr std::uint32_t kLeftPosition = 0x400;
  static constexpr std::uint32_t kHeight = 0x800;
  static constexpr std::uint32_t kHeader = 0x1000;
  static constexpr std::uint32_t kKeep = 0x2000;

  std::uint32_t flags = 0;
  std::int32_t gap = 0;
  std::uint8_t alignment = 0;  // 1 right, 2 centre, any other left
  std::uint8_t direction = 0;  // 1 right to left
  RtfBorderDef top, bottom, left, right, insideHorizontal, insideVertical;
  std::int32_t leftPosition = 0;
  std::int32_t height = 0;
};

struct RtfCellDef {
  static constexpr std::uint32_t kMergeFirst = 0x1;
  static constexpr std::uint32_t kMerged = 0x2;
  static constexpr std::uint32_t kTop = 0x4;
  static constexpr std::uint32_t kLeft = 0x8;
  static constexpr std::uint32_t kBottom = 0x10;
  static constexpr std::uint32_t kRight = 0x20;
  static constexpr std::uint32_t kShading = 0x40;
  static constexpr std::uint32_t kPattern = 0x80;
  static constexpr std::uint32_t kRightEdge = 0x100;

  std::uint32_t flags = 0;
  RtfBorderDef top, left, bottom, right;
  std::int32_t foreground = -1;
  std::int32_t background = -1;
  std::int32_t shading = 0;
  std::uint8_t pattern = 0;  // 0-6
  std::int32_t rightEdge = 0;
};

}  // namespace mavo::ovmavo
