/*
 * Keeps each global block as a heap object around a byte vector, whose address is the handle.
 * Locking merely hands out the vector's data pointer and unlocking does nothing, so a pointer must
 * be fetched again after the block grows. The text functions build on the same calls and rely on
 * new bytes being zero.
 */
#include "platform/memory/global_block.h"

#include <cstring>
#include <new>
#include <vector>

#include "platform/memory/movable_block.h"

namespace mavo::platform {

struct GlobalBlockData {
  std::vector<std::uint8_t> bytes;
};

HGLOBAL GlobalAlloc(std::size_t bytes) {
  if (AllocationFails()) return nullptr;
  auto* block = new (std::nothrow) GlobalBlockData;
  if (!block) return nullptr;
  try {
    // A request for 0 bytes gives a block whose size reads 1.
    block->bytes.assign(bytes ? bytes : 1, 0);
  } catch (const std::bad_alloc&) {
    delete block;
    return nullptr;
  }
  return block;
}

void* GlobalLock(HGLOBAL block) { return block ? block->bytes.data() : nullptr; }

void GlobalUnlock(HGLOBAL) {}

std::size_t GlobalSize(HGLOBAL block) { return block ? block->bytes.size() : 0; }

bool GlobalReAlloc(HGLOBAL block, std::size_t bytes) {
  if (!block || AllocationFails()) return false;
  try {
    block->bytes.resize(bytes ? bytes : 1, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void GlobalFree(HGLOBAL block) { delete block; }

HGLOBAL GlobalText(std::u16string_view text) {
  // The extra unit is the NUL, already there from the zero fill.
  HGLOBAL block = GlobalAlloc((text.size() + 1) * sizeof(char16_t));
  if (block && !text.empty()) std::memcpy(GlobalLock(block), text.data(), text.size() * sizeof(char16_t));
  return block;
}

bool GlobalAppendText(HGLOBAL block, std::size_t& units, std::u16string_view text) {
  // Room for the closing empty text stays behind every append.
  const std::size_t need = (units + text.size() + 2) * sizeof(char16_t);
  if (!block) return false;
  if (GlobalSize(block) < need && !GlobalReAlloc(block, need)) return false;
  auto* at = static_cast<char16_t*>(GlobalLock(block)) + units;
  if (!text.empty()) std::memcpy(at, text.data(), text.size() * sizeof(char16_t));
  at[text.size()] = 0;
  units += text.size() + 1;
  return true;
}

std::u16string_view GlobalTextOf(HGLOBAL block) {
  if (!block) return {};
  const auto* units = reinterpret_cast<const char16_t*>(block->bytes.data());
  // An odd last byte is left out. The view points into the block and dies with it.
  const std::size_t max = block->bytes.size() / sizeof(char16_t);
  std::size_t n = 0;
  while (n < max && units[n]) ++n;
  return {units, n};
}

}  // namespace mavo::platform
