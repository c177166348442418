#pragma once
// Designated ranges saved as a file of their own, and page styles given to
// or taken from designated ranges; each command remembers the range unit
// it was designated in for its next run. Also the one dialog object the
// host's page-style dialogs keep.

namespace mavo::mavolib {

void BindPartialSaveCommandFunctions();
// The range units back to their start and the kept dialog object let go.
void ResetPartialSaveForTests();
void ReleasePartialSaveObjects();

}  // namespace mavo::mavolib
