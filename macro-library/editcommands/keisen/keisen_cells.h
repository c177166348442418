#pragma once
// The six display attributes of ruled-table cells (shading, background and
// character colour, bold, italic, alignment) set and cleared on the cell of
// one designated range from a dialog's values, and copied from a reference
// cell to the cells of other ranges, optionally narrowed through a dialog.

namespace mavo::mavolib {

void BindKeisenCellFunctions();

}  // namespace mavo::mavolib
