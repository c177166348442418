#pragma once
// Writes an album file from an older phrase file: one leaf storage per
// present phrase entry, each holding the entry as a small document, and the
// album's info stream with the entry titles. Integers are little-endian.

#include <cstdint>
#include <string_view>

namespace mavo::ovmavo {

inline constexpr char kAlbumProgId[] = "MAVO.Album.1";
inline constexpr std::u16string_view kAlbumInfoStream = u"OvAlbumInfo";
inline constexpr std::u16string_view kAlbumLeafPrefix = u"OvAlbEmbed ";
inline constexpr std::u16string_view kAlbumLeafDocument = u"AlbumNvData";
inline constexpr std::u16string_view kAlbumSnapshotStream = u"AlbumSnapshot";
inline constexpr std::uint32_t kAlbumVersion = 0x00010001;
inline constexpr std::size_t kAlbumTitleBytes = 34;
inline constexpr std::size_t kAlbumTitleRecordSize = 46;
inline constexpr std::size_t kAlbumInfoHeaderSize = 20;

// Converts the phrase file into a new album file at albumPath; kPhraseOk or
// one of the kPhrase codes. A failure after the album was created removes it.
[[nodiscard]] std::int32_t ConvertPhraseFileToAlbum(std::u16string_view phrasePath, std::u16string_view albumPath);

}  // namespace mavo::ovmavo
