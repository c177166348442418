/*
 * Owns the one state object the data-sheet functions share and the counted reference held in it,
 * from first use until it is released.
 */
#include "macro-library/charts/datasheet/chart_sheet_state.h"

#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

ChartSheetState& SheetState() {
  static ChartSheetState state;
  return state;
}

void SetUpdateModeHolder(platform::IUvraObject* object) {
  ChartSheetState& s = SheetState();
  // The new reference is taken before the old one is released, so setting the object already held
  // can't drop its last reference.
  if (object) object->AddRef();
  platform::IUvraObject* old = s.updateHolder;
  s.updateHolder = object;
  if (old) old->Release();
}

void ReleaseChartSheetState() {
  SetUpdateModeHolder(nullptr);
  ChartSheetState& s = SheetState();
  s.savedCounts[0] = s.savedCounts[1] = 0;
  s.saved = false;
  s.rowCount = 0;
  s.categories.Reset();
  s.categoryPatterns.clear();
  s.shownCategories.Reset();
  for (SheetGroupCopy* g : {&s.groups[0], &s.groups[1], &s.shownGroups[0], &s.shownGroups[1]}) *g = SheetGroupCopy{};
}

void ResetChartSheetStateForTests() { ReleaseChartSheetState(); }

}  // namespace mavo::mavolib
