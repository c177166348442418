#pragma once
// The user's tool bars written back into the tool-box file, at quit and
// when a macro asks: one element per tool bar read in, the elements of
// tool bars gone or renamed dropped with their data areas, and the bars'
// states, layout, button size and hints in the file's settings.

#include <cstdint>
#include <string>

namespace mavo::mavolib {

// 0 saved or nothing to do (started with "P", or bars still shown from
// their images); 1 when the file is missing, cannot be opened for writing
// or a write stopped the save (the file then keeps what it had).
[[nodiscard]] std::int32_t SaveToolBoxFile(bool saveImages);
// Every control of the commands reset together gets the value.
void RefreshAllToolControls(std::int32_t value);
// An empty macro file at the path, written by a new macro collection of
// the host's; "not available" when the host makes none.
void SaveMacrosObjectAs(const std::u16string& path);

void BindToolBoxSaveFunctions();

}  // namespace mavo::mavolib
