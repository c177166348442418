#pragma once
// The caret engine's rectangle builders of a reverse region: the runs of a
// character or word range, the rectangle of a block, and the runs of a range
// that reaches the end of its text. Each fills the region's list; 0 when a
// line cannot be measured.

namespace mavo::ovmavo {

class CReverseRegion;
struct CEditLocation;
struct RegionPoint;

[[nodiscard]] int BuildRunRects(CReverseRegion& region, const CEditLocation& low, const CEditLocation& high);
[[nodiscard]] int BuildBlockRect(CReverseRegion& region, const RegionPoint& p, const RegionPoint& q);
// The corner points of a block between two locations: the top left of the
// low one's column, the bottom left of the high one's; false when a line
// cannot be measured.
[[nodiscard]] bool BlockCorners(CReverseRegion& region, const CEditLocation& low, const CEditLocation& high,
                                RegionPoint& p, RegionPoint& q);
[[nodiscard]] int BuildToEndRects(CReverseRegion& region, const CEditLocation& low, const CEditLocation& high);

}  // namespace mavo::ovmavo
