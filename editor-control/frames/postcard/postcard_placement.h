#pragma once
// Where each text item of a postcard area goes inside the area, with its
// character ratio, size and fitting: bands along the running axis, fitted
// to the area's extent, then as fractions of the area.

#include <cstdint>

#include "editor-control/frames/postcard/postcard_text.h"

namespace mavo::ovmavo {

struct AutoLayoutAreaRecord;

namespace postcard {
inline constexpr double kCrossUnits = 1000;
inline constexpr std::int32_t kVertical = 2;
inline constexpr std::int32_t kHorizontal = 1;
inline constexpr std::int32_t kPitch = 10;
}  // namespace postcard

// The running extent available, in units of the cross axis (1000); false
// for an area of no width or height, which lays nothing out.
[[nodiscard]] bool AreaExtent(const AutoLayoutAreaRecord& area, std::int32_t& available);
// Placement, direction, ratio, size, pitch and fitting of every item with
// text; false when the area has no extent (nothing is changed then).
[[nodiscard]] bool PlaceItems(AutoLayoutAreaRecord& area, const PostcardTextFlags& flags);

}  // namespace mavo::ovmavo
