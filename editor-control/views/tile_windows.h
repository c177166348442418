#pragma once
// The tile windows of a pane (rulers, bars, sheets, separators) and the
// resize bars between panes, as far as the control reaches them: their
// kinds, hit tests, drags and the messages they were sent. A tile object
// belongs to its window and is deleted when the window goes.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor-control/rendering/gci_canvas.h"
#include "editor-control/rendering/layout_item_painter.h"
#include "editor-control/views/draw_hint.h"
#include "editor-control/views/sheet_timer_table.h"
#include "editor-control/views/vant_view_packet.h"
#include "platform/window/window_types.h"

namespace mavo::platform {
class DrawTarget;
}  // namespace mavo::platform

namespace mavo::ovmavo {

class CTileChild;
class CVantRulerGauge;
class SheetMouseHost;
struct SheetCursorFacts;

// Rulers and bars number their button children from here.
inline constexpr std::int32_t kTileFirstButton = 100;

class CTilePane {
 public:
  virtual ~CTilePane();
  CTilePane(const CTilePane&) = delete;
  CTilePane& operator=(const CTilePane&) = delete;

  platform::HWND Window() const { return window_; }
  [[nodiscard]] std::int32_t Kind() const { return kind_; }
  // The id of the sheet this tile serves (a sheet's own id).
  [[nodiscard]] std::int32_t SheetId() const { return sheetId_; }
  void SetSheetId(std::int32_t id) { sheetId_ = id; }
  // The pane holding the tile and its packet; null when the parent is no pane.
  CTileChild* Pane() const;
  const CVantViewPacket* Packet() const;
  // Null until the window exists.
  CGciCanvas* Canvas() const { return canvas_.get(); }

  // The area code under a client point for the control's help table; 0 for none.
  [[nodiscard]] virtual std::int32_t HitTestArea(platform::WindowPoint) const { return 0; }
  // The pane's status items changed: the bottom bar lays itself out again; others do nothing.
  virtual void Relayout() {}
  // The bottom bar repaints a status item; others answer 0.
  [[nodiscard]] virtual int InvalidateIndicator(std::int32_t) { return 0; }
  // A cancelled mode ends the drag.
  void CancelDrag() { ++dragCancels_; }
  [[nodiscard]] int DragCancels() const { return dragCancels_; }

  // old holds the settings as they were; the tile's own packet the new ones.
  virtual void OnSettingsChanged(const CVantViewPacket& old);
  // rect in sheet units, null for the whole tile.
  virtual void InvalidateSheetRect(const platform::WindowRect* rect, std::int32_t hint, int updateNow);
  virtual void SetScrollPosition(std::int32_t x, std::int32_t y, CTilePane* source);
  platform::WindowPoint GetScrollPosition() const;
  // The client size in sheet units.
  platform::WindowPoint GetClientExtent() const;
  platform::WindowRect ToDeviceRect(const platform::WindowRect& r) const;
  platform::WindowPoint ToDevicePoint(platform::WindowPoint p) const;
  platform::WindowPoint ToDeviceSize(platform::WindowPoint size) const;
  platform::WindowRect ToSheetRect(const platform::WindowRect& r) const;
  platform::WindowPoint ToSheetPoint(platform::WindowPoint p) const;
  platform::WindowPoint ToSheetSize(platform::WindowPoint size) const;
  // The canvas's scale pair, 1000/1000 without a canvas.
  void GetZoomScale(std::int32_t out[2]) const;
  // Makes the canvas again with the old origin and scale.
  void RecreateCanvas();

  struct Message {
    std::uint32_t message;
    platform::WPARAM wParam;
    platform::LPARAM lParam;
  };
  // What the window was sent, in order.
  const std::vector<Message>& Messages() const { return messages_; }
  void ClearMessages() { messages_.clear(); }

  // The tile object of a window; null for any other window.
  static CTilePane* FromWindow(platform::HWND window);

 protected:
  explicit CTilePane(std::int32_t kind) : kind_(kind) {}
  // The id of the button child under a client point, 0 for none.
  [[nodiscard]] std::int32_t ButtonAt(platform::WindowPoint point) const;
  // Messages a tile class handles itself; the rest go to the default procedure.
  [[nodiscard]] virtual bool OnMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam,
                         platform::LRESULT& result);
  // Makes the canvas in sheet units at the packet's scale.
  [[nodiscard]] bool SetupCanvas();

 private:
  friend class TileWindowClass;
  platform::HWND window_;
  std::int32_t kind_;
  std::int32_t sheetId_ = kTileImageSheet;
  std::unique_ptr<CGciCanvas> canvas_;
  int dragCancels_ = 0;
  std::vector<Message> messages_;
};

// What a sheet's hit test found under a client point.
struct SheetHit {
  bool hit = false;
  std::int32_t page = -1;
  std::int32_t area = -1;                 // the object under the point, -1 for none
  platform::WindowPoint layoutPoint;       // the point on the page
};



// The editing sheets (404 page image, 405 and 406 draft): scroll position,
// coordinates, deferred updates. The page-image sheet adds its papers.
class CTileSheet : public CTilePane {
 public:
  explicit CTileSheet(std::int32_t kind) : CTilePane(kind) {}
  ~CTileSheet() override;

  // ---- Routing -----------------------------------------------------------------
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

  // ---- Pages and coordinates ---------------------------------------------------
  void OnSettingsChanged(const CVantViewPacket& old) override;
  virtual void SetCurrentPage(const DrawHint&) {}
  virtual DrawHint GetCurrentPage() const { return {}; }
  // 1 when the point lies on a paper; the base sheet has none and answers 1 with an empty hint.
  [[nodiscard]] virtual int HitTestPage(std::int32_t x, std::int32_t y, DrawHint& hint);
  virtual platform::WindowPoint GetPageExtent(const DrawHint&) { return GetSheetExtent(); }
  virtual platform::WindowPoint PageToClient(const DrawHint& hint, std::int32_t x, std::int32_t y);
  virtual platform::WindowPoint ClientToPage(const DrawHint& hint, std::int32_t x, std::int32_t y);
  virtual void GetVisiblePages(std::vector<std::int32_t>& papers) { papers.clear(); }
  // The plane in sheet units.
  virtual platform::WindowPoint GetSheetExtent();
  [[nodiscard]] virtual bool IsRightToLeft() const { return false; }

  // ---- Scroll position -----------------------------------------------------------
  void SetScrollPosition(std::int32_t x, std::int32_t y, CTilePane* source) override;
  void ScrollTo(std::int32_t x, std::int32_t y, CTilePane* source, int flag);
  platform::WindowPoint ClampScrollPosition(std::int32_t x, std::int32_t y);
  virtual void ApplyScroll(std::int32_t x, std::int32_t y, CTilePane* source, int flag);
  void SetScrollOrigin(std::int32_t x, std::int32_t y, int scrollWindow);
  void SyncFollowers(std::int32_t x, std::int32_t y);
  void SyncSiblingSheets(std::int32_t x, std::int32_t y);
  void SetFollowSiblings(bool on) { followSiblings_ = on ? 1 : 0; }

  // ---- Scroll bars and steps ---------------------------------------------------------
  // A line is a quarter of the client area, a page all of it (pixels).
  static constexpr std::int32_t kLineStepDivisor = 4;
  void GetScrollSteps(platform::WindowPoint& line, platform::WindowPoint& page);
  // The bars' ranges in pixels; a plane shorter than the window has one page of range.
  void GetVScrollInfo(std::int32_t& min, std::int32_t& max, std::int32_t& pos, std::int32_t& page);
  void GetHScrollInfo(std::int32_t& min, std::int32_t& max, std::int32_t& pos, std::int32_t& page);
  virtual platform::WindowPoint GetScrollExtent() { return GetSheetExtent(); }
  // The step (pixels) that brings a client rectangle into view.
  virtual platform::WindowPoint ComputeScrollToShow(const platform::WindowRect& rect, int keepCaret);
  // Held line scrolling grows its step; keepCaret when the caret drives it.
  void AccelerateLineScroll(platform::WindowPoint& delta, int keepCaret);
  void EndLineScroll();
  // Sheet units a line scroll moves by a quarter of; -1: the pane step is used.
  [[nodiscard]] std::int32_t LineScrollUnit() const { return lineScrollUnit_; }
  void SetLineScrollUnit(std::int32_t unit) { lineScrollUnit_ = unit; }
  [[nodiscard]] std::int32_t LineScrollRepeats() const { return lineScrollRepeat_; }

  // ---- The wheel ------------------------------------------------------------------------
  // A wheel message the control passed on: flags MK_*, delta in 1/120 notches.
  virtual void OnMouseWheel(std::uint32_t flags, std::int32_t delta);
  // Sheet units a wheel line moves; the control sets it from the main text.
  [[nodiscard]] std::int32_t WheelLineHeight() const { return wheelLineHeight_; }
  void SetWheelLineHeight(std::int32_t height) { wheelLineHeight_ = height; }
  [[nodiscard]] std::int32_t WheelAccumulator() const { return wheelAccumulator_; }
  [[nodiscard]] bool IsInWheel() const { return inWheel_; }

  // ---- Middle-button auto-scroll ------------------------------------------------------
  static constexpr std::uintptr_t kAutoScrollTimer = 6;
  [[nodiscard]] bool IsMiddleButtonDown() const { return middleDown_; }
  [[nodiscard]] bool IsAnchorMarkShown() const { return anchorMarkShown_; }
  // The interval timer 6 was last set with, ms; 0 while it does not run.
  [[nodiscard]] std::uint32_t AutoScrollInterval() const { return autoScrollInterval_; }
  // One step toward the pointer (client point): timer 6 and the first move.
  void AutoScrollStep(platform::WindowPoint point);
  [[nodiscard]] std::int32_t AutoScrollDistance(platform::WindowPoint point) const;
  [[nodiscard]] std::int32_t GetAutoScrollCursor(platform::WindowPoint point) const;

  // ---- Drag scroll -----------------------------------------------------------------------
  // Timers 2-5 scroll up, down, left and right while a drag is outside the window.
  static constexpr std::uintptr_t kDragScrollUp = 2;
  static constexpr std::uintptr_t kDragScrollDown = 3;
  static constexpr std::uintptr_t kDragScrollLeft = 4;
  static constexpr std::uintptr_t kDragScrollRight = 5;
  // Bits of the drag scroll mode word: stay within the caret's paper; no
  // scrolling across the caret's lines; none along them.
  static constexpr std::uint32_t kDragKeepPaper = 0x20;
  static constexpr std::uint32_t kDragNotAcross = 0x4;
  static constexpr std::uint32_t kDragNotAlong = 0x8;
  // The caret engine reports the pointer (client point) of a drag with its mode word.
  void OnDragPointer(platform::WindowPoint point, std::uint32_t mode);
  [[nodiscard]] std::uintptr_t DragScrollTimer() const { return dragTimer_; }
  [[nodiscard]] std::uint32_t DragScrollInterval() const { return dragInterval_; }
  void EndDragScroll();
  // A ruler's drag past its end scrolls this sheet on the same timers, with
  // the ruler's mode word.
  void RunDragScroll(std::uintptr_t timer, std::uint32_t interval, std::uint32_t mode);

  // ---- Mouse input ---------------------------------------------------------------------
  // The cursor for what lies under the pointer (client point); only while no
  // window or this sheet holds the capture.
  void UpdateCursor(std::uint32_t flags, platform::WindowPoint point);
  // The cursor the rules give for the facts of a point on a paper, with the
  // link tip's text; 0 leaves the cursor as it is.
  [[nodiscard]] static std::int32_t ChooseCursor(const SheetCursorFacts& facts, std::u16string& tip);
  // The resize cursor of a handle bit; 0 for no handle.
  [[nodiscard]] static std::int32_t ResizeCursor(std::int32_t handle);
  // Off the papers; the arrow where no gap between papers answers.
  [[nodiscard]] virtual std::int32_t GetCursorOutsidePages(platform::WindowPoint point);
  // A press off the papers that nothing else took.
  virtual void OnClickOutsidePages(platform::WindowPoint) {}
  // The link tip over the sheet: made on first use, its text, and whether it shows.
  struct LinkTip {
    bool made = false;
    bool shown = false;
    platform::WindowPoint at{-1, -1};
    std::u16string text;
  };
  const LinkTip* GetLinkTip() const { return linkTip_.get(); }

  // ---- Drawing ----------------------------------------------------------------------
  // rect null for the whole client area; exact: rect in pixels, else in sheet units.
  [[nodiscard]] virtual int Draw(const platform::WindowRect* rect, int exact, int useBitmap);

  // ---- The paint buffer ---------------------------------------------------------------
  // What a paint draws on before its pixels reach the window: an offscreen
  // bitmap when it was prepared for a rectangle, else the window itself.
  struct PaintBuffer {
    PaintBuffer();
    ~PaintBuffer();
    bool bitmapReady = false;
    std::unique_ptr<platform::DrawTarget> bitmap;
    std::unique_ptr<platform::DeviceContext> memory;
    std::unique_ptr<platform::DeviceContext> target;  // the window's client area
    platform::WindowRect rect;
    bool attached = false;  // the sheet's canvas draws on it
    bool forPaint = false;  // made for one paint and released after it
    platform::DeviceContext* Drawing() const { return bitmapReady ? memory.get() : target.get(); }
    // Puts a rectangle (client pixels) of the bitmap on the window; nothing without a bitmap.
    void CopyOut(const platform::WindowRect& pixels) const;
  };
  // The buffer the sheet holds; null when none.
  PaintBuffer* GetPaintBuffer() const { return paintBuffer_.get(); }
  // A buffer on the sheet's client area, held until released; null while one
  // is held. prepare: its bitmap covers rect (a bitmap that cannot be made
  // leaves no buffer); attach: the sheet's canvas draws on it.
  PaintBuffer* CreatePaintBuffer(bool prepare, const platform::WindowRect& rect, bool attach);
  void ReleasePaintBuffer();
  // Runs draw with the buffer clipped to pixels, then puts those pixels on the window.
  static void DrawThroughBuffer(PaintBuffer& buffer, const platform::WindowRect& pixels,
                                const std::function<void()>& draw);

  // ---- Items drawn again in place -------------------------------------------------------
  // The drawn-line items of the papers in view drawn again, as the settings
  // show them or plain; the number drawn (a sheet without papers draws none).
  int RedrawItems(std::int32_t kind, std::int32_t value) { return RedrawFiltered({1, 0, 1, kind, value}); }
  int RedrawItemsPlain(std::int32_t kind, std::int32_t value) { return RedrawFiltered({1, 0, 0, kind, value}); }
  int RedrawItemsOfArea(std::int32_t area, std::int32_t value, std::int32_t value2) {
    return RedrawFiltered({0, area, 1, value, value2});
  }
  int RedrawItemsOfAreaPlain(std::int32_t area, std::int32_t value, std::int32_t value2) {
    return RedrawFiltered({0, area, 0, value, value2});
  }
  virtual int RedrawFiltered(const ItemRedrawFilter&) { return 0; }
  // 1 when an item of a kind the mask selects (0x4 drawn lines, 0x2 frames,
  // 0x1 figures) meets rect (sheet units; null: the window).
  [[nodiscard]] virtual int HasItemsInRange(const platform::WindowRect*, std::uint32_t) { return 0; }
  // The drawing objects' markers shown or hidden in every screen of the pane.
  void ShowHighlight();
  void HideHighlight();
  // While a highlight is on the items are drawn plain.
  void BeginHighlight();
  void EndHighlight();
  [[nodiscard]] bool IsHighlighted() const { return highlight_ != 0; }

  // ---- Deferred updates ---------------------------------------------------------------
  CSheetTimerTable* GetDeferredTable() const { return table_.get(); }
  [[nodiscard]] bool CreateDeferredTable();
  void DeleteDeferredTable();
  [[nodiscard]] int RegisterDeferred(std::int32_t kind, const platform::WindowRect* rect, std::int32_t value, int setValue,
                       int startTimer);
  [[nodiscard]] int DeferUpdate(std::int32_t kind, const platform::WindowRect* rect, int startTimer) {
    return RegisterDeferred(kind, rect, 0, 0, startTimer);
  }
  [[nodiscard]] int DeferUpdateValue(std::int32_t kind, const platform::WindowRect* rect, std::int32_t value, int startTimer) {
    return RegisterDeferred(kind, rect, value, 1, startTimer);
  }
  [[nodiscard]] int ClearDeferredCode(std::int32_t kind);
  // The window's pending update area goes to kind 1 without starting the timer.
  [[nodiscard]] int DeferUpdateRegion();
  // rect (sheet units) or, null, the client area goes to kind 3.
  [[nodiscard]] int DeferRangeRedraw(const platform::WindowRect* rect);
  [[nodiscard]] int ProcessDeferredUpdates();
  // Stages; each answers the code left for the next.
  [[nodiscard]] std::uint32_t RedrawDeferredRect(const platform::WindowRect& rect, std::uint32_t code);
  [[nodiscard]] std::uint32_t UpdateRulerMarkers(const platform::WindowRect& rect, std::uint32_t code);
  [[nodiscard]] std::uint32_t UpdateDraftTile(const platform::WindowRect& rect, std::uint32_t code);
  [[nodiscard]] std::uint32_t FireDeferredEvents(std::int32_t value, std::uint32_t code);
  // Set while the middle button holds an auto-scroll; processing waits.
  void SetMiddleButtonDown(bool down) { middleDown_ = down; }
  // What the stages did, for the views that follow them.
  [[nodiscard]] int RulerMarkerMoves() const { return rulerMarkerMoves_; }
  [[nodiscard]] int RulerRepaints() const { return rulerRepaints_; }
  [[nodiscard]] int DraftTileRefreshes() const { return draftTileRefreshes_; }
  struct InputStyleEvent {
    std::int32_t value;
  };
  const std::vector<InputStyleEvent>& InputStyleEvents() const { return inputStyleEvents_; }
  // Lines of a text part repainted after an edit (last -1: to the end of the
  // text), from a column to the line's end (-1: whole lines). Only the
  // record: the control, which knows where the lines stand, invalidates.
  struct LineRepaint {
    std::uint16_t part;
    std::int32_t first, last, fromColumn;
    friend bool operator==(const LineRepaint&, const LineRepaint&) = default;
  };
  void RepaintLines(const LineRepaint& lines);
  const std::vector<LineRepaint>& LineRepaints() const { return lineRepaints_; }

 private:
  // The drop target reaches the control through the sheet's mouse host.
  friend class CSheetDropTarget;

 protected:
  [[nodiscard]] bool OnMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam,
                 platform::LRESULT& result) override;
  // After a paint: while processing the drawn code bits are done; when idle the
  // rectangle joins the current entry and the timer starts.
  void NotePaintedRect(const platform::WindowRect& sheetRect);
  // The paint decision of the current entry (the draw-off bit aside).
  [[nodiscard]] bool ShouldPaint();
  // The client rectangle in sheet units.
  platform::WindowRect ClientSheetRect(int grow);
  // WM_HSCROLL and WM_VSCROLL: code, thumb position, the bar that sent it.
  virtual void OnScroll(bool vertical, std::int32_t code, std::int32_t pos, platform::HWND bar);
  // Files dropped from the shell: the first embedded at a paper point by the
  // frame controller, else the whole drop handed to the control.
  void OnDropFiles(platform::WPARAM drop);
  // An open composition is finished before the view moves.
  void CompleteComposition();
  // A button or move message goes to an open composition of this sheet
  // first; true when the input method took it.
  [[nodiscard]] bool OfferToComposition(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam);
  // The page-image sheet passes its right-button messages to the composition too.
  [[nodiscard]] virtual bool TakesRightButtons() const { return false; }
  // A whole notch or more of the wheel, the accumulator's sign the direction.
  virtual void WheelScroll(std::int32_t accumulator);
  virtual void WheelZoom(std::int32_t accumulator);
  // The middle button and the buttons that end its scroll; false for a
  // message the auto-scroll leaves to others.
  [[nodiscard]] bool OnAutoScrollMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam);
  void EndAutoScroll();
  void ToggleAnchorMark();
  // One auto-scroll step of pixels along the stacking axis, back toward the
  // start of the text or forward; distance is the pointer's from the anchor.
  virtual void AutoScrollBy(std::int32_t pixels, bool back, std::int32_t distance);
  // The mouse messages of a sheet; true when handled here.
  [[nodiscard]] bool OnMouseMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam);
  void OnLeftButtonDown(std::uint32_t keys, platform::WindowPoint point);
  void OnLeftButtonUp(std::uint32_t keys, platform::WindowPoint point);
  void OnLeftButtonDoubleClick(std::uint32_t keys, platform::WindowPoint point);
  void OnMouseMove(std::uint32_t keys, platform::WindowPoint point);
  // The right buttons go to the control window when the pane may take input.
  void OnRightButton(std::uint32_t message, std::uint32_t keys, platform::WindowPoint point);
  SheetMouseHost* MouseHost() const;
  void UpdateLinkTip(const std::u16string& text, platform::WindowPoint point);
  void DeleteLinkTip() { linkTip_.reset(); }

  // Whether the drag may scroll toward the timer's direction; one step of it.
  [[nodiscard]] bool CanDragScroll(std::uintptr_t timer);
  void DragScrollStep(std::uintptr_t timer);

  int lineScrollCaretMoved_ = 0;

 private:
  std::unique_ptr<CSheetTimerTable> table_;
  std::unique_ptr<PaintBuffer> paintBuffer_;
  std::int32_t followSiblings_ = 1;
  std::int32_t lineScrollUnit_ = 500;
  std::int32_t lineScrollRepeat_ = 0;
  std::int32_t lineScrollDirection_ = 0;
  std::int32_t lineScrollCaretPage_ = -1;
  std::int16_t wheelAccumulator_ = 0;
  platform::WindowPoint anchor_;
  bool anchorMarkShown_ = false;
  std::uint32_t autoScrollInterval_ = 0;
  std::uint32_t lastStepDuration_ = 0;
  bool inWheel_ = false;
  std::int32_t wheelLineHeight_ = 0;
  bool middleDown_ = false;
  std::uintptr_t dragTimer_ = 0;
  std::uint32_t dragInterval_ = 0;
  std::uint32_t dragMode_ = 0;
  int rulerMarkerMoves_ = 0;
  int rulerRepaints_ = 0;
  int draftTileRefreshes_ = 0;
  std::vector<InputStyleEvent> inputStyleEvents_;
  std::vector<platform::WindowRect> pages_;
  std::vector<platform::WindowRect> objects_;
  int compositionUndos_ = 0;
  int focusLosses_ = 0;
  std::vector<std::uint16_t> arrowKeys_;
  std::vector<LineRepaint> lineRepaints_;
  std::unique_ptr<LinkTip> linkTip_;
  std::int32_t highlight_ = 0;
};

// Makes the tile of a kind inside a pane over rect (pane client coordinates)
// with the sheet id it serves; kinds without their own class get a plain
// tile, kinds that are only space none. Null when no window was made.
CTilePane* CreateTileWindow(platform::HWND pane, std::int32_t kind, const platform::WindowRect& rect);
// The pane's editing sheet: the page-image sheet, else the main draft sheet.
CTileSheet* GetPaneSheet(platform::HWND pane);
// The rulers of a pane that are there.
std::vector<CVantRulerGauge*> GetPaneRulers(platform::HWND pane);

}  // namespace mavo::ovmavo
