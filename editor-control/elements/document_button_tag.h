#pragma once
// The outside library that codes a document button's tag for two tag types,
// loaded from the program folder for each use and freed after it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mavo::ovmavo::document_button {

inline constexpr std::string_view kConverterFile = "MAVOSMFC.DLL";
// Tag type 10: the tag to its stored code, and the stored code back to the tag.
inline constexpr std::string_view kEncodeExport = "#22";
inline constexpr std::string_view kDecodeExport = "#23";
// Tag type 3: the whole text, on a click.
inline constexpr std::string_view kWholeTextExport = "#10";
inline constexpr std::int32_t kCodedTagType = 10;
inline constexpr std::int32_t kWholeTextTagType = 3;

// One export called with the text as a multibyte string of at most 255
// bytes; its answer back in UTF-16, cut to maxUnits. None when the library
// or the export is missing or the export answers nothing.
[[nodiscard]] std::optional<std::u16string> Convert(std::string_view exportName, std::u16string_view text,
                                                    std::size_t maxUnits);

}  // namespace mavo::ovmavo::document_button
