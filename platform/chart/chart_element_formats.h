#pragma once
// The look of a chart element as scripts reach it by name (internal to the
// chart module): its Border (Weight, LineStyle, Color) and its Interior
// (InteriorType; Pattern with PatternStyle, Color, BackgroundColor and
// Transparent; Gradation with BorderColor, CenterColor, CenterX, CenterY,
// GradationType, SlantAngle and TransitionColors, a collection of Position
// and Color added with Add(position, colour) and walked with _NewEnum).

#include <cstdint>
#include <memory>

namespace mavo::platform {
class IUvraObject;
class ModuleLifetime;
}  // namespace mavo::platform

namespace mavo::platform::chart {

struct ChartDocument;
struct ElementKey;

// The element's Border (interior false) or Interior object.
[[nodiscard]] IUvraObject* NewElementFormatObject(const std::shared_ptr<ChartDocument>& chart, const ElementKey& key,
                                                  bool interior, ModuleLifetime& module);

}  // namespace mavo::platform::chart
