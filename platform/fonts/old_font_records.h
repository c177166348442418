#pragma once
// The text library's fonts of the older document format: a 64-byte record
// (little-endian) that names a font by an old number at offset 2 and its
// face (Shift-JIS, offset 32). The faces the library offers carry the old
// numbers 1 to 6; another face gets a number from its name, 0x100 or above.

#include <cstddef>
#include <cstdint>

#include "platform/fonts/text_library.h"

namespace mavo::platform {

inline constexpr std::size_t kTexOldFontSize = 64;
// Answer bits of TexBlockToOldRecord.
inline constexpr int kTexOldDone = 0x1;
inline constexpr int kTexOldItalic = 0x2;
inline constexpr int kTexOldBold = 0x4;
// The library's own description of an old number; false for a number of
// no face it offers.
[[nodiscard]] bool TexOldNumberToBlock(std::uint16_t number, TexFontBlock* out);
// False for a record without a face or of number 0.
[[nodiscard]] bool TexOldRecordToBlock(const std::uint8_t* record, TexFontBlock* out);
// 0 when the block names no face, else the answer bits.
[[nodiscard]] int TexBlockToOldRecord(const TexFontBlock& block, std::uint8_t* record);
// The face of a library font index (from 0, the order of TexEnumFonts).
[[nodiscard]] bool TexFontByIndex(int index, TexFontBlock* out);

}  // namespace mavo::platform
