#pragma once
// Writing a whole file so that a failure leaves the old one as it was.

#include <cstddef>
#include <filesystem>

namespace mavo::ovmavo {

// The bytes go into a file beside the path and are renamed over it; false
// (and nothing left beside it) when either step fails.
[[nodiscard]] bool ReplaceFileContents(const std::filesystem::path& path, const void* bytes, std::size_t size);

}  // namespace mavo::ovmavo
