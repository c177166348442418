#include "editor-control/layout/layout_manager.h"

namespace mavo::ovmavo {

// No layout state exists yet: the records are taken and nothing is restored.
bool CALayoutManager::ReplayLinesUndo(const std::uint8_t*) { return true; }
bool CALayoutManager::ReplayAreaUndo(const std::uint8_t*) { return true; }
bool CALayoutManager::ReplayFlowShiftUndo(const std::uint8_t*) { return true; }
void CALayoutManager::ApplyChangedRange(const std::uint8_t*) {}
void CALayoutManager::RelayoutFrame(std::uint32_t) {}
void CALayoutManager::ResetPageLayout() {}
int CALayoutManager::FormatToPage(std::int32_t, int) { return 1; }
void CALayoutManager::Reset() {}

bool CALayoutManager::LayoutNextPage() {
  if (pagesToLayOut_ > 0) --pagesToLayOut_;
  return pagesToLayOut_ == 0;
}

}  // namespace mavo::ovmavo
