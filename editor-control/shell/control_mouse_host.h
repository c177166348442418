#pragma once
// The control's side of the mouse on its sheets: the sheets hand presses,
// moves and releases to it, it counts them in the engine's mouse tracker
// and answers the tracker's clicks and drags with the caret: a press places
// it, Shift extends from the anchor, a drag selects a range. Owned by the
// control for its life.

#include <cstdint>

#include "editor-control/editing/edit_location.h"
#include "editor-control/editing/edit_mouse_tracking.h"
#include "editor-control/views/sheet_mouse_host.h"

namespace mavo::ovmavo {

class CEditCaret;
class CEditMouse;
class CTileSheet;
class CVantorControl;
struct PagePoint;

class CControlMouseHost final : public EditMouseHost, public SheetMouseHost {
 public:
  explicit CControlMouseHost(CVantorControl& control) : control_(control) {}

  // ---- The sheets --------------------------------------------------------------------
  [[nodiscard]] bool PassToControl(int event, CTileSheet& sheet, platform::WindowPoint point,
                                   std::uint32_t flags) override;
  [[nodiscard]] platform::HWND ControlWindow() override;
  void TakeFocus() override;
  [[nodiscard]] bool MayTakeInput(const CTileSheet& sheet) override;
  [[nodiscard]] std::int32_t EditMode() override;
  void ActivatePane(CTileSheet& sheet) override { ActivatePaneOf(sheet); }
  [[nodiscard]] int ButtonDown(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t flags) override;
  [[nodiscard]] int ButtonUp(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t flags) override;
  [[nodiscard]] int DoubleClick(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t flags) override;
  void MouseMove(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t flags) override;
  void DragTo(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t keys) override;
  [[nodiscard]] bool MoveSplit(CTileSheet& sheet, platform::WindowPoint point) override;
  void GetCursorFacts(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t flags,
                      SheetCursorFacts& out) override;

  // ---- The engine's mouse tracker --------------------------------------------------------
  [[nodiscard]] std::uint32_t TickCount() override;
  [[nodiscard]] std::uint32_t DoubleClickTime() override;
  [[nodiscard]] Point DoubleClickSize() override;
  [[nodiscard]] bool WindowExists(platform::HWND window) override;
  void DispatchClick(int button, const MouseButtonRecord& record, std::uint32_t flags) override;
  [[nodiscard]] bool IsEngineBusy() override;
  [[nodiscard]] int GetFunctionMode() override;
  [[nodiscard]] bool CompletePendingAction() override;
  [[nodiscard]] bool FeedDragHandler(Point point) override;
  [[nodiscard]] bool HasDragHandler() override;
  [[nodiscard]] bool FeedRangeDrag(Point point) override;
  [[nodiscard]] bool FeedSheet(Point point) override;
  [[nodiscard]] bool IsUnscrollableFrameMove() override;
  void StopFrameMove() override;
  [[nodiscard]] bool GetSheetClientRect(Rect& out) override;
  void StartAutoScroll(platform::HWND window, Point point) override;
  void ReleaseCapture() override;
  [[nodiscard]] bool FeedWindow(platform::HWND window, Point point, std::uint32_t flags) override;

  // The anchor a plain press left, which Shift and a drag measure from.
  [[nodiscard]] bool HasAnchor() const { return anchorSet_; }
  // A drag is making a range.
  [[nodiscard]] bool IsRangeDrag() const { return rangeDrag_; }

 private:
  CEditMouse* Mouse();
  static CTileSheet* SheetOf(platform::HWND window);
  // The page under a sheet's client point and the point on that page; false off the papers.
  [[nodiscard]] bool SheetToPage(CTileSheet& sheet, platform::WindowPoint point, std::int32_t& page,
                                 PagePoint& onPage);
  // The caret to the place under a sheet's client point; 0 when it cannot go there.
  [[nodiscard]] int PlaceCaret(CTileSheet& sheet, platform::WindowPoint point);
  [[nodiscard]] int LeftPress(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t flags, bool triple);
  [[nodiscard]] int TextClick(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t flags, bool triple);
  [[nodiscard]] int LeftRelease();
  // The left button's drag at a sheet's client point: a range opens at the
  // press (once) and follows the caret to the point; false when the mode
  // makes no range by dragging.
  [[nodiscard]] bool DragRange(CTileSheet& sheet, platform::WindowPoint point);
  // The caret to the pointer with the range following it.
  void ExtendToPoint(CTileSheet& sheet, platform::WindowPoint point);
  // The pane of the sheet becomes the active pane, with the host told around it.
  void ActivatePaneOf(CTileSheet& sheet);

  CVantorControl& control_;
  bool anchorSet_ = false;
  CEditLocation anchor_;
  bool rangeDrag_ = false;
  int lastClick_ = 0;
};

}  // namespace mavo::ovmavo
