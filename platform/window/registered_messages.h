#pragma once
// Process-wide registered window messages: one number per name, shared by every
// module of the process.

#include <cstdint>
#include <string_view>

namespace mavo::platform {

constexpr std::uint32_t kFirstRegisteredMessage = 0xC000;
constexpr std::uint32_t kLastRegisteredMessage = 0xFFFF;

// Same name (compared without case) gives the same number; 0 for an empty name
// or when the range is used up.
[[nodiscard]] std::uint32_t RegisterWindowMessage(std::string_view name);

}  // namespace mavo::platform
