#pragma once
// Writing a whole file so that a failure leaves the old one as it was.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace mavo::ovmavo {

// The bytes go into a file beside the path and are renamed over it; false
// (and nothing left beside it) when either step fails.
[[nodiscard]] bool ReplaceFileContents(const std::filesystem::path& path, const void* bytes, std::size_t size);

// The whole file; false when it cannot be read or holds more than most bytes.
[[nodiscard]] bool ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::uintmax_t most);

}  // namespace mavo::ovmavo
