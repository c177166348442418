#include "platform/com/task_memory.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace mavo::platform {
namespace {

// Each block carries its size in front, so that a receiver can check a
// counted string against the block it came in.
constexpr std::size_t kHeader = alignof(std::max_align_t);

}  // namespace

void* CoTaskMemAlloc(std::size_t bytes) {
  if (bytes > static_cast<std::size_t>(-1) - kHeader) return nullptr;
  auto* raw = static_cast<unsigned char*>(std::malloc(bytes + kHeader));
  if (!raw) return nullptr;
  std::memcpy(raw, &bytes, sizeof bytes);
  return raw + kHeader;
}

void CoTaskMemFree(void* block) {
  if (block) std::free(static_cast<unsigned char*>(block) - kHeader);
}

std::size_t CoTaskMemSize(const void* block) {
  if (!block) return 0;
  std::size_t bytes = 0;
  std::memcpy(&bytes, static_cast<const unsigned char*>(block) - kHeader, sizeof bytes);
  return bytes;
}

char16_t* CoTaskMemText(std::u16string_view text) {
  auto* out = static_cast<char16_t*>(CoTaskMemAlloc((text.size() + 1) * sizeof(char16_t)));
  if (!out) return nullptr;
  if (!text.empty()) std::memcpy(out, text.data(), text.size() * sizeof(char16_t));
  out[text.size()] = u'\0';
  return out;
}

}  // namespace mavo::platform
