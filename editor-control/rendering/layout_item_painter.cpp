/*
 * Draws the ruled piece a layout cursor stands on through a temporary view unit, on a private copy
 * of the settings.
 */
#include "editor-control/rendering/layout_item_painter.h"

#include "editor-control/layout/layout_interface.h"
#include "editor-control/rendering/gci_canvas.h"
#include "editor-control/rendering/paint_context.h"
#include "editor-control/rendering/view_units.h"

namespace mavo::ovmavo {

int PaintLayoutItem(PaintDocument& document, CGciCanvas& canvas, void* sheet, CALayoutInterface& item,
                    const PaintSettings& settings, const ItemRedrawFilter& filter) {
  if (item.GetItemKind() != kItemRuledPiece) return 0;
  if (filter.everyArea == 0 && item.GetAreaOwnerId() != filter.area) return 0;
  PaintSettings drawn = settings;
  if (filter.form == 0) drawn.flags &= ~kDrawingMarkers;
  CDrawOptions options(drawn, false);
  PaintContext context;
  context.control = &document;
  context.sheet = sheet;
  context.canvas = &canvas;
  context.cursor = &item;
  context.settings = &drawn;
  context.options = &options;
  // context holds plain pointers to locals such as drawn and options, so the unit must not outlive
  // this call.
  CAUDiagram unit(context, nullptr);
  AreaRect rect;
  const bool clipped = item.GetItemRect(rect);
  // Without a rectangle the item is drawn unclipped; one flag governs push and pop, keeping the
  // clip stack balanced.
  if (clipped) {
    unit.SetRect(rect);
    const GciRect clip{rect.left, rect.top, rect.right, rect.bottom};
    canvas.PushClipRect(&clip, 1, kClipLibrary, 1);
  }
  unit.Draw();
  if (clipped) canvas.PopClip(kClipLibrary);
  return 1;
}

}  // namespace mavo::ovmavo
