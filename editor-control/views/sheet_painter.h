#pragma once
// The painters a page-image sheet draws through: the background behind the
// papers and the papers' content, each given a copy of the view settings, the
// sheet's canvas and the rectangles of the request. The rendering subsystem
// implements it; the sheets own the interface.

#include <cstdint>

#include "editor-control/rendering/layout_item_painter.h"
#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CGciCanvas;
class CVantSheet;
class ViewSettings;

class SheetPainter {
 public:
  virtual ~SheetPainter() = default;
  // Adjusts the settings copy for this sheet and its deferred state.
  virtual void PrepareDrawSettings(CVantSheet& sheet, ViewSettings& settings) = 0;
  // sheetRect in sheet units, pixelRect in client pixels.
  virtual void DrawBackground(CVantSheet& sheet, const ViewSettings& settings, CGciCanvas& canvas,
                              const platform::WindowRect& sheetRect) = 0;
  virtual void DrawPages(CVantSheet& sheet, const ViewSettings& settings, CGciCanvas& canvas,
                         const platform::WindowRect& sheetRect, const platform::WindowRect& pixelRect,
                         int exact) = 0;
  // Every drawn-line item on the papers in view that the filter takes drawn
  // again in place; the number drawn.
  [[nodiscard]] virtual int RedrawItems(CVantSheet& sheet, const ViewSettings& settings, CGciCanvas& canvas,
                                        const ItemRedrawFilter& filter) = 0;
  // 1 when an item of a kind the mask selects (0x4 drawn lines, 0x2 frames,
  // 0x1 figures) meets rect (sheet units; null: the window) on a paper in view.
  [[nodiscard]] virtual int HasItemsInRange(CVantSheet& sheet, const ViewSettings& settings, CGciCanvas& canvas,
                                            const platform::WindowRect* rect, std::uint32_t mask) = 0;
};

}  // namespace mavo::ovmavo
