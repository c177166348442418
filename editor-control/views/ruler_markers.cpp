#include "editor-control/views/ruler_markers.h"

#include <cstdlib>

namespace mavo::ovmavo {
namespace {

struct Look {
  std::int32_t ox, oy, w, h;
};
// Horizontal ruler: offset and size by kind 1-8.
constexpr Look kHorizontal[] = {{-5, 11, 11, 10}, {-5, 1, 11, 6}, {-5, 11, 11, 10}, {-5, 1, 11, 6},
                                {-2, 1, 5, 13},   {0, 10, 3, 6},  {-8, 0, 8, 21},  {0, 0, 8, 21}};
constexpr std::int32_t kDraftBorderLeft = 21;
// The lower indent marker: a triangle over its box.
constexpr std::int32_t kIndentBoxRow = 7;

// Ink of the horizontal sprite of a kind at (x, y).
bool HorizontalInk(std::int32_t kind, std::int32_t x, std::int32_t y) {
  switch (kind) {
    case kMarkerHeadIndent:
    case kMarkerEndIndent:
      // Apex at the top centre, widening to the box.
      return y >= kIndentBoxRow || std::abs(x - 5) <= y;
    case kMarkerHeadShift:
    case kMarkerEndShift:
      return std::abs(x - 5) <= 5 - y;
    case kMarkerBorder:
      return x == 2 || y >= 10;
    case kMarkerTab:
      return x == 0 || y == 5;
    default:
      return false;
  }
}

}  // namespace

RulerMarker MarkerLayout(std::int32_t kind, bool vertical, bool draft) {
  RulerMarker m;
  if (kind < 1 || kind > kMarkerKinds) return m;
  const Look& l = kHorizontal[kind - 1];
  m.sprite = kind <= kMarkerTab;
  if (!vertical) {
    m.offsetX = l.ox;
    m.offsetY = l.oy;
    m.width = l.w;
    m.height = l.h;
  } else {
    m.offsetX = l.oy;
    m.offsetY = l.ox;
    m.width = l.h;
    m.height = l.w;
    if (kind == kMarkerBorder && draft) m.offsetX = kDraftBorderLeft;
  }
  m.unitKind = kind == kMarkerBorder ? kMarkerHalfColumns : kMarkerLayout;
  return m;
}

bool MarkerInk(std::int32_t kind, bool vertical, std::int32_t x, std::int32_t y) {
  // The vertical sprites are the horizontal ones turned.
  return vertical ? HorizontalInk(kind, y, x) : HorizontalInk(kind, x, y);
}

}  // namespace mavo::ovmavo
