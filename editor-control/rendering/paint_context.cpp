#include "editor-control/rendering/paint_context.h"

namespace mavo::ovmavo {

namespace {
constexpr std::uint32_t kNoPagePainter = 512;
}  // namespace

int UsesPagePainter(const PaintSettings& settings, std::int32_t rangeFirst, std::int32_t rangeLast,
                    std::uint32_t rangeFlag, const PaintDocument* document) {
  if (settings.screenType != kPaintPrint) return 0;
  const bool range = (rangeFirst == -1 && rangeLast == -1 && (rangeFlag & 1u) != 0) || rangeFirst != -1 ||
                     rangeLast != -1;
  if (!range) return 0;
  return document && (document->options & kNoPagePainter) != 0 ? 0 : 1;
}

}  // namespace mavo::ovmavo
