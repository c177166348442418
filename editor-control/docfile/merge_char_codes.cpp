/*
 * Maps single character codes by range checks and small tables, holding no state.
 */
#include "editor-control/docfile/merge_char_codes.h"

#include <array>

namespace mavo::ovmavo {
namespace {

// Indexed by the low four bits: 0xFD85 gives entry 5, 0x84AC.
constexpr std::array<std::uint16_t, 16> kBoxDrawing = {0x8140, 0x84AB, 0x84AB, 0x84AB, 0x84AA, 0x84AC,
                                                       0x84AF, 0x84B0, 0x84AA, 0x84AD, 0x84AE, 0x84B2,
                                                       0x84AA, 0x84B1, 0x84B3, 0x84B4};
// Thin and bold lines share this table, so 0x849F and 0x84AA both give 0xFD8C. Going there and
// back may change a code: 0xFD81 maps to 0x84AB, which returns as 0xFD83.
constexpr std::array<std::uint16_t, 11> kLineCodes = {0xFD8C, 0xFD83, 0xFD85, 0xFD89, 0xFD8A, 0xFD86,
                                                      0xFD87, 0xFD8D, 0xFD8B, 0xFD8E, 0xFD8F};

}  // namespace

std::uint16_t MapBoxDrawingCode(std::uint16_t value) {
  if (value >= 0xFD20 && value <= 0xFD2F) return 32;
  if (value >= 0xFD80 && value <= 0xFD8F) return kBoxDrawing[value & 0xF];
  return kNoMappedCode;
}

std::uint16_t MapLineCode(std::uint16_t value) {
  if (value >= 0x849F && value <= 0x84A9) return kLineCodes[value - 0x849F];
  if (value >= 0x84AA && value <= 0x84B4) return kLineCodes[value - 0x84AA];
  return kNoMappedCode;
}

std::int32_t IsUserDefinedCode(std::uint16_t value) {
  return value >= 0xF040 && value <= 0xF9FC ? value : -1;
}

// Tests the high byte's range only; the low byte is not checked.
bool IsDoubleByteLead(std::uint16_t value) {
  return (value >= 0x8100 && value <= 0x9FFF) || (value >= 0xE000 && value <= 0xFCFF);
}

}  // namespace mavo::ovmavo
