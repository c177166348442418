#pragma once
// The application's default file folder, the shared document utility, a
// file opened with the program the desktop gives it, the folder a file
// dialog shows registered in its list, and the file-dialog settings array
// converted between its stored and its flat layout.

#include <cstdint>
#include <string>

namespace mavo::platform {
class IUvraObject;
}  // namespace mavo::platform

namespace mavo::mavolib {

// The shell's answers as MAVO_SHELLEXECUTE gives them.
inline constexpr std::int32_t kShellDone = 0;
inline constexpr std::int32_t kShellOutOfMemory = -1;
inline constexpr std::int32_t kShellFileMissing = -2;
inline constexpr std::int32_t kShellFolderMissing = -3;
inline constexpr std::int32_t kShellNoProgram = -4;
inline constexpr std::int32_t kShellOtherFailure = -255;

// 1 when the file options name a fixed folder (its path then into folder,
// when given), else 0.
[[nodiscard]] std::int32_t IsFixedFolder(std::u16string* folder);

// The one document-utility object of the library, made on first use and
// kept; borrowed (no reference for the caller). Raises "not available" when
// it cannot be made, so that no caller calls members on nothing.
[[nodiscard]] platform::IUvraObject* GetDocumentUtility();

// Opens path with its program: one of the kShell answers.
[[nodiscard]] std::int32_t ShellExecutePath(const std::u16string& path);

// Releases the kept document utility (library shutdown).
void ReleaseDocumentUtility();
// Forgets the default file path, to be asked for again (library shutdown).
void ForgetDefaultFilePath();

// Binds the default-path functions, SEARCHFOLDERPATH, GETOVDOCUTILITY,
// MAVO_SHELLEXECUTE, MAVO_REGISTFOLDER, MAVO_CONVERTFILEDIALOGREGARRAY and
// DOCUMENTMAXCHECK.
void BindDefaultPathFunctions();

}  // namespace mavo::mavolib
