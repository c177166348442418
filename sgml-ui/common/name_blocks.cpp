#include "sgml-ui/common/name_blocks.h"

namespace mavo::sgml {

std::optional<std::vector<std::u16string>> TakeBlockNames(platform::HGLOBAL block, std::int32_t count) {
  const auto* units = block ? static_cast<const char16_t*>(platform::GlobalLock(block)) : nullptr;
  if (count < 0 || (count > 0 && !units)) {
    platform::GlobalFree(block);
    return std::nullopt;
  }
  std::vector<std::u16string> names;
  const std::size_t size = block ? platform::GlobalSize(block) / sizeof(char16_t) : 0;
  std::size_t at = 0;
  for (std::int32_t i = 0; i < count && at < size; ++i) {
    std::u16string name;
    while (at < size && units[at]) name.push_back(units[at++]);
    ++at;
    names.push_back(std::move(name));
  }
  platform::GlobalFree(block);
  return names;
}

}  // namespace mavo::sgml
