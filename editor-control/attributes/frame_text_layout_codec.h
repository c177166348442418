#pragma once
// The group sequence a frame's text layout is stored as, and the frame
// drawing kind table.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace mavo::ovmavo {

struct FrameTextLayout;

namespace frame_layout_tag {
inline constexpr std::uint16_t kParagraph16 = 0x6001;
inline constexpr std::uint16_t kTabPositions16 = 0x6002;
inline constexpr std::uint16_t kTabKinds = 0x6003;
inline constexpr std::uint16_t kCharacter = 0x6004;
inline constexpr std::uint16_t kTypesetting = 0x6005;
inline constexpr std::uint16_t kGeometry = 0x6006;
inline constexpr std::uint16_t kLines = 0x6007;
inline constexpr std::uint16_t kUnits = 0x6008;
inline constexpr std::uint16_t kParagraph32 = 0x6009;
inline constexpr std::uint16_t kTabPositions32 = 0x600A;
}  // namespace frame_layout_tag

// Ids of the tagged record in a frame stream: the first version, the earlier
// save format (16-bit groups) and the current one.
inline constexpr std::uint16_t kFrameLayoutRecordV1 = 0x6666;
inline constexpr std::uint16_t kFrameLayoutRecordEarlier = 0x6667;
inline constexpr std::uint16_t kFrameLayoutRecordCurrent = 0x6668;
// Both directions work in a buffer of this size.
inline constexpr std::size_t kFrameLayoutBufferSize = 1024;

// Nothing specified: the base the record is encoded against.
void InitFrameTextLayoutUnset(FrameTextLayout& record);

// Writes the groups that differ from the unset record, then the end group;
// size includes it. Version 6 takes the 32-bit paragraph and tab groups and
// keeps small patterns; any other the 16-bit ones. 1, or 0 when the output
// is full.
[[nodiscard]] int EncodeFrameTextLayout(std::span<std::uint8_t> output, const FrameTextLayout& record,
                                        int version, std::size_t& size);

// Starts from the unset record and reads groups up to the end group; groups
// of unknown tags are skipped and the ones after them still read. Record
// version 1 reads the character group's pattern in 32 bits. 1 with the bytes
// consumed, or 0 when a group is damaged.
[[nodiscard]] int DecodeFrameTextLayout(std::span<const std::uint8_t> input, FrameTextLayout& record,
                                        int recordVersion, std::size_t& consumed);

// The 56-byte block of the frame drawing kinds, as 32-bit values.
using FrameDrawingBlock = std::array<std::int32_t, 14>;

// Kind 0: 0, 0 and a zero block. Kind 1: 450, 200 and the block of the
// table's entry with its first two per-mille values scaled by the caller's
// first two and its ninth taken from the caller's ninth. Other kinds answer
// kind 1's values and false.
[[nodiscard]] bool GetFrameKindDrawingValues(int kind, const FrameDrawingBlock& caller, std::int32_t& first,
                               std::int32_t& second, FrameDrawingBlock& block);

}  // namespace mavo::ovmavo
