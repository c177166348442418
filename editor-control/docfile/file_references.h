#pragma once
// Paths of files a document names, made absolute against the document's
// own path or relative to its folder. Either separator counts; a path that
// starts with a separator or a drive letter and a colon is absolute.

#include <cstddef>
#include <string>

namespace mavo::ovmavo {

inline constexpr std::size_t kMaxReferencePath = 260;

[[nodiscard]] bool IsAbsoluteReferencePath(std::u16string_view path);
// A relative path joined to the folder of base; replaces path and answers
// true only when the result is shorter than capacity.
[[nodiscard]] bool MakePathAbsolute(std::u16string_view base, std::u16string& path, std::size_t capacity);
// An absolute path on the same drive as base, made relative to base's
// folder; replaces path and answers true only when the result is not empty,
// shorter than 260 and shorter than capacity.
[[nodiscard]] bool MakePathRelative(std::u16string_view base, std::u16string& path, std::size_t capacity);

}  // namespace mavo::ovmavo
