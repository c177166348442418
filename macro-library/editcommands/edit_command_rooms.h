#pragma once
// The editing commands' rooms as the module binds them: their functions by
// name, their state back to the start for tests, and their held objects let
// go with the library object.

namespace mavo::mavolib {

void BindEditCommandFunctions();
void ResetEditCommandsForTests();
void ReleaseEditCommandObjects();

}  // namespace mavo::mavolib
