/*
 * Gives clipboard format names process-wide numbers and turns numbers back into names. Two maps
 * behind one mutex are filled together: one finds a number by upper-cased name, the other keeps
 * the spelling first registered. Entries are never removed, so a number keeps its meaning while
 * the process runs.
 */
#include "platform/com/data_transfer.h"

#include <map>
#include <mutex>

namespace mavo::platform {
namespace {

constexpr std::uint32_t kLastRegisteredClipboardFormat = 0xFFFF;

struct Registry {
  std::mutex lock;
  std::map<std::u16string, std::uint16_t> numbers;  // by upper-cased name
  std::map<std::uint16_t, std::u16string> names;
  // Wider than the 16-bit numbers, so after 0xFFFF it reaches 0x10000 and stays there as the sign
  // of a full range instead of wrapping to 0.
  std::uint32_t next = kFirstRegisteredClipboardFormat;
};

Registry& Formats() {
  static Registry r;
  return r;
}

// Format names are compared without case in the ASCII letters.
std::u16string Key(std::u16string_view name) {
  std::u16string key(name);
  for (char16_t& c : key) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return key;
}

}  // namespace

std::uint16_t RegisterClipboardFormat(std::u16string_view name) {
  if (name.empty()) return 0;
  std::u16string key = Key(name);
  Registry& r = Formats();
  std::lock_guard guard(r.lock);
  if (auto it = r.numbers.find(key); it != r.numbers.end()) return it->second;
  if (r.next > kLastRegisteredClipboardFormat) return 0;
  const auto format = static_cast<std::uint16_t>(r.next++);
  r.numbers.emplace(std::move(key), format);
  r.names.emplace(format, std::u16string(name));
  return format;
}

std::u16string GetClipboardFormatName(std::uint16_t format) {
  Registry& r = Formats();
  std::lock_guard guard(r.lock);
  const auto it = r.names.find(format);
  return it == r.names.end() ? std::u16string() : it->second;
}

}  // namespace mavo::platform
