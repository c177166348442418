#pragma once
// Movable global memory blocks: zero-filled byte blocks handed between
// modules by handle, freed by whoever receives them. Parser lists, paths and
// error tables cross the SGML modules in them.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mavo::platform {

struct GlobalBlockData;
// Null is no block. A handle travels as a machine word.
using HGLOBAL = GlobalBlockData*;

// A zero-filled block of bytes (at least one byte is kept); null when memory
// runs out or the allocation-failure injection hits.
[[nodiscard]] HGLOBAL GlobalAlloc(std::size_t bytes);
// Null for a null handle; the bytes stay where they are until the block grows.
[[nodiscard]] void* GlobalLock(HGLOBAL block);
void GlobalUnlock(HGLOBAL block);
[[nodiscard]] std::size_t GlobalSize(HGLOBAL block);
// Grows or shrinks the block, new bytes zero; false (block unchanged) on failure.
[[nodiscard]] bool GlobalReAlloc(HGLOBAL block, std::size_t bytes);
// Null is ignored.
void GlobalFree(HGLOBAL block);

// Blocks of UTF-16 units: a text and its NUL; a list of NUL-terminated
// texts closed by an empty one.
[[nodiscard]] HGLOBAL GlobalText(std::u16string_view text);
// Appends one text and its NUL to a list being built (no closing text);
// false when the block cannot grow.
[[nodiscard]] bool GlobalAppendText(HGLOBAL block, std::size_t& units, std::u16string_view text);
// The block's units as a text up to its first NUL (or its end).
[[nodiscard]] std::u16string_view GlobalTextOf(HGLOBAL block);

}  // namespace mavo::platform
