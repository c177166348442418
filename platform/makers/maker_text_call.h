#pragma once
// A maker export that reads a text from the caller's fixed buffer and answers
// a text it allocated with the run-time's malloc (or null). The library comes
// from the program folder for the one call and is freed after it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace mavo::platform {

// The leading words go first, then the buffer's address; the text is cut to
// bufferBytes - 1 bytes and ends with a zero. None when the library or the
// export is missing or the export answers nothing.
[[nodiscard]] std::optional<std::string> CallMakerTextExport(std::string_view libraryFile, std::string_view exportName,
                                                             std::span<const std::intptr_t> leading,
                                                             std::string_view text, std::size_t bufferBytes);

}  // namespace mavo::platform
