#pragma once
// The groups of a page style's format part (0x2001 to 0x2007) and of its
// nine decoration entries (0x3n01 to 0x3n08, entry n - 1), shared by the
// page-style and document page style codecs; block 0x1001 of the document's
// view styles, which carries the document's format part alone.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "editor-control/attributes/attribute_group.h"

namespace mavo::ovmavo {

class BigEndianWriter;
class CKeyedBlobList;
struct PageFormatRecord;
struct PageDecorationEntry;

namespace page_format_tag {
inline constexpr std::uint16_t kParagraph16 = 0x2001;
inline constexpr std::uint16_t kTabPositions16 = 0x2002;
inline constexpr std::uint16_t kTabKinds = 0x2003;
inline constexpr std::uint16_t kCharacter = 0x2004;
inline constexpr std::uint16_t kTypesetting = 0x2005;
inline constexpr std::uint16_t kParagraph32 = 0x2006;
inline constexpr std::uint16_t kTabPositions32 = 0x2007;
}  // namespace page_format_tag

// Decoration entry i uses the tags 0x3000 + 0x100 * (i + 1) + k.
namespace decoration_tag {
inline constexpr std::uint16_t kParagraph16 = 1;
inline constexpr std::uint16_t kTabPositions16 = 2;
inline constexpr std::uint16_t kTabKinds = 3;
inline constexpr std::uint16_t kCharacter = 4;
inline constexpr std::uint16_t kTypesetting = 5;
inline constexpr std::uint16_t kHeader = 6;
inline constexpr std::uint16_t kParagraph32 = 7;
inline constexpr std::uint16_t kTabPositions32 = 8;
}  // namespace decoration_tag

inline constexpr std::uint16_t kViewFormatBlockId = 0x1001;

// Writes the format part's groups against the base part (no end group);
// length counts the bytes written. 1, or 0 when the output is full.
[[nodiscard]] int EncodePageFormatGroups(BigEndianWriter& out, const PageFormatRecord& base, const PageFormatRecord& part,
                           const CKeyedBlobList* tails, std::size_t& length, int version);
// Decodes one group 0x2001 to 0x2007; kUnknown for any other tag.
[[nodiscard]] GroupResult DecodePageFormatGroup(std::span<const std::uint8_t> payload, PageFormatRecord& part,
                                  std::unique_ptr<CKeyedBlobList>* tailSlot, std::uint16_t tag);

// Writes the groups of all nine entries, each against the one base entry;
// every entry writes its header group. 1, or 0 when the output is full.
[[nodiscard]] int EncodeDecorationGroups(BigEndianWriter& out, const PageDecorationEntry& base,
                           const PageDecorationEntry (&entries)[9], const CKeyedBlobList* tails, int version,
                           std::size_t& length);
// Decodes one group 0x3101 to 0x3908 into its entry; kUnknown otherwise.
[[nodiscard]] GroupResult DecodeDecorationGroup(std::span<const std::uint8_t> payload, PageDecorationEntry (&entries)[9],
                                  std::unique_ptr<CKeyedBlobList>* tailSlot, std::uint16_t tag);

// Equal apart from the fonts, the four line and border values, ExtByte1 and
// ExtByte4; tab entries count up to the tab count.
[[nodiscard]] bool PageFormatEquals(const PageFormatRecord& part, const PageFormatRecord& other);

// Block 0x1001: [id][32-bit length = groups + 4][groups][end group], the
// part encoded against an unset part. Nothing at all is written (length 0)
// when the part equals it. 1, or 0 when the output is full.
[[nodiscard]] int EncodeViewFormatBlock(std::span<std::uint8_t> output, const PageFormatRecord& part,
                          const CKeyedBlobList* tails, int version, std::size_t& length);
// Reads the block's body (what follows id and length) into the part, which is
// set unset first. 1, or -2 when the body is longer than the 1,024 bytes a
// block may take, damaged, or not consumed exactly.
[[nodiscard]] int DecodeViewFormatBlock(std::span<const std::uint8_t> body, PageFormatRecord& part,
                          std::unique_ptr<CKeyedBlobList>* tailSlot);

}  // namespace mavo::ovmavo
