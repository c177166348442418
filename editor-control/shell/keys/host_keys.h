#pragma once
// The keys the control hands to its host as key events before the window sees
// them: one list per caret state and key assignment. The lists are generated
// data (host_keys_data.cpp).

#include <cstdint>
#include <span>

namespace mavo::ovmavo {

// Shift state of a key as the host sees it.
constexpr std::uint8_t kShiftStateShift = 1;
constexpr std::uint8_t kShiftStateCtrl = 2;
constexpr std::uint8_t kShiftStateAlt = 4;

struct HostKey {
  std::uint8_t shift;
  std::uint16_t key;  // virtual key
};

// The state of a list: an edit mode, or the caret's move-cursor state.
constexpr int kHostKeyMoveCursorState = -1;

struct HostKeyList {
  int state;
  std::uint8_t keyAssigns;  // bit 0 key assignment 1, bit 1 key assignment 2
  bool compatibilityMode;   // the list of the compatibility mode, where a mode has one
  std::span<const HostKey> keys;
};

std::span<const HostKeyList> HostKeyLists();

struct HostKeyState {
  int editMode = 0;
  int keyAssign = 1;  // 2 the second assignment, anything else the first
  bool compatibilityMode = false;
  bool moveCursorState = false;
};

// The list of the state: the move-cursor list first, else the edit mode's;
// empty when the state reports no keys.
std::span<const HostKey> SelectHostKeys(const HostKeyState& state);
[[nodiscard]] bool IsHostKey(const HostKeyState& state, std::uint16_t key, std::uint8_t shift);

}  // namespace mavo::ovmavo
