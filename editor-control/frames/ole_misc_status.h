#pragma once
// An object's miscellaneous status for its content, asked of the object and,
// when it refers there, of its class's registry entry.

#include <cstdint>

#include "platform/com/guid.h"
#include "platform/com/ole_object.h"

namespace mavo::ovmavo {

// The object is composed anew for every size its container gives it.
inline constexpr std::uint32_t kMiscRecomposeOnResize = 0x1;

// False when neither the object nor the registry says; status keeps what was read.
bool ReadContentMiscStatus(platform::IOleObject* object, const platform::CLSID& clsid, std::uint32_t& status);

}  // namespace mavo::ovmavo
