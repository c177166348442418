#pragma once
// The character sizes the size lists offer, as fixed texts in millimetres,
// inches or points.

namespace mavo::automation {
class MacroValue;
}

namespace mavo::mavolib {

// out := a new array of the unit's 62 texts (0 mm, 1 in, 2 P) from the array
// base; any other unit leaves out empty.
void GetCharacterSizeList(int unit, automation::MacroValue& out);

}  // namespace mavo::mavolib
