#pragma once
// The document-file class as the module serves it (internal to the module).

#include "platform/com/guid.h"
#include "platform/com/module_lifetime.h"
#include "platform/com/result.h"

namespace mavo::platform::docutil {

// The module's one lifetime count.
ModuleLifetime& UtilityModule();
[[nodiscard]] HRESULT ServeDocumentFile(const GUID* clsid, const GUID* iid, void** out);

}  // namespace mavo::platform::docutil
