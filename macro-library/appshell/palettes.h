#pragma once
// The colour palette object, the current palette and the gradation table the
// colour and drawing tools share, filled from the registry and written back;
// palette entries deleted by renumbering; the parts settings with their
// defaults written on first use; and one drawing object the chart and
// drawing commands share.

namespace mavo::mavolib {

// Releases the palette object, the current palette and the gradation table
// and marks both as not initialised (the library's unload). The drawing
// object stays.
void ReleasePaletteObjects();
// Lets go of the drawing-settings object SETOVDRAW kept.
void ReleaseDrawingSettingsObject();

// Binds the palette, gradation, parts and drawing-object functions.
void BindPaletteFunctions();

}  // namespace mavo::mavolib
