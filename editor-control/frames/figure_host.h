#pragma once
// The frame controller's host of figure editing: the figure items, the page
// area a figure is drawn on and the figure window of edit mode 10. Owned by
// the frame controller.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/frames/figure_control_item.h"
#include "platform/com/dispatch.h"
#include "platform/com/event_type_info.h"
#include "platform/window/window_types.h"

namespace mavo::automation {
class CAutomationTarget;
}

namespace mavo::ovmavo {

class CFrameController;

class CFigureHost {
 public:
  explicit CFigureHost(CFrameController* controller = nullptr);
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

  // ---- The hosted drawing control ---------------------------------------------------
  static constexpr int kEventCount = 36;
  // The drawing control made as a child window of parent with the next
  // free control id; null when it cannot be.
  [[nodiscard]] std::unique_ptr<FigureControlItem> CreateControl(platform::HWND parent, const platform::WindowRect& rect,
                                                                 bool visible);
  // The item hosted and made current, its events listened to; false when
  // the control fails its set-up.
  [[nodiscard]] bool Attach(std::unique_ptr<FigureControlItem> item);
  // The control's event (kind 1) run by every handler its member id names.
  void OnEvent(int kind, std::int32_t memberId, const std::vector<platform::DispValue>& args);
  // Every hosted item released, the drag display gone.
  void Clear();
  [[nodiscard]] std::int32_t NextControlId() const;
  [[nodiscard]] bool HasControlId(std::int32_t id) const;
  [[nodiscard]] FigureControlItem* FindItem(std::int32_t id) const;
  [[nodiscard]] FigureControlItem* CurrentItem() const { return current_; }
  [[nodiscard]] bool HasFigureWindow() const { return current_ != nullptr; }
  // The member id of each event by index (0 when the control has none) and
  // the control's event interface.
  const std::array<std::int32_t, kEventCount>& EventIds() const { return eventIds_; }
  const platform::IID& EventIid() const { return eventIid_; }
  // The kept figure index list (zero-based) of the last "Before" event.
  const std::vector<std::int32_t>& IndexList() const { return indexes_; }
  const FigureDragState* DragState() const { return drag_.get(); }
  // The drop-position record the drop handlers share.
  const std::array<std::uint8_t, 20>& DropRecord() const { return drop_; }
  void SetDropRecordForTests(std::uint8_t fill) { drop_.fill(fill); }
  // While an event of the control is being handled.
  [[nodiscard]] bool Busy() const { return busy_; }
  void SetBusyForTests(bool on) { busy_ = on; }
  [[nodiscard]] bool PendingButtonUp() const { return pendingButtonUp_; }
  // The control's state as the status code; 0 without a control.
  [[nodiscard]] std::int32_t FigureEditState() const { return current_ ? current_->FigureEditState() : 0; }
  // The control's view position moved to where the view shows the figure
  // page's origin, after the view has moved.
  void SyncViewToPage();
  // The area's rectangle as the view window shows it comes with the display.
  void SetDisplay(int mode, int setting, std::int32_t zoom, const platform::WindowRect& viewArea);
  [[nodiscard]] int DisplayMode() const { return displayMode_; }
  const platform::WindowRect& ViewArea() const { return viewArea_; }
  [[nodiscard]] std::int32_t Zoom() const { return zoom_; }

  void EndEditing() { Clear(); }
  // The control's selection emptied (with a control).
  void ClearSelection();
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
  // The item appended, on top of the drawing order; its index.
  std::int32_t AddItem(const Item& item);
  // The items from first on taken out of the list (count clamped to it) and
  // out of the drawing order.
  void EraseItems(std::int32_t first, std::int32_t count);
  // The control numbers its figures in drawing order; entry n is the item of
  // its figure n (counted from 0). The items of deleted figures stay in the
  // item list, where undo finds them, but leave the order.
  const std::vector<std::int32_t>& DrawingOrder() const { return order_; }
  // The item of the control's figure (counted from 0); -1 when none.
  [[nodiscard]] std::int32_t ItemOfFigure(std::int32_t figure) const;
  // Nothing when the item is not in the order.
  void LeaveDrawingOrder(std::int32_t item);
  // The item put back at the position (clamped); nothing when it is there already.
  void ReturnToDrawingOrder(std::int32_t item, std::int32_t position);
  // The host's beep for a refused figure.
  void Beep();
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
  class EventSink;
  void BuildEventTable(platform::IDispatch* control);
  void RunEvent(int index, const std::vector<platform::DispValue>& args);
  // A "Before" event: the list kept, the controller asked; a refusal cancels it.
  void BeforeEvent(const std::vector<platform::DispValue>& args);
  // The figures an event names: its list object when it passes one, else the kept list.
  [[nodiscard]] std::vector<std::int32_t> FiguresOf(const std::vector<platform::DispValue>& args);
  // The items of those figures; false when one has none.
  [[nodiscard]] bool ItemsOf(const std::vector<std::int32_t>& figures, std::vector<std::int32_t>& items) const;
  // The items take the figures' place in the order: at the position of the
  // topmost of them (group) or of the only one (ungroup).
  void ReplaceInDrawingOrder(const std::vector<std::int32_t>& old, const std::vector<std::int32_t>& made,
                             std::int32_t position);
  void AfterEvent(int index, const std::vector<platform::DispValue>& args);
  void DragStatus(std::int32_t status, std::int32_t kind);
  void SendToView(std::uint32_t message, std::uintptr_t wParam, std::int32_t x, std::int32_t y);
  void Report(std::int32_t code);
  // The drawing library's units per page unit, on each axis.
  static constexpr std::int16_t kPageMapping = 1000;
  void Veto(const platform::DispValue* flag);
  void UpdateView();

  CFrameController* controller_ = nullptr;
  std::vector<std::unique_ptr<FigureControlItem>> hosted_;
  FigureControlItem* current_ = nullptr;
  platform::ComPtr<platform::IConnectionPoint> eventPoint_;
  std::uint32_t eventCookie_ = 0;
  std::unique_ptr<EventSink> sink_;
  bool eventTableBuilt_ = false;
  platform::IID eventIid_{};
  std::vector<platform::EventFunction> eventFunctions_;
  std::array<std::int32_t, kEventCount> eventIds_{};
  std::vector<std::int32_t> indexes_;
  std::unique_ptr<FigureDragState> drag_;
  std::array<std::uint8_t, 20> drop_{};
  bool busy_ = false;
  bool nested_ = false;  // the event arrived while another was handled
  bool pendingButtonUp_ = false;
  std::vector<Item> items_;
  std::vector<std::int32_t> order_;
  std::int32_t originX_ = 0;
  std::int32_t originY_ = 0;
  std::int32_t placementMode_ = 1;
  std::int32_t placementOwner_ = 0;
  int beeps_ = 0;
  automation::CAutomationTarget* drawing_ = nullptr;
  bool canStart_ = true;
  int areaKind_ = 0;
  std::int32_t page_ = 1;
  platform::WindowRect area_{};
  platform::WindowRect viewArea_{};
  int displayMode_ = 0;
  int setting_ = 0;
  std::int32_t zoom_ = 0;
  int selectionClears_ = 0;
  std::int32_t editType_ = 0;
  bool partsCall_ = false;
};

}  // namespace mavo::ovmavo
