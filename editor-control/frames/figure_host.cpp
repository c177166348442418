#include "editor-control/frames/figure_host.h"

#include "editor-control/automation/automation_target.h"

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

}  // namespace mavo::ovmavo
