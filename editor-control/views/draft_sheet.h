#pragma once
// The draft view's tiles that scroll with the text: the base of every draft
// tile, the text sheets (main 405, footnote 406) with their automatic zoom,
// wheel, scrolling and draft position map. A tile belongs to its window.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "editor-control/views/draft_position_map.h"
#include "editor-control/views/draft_view_host.h"
#include "editor-control/views/tile_windows.h"

namespace mavo::ovmavo {


// Tile kinds of the draft tiles (GetTileKind).
inline constexpr std::int32_t kDraftKindMain = 0;
inline constexpr std::int32_t kDraftKindFootnote = 1;
inline constexpr std::int32_t kDraftKindReserved = 2;
inline constexpr std::int32_t kDraftKindPitch = 3;
inline constexpr std::int32_t kDraftKindNumber = 4;
inline constexpr std::int32_t kDraftKindFootnotePitch = 5;
inline constexpr std::int32_t kDraftKindFootnoteNumber = 6;
inline constexpr std::int32_t kDraftKindSide = 7;

// Bit of the current screen's flag word that stops all painting of the draft tiles.
inline constexpr std::uint32_t kPaintSuppressed = 0x20000;
// A document rectangle whose bottom is open.
inline constexpr std::int32_t kOpenDocBottom = 0x7FFFFFFF;
// A draft sheet paints its text this far around a changed rectangle.
inline constexpr std::int32_t kDocRectMargin = 100;
// Flags of the sheet's current deferred entry after a scroll by pixels.
inline constexpr std::uint32_t kScrolledByPixels = 128;
inline constexpr std::uint32_t kScrollPending = 256;

// GetLineExtent's areas: the page style's text, or the layout area of the caret.
inline constexpr std::int32_t kPageStyleArea = -1;
inline constexpr std::int32_t kCaretTextArea = 0;

// The system metric of the screen's width (GetSystemMetrics).
inline constexpr int kMetricScreenWidth = 0;

class CADraftSheet;

// The window id of a tile kind; 0 for none.
[[nodiscard]] std::int32_t DraftTileIdOfKind(std::int32_t kind);

class CADSheetBase : public CTileSheet {
 public:
  using CTileSheet::CTileSheet;
  [[nodiscard]] virtual std::int32_t GetTileKind() const = 0;
  // The tile belongs to the footnote text.
  [[nodiscard]] bool IsFootnoteTile() const { return SheetId() == kTileFootnoteSheet; }
  // 1 with (kind, 0) when the client point lies in the tile.
  [[nodiscard]] int HitTile(platform::WindowPoint point, std::int32_t out[2]) const;
  void GetTileId(std::int32_t out[2]) const;
  // Client size, sheet units, of this tile or its sibling of the kind; false when missing.
  [[nodiscard]] bool GetTileSize(std::int32_t kind, platform::WindowPoint& out) const;
  // A point between this tile and its sibling of the kind (client points).
  [[nodiscard]] bool MapPointTo(std::int32_t kind, platform::WindowPoint& point) const;
  [[nodiscard]] bool MapPointFrom(std::int32_t kind, platform::WindowPoint& point) const;
  // Invalidates a document rectangle of tileKind (-1 none), widened for the
  // lines around it; with now it is painted at once. Answers it in pixels.
  platform::WindowRect InvalidateDocRect(const platform::WindowRect* rect, std::int32_t tileKind, int now);
  void InvalidateSheetRect(const platform::WindowRect* rect, std::int32_t hint, int updateNow) override;
  // The text's horizontal extent in an area (kPageStyleArea, kCaretTextArea)
  // with room for the widest line painted.
  [[nodiscard]] std::int32_t GetLineExtent(std::int32_t area);
  [[nodiscard]] std::int32_t WidestLine() const { return widest_; }
  void NoteWidestLine(std::int32_t width) { widest_ = std::max(widest_, width); }
  // The mapped lines that meet a rectangle (sheet units) with their tops.
  [[nodiscard]] static std::vector<DraftLinePlace> PlacesIn(CDraftPositionMap& map, const platform::WindowRect& rect);
  // The paint-suppression bit of the pane's current screen.
  [[nodiscard]] bool IsPaintSuppressed() const;
  DraftViewHost* Host() const;

 protected:
  // The middle button scrolls the text sheet by the pointer's distance.
  void AutoScrollBy(std::int32_t pixels, bool back, std::int32_t distance) override;
  // The text sheet this tile scrolls with (itself for a text sheet).
  [[nodiscard]] virtual CADraftSheet* ScrollingSheet() = 0;
  // Runs draw on the sheet's canvas over an offscreen copy of the client
  // area, clipped to pixels, and puts those pixels on the window.
  void PaintThroughBuffer(const platform::WindowRect& pixels, const std::function<void()>& draw);

  std::int32_t widest_ = 0;
};

class CADraftSheet : public CADSheetBase {
 public:
  using CADSheetBase::CADSheetBase;
  ~CADraftSheet() override;

  // After the window is made: the line scroll unit, the map, the automatic zoom applied.
  virtual void OnCreated();
  // Per mille; 1 when it or the base font size changed.
  [[nodiscard]] int ComputeAutoZoom();
  [[nodiscard]] std::int32_t AutoZoom() const { return autoZoom_; }
  [[nodiscard]] std::int32_t BaseFontSize() const { return baseFontSize_; }
  // The canvas scale of a zoom (per mille of the automatic zoom).
  [[nodiscard]] std::int32_t ZoomToScale(std::int32_t zoom);
  // The pane's zoom percentage that gives a canvas scale.
  void SetZoomFromScale(std::int32_t scale);
  // The pane's zoom onto the canvas.
  void ApplyZoom();
  void RedrawAll();
  // New settings may carry a new zoom.
  void OnSettingsChanged(const CVantViewPacket& old) override;
  // The sheet's own rectangle, then the same rows of its side columns.
  void InvalidateSheetRect(const platform::WindowRect* rect, std::int32_t hint, int updateNow) override;
  // A document rectangle of the text (null: everything) invalidated across
  // the whole width of every side column of this sheet.
  void PropagateInvalidate(const platform::WindowRect* rect, int now);
  [[nodiscard]] std::int32_t LineUnit() const { return ClampedLineUnit(); }

  // Scroll ranges in pixels.
  void GetVScrollRange(std::int32_t& min, std::int32_t& max, std::int32_t& page, std::int32_t& pos);
  void GetHScrollRange(std::int32_t& min, std::int32_t& max, std::int32_t& page, std::int32_t& pos);
  platform::WindowPoint GetDocExtent();
  platform::WindowPoint GetSheetExtent() override;
  [[nodiscard]] std::int32_t GetContentWidth() { return GetLineExtent(kCaretTextArea); }
  // The pixels that bring a client rectangle into view; keep with the caret's rule.
  platform::WindowPoint ComputeScrollToShow(const platform::WindowRect& rect, int keep) override;
  // The caret's facts ScrollIntoView reads: states that take the ordinary rule,
  // and the context flag of its line.
  struct CaretFacts {
    bool ordinaryRule = false;
    bool context = false;
  };
  void SetCaretFacts(const CaretFacts& facts) { caretFacts_ = facts; }
  // Scrolls by pixels through the window's contents; the deferred entry notes it.
  void ScrollByPixels(std::int32_t dx, std::int32_t dy);
  void ApplyScroll(std::int32_t x, std::int32_t y, CTilePane* source, int flag) override;
  [[nodiscard]] int Draw(const platform::WindowRect* rect, int exact, int useBitmap) override;
  CDraftPositionMap* PositionMap() const { return map_.get(); }
  [[nodiscard]] int Paints() const { return paints_; }
  // The draft line across a client y, wherever along it; false for none.
  [[nodiscard]] bool LineAtClientY(std::int32_t y, std::int32_t& line);
  // The line shown at the top of the window when the scroll position is y (pixels).
  [[nodiscard]] bool LineAtScrollY(std::int32_t y, std::int32_t& line);

 protected:
  CADraftSheet* ScrollingSheet() override { return this; }
  void WheelScroll(std::int32_t accumulator) override;
  void WheelZoom(std::int32_t accumulator) override;
  // The one-step scroll of a wheel set to a page a notch.
  virtual void ScrollOneStep(bool down) = 0;
  [[nodiscard]] bool OnMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam,
                               platform::LRESULT& result) override;
  void Paint(const platform::WindowRect* pixels);
  void PaintText(const platform::WindowRect& area);
  // The side columns of this sheet take its vertical position.
  void MoveColumns(std::int32_t y);
  // The draft tiles beside this sheet that show its lines.
  [[nodiscard]] std::vector<CADSheetBase*> Columns() const;
  [[nodiscard]] std::int32_t ClampedLineUnit() const;

  std::int32_t autoZoom_ = 1000;
  std::int32_t baseFontSize_ = 0;
  std::unique_ptr<CDraftPositionMap> map_;
  CaretFacts caretFacts_;
  int paints_ = 0;
};

class CADMain final : public CADraftSheet {
 public:
  CADMain() : CADraftSheet(kTileDraftSheet) {}
  [[nodiscard]] std::int32_t GetTileKind() const override { return kDraftKindMain; }
  // The draft line under a client point; false for none.
  [[nodiscard]] bool LineFromPoint(platform::WindowPoint point, std::int32_t& line);
  // Scrolls one line down or up from the line at the top.
  void ScrollLine(bool down);
  void ScrollToLine(std::int32_t line, std::int32_t percent);
  // After the window is made: back where the pane last had it.
  void OnCreated() override;

 protected:
  void ScrollOneStep(bool down) override { ScrollLine(down); }
  // The thumb shows the line it would bring to the top; 256 and 257 step one line.
  void OnScroll(bool vertical, std::int32_t code, std::int32_t pos, platform::HWND bar) override;
  [[nodiscard]] bool OnMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam,
                               platform::LRESULT& result) override;

 private:
  // The pane keeps the line at the top, how far into it, and the horizontal position.
  void SavePosition();
  void RestorePosition();
};

class CADFootnote final : public CADraftSheet {
 public:
  CADFootnote() : CADraftSheet(kTileFootnoteSheet) {}
  [[nodiscard]] std::int32_t GetTileKind() const override { return kDraftKindFootnote; }
  // Scrolls by one client height.
  void ScrollPage(bool down);
  // After the window is made: at the caret's line when the caret is in the notes.
  void OnCreated() override;

 protected:
  void ScrollOneStep(bool down) override { ScrollPage(down); }
};

// The device width of the automatic zoom's reference, 160 millimetres at scale 1000.
[[nodiscard]] std::int32_t AutoZoomReferenceWidth();

}  // namespace mavo::ovmavo
