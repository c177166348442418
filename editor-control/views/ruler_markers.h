#pragma once
// The markers a ruler shows (indents, ruled-line borders, tab stops, area
// edges), where each kind's sprite sits, and the record of a marker being
// hovered or dragged. Held by the ruler gauge.

#include <cstdint>
#include <memory>

#include "platform/window/window_types.h"

namespace mavo::ovmavo {

// Marker kinds.
inline constexpr std::int32_t kMarkerNone = 0;
inline constexpr std::int32_t kMarkerHeadIndent = 1;
inline constexpr std::int32_t kMarkerHeadShift = 2;
inline constexpr std::int32_t kMarkerEndIndent = 3;
inline constexpr std::int32_t kMarkerEndShift = 4;
inline constexpr std::int32_t kMarkerBorder = 5;
inline constexpr std::int32_t kMarkerTab = 6;
inline constexpr std::int32_t kMarkerStartEdge = 7;
inline constexpr std::int32_t kMarkerEndEdge = 8;
inline constexpr std::int32_t kMarkerKinds = 8;

// How a marker's position is measured.
inline constexpr std::int32_t kMarkerColumns = 0;
inline constexpr std::int32_t kMarkerLayout = 1;
inline constexpr std::int32_t kMarkerHalfColumns = 2;

struct RulerMarker {
  std::int32_t unitKind = kMarkerLayout;
  std::int32_t position = -1;  // -1 hides a fixed marker
  std::int32_t extra = 0;
  platform::WindowRect rect;   // where it was last placed, window pixels
  std::int32_t offsetX = 0, offsetY = 0;
  std::int32_t width = 0, height = 0;
  bool sprite = false;         // markers without one are hit but not drawn
  friend bool operator==(const RulerMarker&, const RulerMarker&) = default;
};

// The fixed look of a kind on a ruler.
RulerMarker MarkerLayout(std::int32_t kind, bool vertical, bool draft);

// A marker under the mouse or being dragged, with the markers that follow it.
struct RulerDragState {
  RulerMarker marker;
  std::int32_t kind = kMarkerNone;
  std::int32_t index = -1;
  platform::WindowPoint drawnAt;
  std::int32_t drawnState = 0;
  std::unique_ptr<RulerDragState> next;

  RulerDragState() = default;
  RulerDragState(const RulerDragState& other) { *this = other; }
  // Copies every field but the chain; the chain the target had goes.
  RulerDragState& operator=(const RulerDragState& other) {
    if (this == &other) return *this;
    marker = other.marker;
    kind = other.kind;
    index = other.index;
    drawnAt = other.drawnAt;
    drawnState = other.drawnState;
    next.reset();
    return *this;
  }
};

// The pixels of a kind's sprite: true where it has ink.
[[nodiscard]] bool MarkerInk(std::int32_t kind, bool vertical, std::int32_t x, std::int32_t y);

}  // namespace mavo::ovmavo
