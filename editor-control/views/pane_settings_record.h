#pragma once
// A pane's settings as the undo log keeps them: the pane's window id, then
// the settings' blocks in their stored form, one after the other in the
// record's order, the rest of the 676 bytes zeros.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace mavo::ovmavo {

class CSettingsBlock;
class ViewSettings;

inline constexpr std::size_t kPaneSettingsRecordSize = 680;
inline constexpr std::size_t kPaneSettingsImageSize = kPaneSettingsRecordSize - 4;

// The blocks of the settings in the order the image holds them: common,
// draft, page image, grid, option, print.
std::array<CSettingsBlock*, 6> PaneSettingsBlocks(ViewSettings& settings);

// Reads an image into settings; fields no block stores keep their values.
// False when the image is shorter than its blocks.
[[nodiscard]] bool ReadPaneSettingsImage(std::span<const std::uint8_t> image, ViewSettings& settings);

}  // namespace mavo::ovmavo
