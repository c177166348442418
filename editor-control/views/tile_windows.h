#pragma once
// The tile windows of a pane (rulers, bars, sheets, separators) and the
// resize bars between panes, as far as the control reaches them: their
// kinds, hit tests, drags and the messages they were sent. A tile object
// belongs to its window and is deleted when the window goes.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/window/window_types.h"

namespace mavo::ovmavo {

// Every tile is a child of its pane with the window id of its kind.
inline constexpr std::int32_t kTileHorizontalRuler = 400;
inline constexpr std::int32_t kTileBottomBar = 401;
inline constexpr std::int32_t kTileVerticalRuler = 402;
inline constexpr std::int32_t kTileSideBar = 403;
inline constexpr std::int32_t kTileImageSheet = 404;
inline constexpr std::int32_t kTileDraftSheet = 405;
inline constexpr std::int32_t kTileFootnoteSheet = 406;
inline constexpr std::int32_t kTileFootnoteSeparator = 412;
inline constexpr std::int32_t kTileFootnoteSideBar = 415;
inline constexpr std::int32_t kTileRulerCorner = 418;
inline constexpr std::int32_t kTileLineNumberTitle = 421;
inline constexpr std::int32_t kTileLinePitchTitle = 422;
inline constexpr std::int32_t kTileFootnoteVerticalRuler = 424;
// Rulers and bars number their button children from here.
inline constexpr std::int32_t kTileFirstButton = 100;

class CTileWindow {
 public:
  virtual ~CTileWindow() = default;
  CTileWindow(const CTileWindow&) = delete;
  CTileWindow& operator=(const CTileWindow&) = delete;

  platform::HWND Window() const { return window_; }
  [[nodiscard]] std::int32_t Kind() const { return kind_; }
  // The area code under a client point for the control's help table; 0 for none.
  [[nodiscard]] virtual std::int32_t HitTestArea(platform::WindowPoint) const { return 0; }
  // Drag feedback follows Shift and Ctrl; a cancelled mode ends the drag.
  void UpdateDragFeedback() { ++feedbackUpdates_; }
  [[nodiscard]] int DragFeedbackUpdates() const { return feedbackUpdates_; }
  void CancelDrag() { ++dragCancels_; }
  [[nodiscard]] int DragCancels() const { return dragCancels_; }

  struct Message {
    std::uint32_t message;
    platform::WPARAM wParam;
    platform::LPARAM lParam;
  };
  // What the window was sent, in order.
  const std::vector<Message>& Messages() const { return messages_; }
  void ClearMessages() { messages_.clear(); }

  // The tile object of a window; null for any other window.
  static CTileWindow* FromWindow(platform::HWND window);

 protected:
  explicit CTileWindow(std::int32_t kind) : kind_(kind) {}
  // The id of the button child under a client point, 0 for none.
  [[nodiscard]] std::int32_t ButtonAt(platform::WindowPoint point) const;

 private:
  friend class TileWindowClass;
  platform::HWND window_;
  std::int32_t kind_;
  int feedbackUpdates_ = 0;
  int dragCancels_ = 0;
  std::vector<Message> messages_;
};

// An area of a ruler or bar that answers its own code.
struct TileArea {
  platform::WindowRect rect;
  std::int32_t code = 0;
};

// Rulers (400 horizontal, 402 and 424 vertical).
class CVantRulerGauge final : public CTileWindow {
 public:
  explicit CVantRulerGauge(std::int32_t kind) : CTileWindow(kind) {}
  [[nodiscard]] bool IsVertical() const { return Kind() != kTileHorizontalRuler; }
  // The horizontal ruler answers 23 over its first button, then its markers'
  // codes, else 11; a vertical one its markers' codes, else 13 (12 in its mode).
  [[nodiscard]] std::int32_t HitTestArea(platform::WindowPoint point) const override;
  void AddMarker(const TileArea& marker) { markers_.push_back(marker); }
  void SetMode(bool on) { mode_ = on; }

 private:
  std::vector<TileArea> markers_;
  bool mode_ = false;
};

// The bottom bar (401): scroll bar and indicators, by part number.
class CTileBottomRuler final : public CTileWindow {
 public:
  CTileBottomRuler() : CTileWindow(kTileBottomBar) {}
  [[nodiscard]] std::int32_t HitTestArea(platform::WindowPoint point) const override;
  void SetPartRect(std::int32_t part, const platform::WindowRect& rect);

 private:
  std::vector<std::pair<std::int32_t, platform::WindowRect>> parts_;
};

// The side bars (403, 415): a vertical scroll bar.
class CTileRightRuler final : public CTileWindow {
 public:
  explicit CTileRightRuler(std::int32_t kind) : CTileWindow(kind) {}
  [[nodiscard]] std::int32_t HitTestArea(platform::WindowPoint point) const override;
};

// What a sheet's hit test found under a client point.
struct SheetHit {
  bool hit = false;
  std::int32_t page = -1;
  std::int32_t area = -1;                 // the object under the point, -1 for none
  platform::WindowPoint layoutPoint;       // the point on the page
};

// The editing sheets (404 page image, 405 and 406 draft).
class CTileSheet final : public CTileWindow {
 public:
  explicit CTileSheet(std::int32_t kind) : CTileWindow(kind) {}
  // On a page: the page, the object under the point and the point on the page.
  // Without pages set the whole client area is page 0.
  SheetHit HitTest(platform::WindowPoint point) const;
  void SetPages(std::vector<platform::WindowRect> pages) { pages_ = std::move(pages); }
  void AddObject(const platform::WindowRect& rect) { objects_.push_back(rect); }

  void BeginCompositionUndo() { ++compositionUndos_; }
  void EndCompositionUndo() { --compositionUndos_; }
  [[nodiscard]] int OpenCompositionUndos() const { return compositionUndos_; }
  void OnFocusLost() { ++focusLosses_; }
  [[nodiscard]] int FocusLosses() const { return focusLosses_; }
  // An arrow key went up while the control had the focus.
  void OnArrowKeyUp(std::uint16_t key) { arrowKeys_.push_back(key); }
  const std::vector<std::uint16_t>& ArrowKeysUp() const { return arrowKeys_; }

 private:
  std::vector<platform::WindowRect> pages_;
  std::vector<platform::WindowRect> objects_;
  int compositionUndos_ = 0;
  int focusLosses_ = 0;
  std::vector<std::uint16_t> arrowKeys_;
};

// The bar between two panes that moves their common edge.
class CTileResizeBar final : public CTileWindow {
 public:
  CTileResizeBar() : CTileWindow(0) {}
};

// Makes the tile of a kind inside a pane over rect (pane client coordinates);
// kinds without their own class get a plain tile. Null when the window
// cannot be made.
CTileWindow* CreateTileWindow(platform::HWND pane, std::int32_t kind, const platform::WindowRect& rect);
// A resize bar in the pane area (the parent's client coordinates).
CTileResizeBar* CreateTileResizeBar(platform::HWND parent, const platform::WindowRect& rect);
// The pane's editing sheet: the page-image sheet, else the main draft sheet.
CTileSheet* GetPaneSheet(platform::HWND pane);
// The rulers of a pane that are there.
std::vector<CVantRulerGauge*> GetPaneRulers(platform::HWND pane);

}  // namespace mavo::ovmavo
