/*
 * Hands out message numbers in rising order from one locked map that is keyed by the upper-case
 * name.
 */
#include "platform/window/registered_messages.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <string>

namespace mavo::platform {
namespace {

struct Registry {
  std::mutex lock;
  std::map<std::string, std::uint32_t> numbers;
  std::uint32_t next = kFirstRegisteredMessage;
};

Registry& Messages() {
  static Registry r;
  return r;
}

}  // namespace

std::uint32_t RegisterWindowMessage(std::string_view name) {
  if (name.empty()) return 0;
  std::string key(name);
  // The unsigned char parameter matters: toupper is undefined for negative values other than EOF.
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  auto& r = Messages();
  std::lock_guard guard(r.lock);
  if (auto it = r.numbers.find(key); it != r.numbers.end()) return it->second;
  // The lookup comes first, so known names keep their number after the range has run out.
  if (r.next > kLastRegisteredMessage) return 0;
  r.numbers.emplace(std::move(key), r.next);
  return r.next++;
}

}  // namespace mavo::platform
