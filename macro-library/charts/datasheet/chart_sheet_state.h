#pragma once
// What the data-sheet functions keep between calls, for the whole module and
// no chart in particular: the update-mode holder, the saved series counts,
// the sheet snapshot and the shown values. Each save, switch or fill replaces
// its part whole; the library's release empties all of it.

#include <cstdint>
#include <utility>
#include <vector>

#include "editor-control/automation/macro_value.h"

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

// One column of a group as it was read: its values and its cells' patterns
// from row 2 (element i for sheet row i + 1).
struct SheetColumnCopy {
  std::int32_t column = 0;
  std::int32_t series = 0;
  std::int32_t code = 0;
  automation::MacroValue values;
  std::vector<std::int32_t> patterns;
};

// A group's name cells (by series from 1, element 0 unused) and columns.
struct SheetGroupCopy {
  std::vector<automation::MacroValue> names;
  std::vector<std::int32_t> namePatterns;
  std::vector<SheetColumnCopy> columns;
  std::int32_t lastColumn = 0;
  // The series and value code of each column (element 0 for column 1).
  std::vector<std::pair<std::int32_t, std::int32_t>> columnMap;
  bool filled = false;
};

struct ChartSheetState {
  platform::IUvraObject* updateHolder = nullptr;
  std::int32_t savedCounts[2] = {0, 0};
  bool saved = false;  // a save happened in this process
  std::int32_t rowCount = 0;
  automation::MacroValue categories;
  std::vector<std::int32_t> categoryPatterns;
  SheetGroupCopy groups[2];
  automation::MacroValue shownCategories;
  SheetGroupCopy shownGroups[2];
};

ChartSheetState& SheetState();
// Holds object (a reference of its own) in place of what the holder held,
// which is released; null holds none.
void SetUpdateModeHolder(platform::IUvraObject* object);
// The holder released and everything emptied, as when the module started.
void ReleaseChartSheetState();
void ResetChartSheetStateForTests();

}  // namespace mavo::mavolib
