#pragma once
// The two questions about a third-release document that the editor control's
// module answers by name for modules that do not link it: whether a path is
// such a document (both its companion files are there), and whether a
// password opens it. Found in the control's module of the program folder.

#include <cstdint>

namespace mavo::platform::old_version_entries {

inline constexpr char kEditorModuleFileName[] = "libovmavo.so";

// (path) -> 1 when both companion files of the path are there, else 0.
inline constexpr char kIsVersion3Document[] = "xovIsVersion3Document";
using IsVersion3DocumentEntry = std::int32_t (*)(const char16_t* path);

// (path, password or null for none) -> the old-version reader's status: 0
// when the password opens the document, 35 when it is wrong, 11 when it is
// longer than the format keeps, 14 no path, 34 a damaged "ctl" companion,
// 36 no "ctl" companion.
inline constexpr char kCheckVersion3Password[] = "xovCheckVersion3Password";
using CheckVersion3PasswordEntry = std::int32_t (*)(const char16_t* path, const char16_t* password);
inline constexpr std::int32_t kPasswordRight = 0;
inline constexpr std::int32_t kPasswordTooLong = 11;
inline constexpr std::int32_t kPasswordWrong = 35;

}  // namespace mavo::platform::old_version_entries
