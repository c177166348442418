#pragma once
// The file commands' settings kept as keyed arrays in the registry (the
// folder lists of the file dialogs, the external converters), each key read
// with one repair by its defaults; the common work folder; the options a
// macro that opens a file dialog hands to the one that serves it; and the
// dialog object held between them. Registry keys keep their "\" (they are
// keys, not paths); the work folder is a POSIX path.

#include <cstdint>
#include <string>

namespace mavo::automation {
class MacroValue;
}  // namespace mavo::automation

namespace mavo::platform {
struct MacroValueRecord;
}  // namespace mavo::platform

namespace mavo::mavolib {

inline constexpr char16_t kFileListKey[] = u"\\Common\\FileList";
inline constexpr char16_t kUrlFileListKey[] = u"\\Common\\URLFileList";
inline constexpr char16_t kExtConvertKey[] = u"\\Common\\OVVDA\\Etc\\ExtConvertMavo.6";

inline constexpr std::int32_t kFileSettingWritten = 0;
inline constexpr std::int32_t kFileSettingNotArray = -1;

// Writes settings (an array keyed by value name) under key, deleting the key
// first when asked; kFileSettingNotArray, and nothing written, for anything
// but an array.
[[nodiscard]] std::int32_t WriteFileSettingArray(const char16_t* key, const platform::MacroValueRecord& settings,
                                                 bool deleteFirst);
// The key's values as a new array (its alias read for it); a failed read
// writes the key's defaults and reads once more, a second failure raises.
void ReadFileSettingArray(const char16_t* key, automation::MacroValue& out);
void WriteDefaultFileSettings(const char16_t* key);

// The common work folder with exactly one trailing "/"; empty when the
// registry cannot say.
void GetCommonWorkDirectory(std::u16string& out);

// The load-dialog option record's two texts; false, and nothing written,
// while none is set.
[[nodiscard]] bool GetLoadDialogOption(std::u16string& first, std::u16string& second);

// Drops the option records and the held dialog object (library shutdown).
void ReleaseFileSettingObjects();

// Binds FILERSETREGISTRY, FILERGETREGISTRY, FILERGETCOMMONWORKDIRECTORY, the
// load and save option functions and MAVO_SET/GETDIALOGOBJECT.
void BindFileSettingFunctions();

}  // namespace mavo::mavolib
