/*
 * Turns the caret's state into an accelerator table id, and an id into that table's entries.
 * SelectAcceleratorTable tests the special states before the per-mode rows, and its 0 for no table
 * leads FindAcceleratorTable to an empty span.
 */
#include "editor-control/shell/keys/accelerator_tables.h"

#include <algorithm>
#include <array>

namespace mavo::ovmavo {
namespace {

struct CaretModeTables {
  int caretMode;
  std::uint16_t keyAssign1;
  std::uint16_t keyAssign2;
};

// Caret modes 0, 4, 8 and 9 take no commands and have no table.
constexpr std::array<CaretModeTables, 12> kByCaretMode{{
    {1, 205, 228},
    {2, 206, 239},
    {3, 207, 238},
    {5, 208, 245},
    {6, 209, 242},
    {7, 210, 240},
    {10, 211, 247},
    {11, 213, 248},
    {12, 214, 243},
    {13, 227, 246},
    {14, 236, 244},
    {15, 212, 237},
}};

}  // namespace

std::span<const platform::ACCEL> FindAcceleratorTable(std::uint16_t id) {
  const auto tables = AcceleratorTables();
  auto it = std::find_if(tables.begin(), tables.end(), [id](const AcceleratorTable& t) { return t.id == id; });
  return it == tables.end() ? std::span<const platform::ACCEL>() : it->entries;
}

std::uint16_t SelectAcceleratorTable(const AcceleratorState& state) {
  const bool second = state.keyAssign == 2;
  // Comes first so that it also covers modes without a row: mode 0 with key assignment 2 gives
  // 284.
  if (state.moveCursorState) return second ? kMoveCursorAcceleratorTable2 : kMoveCursorAcceleratorTable1;
  // This table serves both key assignments: mode 1 gives 297 with either.
  if (state.caretMode == 1 && state.compatibilityMode) return kCompatibilityAcceleratorTable;
  if (state.caretMode == 2 && state.subModeActive) return kSubModeAcceleratorTable;
  for (const CaretModeTables& t : kByCaretMode) {
    if (t.caretMode == state.caretMode) return second ? t.keyAssign2 : t.keyAssign1;
  }
  return 0;
}

}  // namespace mavo::ovmavo
