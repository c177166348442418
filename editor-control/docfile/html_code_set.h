#pragma once
// The code set an HTML file's bytes are in, found as HTML readers find it:
// a byte-order mark, else the charset a META element of the head declares,
// else what the caller asked for, else the text load's detection.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mavo::ovmavo {

// The charset a META element near the file's start declares (<meta
// charset=...> or its Content-Type form), as written; empty when none.
[[nodiscard]] std::string FindMetaCharset(const std::vector<std::uint8_t>& bytes);
// The conversion name of the text load for an HTML file's bytes: "UTF-8" or
// "Unicode" by a mark, the declared charset (ShiftJIS, UTF-8 or a name of
// the conversion library), else requested, else "Through" (detection).
[[nodiscard]] std::u16string HtmlLoadCodeSet(const std::vector<std::uint8_t>& bytes,
                                             const std::optional<std::u16string>& requested);

}  // namespace mavo::ovmavo
