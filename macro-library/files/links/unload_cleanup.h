#pragma once
// What the host's window events leave to the library: a document window's
// unload (its browse context dropped, the KEB component told, and after
// the last window the user interface put back into its no-document state),
// and the cursor's compatibility mode kept across a deactivation, since the
// editor resets it while another application has the focus.

#include <cstdint>

namespace mavo::platform {
class IUvraObject;
}  // namespace mavo::platform

namespace mavo::mavolib {

void UnloadDocumentWindow(platform::IUvraObject* window);
// The postcard tools closed when no other window's document needs them.
void ClosePostcardToolsIfUnused();

void ClearCursorV6Mode();
// A mode outside 0 to 2 is kept as 0.
void SaveCursorV6Mode();
void RestoreCursorV6Mode();
[[nodiscard]] std::int32_t SavedCursorV6Mode();
void ResetSavedCursorV6ModeForTests();

void BindUnloadCleanupFunctions();

}  // namespace mavo::mavolib
