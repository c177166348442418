#pragma once
// The compatibility mode's input attributes: what its dialog gave written
// into the input style of the document (each attribute either its standard
// form or an explicit value), and, while a macro is recorded, the two
// statements that set them again, recorded from the dialog's stored data.

#include <cstdint>

#include "platform/macro/macro_records.h"

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

// The character values of the input attribute dialog (size, adjustment,
// ratios, the four fonts) written to the input style, then its "Cursor"
// to the document's HoldInputStyle; the dialog's decorations are the
// compatibility mode's own.
void ApplyInputCharacterValues(platform::IUvraObject* document, platform::IUvraObject* style,
                               const platform::MacroValueRecord& values);
// Statement 652 from the values the dialog stored (not from those given).
void RecordInputCharacterStatement();

// The input style's "Pattern" of the dialog's pattern choice.
[[nodiscard]] std::int32_t InputPatternCode(std::int32_t choice);

void BindCompatInputAttributeFunctions();

}  // namespace mavo::mavolib
