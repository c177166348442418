#pragma once
// Accelerator tables: lists of key-to-command entries, and the translation of
// a key message into WM_COMMAND through one of them.

#include "platform/window/window_types.h"

#include <cstdint>
#include <optional>
#include <span>

namespace mavo::platform {

// Entry flags. Without FVIRTKEY the key is a character code.
constexpr std::uint8_t FVIRTKEY = 0x01;
constexpr std::uint8_t FNOINVERT = 0x02;
constexpr std::uint8_t FSHIFT = 0x04;
constexpr std::uint8_t FCONTROL = 0x08;
constexpr std::uint8_t FALT = 0x10;

struct ACCEL {
  std::uint8_t fVirt = 0;
  std::uint16_t key = 0;
  std::uint16_t cmd = 0;
  friend bool operator==(const ACCEL&, const ACCEL&) = default;
};

// A virtual-key entry matches WM_KEYDOWN or WM_SYSKEYDOWN of its key when
// Shift, Ctrl and Alt are down exactly as its flags say; a character entry
// matches WM_CHAR (WM_SYSCHAR with FALT) of its character. The first match
// in the list wins.
std::optional<std::uint16_t> FindAcceleratorCommand(std::span<const ACCEL> entries, const MSG& msg);

// Null for an empty list.
HACCEL CreateAcceleratorTable(std::span<const ACCEL> entries);
[[nodiscard]] bool DestroyAcceleratorTable(HACCEL table);
// Number of entries; 0 for a table that is gone.
[[nodiscard]] std::size_t AcceleratorTableSize(HACCEL table);

// Sends WM_COMMAND (low word the command, high word 1) to target when the
// message matches an entry; answers 1 then, else 0.
[[nodiscard]] int TranslateAccelerator(HWND target, HACCEL table, const MSG& msg);
[[nodiscard]] int TranslateAccelerator(HWND target, std::span<const ACCEL> entries, const MSG& msg);

}  // namespace mavo::platform
