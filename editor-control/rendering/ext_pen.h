#pragma once
// Extended pens: ruled-line pens with a line kind from the fixed set, a width
// derived from a base width and join information for boxes.

#include <cstdint>

#include "editor-control/rendering/gci_objects.h"

namespace mavo::ovmavo {

// Join codes between two sides.
inline constexpr std::int32_t kJoinNone = 0;
inline constexpr std::int32_t kJoinNarrow = 17;
inline constexpr std::int32_t kJoinFull = 18;

// Line kinds with a meaning of their own.
inline constexpr std::int32_t kLineKindLight = 15;   // lightened on screens
inline constexpr std::int32_t kLineKindDouble = 18;  // full double line; 17 its narrow form

// widthFactor of a kind in sixteenths; kinds outside the table keep the base width.
[[nodiscard]] std::int32_t ExtPenWidthFactor(std::int32_t kind);
// The plain kind a kind's corner pieces and joins use; kinds outside the table keep their kind.
[[nodiscard]] std::int32_t PlainLineKind(std::int32_t kind);
// base width × widthFactor / 16.
[[nodiscard]] std::int32_t ExtPenWidth(std::int32_t kind, std::int32_t baseWidth);
// Half-width of a side for shortening its ends: 0 for kinds past 15.
[[nodiscard]] std::int32_t SideShortening(std::int32_t kind, std::int32_t baseWidth);

class CGciExtPen {
 public:
  CGciExtPen(std::int32_t kind, COLORREF colour, std::int32_t baseWidth)
      : colour(colour), width(ExtPenWidth(kind, baseWidth)), kind(kind) {}
  // The start of this pen's style record, which joins link to.
  const void* StyleRecord() const { return &colour; }
  platform::GciExtPenRecord Record() const {
    return {startJoin, endJoin, startLink, endLink, colour, width, kind};
  }

  std::int32_t startJoin = kJoinNone;
  std::int32_t endJoin = kJoinNone;
  const void* startLink = nullptr;
  const void* endLink = nullptr;
  COLORREF colour;
  std::int32_t width;
  std::int32_t kind;
};

}  // namespace mavo::ovmavo
