#pragma once
// The state the file dialogs' scripts and the file commands share while a
// dialog is up: the dialog's type, the current and the parent dialog object,
// a keyed store of values between scripts, the menu-bar flag, the wait
// cursor with its guidance while a file loads or saves, and texts fitted
// for captions and messages.

#include <cstdint>
#include <string>

namespace mavo::automation {
class MacroValue;
}  // namespace mavo::automation

namespace mavo::platform {
class IUvraObject;
struct MacroValueRecord;
}  // namespace mavo::platform

namespace mavo::mavolib {

void SetFileDialogType(const std::u16string& type);
void GetFileDialogType(std::u16string& out);

// A text key stores under that text, any other key at its number.
void SetFilerGlobal(const platform::MacroValueRecord& key, const platform::MacroValueRecord& value);
// The element of key, or the empty value (out is a view: the store keeps it).
void GetFilerGlobal(const platform::MacroValueRecord& key, automation::MacroValue& out);

// How many "." end the text in an unbroken run.
[[nodiscard]] std::int32_t CountTrailingDots(const std::u16string& text);
// The name as a message inserts it: cut to 40 display units with "...",
// in apostrophes, each "&" doubled.
void MakeDisplayNameForMessage(const platform::MacroValueRecord& name, std::u16string& out);
// The path's folders shortened with "..." to width, "&" doubled.
void GetShortenedFullName(std::u16string& out, const std::u16string& path, std::int32_t width);

// Shows the guidance of kind 1 or 2 and starts the wait cursor: the cursor
// object with one reference for the caller, or null after a failure.
[[nodiscard]] platform::IUvraObject* BeginFileWait(std::int32_t kind);
// Ends the guidance of kind 1 or 2; the caller then resets the value that
// holds the cursor.
void EndFileWait(const platform::MacroValueRecord& cursor, std::int32_t kind);

// The current file dialog (borrowed), null while none is held.
[[nodiscard]] platform::IUvraObject* CurrentFileDialog();

// Releases the current and parent dialogs and the filer globals (shutdown).
void ReleaseFileDialogState();

// Binds the dialog-state functions.
void BindFileDialogStateFunctions();

}  // namespace mavo::mavolib
