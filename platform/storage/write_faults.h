#pragma once
// For tests of the callers' failure paths: a storage whose writes fail as
// planned, as a full disk would make them.

#include "platform/com/result.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace mavo::platform {

class Storage;

// A new memory root under which every write into a stream named stream (in
// any folder) fails with STG_E_MEDIUMFULL once the first `passing` such
// writes went through.
[[nodiscard]] HRESULT CreateFailingMemoryCompoundFile(std::u16string_view stream, std::uint32_t passing,
                                                      std::shared_ptr<Storage>* out);

}  // namespace mavo::platform
