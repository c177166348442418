#pragma once
// The painters a page-image sheet draws through: the background behind the
// papers and the papers' content, each given a copy of the view settings, the
// sheet's canvas and the rectangles of the request. The rendering subsystem
// implements it; the sheets own the interface.

#include <cstdint>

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
};

}  // namespace mavo::ovmavo
