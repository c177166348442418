#pragma once
// The font and size dialog commands: the Japanese, Roman or all fonts, a
// free size and the character ratio, each from its dialog (or the values
// last stored), on the ranges that stand or, after the dialog, on ranges
// the user designates.

#include <cstdint>
#include <string>

namespace mavo::mavolib {

// kind 1 to 5; another kind raises "invalid argument".
void RunFontDialogCommand(const std::u16string& commandName, std::int32_t skipDialog, std::int32_t kind);

// FONTSIZE, JAPANFNT, ROMANFNT, ALLFNT, FREESIZE and CHARRATIO.
void BindFontCommandFunctions();

}  // namespace mavo::mavolib
