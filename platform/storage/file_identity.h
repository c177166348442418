#pragma once
// One number naming a file by its device and node, so that two paths of one
// file (links, "..", another spelling) give the same number.

#include <cstdint>
#include <string>

namespace mavo::platform {

// A positive number for an existing file; 0 when the path names none.
[[nodiscard]] std::int32_t FileIdentityNumber(const std::u16string& path);

}  // namespace mavo::platform
