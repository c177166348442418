#pragma once
// What a dialog last held, kept between its openings: the library's
// dialog-data table holds each dialog's values and extra data, and the values
// go to the per-user registry whenever they are stored, so that a dialog read
// back from there keeps them across runs of the program.
//
// A dialog's array: element 1 its name, element 2 its values, element 3 its
// extra data; other elements pass through untouched.

namespace mavo::automation {
class MacroValue;
}

namespace mavo::platform {
struct MacroValueRecord;
}

namespace mavo::mavolib {

// The dialogs' keys: the per-user dialogs and those common to all.
inline constexpr char16_t kDialogDataKey[] = u"\\MAVO\\8.0\\USER\\Dialog\\";
inline constexpr char16_t kCommonDialogDataKey[] = u"\\COMMON\\INET\\";

// Keeps the dialog's values and extra data in the table and writes its values
// under its key; a value that is not an array is emptied and nothing kept.
void StoreDialogData(platform::MacroValueRecord& dialog);
void StoreCommonDialogData(platform::MacroValueRecord& dialog);
// Into working (a copy of the caller's array): the extra data kept, and the
// values read from the registry while the table says they live there (the
// read's answer then takes that mark's place). Nothing when the caller's
// value is not an array or the dialog has no entry.
void RestoreDialogData(const platform::MacroValueRecord& caller, platform::MacroValueRecord& working);
void RestoreCommonDialogData(const platform::MacroValueRecord& caller, platform::MacroValueRecord& working);

// The frame-decoration dialog's first value, as its restore answers it.
void GetFrameDecorationValue(automation::MacroValue& out);

// Loads once the dialog the settings name for loading in idle time, when no
// dialog is open; a missing or unreadable name does nothing.
void PreloadRegisteredDialog();

// Binds GETDIALOGDATA, SETDIALOGDATA, their _COM pair and DELETEDIALOGDATA.
void BindDialogDataStoreFunctions();

}  // namespace mavo::mavolib
