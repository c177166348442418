#pragma once
// Small routines the library's operations share: owned string slots, the
// check of a file named by a path, growing a block, and the SGML escapes of
// a text.

#include <cstdint>

#include "platform/memory/global_block.h"

namespace mavo::sgml {

// Escape flags of EscapeText.
inline constexpr std::uint32_t kEscapeLess = 0x1;
inline constexpr std::uint32_t kEscapeGreater = 0x2;
inline constexpr std::uint32_t kEscapeAmpersand = 0x4;
inline constexpr std::uint32_t kEscapeQuote = 0x8;

// Frees the slot's string and empties the slot.
void FreeString(char16_t*& slot);
// A copy of count units of text (all for a negative count) replaces the
// slot's string; a null text leaves the slot empty. False when memory ran out
// (the slot keeps its string).
[[nodiscard]] bool ReplaceString(char16_t*& slot, const char16_t* text, std::int32_t count);
// 0 for an empty path or a missing file; 1 for an existing plain file; -1
// for anything else (a folder, a device, a failure).
[[nodiscard]] std::int32_t CheckFilePath(const char* ansiPath);
// 0 when the block holds more than bytes already or was grown (zero-filled)
// to them; a missing block is made of at least 1024 bytes. -1 when that
// fails, the old block kept.
[[nodiscard]] std::int32_t GrowBlock(platform::HGLOBAL* block, std::size_t bytes);
// The units in a new block ending with a NUL: carriage returns and line
// feeds each one line feed, other units below 32 a blank, and by the flags
// '<', '>', '&' and '"' as their entity references. Null when memory runs out.
[[nodiscard]] platform::HGLOBAL EscapeText(const char16_t* text, std::int32_t count, std::uint32_t flags);
// In place: carriage returns and line feeds become line feeds, every other
// unit from 0 to 30 a blank; the number of line feeds.
std::int32_t NormalizeLineEnds(char16_t* text, std::int32_t count);

}  // namespace mavo::sgml
