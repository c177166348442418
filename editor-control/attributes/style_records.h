#pragma once
// One style record in a chunk of its own in a style stream:
// [tag][length L][name with its NUL][groups], big-endian, L + 4 bytes; the
// version chunk (-2) of every style stream; and the page-decoration texts
// that go with a page style's record into the companion text stream (entry
// i of the record in chunk c in chunk 9c + i, its position table in
// -(9c + i) - 2). Each operation answers the record's size L + 4, or 0.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "editor-control/attributes/page_style_record.h"

namespace mavo::ovmavo {

class CChunkedStream;
class CKeptGroupList;
class CKeyedBlobList;
class CPageStyleBuffer;
class CStyleEntry;
class CTextStoreTable;
struct GroupListSlots;

namespace style_record_tag {
inline constexpr std::uint16_t kStyleFormat = 0x5555;
inline constexpr std::uint16_t kPageStyle = 0x4444;
inline constexpr std::uint16_t kDocumentStyle = 0x1111;
}  // namespace style_record_tag

inline constexpr std::uint32_t kStyleVersionChunk = static_cast<std::uint32_t>(-2);
inline constexpr std::uint16_t kStyleStreamMajor = 1;
inline constexpr std::uint16_t kStyleStreamMinor = 2;

// A missing version chunk reads as 0.0. 1, or 0 when it cannot be read.
[[nodiscard]] int ReadStyleStreamVersion(CChunkedStream& stream, std::uint16_t& major, std::uint16_t& minor);
[[nodiscard]] int WriteStyleStreamVersion(CChunkedStream& stream, std::uint16_t major, std::uint16_t minor);

// The name written may differ from the entry's (a fragment writes rank
// formats under their display names).
[[nodiscard]] std::size_t WriteStyleFormatRecord(CChunkedStream& stream, std::uint32_t chunk, const CStyleEntry& entry,
                                                 std::u16string_view name, int version);
// The readers take a name of any length the record holds; the table
// refuses one past its limit.
[[nodiscard]] std::size_t ReadStyleFormatRecord(CChunkedStream& stream, std::uint32_t chunk, CStyleEntry& entry,
                                                int version);

// texts may be null (no decoration texts written); textsWritten tells
// whether any of the nine went there.
[[nodiscard]] std::size_t WritePageStyleRecord(CChunkedStream& stream, std::uint32_t chunk, CChunkedStream* texts,
                                               const CPageStyleBuffer& entry, bool& textsWritten,
                                               CTextStoreTable* stores, int version);
// Makes the nine decoration stores and fills them from texts when given.
[[nodiscard]] std::size_t ReadPageStyleRecord(CChunkedStream& stream, std::uint32_t chunk, CChunkedStream* texts,
                                              CPageStyleBuffer& entry, CTextStoreTable* stores, int version);

// A document style of a style file: the document form under tag 0x1111,
// its nine texts always handed to the text stream.
[[nodiscard]] std::size_t WriteViewStyleRecord(CChunkedStream& stream, std::uint32_t chunk, CChunkedStream* texts,
                                               std::u16string_view name, const DocumentPageStyleRecord& record,
                                               const GroupListSlots& lists, bool& textsWritten,
                                               CTextStoreTable* stores, int version);
[[nodiscard]] std::size_t ReadViewStyleRecord(CChunkedStream& stream, std::uint32_t chunk, CChunkedStream* texts,
                                              std::u16string& name, DocumentPageStyleRecord& record,
                                              GroupListSlots& lists, CTextStoreTable* stores, int version);

// True when one of the nine stores holds more than its end unit.
[[nodiscard]] bool HasDecorationText(CTextStoreTable* stores, const PageDecorationEntry (&entries)[kDecorationCount]);
// Writes the texts that hold more than the end unit to chunks first .. first
// + 8, each with its position table; false when a write fails.
[[nodiscard]] bool WriteDecorationTexts(CChunkedStream& stream, CTextStoreTable* stores,
                          const PageDecorationEntry (&entries)[kDecorationCount], std::uint32_t first);
// One text and its position table into the store; true also when the chunk
// is absent (the store is left as it is).
[[nodiscard]] bool ReadDecorationText(CChunkedStream& stream, CTextStoreTable* stores, std::uint16_t store, std::uint32_t chunk);
// The chunks of a decoration text chunk n there are to read for a store
// (its text and its position tables): 0, 1 or 2.
[[nodiscard]] std::size_t DecorationChunksFor(const CChunkedStream& stream, CTextStoreTable* stores,
                                              std::uint16_t store, std::uint32_t chunk);
// Fills each entry's store from its chunk; an entry without a chunk stays
// empty. False when a chunk that is there cannot be read.
[[nodiscard]] bool ReadDecorationTexts(CChunkedStream& stream, CTextStoreTable* stores,
                         const PageDecorationEntry (&entries)[kDecorationCount], std::uint32_t first);

}  // namespace mavo::ovmavo
