#pragma once
// The group sequence of a named page style (list form): the page groups
// 0x4001 to 0x400B, then the format part and the nine decoration entries,
// encoded against the list page-style codec base.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace mavo::ovmavo {

class CKeptGroupList;
class CKeyedBlobList;
struct PageStyleRecord;

namespace page_style_tag {
inline constexpr std::uint16_t kPaper = 0x4001;
inline constexpr std::uint16_t kPageSettings = 0x4002;
inline constexpr std::uint16_t kParagraph16 = 0x4003;
inline constexpr std::uint16_t kTabPositions16 = 0x4004;
inline constexpr std::uint16_t kTabKinds = 0x4005;
inline constexpr std::uint16_t kCharacter = 0x4006;
inline constexpr std::uint16_t kTypesetting = 0x4007;
inline constexpr std::uint16_t kAutoExpand = 0x4008;
inline constexpr std::uint16_t kUnits = 0x4009;
inline constexpr std::uint16_t kParagraph32 = 0x400A;
inline constexpr std::uint16_t kTabPositions32 = 0x400B;
}  // namespace page_style_tag

struct PageStyleParts {
  bool page = true;
  bool formatPart = true;
  bool decorations = true;
};

// Writes the groups of the chosen parts and the end group into a buffer of
// (at most) 4,096 bytes; size includes the end group. The whole-group list
// takes no part. 1, or 0 when the output is too small.
[[nodiscard]] int EncodePageStyle(std::span<std::uint8_t> output, const PageStyleRecord& record, const CKeptGroupList* whole,
                    const CKeyedBlobList* tails, std::size_t& size, int version, PageStyleParts parts = {});
// Fills the record from a group sequence; a tag none of the parts knows ends
// decoding with success. 1, or 0 for a damaged sequence or a tail that
// cannot be kept.
[[nodiscard]] int DecodePageStyle(std::span<const std::uint8_t> input, PageStyleRecord& record,
                    std::unique_ptr<CKeptGroupList>* wholeSlot, std::unique_ptr<CKeyedBlobList>* tailSlot,
                    int version, std::size_t& consumed);

}  // namespace mavo::ovmavo
