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

}  // namespace mavo::ovmavo
