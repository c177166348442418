#pragma once
// The compiled DSF records handed to the editor: character records merged
// and turned into the host's attribute record and font choice, paragraph
// records sent as paragraph items, page records poured into a page style.

#include <cstdint>

#include "sgml-library/dsf/dsf_formats.h"

namespace mavo::ovmavo {
class ISGMLHost;
struct SGMLPageStyle;
}  // namespace mavo::ovmavo

namespace mavo::sgml {

// Four slots of 12 bytes: {font number, 0, 0}; slots 1-2 the Japanese font,
// 3-4 the Western one; 0xFFFFFF leaves the run's font as it is.
struct SGMLFontChoiceSlots {
  std::uint8_t bytes[48];
};
inline constexpr std::uint32_t kFontUnchanged = 0xFFFFFF;
// Every slot unchanged.
void ResetFontChoice(SGMLFontChoiceSlots& fonts);

// Copies every set field of source; the font copies travel in pairs.
void MergeCharFormat(DSFCharFormat& target, const DSFCharFormat& source);
// Merges the element's character record into target and sets the four font
// slots from target's fonts; nothing without a compiled record.
void ElementCharFormat(const DSFElementFormat* element, DSFCharFormat& target, SGMLFontChoiceSlots& fonts);
// The host's default attributes with the record's set fields, applied to
// the range; the host's answer.
std::int32_t ApplyCharFormat(ovmavo::ISGMLHost& host, std::int32_t position, std::int32_t count,
                             const DSFCharFormat& record, const SGMLFontChoiceSlots& fonts);
// The element's paragraph record as paragraph items at the paragraph; the
// units the host inserted are added to inserted. 0.
std::int32_t ApplyParagraphFormat(ovmavo::ISGMLHost& host, std::int32_t position, const DSFElementFormat* element,
                                  std::int32_t* inserted);
// The element's page record into the style; nothing without one.
void MergePageFormat(const DSFElementFormat* element, ovmavo::SGMLPageStyle& style);

}  // namespace mavo::sgml
