#pragma once
// What the composer lays a character out by: the text part's character
// format with the character's own record over it. The text part keeps its
// format levels to the styles; the record is read through its character
// accessors, which answer it first.

#include <cstdint>

#include "editor-control/model/char_format.h"

namespace mavo::ovmavo {

class CTextPart;

// The current character's format: size, ratios, rotation, base position and
// base shift (in page units, a relative shift taken of the size) of the
// character itself; a line end keeps its paragraph's.
[[nodiscard]] CharFormat CharLayoutFormat(CTextPart& part);
// The font the current character is measured and drawn in: its own font and
// bold and italic switches when it has a record, else the format's.
[[nodiscard]] std::int16_t CharLayoutFont(CTextPart& part, char16_t& unit);

}  // namespace mavo::ovmavo
