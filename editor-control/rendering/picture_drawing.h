#pragma once
// A recorded picture drawn on a canvas in its own terms: fills as fills,
// texts as text the page keeps, bitmaps as runs of colour, so that a printed
// object shows what its presentation shows.

#include "editor-control/rendering/gci_canvas.h"
#include "platform/graphics/picture_records.h"

namespace mavo::ovmavo {

// Records already moved into the canvas's logical units (MapRecords), drawn
// in their order; palettes and comments draw nothing.
void DrawPictureRecords(CGciCanvas& canvas, const platform::PictureRecords& records);

}  // namespace mavo::ovmavo
