#pragma once
// Which optional parts of the suite are installed (read once from the
// settings), whether a file can be converted at all, and what the file's
// conversion record names as its writing application.

#include <cstdint>
#include <string>

namespace mavo::platform {
class IUvraObject;
}  // namespace mavo::platform

namespace mavo::mavolib {

inline constexpr std::int32_t kComponentFileFind = 0;
inline constexpr std::int32_t kComponentOldVersionReader = 1;
inline constexpr std::int32_t kComponentWordConverter = 2;
inline constexpr std::int32_t kComponentFindFile = 3;
// The file has no converter installed.
inline constexpr std::uint32_t kMessageConverterOff = 0x0103084D;

// The slot's truth value, the settings read on first use.
[[nodiscard]] std::int32_t InstalledComponent(std::int32_t slot);
// Forgets what was read (library shutdown).
void ForgetInstalledComponents();
void FileApplication(platform::IUvraObject* file, std::u16string& out);
// 1 when the file cannot be converted, after the message that says why.
[[nodiscard]] std::int32_t IsFileConverterDisabled(platform::IUvraObject* file);

// Binds the ISINSTALL* names, ISWORDFILE, ISRTFFILE, FILERCONVERTERDISABLED
// and ENFORCEINITIALPEMRIT.
void BindInstalledComponentFunctions();

}  // namespace mavo::mavolib
