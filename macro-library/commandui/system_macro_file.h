#pragma once
// The user's macro file saved from the system macro collection when the
// collection has changes: nothing for a read-only or unchanged collection,
// else a save under the configured file, whose failure is answered as the
// message number (write-protected disk, any other failure) and shown when
// asked.

#include <cstdint>

namespace mavo::mavolib {

// 0, or the message number of the failure.
[[nodiscard]] std::int32_t SaveSystemMacroFileOf(std::int32_t showFlag);

// Binds it where the macro services look for it.
void BindSystemMacroFileSave();

}  // namespace mavo::mavolib
