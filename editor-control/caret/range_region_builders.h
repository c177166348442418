#pragma once
// The caret engine's rectangle builders of a reverse region, one rectangle a
// line: the runs of a character or word range (kept incrementally: a range
// that grows or shrinks remeasures only the lines whose rectangle changes),
// the lines of a block, the whole lines of a range to the end of its text
// (with line marks, leaving lines not laid out alone) and a list of pieces.
// Each fills the region's list; 0 when a line cannot be measured.

#include <vector>

namespace mavo::ovmavo {

class CReverseRegion;
struct CEditLocation;
struct RegionPiece;
struct RegionPoint;

[[nodiscard]] int BuildRunRects(CReverseRegion& region, const CEditLocation& low, const CEditLocation& high);
// The lines from low's to high's, each cut to the x span of the two points
// and to its own end.
[[nodiscard]] int BuildBlockRect(CReverseRegion& region, const CEditLocation& low, const CEditLocation& high,
                                 const RegionPoint& p, const RegionPoint& q);
// The corner points of a block between two locations: the top left of the
// low one's column, the bottom left of the high one's; false when a line
// cannot be measured.
[[nodiscard]] bool BlockCorners(CReverseRegion& region, const CEditLocation& low, const CEditLocation& high,
                                RegionPoint& p, RegionPoint& q);
[[nodiscard]] int BuildToEndRects(CReverseRegion& region, const CEditLocation& low, const CEditLocation& high);
[[nodiscard]] int BuildPieceRects(CReverseRegion& region, const std::vector<RegionPiece>& pieces);

}  // namespace mavo::ovmavo
