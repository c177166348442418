#pragma once
// Fields set on designated blocks, changed in a range or at the caret, made
// wider or narrower, cancelled, renewed and shown or hidden: the dialog
// chain's data turned into calls of the editor's field methods, each kind
// through its setter, and the statements recorded.

#include <cstdint>

namespace mavo::mavolib {

// The setters' modes: 0 sets on range 1, 1 changes on range 1, any other
// changes the field at the caret.
inline constexpr std::int32_t kFieldSetOnRange = 0;
inline constexpr std::int32_t kFieldChangeOnRange = 1;
inline constexpr std::int32_t kFieldChangeAtCaret = 2;

// The setter of the kind "Field01" holds, with the mode (nothing for a kind
// outside 1 to 6).
void ApplyFieldDialogData(std::int32_t mode);

void BindFieldCommandFunctions();

}  // namespace mavo::mavolib
