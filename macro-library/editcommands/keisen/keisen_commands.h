#pragma once
// The ruled-line commands' functions bound by name, and the mode restored
// when its window is activated again.

#include <cstdint>

namespace mavo::mavolib {

void BindKeisenCommandFunctions();
// A drawing mode or a line or column operation an activation restores, each
// under the guard of its command.
void ResumeKeisenDraw(std::int32_t operation);
void ResumeKeisenLineColumnOperation(std::int32_t type);

}  // namespace mavo::mavolib
