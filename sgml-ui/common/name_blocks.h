#pragma once
// The names the parser hands back in a movable block, one after another,
// each NUL-terminated.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/memory/global_block.h"

namespace mavo::sgml {

// count names from the block, which is freed; nothing when the count is
// negative or the block cannot be locked while names are due.
[[nodiscard]] std::optional<std::vector<std::u16string>> TakeBlockNames(platform::HGLOBAL block, std::int32_t count);

}  // namespace mavo::sgml
