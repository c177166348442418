#pragma once
// The compatibility mode's input attributes: what its dialog gave written
// into the input style of the document (each attribute either its standard
// form or an explicit value), and, while a macro is recorded, the two
// statements that set them again, recorded from the dialog's stored data.

#include <cstdint>

namespace mavo::mavolib {

// The input style's "Pattern" of the dialog's pattern choice.
[[nodiscard]] std::int32_t InputPatternCode(std::int32_t choice);

void BindCompatInputAttributeFunctions();

}  // namespace mavo::mavolib
