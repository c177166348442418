#pragma once
// Two commands that take groups of character attributes off the designated
// ranges in one step: every decoration, or the font with italic and bold,
// so that the text falls back to its style's values.

#include <string>

namespace mavo::mavolib {

void CancelDecorations(const std::u16string& commandName);
void CancelFonts(const std::u16string& commandName);

// DECODEL and DELFNT.
void BindCancelCommandFunctions();

}  // namespace mavo::mavolib
