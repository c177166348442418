/*
 * Pure integer and byte tests without shared state, whose order of truncating divisions decides
 * the results.
 */
#include "editor-control/docfile/oldformat/record_values.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr std::uint8_t kTagByte = 0x1C;
constexpr std::uint8_t kQuoteByte = 0x22;
constexpr std::uint16_t kLengthFlag = 0x8000;
constexpr std::uint16_t kLengthMask = 0x7FFF;
constexpr std::uint16_t kRoundUpFlag = 0x2;
constexpr std::int32_t kLengthKind = 8;
constexpr std::uint16_t kMostPlainKind = 7;

bool IsShiftJisLead(std::uint8_t b) { return (b >= 0x80 && b <= 0x9F) || b >= 0xE0; }

}  // namespace

// Size 141: 25380 + 127 = 25507, cut to 100 * 254 = 25400, less 127 is 25273, / 72 = 351, plus 1 =
// 352. Size 0 stays 0, as -127 / 72 truncates to -1.
std::int32_t RecordSizeToPageUnits(std::int32_t size) { return ((size * 180 + 127) / 254 * 254 - 127) / 72 + 1; }

bool IsOldLeadByte(const std::uint8_t* bytes) {
  if (!bytes) return true;
  if (bytes[0] == kTagByte) return bytes[1] >= 0x40;
  return IsShiftJisLead(bytes[0]);
}

bool IsBadOldPair(const std::uint8_t* bytes) {
  if (IsShiftJisLead(bytes[0])) return bytes[1] < 0x40 || bytes[1] > 0xFC || bytes[1] == 0x7F;
  return bytes[0] == kTagByte && bytes[1] == kQuoteByte;
}

SizeFlags DecodeSizeFlags(std::uint16_t flags) {
  if (flags & kLengthFlag) {
    // 0x800B: 11 * 5 / 2 truncates to 27, and bit 0x2 lifts it to 28.
    return {kLengthKind, (flags & kLengthMask) * 5 / 2 + ((flags & kRoundUpFlag) ? 1 : 0)};
  }
  return {flags <= kMostPlainKind ? flags : 0, 0};
}

}  // namespace mavo::ovmavo::oldformat
