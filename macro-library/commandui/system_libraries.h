#pragma once
// The system macro libraries of the current system project, loaded while a
// command needs them: a use count and an age rank per kind, the two libraries
// released most recently kept loaded, the one that falls out of those two
// places unloaded; and the drawing library's one extra hold.

#include <cstdint>

namespace mavo::mavolib {

// A kind outside the table (4, 6, 7, 8, 13-17) does nothing.
void AcquireSystemLibraryKind(std::int32_t kind);
void ReleaseSystemLibraryKind(std::int32_t kind);
// The library object's end: every count and rank forgotten (the host's
// project keeps what it loaded).
void ForgetSystemLibraryState();
void BindSystemLibraryFunctions();

}  // namespace mavo::mavolib
