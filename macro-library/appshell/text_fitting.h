#pragma once
// Texts fitted to a width in pixels for menus, captions and messages: cut
// with "..." appended, a path cut at its folders, a quoted path, and each
// "&" doubled so that a menu caption shows it. Widths are the host's
// "StringPixelSize" measure.

#include <cstdint>
#include <string>

namespace mavo::mavolib {

inline constexpr std::int32_t kFitByWidth = 1;
inline constexpr std::int32_t kFitPathByFolders = 2;
inline constexpr std::int32_t kFitQuotedPath = 3;

// The width the host measures for the text.
[[nodiscard]] std::int32_t TextPixelWidth(const std::u16string& text);
// Cuts the text's end and appends "..." until it fits below limit; a text
// that fits stays as it is.
void FitTextToWidth(std::u16string& text, std::int32_t limit);
// out = text fitted by rule 1, 2 or 3 (any other rule leaves it), each "&"
// doubled when asked.
void FitText(std::u16string& out, const std::u16string& text, std::int32_t rule, std::int32_t limit,
             bool doubleAmpersands);
// The file-name part of path alone, fitted to a menu's 300 pixels by rule 1,
// each "&" doubled.
void FormatFileNameForMenu(std::u16string& out, const std::u16string& path);
// Every occurrence of find replaced by replacement, through the host's
// "Replace"; an empty find changes nothing.
void ReplaceAllText(std::u16string& text, const std::u16string& replacement, const std::u16string& find);
// The 0-based place of find at or after start, or -1.
[[nodiscard]] std::int32_t FindTextFrom(const std::u16string& text, const std::u16string& find, std::int32_t start);

}  // namespace mavo::mavolib
