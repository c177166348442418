#pragma once
// The task allocator: blocks that cross a component boundary and are freed by
// whoever receives them, whichever module made them.

#include <cstddef>
#include <string_view>

namespace mavo::platform {

// Null when memory runs out. A block of 0 bytes is still a block.
[[nodiscard]] void* CoTaskMemAlloc(std::size_t bytes);
// Null is allowed.
void CoTaskMemFree(void* block);
// The text and a NUL in a new block; null when memory runs out.
[[nodiscard]] char16_t* CoTaskMemText(std::u16string_view text);
// The bytes a live block was made with; 0 for null.
[[nodiscard]] std::size_t CoTaskMemSize(const void* block);

}  // namespace mavo::platform
