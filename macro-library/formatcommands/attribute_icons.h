#pragma once
// The tool box's decoration icons: a click toggles its decoration with the
// kind and colour the decoration's dialog last stored, over the designated
// ranges (any range without it: all get it) or, without ranges, on the
// input style.

#include <cstdint>

namespace mavo::mavolib {

// The host command number of the icon (219, 220, 588 to 598); a greyed
// command does nothing at all.
void ToggleAttributeIcon(std::int32_t command);

// The icons' click handed to the toggle.
void BindAttributeIconFunctions();

}  // namespace mavo::mavolib
