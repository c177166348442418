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
// object loaded from it; out receives iid. With a null clsid, a file that
// names no class or is no compound file is embedded whole as a package
// (package_object.h); the class lookup's error when such a file cannot be read.
[[nodiscard]] HRESULT OleCreateFromFile(const CLSID& clsid, std::u16string_view path, const IID& iid,
                                        IOleClientSite* site, const std::shared_ptr<Storage>& storage, void** out);

}  // namespace mavo::platform
