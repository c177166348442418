/*
 * Reads a whole file into memory, recognises its form by the first two bytes and hands out the
 * text as UTF-16. The text lies behind a 16-byte header in one block, so callers hold a pointer
 * into the block, not to its start. MakeBlock enters that pointer in a shared, locked set, and
 * FreeTextFile deletes only what it can remove from there.
 */
#include "sgml-ui/common/text_file.h"

#include <cstring>
#include <fstream>
#include <mutex>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "platform/memory/byte_order.h"
#include "platform/text/codepage.h"
#include "sgml-ui/common/sgml_paths.h"

namespace mavo::sgml {
namespace {

// Header of a loaded text, 16 bytes before it: the mark, a stamp of the
// block's own address, two zero words.
constexpr std::size_t kHeaderBytes = 16;

// Blocks handed out: FreeTextFile releases only these, whatever a pointer's
// neighbourhood holds.
struct Loaded {
  std::mutex lock;
  std::set<const char16_t*> texts;
};

Loaded& Blocks() {
  static Loaded loaded;
  return loaded;
}

const char16_t* MakeBlock(std::uint32_t mark, const std::u16string& text) {
  auto* block = new (std::nothrow) std::uint8_t[kHeaderBytes + (text.size() + 1) * sizeof(char16_t)];
  if (!block) return nullptr;
  const auto stamp = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(block));
  const std::uint32_t header[4] = {mark, stamp, 0, 0};
  std::memcpy(block, header, sizeof header);
  auto* units = reinterpret_cast<char16_t*>(block + kHeaderBytes);
  std::memcpy(units, text.data(), text.size() * sizeof(char16_t));
  units[text.size()] = 0;
  std::lock_guard guard(Blocks().lock);
  Blocks().texts.insert(units);
  return units;
}

}  // namespace

const char16_t* LoadTextFile(const char16_t* path, std::uint32_t* mark) {
  if (!path || !path[0]) return nullptr;
  std::ifstream in(HostPath(path), std::ios::binary | std::ios::ate);
  if (!in) return nullptr;
  const std::streamoff size = in.tellg();
  // The file was opened at its end, so tellg gives its size, and an oversized one is refused
  // before memory is taken.
  if (size < 0 || static_cast<std::uint64_t>(size) > kTextFileLimit) return nullptr;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  if (!in.read(bytes.data(), size)) return nullptr;
  std::uint32_t found = kTextAnsi;
  std::u16string text;
  const auto* b = reinterpret_cast<const std::uint8_t*>(bytes.data());
  // Read little-endian, the bytes FF FE give 0xFEFF and FE FF give 0xFFFE.
  const std::uint16_t first = bytes.size() >= 2 ? platform::GetLe16(b) : 0;
  if (first == kTextUtf16 || first == kTextUtf16Swapped) {
    found = first;
    const bool swapped = first == kTextUtf16Swapped;
    // Starts behind the mark; an odd last byte is dropped.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
      text.push_back(static_cast<char16_t>(swapped ? platform::GetBe16(b + i) : platform::GetLe16(b + i)));
    }
  } else {
    text = platform::AnsiToUnicode(bytes);
  }
  if (mark) *mark = found;
  return text.empty() ? nullptr : MakeBlock(found, text);
}

void FreeTextFile(const char16_t* text) {
  {
    std::lock_guard guard(Blocks().lock);
    // Removal happens under the lock, so of two frees of one text only one reaches the delete.
    if (!text || Blocks().texts.erase(text) == 0) return;
  }
  delete[] (reinterpret_cast<const std::uint8_t*>(text) - kHeaderBytes);
}

}  // namespace mavo::sgml
