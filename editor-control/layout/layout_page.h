#pragma once
// The records of one printed sheet (a paper holds one page or two) and of
// one page with its three area lists. The layout manager owns them.

#include <cstdint>
#include <memory>

#include "editor-control/layout/layout_area.h"

namespace mavo::ovmavo {

struct LayoutPaper {
  static constexpr std::int16_t kBackSide = 0x1;
  static constexpr std::int16_t kRuledAreasCurrent = 0x10;

  std::int32_t firstPage = 0;
  std::int16_t pageCount = 0;
  // 0 none, 1 first paper of a marked range, 2 a later one.
  std::int16_t groupState = 0;
  std::int16_t groupOption = 0;
  std::int16_t flags = 0;
};

struct LayoutPage {
  static constexpr std::int16_t kBodyPage = 0x1;
  static constexpr std::int16_t kSecondOfPair = 0x2;
  static constexpr std::int16_t kEndsSideRun = 0x4;
  static constexpr std::int16_t kStartsSideRun = 0x8;
  static constexpr std::int16_t kEndsSideRunAtPaper = 0x10;

  std::int32_t paper = 0;
  std::int16_t flags = 0;
  std::uint8_t styleNumber = 0;
  std::uint8_t columnsMinusOne = 0;
  // Kept for pages whose areas are not built.
  std::int32_t firstLine = 0;
  std::int32_t lastLine = 0;
  std::unique_ptr<AreaList> secondLayer;
  std::unique_ptr<AreaList> areas;
  std::unique_ptr<AreaList> linkMarks;
  std::uint32_t formattedDecorations = 0;

  [[nodiscard]] bool IsBodyPage() const { return (flags & kBodyPage) != 0; }
  [[nodiscard]] bool HasAreas() const { return areas && !areas->empty(); }
};

}  // namespace mavo::ovmavo
