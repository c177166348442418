/*
 * Defines the shared handle table; clearing it only nulls the entries, unloading nothing.
 */
#include "editor-control/shell/outside_libraries.h"

namespace mavo::ovmavo {

std::array<OutsideLibraryHandle, kOutsideLibraryCount> OutsideLibraryTable{};

void ClearOutsideLibraries() { OutsideLibraryTable.fill(nullptr); }

}  // namespace mavo::ovmavo
