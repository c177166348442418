#pragma once
// The frame controller's host of figure editing: the figure items, the page
// area a figure is drawn on and the figure window of edit mode 10. Owned by
// the frame controller.

#include <cstdint>
#include <vector>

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

  // ---- The figure items ----------------------------------------------------------
  // One item of the drawing: its rectangle in figure coordinates, the index
  // of its frame in the frame list (-1 none), its placed mark and group.
  struct Item {
    platform::WindowRect rect{};
    std::int32_t frameIndex = -1;
    bool placed = false;
    std::int32_t group = 0;
  };
  [[nodiscard]] std::int32_t ItemCount() const { return static_cast<std::int32_t>(items_.size()); }
  // Null for an index outside the list.
  Item* GetItem(std::int32_t index);
  // The item appended; its index.
  std::int32_t AddItem(const Item& item);
  // The items from first on taken out of the list (count clamped to it).
  void EraseItems(std::int32_t first, std::int32_t count);
  // The host's beep for a refused figure.
  void Beep() { ++beeps_; }
  [[nodiscard]] int Beeps() const { return beeps_; }
  // False for an index outside the list.
  [[nodiscard]] bool SetItemRect(std::int32_t index, const platform::WindowRect& rect);
  // The item takes frame index k (frame slots never shift, so the other
  // items keep theirs). False for an index outside the list.
  [[nodiscard]] bool SetFrameIndex(std::int32_t item, std::int32_t k);
  // The item's frame index (-1 none) removed.
  std::int32_t RemoveFrameIndex(std::int32_t item);
  // The item whose frame has that index; -1 none.
  [[nodiscard]] std::int32_t ItemOfFrame(std::int32_t frameIndex) const;
  // Where figure coordinates start on the page.
  void SetOrigin(std::int32_t x, std::int32_t y) {
    originX_ = x;
    originY_ = y;
  }
  [[nodiscard]] std::int32_t OriginX() const { return originX_; }
  [[nodiscard]] std::int32_t OriginY() const { return originY_; }
  // 1 and 2 place a figure by its position on the page; any other value is
  // the kind of area it goes into, with that owner.
  void SetPlacement(std::int32_t mode, std::int32_t owner = 0) {
    placementMode_ = mode;
    placementOwner_ = owner;
  }
  [[nodiscard]] std::int32_t PlacementMode() const { return placementMode_; }
  [[nodiscard]] std::int32_t PlacementOwner() const { return placementOwner_; }
  [[nodiscard]] bool PlacesByPosition() const { return placementMode_ == 1 || placementMode_ == 2; }

 private:
  std::vector<Item> items_;
  std::int32_t originX_ = 0;
  std::int32_t originY_ = 0;
  std::int32_t placementMode_ = 1;
  std::int32_t placementOwner_ = 0;
  int beeps_ = 0;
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
