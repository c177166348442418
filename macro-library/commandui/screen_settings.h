#pragma once
// The screen-settings commands: the grid of the page-image screen, every
// display switch of the three screens (draft, page image, print image), the
// magnification and the pages side by side, written from the dialogs' data
// into the pane's setup objects with the window's repainting held off in
// between, and recorded while a macro is recorded; the switch of screen type
// and of magnification. Also what the compatibility mode's print-image
// toggle switches with.

#include <cstdint>
#include <optional>

namespace mavo::mavolib {

// The screen types and their setup objects.
inline constexpr std::int32_t kDraftScreen = 1;
inline constexpr std::int32_t kImageScreen = 2;
inline constexpr std::int32_t kPrintScreen = 3;

// Switches the current pane's screen type (failures shown, not raised; a
// room that is not built yet is "not done").
void ChangeScreenType(std::int32_t type);

// The recorded zoom code of a dialog choice, none outside the tables.
[[nodiscard]] std::optional<std::int32_t> RecordedDraftZoom(std::int32_t choice);
[[nodiscard]] std::optional<std::int32_t> RecordedImageZoom(std::int32_t choice);
// The "ZoomSpecial" a dialog choice other than 1 writes.
[[nodiscard]] std::int32_t DraftZoomSpecial(std::int32_t choice);
[[nodiscard]] std::int32_t ImageZoomSpecial(std::int32_t choice);

void BindScreenSettingsFunctions();

}  // namespace mavo::mavolib
