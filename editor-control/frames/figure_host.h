#pragma once
// The frame controller's host of figure editing: the figure items, the page
// area a figure is drawn on and the figure window of edit mode 10. Owned by
// the frame controller.

#include <cstdint>

#include "platform/window/window_types.h"

namespace mavo::automation {
class CAutomationTarget;
}

namespace mavo::ovmavo {

class CFigureHost {
 public:
  CFigureHost() = default;
  ~CFigureHost();
  CFigureHost(const CFigureHost&) = delete;
  CFigureHost& operator=(const CFigureHost&) = delete;

  // The drawing object of the first figure item; null when there is none.
  automation::CAutomationTarget* FirstDrawingObject() const { return drawing_; }
  // Takes one reference of the object as the first item's drawing object.
  void SetFirstDrawingObject(automation::CAutomationTarget* object);

  // Whether figure editing can start now.
  [[nodiscard]] bool CanStart() const { return canStart_; }
  void SetCanStartForTests(bool on) { canStart_ = on; }
  // The page area the figure is drawn on: its kind, page and rectangle.
  void SetArea(int kind, std::int32_t page, const platform::WindowRect& rect);
  [[nodiscard]] int AreaKind() const { return areaKind_; }
  [[nodiscard]] std::int32_t Page() const { return page_; }
  void SetPage(std::int32_t page) { page_ = page; }
  const platform::WindowRect& AreaRect() const { return area_; }

  // The figure window; false when it cannot be made.
  [[nodiscard]] bool CreateFigureWindow(const platform::WindowRect& rect);
  [[nodiscard]] bool HasFigureWindow() const { return windowOpen_; }
  void RefuseFigureWindowForTests(bool refuse) { refuseWindow_ = refuse; }
  // The figure's rectangle and its area's, in page coordinates.
  const platform::WindowRect& FigureRect() const { return figure_; }
  void SetFigureRectForTests(const platform::WindowRect& rect) { figure_ = rect; }
  void SetDisplay(int mode, int setting, std::int32_t zoom);
  [[nodiscard]] int DisplayMode() const { return displayMode_; }
  [[nodiscard]] std::int32_t Zoom() const { return zoom_; }

  // What the figure has selected: its kind (0 nothing), the kind's sub-kind
  // and, for kind 2, its sub-test.
  struct Selection {
    int kind = 0;
    int subKind = 0;
    bool subTest = false;
  };
  void SetSelectionForTests(const Selection& selection) { selection_ = selection; }
  // The selection as the host's status code: 0 without one, else 1-12.
  [[nodiscard]] std::int32_t SelectionStateCode() const;

  void EndEditing() { windowOpen_ = false; }
  void ClearSelection() { ++selectionClears_; }
  [[nodiscard]] int SelectionClears() const { return selectionClears_; }
  // The drawing edit type of EnterEditMode.
  void SetEditType(std::int32_t type) { editType_ = type; }
  [[nodiscard]] std::int32_t EditType() const { return editType_; }
  // The next figure start comes from a parts call.
  void MarkPartsCall() { partsCall_ = true; }
  [[nodiscard]] bool PartsCall() const { return partsCall_; }

 private:
  automation::CAutomationTarget* drawing_ = nullptr;
  bool canStart_ = true;
  bool refuseWindow_ = false;
  bool windowOpen_ = false;
  int areaKind_ = 0;
  std::int32_t page_ = 1;
  platform::WindowRect area_{};
  platform::WindowRect figure_{};
  int displayMode_ = 0;
  int setting_ = 0;
  std::int32_t zoom_ = 0;
  int selectionClears_ = 0;
  std::int32_t editType_ = 0;
  bool partsCall_ = false;
  Selection selection_;
};

}  // namespace mavo::ovmavo
