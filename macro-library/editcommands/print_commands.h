#pragma once
// Printing from the print dialog "印刷01": pending jobs asked about first,
// the dialog's settings kept in one process-wide table of named print
// arguments (its initial values set when the dialog opens), and pages,
// label sheets or designated ranges printed with it and recorded.

#include <cstdint>

namespace mavo::automation {
class MacroValue;
}

namespace mavo::mavolib {

// The table's copy into out (an empty array before the first put).
void CopyPrintArguments(automation::MacroValue& out);
// 0 for a code shown as an alert, else the question's answer.
[[nodiscard]] std::int32_t ShowPrintingError(std::int32_t code);

void BindPrintCommandFunctions();
// The table emptied: for tests and the library's release.
void ReleasePrintArguments();

}  // namespace mavo::mavolib
