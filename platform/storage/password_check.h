#pragma once
// A document file's password as its properties keep it: never the text
// itself, only a salted digest to test a typed password against, beside the
// protection word whose bit 0x20 says a password is asked before it opens.

#include <cstdint>
#include <string_view>
#include <vector>

namespace mavo::platform {

class FileProperties;

inline constexpr std::uint32_t kFilePropertyProtection = 0x10000010;
inline constexpr std::int32_t kProtectedByPassword = 0x20;
inline constexpr std::uint32_t kFilePropertyPasswordCheck = 0x10000011;

// Sets the protection bit and a check value of password (a new salt each time).
void ProtectWithPassword(FileProperties& props, std::u16string_view password);
// The protection word has the password bit.
[[nodiscard]] bool IsPasswordProtected(const FileProperties& props);
// True only when the properties hold a check value and password matches it.
[[nodiscard]] bool PasswordMatches(const FileProperties& props, std::u16string_view password);

}  // namespace mavo::platform
