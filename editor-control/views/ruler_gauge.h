#pragma once
// The ruler of a pane (tiles 400, 402 and 424): the scale of the caret's area
// in the chosen unit, the caret paragraph's markers, and the drags that move
// them, whose drops change the document through the ruler's document
// interface. A tile of its pane, deleted with its window.

#include <cstdint>
#include <memory>
#include <vector>

#include "editor-control/editing/click_tracker.h"
#include "editor-control/views/drag_tracker.h"
#include "editor-control/views/ruler_document.h"
#include "editor-control/views/ruler_markers.h"
#include "editor-control/views/ruler_scale.h"
#include "editor-control/views/tile_windows.h"

namespace mavo::ovmavo {

class CTileSheet;

class CVantRulerGauge final : public CTilePane {
 public:
  // The ruler-unit button takes the rightmost pixels of the horizontal ruler.
  static constexpr std::int32_t kButtonWidth = 28;
  static constexpr std::int32_t kButtonId = kTileFirstButton;
  // Area codes of the control's point query.
  static constexpr std::int32_t kAreaButton = 23;
  static constexpr std::int32_t kAreaIndent = 41;
  static constexpr std::int32_t kAreaTab = 42;
  static constexpr std::int32_t kAreaBorder = 43;
  static constexpr std::int32_t kAreaHorizontal = 11;
  static constexpr std::int32_t kAreaVerticalImage = 12;
  static constexpr std::int32_t kAreaVerticalDraft = 13;

  explicit CVantRulerGauge(std::int32_t kind) : CTilePane(kind) {}
  ~CVantRulerGauge() override;
  [[nodiscard]] bool IsVertical() const { return Kind() != kTileHorizontalRuler; }
  // The control's point query: 23 over the button, a marker's code, else 11
  // (horizontal), 12 (page image) or 13 (draft).
  [[nodiscard]] std::int32_t HitTestArea(platform::WindowPoint point) const override;
  [[nodiscard]] std::int32_t GetAreaCode(platform::WindowPoint point) const { return HitTestArea(point); }
  // The document the ruler measures, in place of the pane packet's.
  void SetDocument(RulerDocument* document) { document_ = document; }
  // The ruler-unit button's click: the unit steps on (mm, inch, point,
  // character) and the pane's rulers read their settings again; 0 for a unit
  // outside 0-3.
  int StepUnit();

  // ---- Geometry and scale --------------------------------------------------------
  void OnSettingsChanged(const CVantViewPacket& old) override;
  // The pane scrolls its tiles together; only a move along the axis repaints.
  void SetScrollPosition(std::int32_t x, std::int32_t y, CTilePane* source) override;
  // Reads the caret, the scale and the markers again and repaints what moved.
  void Refresh();
  // The next refresh repaints the whole ruler, as for its first paint.
  void ForgetPainted() { paintedOnce_ = false; }
  // After every caret move: as Refresh, and the caret mark drawn again.
  void OnCaretMoved();
  // 0 when both ratios are the current ones.
  [[nodiscard]] int SetZoom(std::int32_t x, std::int32_t y);
  const RulerScale& Scale() const { return scale_; }
  [[nodiscard]] bool IsPageImageRuler() const { return screenType_ != 0; }
  // The ruler's axis runs along the caret's lines.
  [[nodiscard]] bool MatchesCaret() const;
  // The usable client rectangle: the button's pixels left out.
  platform::WindowRect UsableClient() const;
  // Along the axis, window pixels: the content's span.
  [[nodiscard]] std::int32_t AreaSpanStart() const { return areaSpan_[0]; }
  [[nodiscard]] std::int32_t AreaSpanEnd() const { return areaSpan_[1]; }

  // ---- Markers ---------------------------------------------------------------------
  [[nodiscard]] std::int32_t GetMarkerCount(std::int32_t kind) const;
  [[nodiscard]] bool GetMarker(std::int32_t kind, std::int32_t index, RulerMarker& out) const;
  // Window pixels along the axis of a marker; the other coordinate 0.
  platform::WindowPoint GetMarkerPoint(const RulerMarker& marker) const;
  platform::WindowRect GetMarkerRect(const RulerMarker& marker) const;
  // The kind under a point (0 none) with its marker and index; a new tab stop is kind 6, index -1.
  [[nodiscard]] std::int32_t HitTest(platform::WindowPoint point, RulerDragState& out);
  [[nodiscard]] bool IsMarkerLocked(std::int32_t kind) const;
  // The markers read again and painted; the sheet's deferred stage calls it.
  void RefreshMarkers();
  const RulerGrid& TabGrid() const { return tabGrid_; }
  const RulerGrid& IndentGrid() const { return indentGrid_; }

  // ---- Dragging ----------------------------------------------------------------------
  [[nodiscard]] std::int32_t DragKind() const { return dragKind_; }
  const CRulerDragTracker* Tracker() const { return tracker_.get(); }
  // The drag range along the axis, layout units relative to the area origin.
  [[nodiscard]] std::int32_t DragRangeStart() const { return range_[0]; }
  [[nodiscard]] std::int32_t DragRangeEnd() const { return range_[1]; }
  // Clamps a position into [start, end) keeping a linked partner d away inside it too.
  [[nodiscard]] static std::int32_t ClampDragPosition(std::int32_t x, std::int32_t d, std::int32_t start,
                                                      std::int32_t end);
  // The auto-scroll timer on the served sheet: id 0 and interval 0 while none runs.
  [[nodiscard]] std::uintptr_t AutoScrollTimer() const { return autoTimer_; }
  [[nodiscard]] std::uint32_t AutoScrollInterval() const { return autoInterval_; }
  // The control's Shift and cancel hand-offs; OnCancelMode answers whether a drag ran.
  [[nodiscard]] bool OnShiftChanged(bool shift);
  bool OnCancelMode();
  // A ruled-line border the user starts dragging inside the sheet (a sheet
  // point) is dragged as from the ruler; false when none lies there or the
  // borders are locked.
  bool BeginBorderDragFromSheet(platform::WPARAM flags, platform::WindowPoint point);
  // The column (along the lines) or line (across them) a border stood on
  // when its drag began; -1 without a border drag.
  [[nodiscard]] std::int32_t BorderDragStart() const { return borderStart_; }
  // Presses right of the draft vertical ruler's strip select the lines beside them.
  [[nodiscard]] bool IsSelectingLines() const { return lineSelect_; }
  // Around a sheet's painting during a drag: 0 without one.
  int HideDragFeedback();
  int ShowDragFeedback();

 protected:
  [[nodiscard]] bool OnMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam,
                               platform::LRESULT& result) override;

 private:
  // ---- Set-up ----
  RulerDocument* Doc() const;
  platform::HWND CreateRulerButton(const platform::WindowRect& rect);
  void OnCreate();
  void OnSize();
  CTileSheet* GetServedSheet() const;
  bool ReadSettings();
  // The served sheet holds a pending deferred entry of the kind (with one of the bits).
  [[nodiscard]] bool SheetDefers(std::int32_t kind, std::uint32_t bits) const;
  [[nodiscard]] bool DrawingOff() const;
  [[nodiscard]] std::int32_t ClientAlong() const;
  bool UpdateScale();
  bool UpdateGeometry();
  void UpdatePageGeometry();
  void UpdateDraftGeometry();
  // A ruler pixel along the axis as the served sheet's client pixel.
  [[nodiscard]] std::int32_t RulerToSheet(std::int32_t pixel) const;
  // Page coordinates and window pixels along the axis, through the served sheet.
  [[nodiscard]] std::int32_t PageToPixel(std::int32_t along) const;
  [[nodiscard]] std::int32_t PixelToPage(std::int32_t pixel) const;
  [[nodiscard]] std::int32_t AreaOrigin() const;
  // An area position across the caret's lines from their first (mirrored in vertical writing), and back.
  [[nodiscard]] std::int32_t AcrossLines(std::int32_t y) const;
  [[nodiscard]] std::int32_t Along(platform::WindowPoint p) const { return IsVertical() ? p.y : p.x; }
  platform::WindowPoint OnAxis(std::int32_t v) const {
    return IsVertical() ? platform::WindowPoint{0, v} : platform::WindowPoint{v, 0};
  }

  // ---- Markers ----
  bool UpdateIndentMarkers(bool force);
  bool UpdateTabMarkers(bool force);
  bool UpdateBorderMarkers();
  bool UpdateTabGrid();
  bool UpdateIndentGrid();
  bool UpdateGrid(RulerGrid& grid, bool tabs);
  // Every marker and grid for the caret (the other ruler's borders only).
  void UpdateAllMarkers(bool force);
  void PaintGrid(platform::DeviceContext& dc, const RulerGrid& grid, bool tabs) const;
  void UpdateEdgeMarkers();
  void InvalidateMarker(const RulerMarker& marker);
  RulerMarker* FixedMarker(std::int32_t kind);
  const RulerMarker* FixedMarker(std::int32_t kind) const;
  [[nodiscard]] std::int32_t MarkerLayoutPos(const RulerMarker& marker) const;
  // Steps 1-2 of the hit test: the shown marker under a point.
  std::int32_t FindMarkerAt(platform::WindowPoint point, RulerDragState& out) const;
  void LinkMarkers(RulerDragState& hit, platform::WindowPoint point) const;
  void SetHoverCursor(const RulerDragState& hit) const;

  // ---- Painting ----
  void OnPaint();
  void PaintBackground(platform::DeviceContext& dc, const platform::WindowRect& client) const;
  void PaintScale(platform::DeviceContext& dc) const;
  void PaintRegion(platform::DeviceContext& dc, std::int32_t start, std::int32_t end, std::int32_t zero,
                   bool forwards) const;
  void DrawTick(platform::DeviceContext& dc, std::int32_t pixel, platform::GdiObject pen, std::int32_t shift) const;
  void DrawNumber(platform::DeviceContext& dc, std::int32_t pixel, std::int32_t number) const;
  void PaintMarkers(platform::DeviceContext& dc) const;
  void DrawMarker(platform::DeviceContext& dc, platform::WindowPoint point, const RulerMarker& marker,
                  std::int32_t kind, std::int32_t state) const;
  void DrawCaretMark();

  // ---- Drags ----
  void OnLButtonDown(platform::WPARAM keys, platform::WindowPoint point);
  // The drag of the hover record's marker begins.
  void BeginDrag(platform::WPARAM keys, platform::WindowPoint point);
  // A border's column (along the lines) or line (across them), counted from 1.
  [[nodiscard]] std::int32_t BorderValue(const RulerMarker& marker) const;
  // During a border drag: the pane's line or column item shows where it is,
  // the tip how far it went.
  void FollowBorderDrag(std::int32_t item, std::int32_t value, std::int32_t tipKind);
  // After a border drag: the pane's line and column items, the tip and the guidance.
  void EndBorderFeedback();
  void OnMouseMove(platform::WPARAM keys, platform::WindowPoint point);
  void OnLButtonUp(platform::WPARAM keys, platform::WindowPoint point);
  void OnRButtonDown(platform::WindowPoint point);
  void OnLButtonDblClk(platform::WPARAM keys, platform::WindowPoint point);
  // ---- Line selection on the draft vertical ruler ----
  [[nodiscard]] bool InLineArea(platform::WindowPoint point) const;
  platform::WindowPoint CursorInRuler() const;
  // The caret to the draft line at the point's height; false when none is there.
  [[nodiscard]] bool SelectLinesAt(platform::WindowPoint point);
  void BeginLineSelection(platform::WPARAM keys, platform::WindowPoint point);
  void ExtendLineSelection(platform::WindowPoint point);
  void EndLineSelection(platform::WPARAM keys);
  void ReleaseLineSelection();
  void ComputeDragRange();
  // The dragged marker's new place for a mouse point; fills the hover record.
  platform::WindowPoint ComputeDragPosition(platform::WindowPoint mouse);
  void DrawDragMarker(platform::DeviceContext& dc, platform::WindowPoint point, std::int32_t state);
  void EraseDragMarker(platform::DeviceContext& dc);
  [[nodiscard]] bool WithinDropArea(platform::WindowPoint point) const;
  [[nodiscard]] int AutoScroll(platform::WindowPoint point);
  void StopAutoScroll();
  void EndDrag();
  void CommitIndents();
  void CommitTabs(platform::WindowPoint release, std::int32_t index);
  void CommitEdge(std::int32_t kind);
  // A ruled-line border dropped (copy: Ctrl held, a new line is drawn there).
  void CommitBorder(bool copy);

  RulerDocument* document_ = nullptr;
  platform::HWND button_;
  std::int32_t screenType_ = 1;
  std::int32_t zoom_[2] = {1000, 1000};
  std::int32_t unit_ = 0;
  RulerScale scale_;

  RulerCaretFacts facts_;
  bool hasFacts_ = false;
  RulerLineFacts line_;
  bool hasLine_ = false;
  // Along the axis: page edges, area span, text band in window pixels.
  std::int32_t pageSpan_[2] = {0, 0};
  std::int32_t areaSpan_[2] = {0, 0};
  std::int32_t textBand_[2] = {0, 0};
  // Along the axis in page coordinates: page, content and body band.
  std::int32_t pageEdges_[2] = {0, 0};
  std::int32_t content_[2] = {0, 0};
  std::int32_t band_[2] = {0, 0};

  RulerMarker fixed_[kMarkerKinds];
  std::vector<RulerMarker> borders_;
  std::vector<RulerMarker> tabs_;
  std::int32_t tabUnit_ = 1;
  RulerGrid tabGrid_;
  RulerGrid indentGrid_;

  std::int32_t dragKind_ = 0;
  RulerDragState hover_;
  RulerMarker dragStart_;
  RulerMarker linkedStart_;
  // The borders a border drag carries, as they stood when it began.
  std::vector<RulerMarker> linkedBorders_;
  std::int32_t range_[2] = {0, 0};
  // The border drag's other range (Shift's), made on first use.
  std::int32_t altRange_[2] = {0, 0};
  bool hasAltRange_ = false;
  std::int32_t borderStart_ = -1;
  bool shift_ = false;
  bool lineSelect_ = false;
  ClickTracker clicks_;
  std::unique_ptr<CRulerDragTracker> tracker_;
  std::uintptr_t autoTimer_ = 0;
  std::uint32_t autoInterval_ = 0;
  platform::WindowRect caretMark_;
  bool paintedOnce_ = false;
};

}  // namespace mavo::ovmavo
