#pragma once
// Small helpers of an open dialog: lists filled and searched, a combo's text
// selected and checked against its range, a typed number held in its range,
// a font pair split, arrays merged, sizes snapped to steps of five, the
// parent of a custom dialog, and the help shown on a right click.

#include <cstdint>
#include <string>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

// The combo's typed text without leading zeros, held to the range its two
// labels show: 0 in range, -1 above (the maximum's text put in), -2 below.
[[nodiscard]] std::int16_t CheckComboChange(platform::IUvraObject* combo, platform::IUvraObject* maxLabel,
                                            platform::IUvraObject* minLabel);

// The text before a font pair's first comma and the text after it.
void SplitFontNamePair(const std::u16string& pair, std::u16string& first, std::u16string& second, bool& hasSecond);

// Binds the DLG, CSTM_ and DIALOG helpers and their APLIB_DLG names.
void BindDialogHelperFunctions();

}  // namespace mavo::mavolib
