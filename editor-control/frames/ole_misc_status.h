#pragma once
// An object's miscellaneous status for its content, asked of the object and,
// when it refers there, of its class's registry entry.

#include <cstdint>

#include "platform/com/guid.h"
#include "platform/com/ole_object.h"

namespace mavo::ovmavo {

// False when neither the object nor the registry says; status keeps what was read.
bool ReadContentMiscStatus(platform::IOleObject* object, const platform::CLSID& clsid, std::uint32_t& status);

}  // namespace mavo::ovmavo
