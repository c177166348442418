#pragma once
// The class a file of a given name is opened with: a compound file names its
// own class; any other file, and one that does not exist yet, the class that
// the ProgID registered for its extension names.

#include <memory>
#include <string_view>

#include "platform/com/guid.h"
#include "platform/com/result.h"
#include "platform/com/unknown.h"

namespace mavo::platform {

constexpr HRESULT MK_E_INVALIDEXTENSION = MakeResult(0x800401E6);

class IOleClientSite;
class Storage;

// S_OK with the class; MK_E_INVALIDEXTENSION when the file names none.
[[nodiscard]] HRESULT GetClassFile(std::u16string_view path, CLSID& out);

// A new object holding a copy of the file, of the file's class (clsid when
// not null): the compound file's elements are copied into storage and the
// object loaded from it; out receives iid. The class lookup's error when the
// file names no class; a file that is no compound file is not loaded.
[[nodiscard]] HRESULT OleCreateFromFile(const CLSID& clsid, std::u16string_view path, const IID& iid,
                                        IOleClientSite* site, const std::shared_ptr<Storage>& storage, void** out);

}  // namespace mavo::platform
