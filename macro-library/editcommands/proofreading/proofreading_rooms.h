#pragma once
// The proofreading settings, dictionaries, component slots, messages and
// hyphenation as the editing commands' rooms bind them.

namespace mavo::mavolib {

void BindProofreadingFunctions();
void ResetProofreadingForTests();
// The kept values and held objects let go with the library object.
void ReleaseProofreadingRoomObjects();

}  // namespace mavo::mavolib
