/*
 * Holds the one shared cache, built empty at the first ChartCache call, and offers two ways to
 * clear it: dropping the references unreleased or releasing them slot by slot.
 */
#include "macro-library/appshell/chart_object_cache.h"

#include "platform/com/unknown.h"

namespace mavo::mavolib {

ChartObjectCache& ChartCache() {
  static ChartObjectCache cache;
  return cache;
}

void ResetChartObjectCache() {
  ChartObjectCache& c = ChartCache();
  // The data sheet keeps its reference: its commands release it themselves.
  platform::IUnknown* dataSheet = c.dataSheet;
  // Assigning a fresh struct also puts sourceRangeUnit back to 2 and the figure attributes to 1.
  c = ChartObjectCache{};
  c.dataSheet = dataSheet;
}

std::uint32_t ReleaseInterfaceSlot(platform::IUnknown*& slot) {
  platform::IUnknown* held = slot;
  // Emptied before Release runs, so code re-entered from it cannot release the same reference
  // twice.
  slot = nullptr;
  return held ? held->Release() : 0;
}

void ReleaseChartObjectCache() {
  ChartObjectCache& c = ChartCache();
  static_cast<void>(ReleaseInterfaceSlot(c.frame));
  static_cast<void>(ReleaseInterfaceSlot(c.object));
  static_cast<void>(ReleaseInterfaceSlot(c.formats));
  static_cast<void>(ReleaseInterfaceSlot(c.figure));
  static_cast<void>(ReleaseInterfaceSlot(c.dataSheet));
  static_cast<void>(ReleaseInterfaceSlot(c.waitCursor));
}

}  // namespace mavo::mavolib
