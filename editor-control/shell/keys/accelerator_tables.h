#pragma once
// The editor control's accelerator tables, one pair per caret mode that takes
// commands (one per key assignment), and the rule that picks the table for
// the caret's state. The tables are generated data (accelerator_tables_data.cpp).

#include "platform/window/accelerators.h"

#include <cstdint>
#include <span>

namespace mavo::ovmavo {

struct AcceleratorTable {
  std::uint16_t id;
  std::span<const platform::ACCEL> entries;
};

// Table ids with a role of their own.
constexpr std::uint16_t kInitialAcceleratorTable = 205;  // held before the first selection
constexpr std::uint16_t kMoveCursorAcceleratorTable1 = 283;
constexpr std::uint16_t kMoveCursorAcceleratorTable2 = 284;
constexpr std::uint16_t kCompatibilityAcceleratorTable = 297;
constexpr std::uint16_t kSubModeAcceleratorTable = 298;

// Every table, by ascending id.
std::span<const AcceleratorTable> AcceleratorTables();
// The entries of table id; empty for an id that names no table.
std::span<const platform::ACCEL> FindAcceleratorTable(std::uint16_t id);

struct AcceleratorState {
  int caretMode = 0;
  int keyAssign = 1;  // 2 selects the second assignment, anything else the first
  bool compatibilityMode = false;
  bool subModeActive = false;
  bool moveCursorState = false;
};
// The table for the state, 0 for none (no translation).
[[nodiscard]] std::uint16_t SelectAcceleratorTable(const AcceleratorState& state);

}  // namespace mavo::ovmavo
