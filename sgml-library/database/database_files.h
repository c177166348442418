#pragma once
// The files of an SGML database as this file system holds them: paths of the
// system ('\' between folders) turned into host paths, the catalogue found
// whatever the case of its name (and made as "OvSGMLDB"), folders listed by
// the extension of their files.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace mavo::sgml {

// The catalogue does not exist (its folder does).
inline constexpr std::int32_t kCatalogueMissing = 1;

// The host file a catalogue path names: an existing entry whose name differs
// only in letter case stands for it.
[[nodiscard]] std::filesystem::path CatalogueFile(const std::u16string& path);
// The whole catalogue: 0, kCatalogueMissing, -5 when it (or its folder)
// cannot be read, -6 past limit bytes.
[[nodiscard]] std::int32_t ReadCatalogueBytes(const std::u16string& path, std::vector<std::uint8_t>& bytes,
                                              std::uint64_t limit);
// A path from this file system's root counts as absolute as one with a drive.
[[nodiscard]] bool IsRootedPath(const std::u16string& path);
// name against folder: an absolute name as it is, a relative one joined
// (a leading ".\" dropped); empty when the name or the folder is empty.
[[nodiscard]] std::u16string ResolveInFolder(const std::u16string& folder, const std::u16string& name);
// Whether the name resolved against folder is a file or folder.
[[nodiscard]] bool ExistsInFolder(const std::u16string& folder, const std::u16string& name);
// The names of the folder's entries ending in extension (".DTD"), letters
// compared without case, in name order; an empty folder is the current one.
[[nodiscard]] std::vector<std::u16string> ListFolder(const std::u16string& folder, std::u16string_view extension);
// Equal when only the letters A-Z and a-z differ in case.
[[nodiscard]] bool SameLettersNoCase(std::u16string_view a, std::u16string_view b);

}  // namespace mavo::sgml
