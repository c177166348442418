#include "editor-control/layout/layout_manager.h"

namespace mavo::ovmavo {

// No layout state exists yet: the records are taken and nothing is restored.
bool CALayoutManager::ReplayLinesUndo(const std::uint8_t*) { return true; }
bool CALayoutManager::ReplayAreaUndo(const std::uint8_t*) { return true; }
bool CALayoutManager::ReplayFlowShiftUndo(const std::uint8_t*) { return true; }
void CALayoutManager::ApplyChangedRange(const std::uint8_t*) {}
void CALayoutManager::RelayoutFrame(std::uint32_t frameId) { relaidFrames_.push_back(frameId); }
void CALayoutManager::ResetPageLayout() {}
int CALayoutManager::FormatToPage(std::int32_t, int) { return 1; }
void CALayoutManager::Reset() {}

std::int32_t CALayoutManager::ShowPage(std::int32_t page) {
  if (page < 1 || FormatToPage(page - 1, 0) != 1) return 0;
  shownPage_ = page;
  return 1;
}

bool CALayoutManager::LayoutNextPage() {
  if (pagesToLayOut_ > 0) --pagesToLayOut_;
  return pagesToLayOut_ == 0;
}

std::uint16_t CALayoutManager::GetPageStyleNumber(std::int32_t page) const {
  const auto it = pageStyles_.find(page);
  return it == pageStyles_.end() ? 0 : it->second;
}

}  // namespace mavo::ovmavo
