#pragma once
// Path routines of the SGML modules. Paths are the system's: '\' separates
// folders, "C:\x" and "\x" are absolute, '/' and ':' also end a folder name
// when a file name is cut out. New strings are freed with FreeWideString.

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace mavo::sgml {

// High nibble: absolute or relative; low nibble: missing, file, folder. 0: no answer.
inline constexpr std::int32_t kPathAbsolute = 0x10;
inline constexpr std::int32_t kPathRelative = 0x20;
inline constexpr std::int32_t kPathMissing = 0;
inline constexpr std::int32_t kPathFile = 1;
inline constexpr std::int32_t kPathFolder = 2;

// Behind the last '/', ':' or '\' (the path itself without one).
[[nodiscard]] const char16_t* FileNamePart(const char16_t* path);
// Byte offset of the last '/', ':' or '\' of an ANSI path, stepping by its
// characters (a trail byte is never a separator); 0 when there is none.
[[nodiscard]] std::int32_t LastSeparatorOffset(const char* ansiPath);
[[nodiscard]] bool IsAbsolutePath(const char16_t* path);
[[nodiscard]] std::int32_t ClassifyPath(const char16_t* path, const char16_t* folder);
// A copy of an absolute path, else folder + '\' + path (no '\' after a folder
// ending in '\' or ':'; a leading ".\" dropped); null for a null or empty argument.
[[nodiscard]] char16_t* JoinDatabasePath(const char16_t* path, const char16_t* folder);
// Against the current database folder; null without one or without a path.
[[nodiscard]] char16_t* ResolveDatabasePath(const char16_t* path);
// The part of path behind folder (compared upper-cased), else null.
[[nodiscard]] char16_t* StripFolderPrefix(const char16_t* path, const char16_t* folder);
// The file system's name of a path of the system: its folders separated by '/'.
[[nodiscard]] std::filesystem::path HostPath(std::u16string_view path);
// The current SGML database folder with a trailing '\', or null.
[[nodiscard]] char16_t* GetSGMLDatabaseFolder();

}  // namespace mavo::sgml
