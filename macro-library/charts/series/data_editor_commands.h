#pragma once
// The chart data editor's commands on the data sheet it hands over first
// (the held sheet): delete, cut, copy, paste, line insert and delete and
// undo on its selection or current cell, the greying of its shortcut menu
// and the building of that menu. Every call they make that fails is caught:
// the runtime's error is cleared and the data editor's error message shown,
// and the command ends there; without a held sheet a command shows the
// message and does nothing. The held sheet is the chart cache's data sheet,
// which the library's release step releases with the cache.

namespace mavo::mavolib {

// Releases and empties the held sheet (GRH_DE_RELEASESHEET).
void ReleaseDataEditorSheet();

void BindDataEditorFunctions();

}  // namespace mavo::mavolib
