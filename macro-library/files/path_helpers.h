#pragma once
// Paths split, tested and shortened for display. No path syntax is parsed
// here: the document utility splits paths and lists their components, and
// the existence tests go through the library's path-type check.

#include <cstdint>
#include <string>

namespace mavo::platform {
struct MacroValueRecord;
}  // namespace mavo::platform

namespace mavo::mavolib {

// PathPart's kinds.
inline constexpr std::int32_t kPartFile = 1;
inline constexpr std::int32_t kPartFolder = 2;
inline constexpr std::int32_t kPartExtension = 3;
inline constexpr std::int32_t kPartBaseName = 4;

// The folder and file parts; both empty (and false) when the split fails.
bool SplitPathParts(const std::u16string& path, std::u16string& folder, std::u16string& file);
// One part of path by kind; a failed split gives the whole path for kind 1
// and an empty text for the others; an empty path leaves out unchanged.
void PathPart(std::int32_t kind, std::u16string& out, const std::u16string& path);

// The path, one final separator ignored, exists and is a folder.
[[nodiscard]] bool IsExistingFolder(const std::u16string& path);

// The first component, "..." and as many whole trailing components as fit
// width; text that fits (or does not split) stays as it is.
void ShortenPathByFolders(std::u16string& text, std::int32_t width);
// A path shortened by its folders (other text by its width), in apostrophes.
void ShortenQuotedPathText(std::u16string& text, std::int32_t width);

// The numbered message with the array held by inserts as its inserts; the
// pressed button's id.
[[nodiscard]] std::int32_t ShowErrorMessageWithArgs(std::uint32_t code, std::int32_t buttons,
                                                    const platform::MacroValueRecord& inserts);
void AlertMessageForCodeWithArgs(std::uint32_t code, const platform::MacroValueRecord& inserts);

// Binds FILERBREAKDOWNPATH, APLIB_FILGETFILENAME, APLIB_FILGETPATHNAME, the
// existence tests, SETFDLGSEARCHSTRING and MESSAGEBEEP.
void BindPathHelperFunctions();

}  // namespace mavo::mavolib
