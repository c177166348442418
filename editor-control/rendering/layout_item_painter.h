#pragma once
// One layout item drawn again on its own, outside a paint of its paper: the
// sheets redraw the items of one kind in place (a highlight switched on or
// off) through it, with the cursor standing on the item.

#include <cstdint>

namespace mavo::ovmavo {

class CALayoutInterface;
class CGciCanvas;
struct PaintDocument;
struct PaintSettings;

// Which items a redraw takes and how it draws them.
struct ItemRedrawFilter {
  std::int32_t everyArea = 1;  // 0: only the items of area
  std::int32_t area = 0;
  std::int32_t form = 1;       // 1 as the settings show it, 0 plain (without its markers)
  std::int32_t value = 0;      // carried for the caller's item kind
  std::int32_t value2 = 0;
};

// Draws the cursor's item when it is a drawn-line item (kind 8) the filter
// takes; 1 when it was drawn, 0 when skipped. sheet is null when printing.
[[nodiscard]] int PaintLayoutItem(PaintDocument& document, CGciCanvas& canvas, void* sheet, CALayoutInterface& item,
                                  const PaintSettings& settings, const ItemRedrawFilter& filter);

}  // namespace mavo::ovmavo
