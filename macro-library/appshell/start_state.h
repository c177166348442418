#pragma once
// What the command line leaves for the rest of the start and for macros: the
// requests it carried, the edit tool's file, the TSR and forum switches and
// the main window's placement.

#include <cstdint>
#include <string>

namespace mavo::mavolib {

inline constexpr std::int32_t kPlacementUnset = static_cast<std::int32_t>(0x80000000u);
inline constexpr std::int32_t kEditToolOpen = 1;
inline constexpr std::int32_t kEditToolNew = 16;

struct StartState {
  std::int32_t openRequested = 0;
  std::int32_t sgmlRequested = 0;
  std::int32_t editToolMode = 0;
  std::u16string kebExecFullName;
  std::int32_t tsrFlag = 0;
  std::int32_t forumInfFlag = 0;
  std::u16string forumInfText;
  std::int32_t startLeft = kPlacementUnset;
  std::int32_t startTop = kPlacementUnset;
  std::int32_t startWidth = kPlacementUnset;
  std::int32_t startHeight = kPlacementUnset;
};
StartState& StartValues();
void ResetStartStateForTests();

// A non-zero value adds its bits; 0 clears them all.
void SetEditToolMode(std::int32_t value);

void BindStartStateFunctions();

}  // namespace mavo::mavolib
