#include "editor-control/frames/figure_host.h"

#include "editor-control/automation/automation_target.h"

#include <cstddef>

namespace mavo::ovmavo {

CFigureHost::~CFigureHost() {
  if (drawing_) drawing_->ExternalRelease();
}

void CFigureHost::SetFirstDrawingObject(automation::CAutomationTarget* object) {
  if (drawing_) drawing_->ExternalRelease();
  drawing_ = object;
}

void CFigureHost::SetArea(int kind, std::int32_t page, const platform::WindowRect& rect) {
  areaKind_ = kind;
  page_ = page;
  area_ = rect;
}

bool CFigureHost::CreateFigureWindow(const platform::WindowRect& rect) {
  if (refuseWindow_) return false;
  figure_ = rect;
  windowOpen_ = true;
  return true;
}

void CFigureHost::SetDisplay(int mode, int setting, std::int32_t zoom) {
  displayMode_ = mode;
  setting_ = setting;
  zoom_ = zoom;
}

std::int32_t CFigureHost::SelectionStateCode() const {
  const int sub = selection_.subKind;
  switch (selection_.kind) {
    case 1:
    case 7: return 1;
    case 2: return selection_.subTest ? 3 : 2;
    case 3: return sub == 2 ? 5 : sub == 3 ? 6 : 4;
    case 4: return sub == 2 ? 8 : sub == 3 ? 9 : sub == 4 ? 10 : 7;
    case 5: return 11;
    case 6: return 12;
    default: return 0;
  }
}

CFigureHost::Item* CFigureHost::GetItem(std::int32_t index) {
  return index < 0 || index >= ItemCount() ? nullptr : &items_[static_cast<std::size_t>(index)];
}

std::int32_t CFigureHost::AddItem(const Item& item) {
  items_.push_back(item);
  return ItemCount() - 1;
}

void CFigureHost::EraseItems(std::int32_t first, std::int32_t count) {
  if (first < 0 || first >= ItemCount() || count <= 0) return;
  const std::int32_t end = count > ItemCount() - first ? ItemCount() : first + count;
  items_.erase(items_.begin() + first, items_.begin() + end);
}

bool CFigureHost::SetItemRect(std::int32_t index, const platform::WindowRect& rect) {
  Item* item = GetItem(index);
  if (!item) return false;
  item->rect = rect;
  return true;
}

bool CFigureHost::SetFrameIndex(std::int32_t item, std::int32_t k) {
  Item* target = GetItem(item);
  if (!target) return false;
  target->frameIndex = k;
  return true;
}

std::int32_t CFigureHost::RemoveFrameIndex(std::int32_t item) {
  Item* target = GetItem(item);
  if (!target || target->frameIndex < 0) return -1;
  const std::int32_t k = target->frameIndex;
  target->frameIndex = -1;
  return k;
}

std::int32_t CFigureHost::ItemOfFrame(std::int32_t frameIndex) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].frameIndex == frameIndex && frameIndex >= 0) return static_cast<std::int32_t>(i);
  }
  return -1;
}

}  // namespace mavo::ovmavo
