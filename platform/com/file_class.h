#pragma once
// The class a file of a given name is opened with: a compound file names its
// own class; any other file, and one that does not exist yet, the class that
// the ProgID registered for its extension names.

#include <string_view>

#include "platform/com/guid.h"
#include "platform/com/result.h"

namespace mavo::platform {

constexpr HRESULT MK_E_INVALIDEXTENSION = MakeResult(0x800401E6);

// S_OK with the class; MK_E_INVALIDEXTENSION when the file names none.
[[nodiscard]] HRESULT GetClassFile(std::u16string_view path, CLSID& out);

}  // namespace mavo::platform
