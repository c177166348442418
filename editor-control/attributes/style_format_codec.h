#pragma once
// The group sequence of a style format (tags 0x5001 to 0x500A), encoded
// against the style-format codec base.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace mavo::ovmavo {

class CKeptGroupList;
class CKeyedBlobList;
struct StyleFormatRecord;

namespace style_format_tag {
inline constexpr std::uint16_t kParagraph16 = 0x5001;    // layout A
inline constexpr std::uint16_t kTabPositions16 = 0x5002; // layout B
inline constexpr std::uint16_t kTabKinds = 0x5003;       // layout E
inline constexpr std::uint16_t kCharacter = 0x5004;      // layout F
inline constexpr std::uint16_t kTypesetting = 0x5005;    // layout G
inline constexpr std::uint16_t kSwitches = 0x5006;
inline constexpr std::uint16_t kUnits = 0x5007;
inline constexpr std::uint16_t kRank = 0x5008;
inline constexpr std::uint16_t kParagraph32 = 0x5009;    // layout C
inline constexpr std::uint16_t kTabPositions32 = 0x500A; // layout D
}  // namespace style_format_tag

// Writes the groups and the end group; size includes the end group. The
// whole-group list takes no part. 1, or 0 when the output is too small.
[[nodiscard]] int EncodeStyleFormat(std::span<std::uint8_t> output, const StyleFormatRecord& record,
                      const CKeptGroupList* whole, const CKeyedBlobList* tails, std::size_t& size, int version);
// Fills the record from a group sequence; a tag it does not know ends the
// decoding with success. 1, or 0 for a damaged sequence or a tail that
// cannot be kept.
[[nodiscard]] int DecodeStyleFormat(std::span<const std::uint8_t> input, StyleFormatRecord& record,
                      std::unique_ptr<CKeptGroupList>* wholeSlot, std::unique_ptr<CKeyedBlobList>* tailSlot,
                      int version, std::size_t& consumed);

}  // namespace mavo::ovmavo
