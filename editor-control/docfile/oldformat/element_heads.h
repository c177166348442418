#pragma once
// The fixed heads of an older body: the head of every element record (byte
// 0x1E) in its short and long form, the heads of an element's parts and of
// line records, a small written record, and the size word that follows the
// size escape 0x12. All numbers little-endian.

#include <cstddef>
#include <cstdint>

namespace mavo::ovmavo::oldformat {

class ByteCursor;

inline constexpr std::uint8_t kElementMarker = 0x1E;
inline constexpr std::size_t kElementHeadSize = 12;
inline constexpr std::size_t kElementHeadExSize = 30;
inline constexpr std::size_t kPartHeadSize = 12;
inline constexpr std::size_t kShortHeadSize = 4;
inline constexpr std::size_t kSmallRecordSize = 8;
inline constexpr std::size_t kSizeWordSize = 2;
// Flag bits that are read and written; the others read and write as 0.
inline constexpr std::uint32_t kElementFlagsMask = 0x001FFF3F;
inline constexpr std::uint32_t kElementFlags2Mask = 0x003F1F7F;

struct ElementHead {
  std::uint8_t marker = 0;
  std::uint8_t headFlags = 0;
  std::uint16_t length = 0;  // whole record with its parts
  std::uint16_t width = 0;   // half-width cells in the line
  std::uint16_t kind = 0;
  std::uint32_t flags = 0;
};

struct ElementHeadEx {
  ElementHead head;
  std::uint32_t flags2 = 0;
  std::uint8_t byte16 = 0;
  std::uint8_t byte17 = 0;
  std::int16_t value18 = 0;
  std::int16_t value20 = 0;
  std::int16_t value22 = 0;
  std::int16_t value24 = 0;
  std::int16_t value26 = 0;  // the element's number where the kind is numbered
  std::uint16_t extraLength = 0;  // fixed data after the 30 bytes, before the parts
};

struct PartHead {
  std::uint8_t partMarker = 0;
  std::uint8_t partFlags = 0;
  std::int16_t partLength = 0;  // the part with its head
  std::int16_t values[4] = {};
};

struct ShortHead {
  std::uint8_t shortKind = 0;
  std::int16_t shortLength = 0;
};

struct SmallRecord {
  std::uint8_t byte0 = 0;
  std::uint8_t byte1 = 0;
  std::int16_t value2 = 0;
  std::int16_t value4 = 0;
  bool flag = false;
};

struct SizeSpec {
  bool absolute = false;
  std::uint16_t pointSize = 0;  // absolute: 12 bits
  bool bit14 = false;
  std::uint8_t widthCode = 0;   // relative: 1 half, 2 double, else normal
  std::uint8_t heightCode = 0;
  bool bit8 = false;
  bool twoThirds = false;
};

inline constexpr std::uint16_t kSizeWordAbsolute = 0x8000;
inline constexpr std::uint8_t kSizeCodeHalf = 1;
inline constexpr std::uint8_t kSizeCodeDouble = 2;

// Each decoder answers the bytes consumed, or 0 with the destination
// untouched when fewer are available than the head needs.
std::size_t DecodeElementHead(const std::uint8_t* bytes, std::size_t available, ElementHead& head);
std::size_t DecodeElementHeadEx(const std::uint8_t* bytes, std::size_t available, ElementHeadEx& head);
std::size_t DecodePartHead(const std::uint8_t* bytes, std::size_t available, PartHead& head);
std::size_t DecodeShortHead(const std::uint8_t* bytes, std::size_t available, ShortHead& head);
std::size_t DecodeSizeWord(const std::uint8_t* bytes, std::size_t available, SizeSpec& size);
SizeSpec DecodeSizeWord(std::uint16_t word);

// Each encoder writes the whole head (bits outside the kept sets as 0) and
// answers the bytes written.
std::size_t EncodeElementHead(const ElementHead& head, std::uint8_t* out);
std::size_t EncodeElementHead(const ElementHead& head, ByteCursor& out);
std::size_t EncodeElementHeadEx(const ElementHeadEx& head, std::uint8_t* out);
std::size_t EncodePartHead(const PartHead& head, std::uint8_t* out);
std::size_t EncodeShortHead(const ShortHead& head, std::uint8_t* out);
std::size_t EncodeSmallRecord(const SmallRecord& record, std::uint8_t* out);

}  // namespace mavo::ovmavo::oldformat
