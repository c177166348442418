#pragma once
// Value routines the older format's readers, writers and converters share:
// sizes in 1/40 mm to page units, the double-byte tests of old characters and
// the size flags of a record. Little-endian values at a cursor are
// ByteCursor's, at a stream stream_values.h's.

#include <cstdint>

namespace mavo::ovmavo::oldformat {

// A record size (1/40 mm) to hundredths of a millimetre through tenths of
// a point, rounding as the older format does: 141 gives 352.
[[nodiscard]] std::int32_t RecordSizeToPageUnits(std::int32_t size);

// True for no character, a Shift-JIS first byte (0x80-0x9F, 0xE0 and up) and
// the tag byte 0x1C followed by a byte of at least 0x40.
[[nodiscard]] bool IsOldLeadByte(const std::uint8_t* bytes);
// For a Shift-JIS first byte: true when the second byte is below 0x40,
// above 0xFC or 0x7F; otherwise true only for the pair 0x1C 0x22.
[[nodiscard]] bool IsBadOldPair(const std::uint8_t* bytes);

// Size flags: with bit 0x8000, kind 8 and (flags & 0x7FFF) * 5 / 2, plus 1
// when bit 0x2 is set; otherwise the kind is the flags when 0-7 (else 0)
// and the length 0.
struct SizeFlags {
  std::int32_t kind = 0;
  std::int32_t length = 0;
};
[[nodiscard]] SizeFlags DecodeSizeFlags(std::uint16_t flags);

}  // namespace mavo::ovmavo::oldformat
