#pragma once
// The tags before the caret in the path form the DTD object's tag query
// takes ("<" and the name for a start or stand-alone tag, "</" and the name
// for an end tag), read from the tag elements of the editor text. A part of
// the DSF formatter's work at the caret.

#include <cstdint>
#include <optional>
#include <string>

namespace mavo::ovmavo {
class ISGMLHost;
}

namespace mavo::sgml {

// Start at the first tag at or after the caret instead of before it.
inline constexpr std::uint32_t kPathFromCaret = 0x8000;

// count -1: from the first tag of the document; n > 0: from the n-th tag
// before the caret. None without a caret, when the first tag stands at or
// after it (without kPathFromCaret), or when a name cannot be read; an empty
// text when there are no tags.
[[nodiscard]] std::optional<std::u16string> CollectTagPath(ovmavo::ISGMLHost& host, std::uint32_t flags,
                                                           std::int32_t count);

}  // namespace mavo::sgml
