#pragma once
// The end of every command that worked on designated ranges: the ranges are
// released or the caret's former selection comes back, and the undo group
// the designation opened closes. Beside it, the small selection queries and
// the launch of a command chosen in the help, at once or after the user has
// designated what it needs.

#include <cstdint>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

void RestoreRangesAfterCommand(std::int32_t act);
[[nodiscard]] bool IsRangeSelected();
[[nodiscard]] std::int32_t ShowsCommandGuidance();
void RunCommandById(std::int32_t id);
void RunCommandAfterDesignation(std::int32_t id, std::int32_t kind);
// Each answers 0 (or does nothing) when its by-name call raises.
[[nodiscard]] std::int32_t CountRanges();
[[nodiscard]] std::int32_t CountFrameSelections();
void ReleaseAllRanges();
[[nodiscard]] std::int32_t QueryCommandEnabled(std::int32_t id);
// Keeps a counted reference to the object (null forgets the one held).
void SetSelectedContent(platform::IUvraObject* object);
// Borrowed, or null.
[[nodiscard]] platform::IUvraObject* GetSelectedContent();

// The held content goes with the library object.
void ReleaseSelectedContent();

void BindSelectionRestoreFunctions();

}  // namespace mavo::mavolib
