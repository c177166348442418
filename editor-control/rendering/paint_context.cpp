#include "editor-control/rendering/paint_context.h"

#include "editor-control/common/checked_math.h"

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

std::int32_t CPrintDrawOptions::PageNumberBase(const PrintSettingsRecord& settings) {
  // From left out prints from the first page.
  const std::int32_t from = settings.from < 1 ? 1 : settings.from;
  return ClampedAdd(ClampedSub(settings.initialPageNumber, from), 1);
}

CPrintDrawOptions::CPrintDrawOptions(const PrintSettingsRecord& settings)
    : CDrawOptions(PageNumberBase(settings), settings.fromRecord, settings.fieldPrint, settings.fillRangeMode) {}

}  // namespace mavo::ovmavo
