#pragma once
// Three helpers beside the message and help functions that the command user
// interface and the file commands call: forgetting one remembered dialog
// value, the host's system version, and the file dialogs' search text.

#include <string>

namespace mavo::mavolib {

// Empties element number of the dialog's entry in the dialog-data table when
// the table, the entry and the element all exist; else changes nothing. The
// registry keeps the dialog's stored values.
void ForgetDialogDataEntry(const char16_t* name, int number);

// The global function "GetSystemVersion" asked with 2, as a double.
[[nodiscard]] double GetSystemVersionValue();

// The file dialogs' search text, empty at load: replaced by
// SETFDLGSEARCHSTRING, read as a copy (the file-open code empties it with an
// empty text once it took it).
void SetFileDialogSearchString(const std::u16string& text);
[[nodiscard]] std::u16string GetFileDialogSearchString();

}  // namespace mavo::mavolib
