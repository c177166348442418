/*
 * Hands the paper under the print's layout cursor to PaintPaperUnit, together with the settings,
 * draw options and page filter of the print and a clip that cuts nothing off.
 */
#include "editor-control/rendering/print_paper_painter.h"

#include "editor-control/layout/layout_interface.h"
#include "editor-control/rendering/view_units.h"

namespace mavo::ovmavo {
namespace {

// The whole paper and more: a printed paper is never painted in part.
constexpr AreaRect kWholePaper{0, 0, 1000000, 1000000};
constexpr std::int32_t kAllEdges = 15;

}  // namespace

int CPaperUnitPainter::PaintPaper(CGciCanvas& canvas, CALayoutManager&, CALayoutInterface& layout,
                                  std::int32_t, const AreaRect&, const PaperPaintOptions& options) {
  if (!options.settings || !options.drawOptions) return 0;
  PaperPaintRequest request;
  // The paper is the one the cursor stands on, not the page argument, so the cursor must be placed
  // before the call.
  request.paper = layout.GetPaper();
  request.clip = &kWholePaper;
  request.deviceClip = &kWholePaper;
  request.edgeFlags = kAllEdges;
  request.pageFilter = options.pageFilter;
  const bool painted = PaintPaperUnit(document_, canvas, layout, *options.settings, *options.drawOptions, request);
  return painted ? 1 : 0;
}

}  // namespace mavo::ovmavo
