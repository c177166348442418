#pragma once
// The bars of a pane: the bottom bar (401) with its menu buttons, status
// items, horizontal scroll bar and split box; the right bar (403, 415) with
// the vertical scroll bar and split box; the window-link box in the corner
// (418); and the small buttons the bars and rulers hold.

#include <cstdint>
#include <string>

#include "editor-control/views/tile_windows.h"
#include "platform/window/window_types.h"

namespace mavo::platform {
class DeviceContext;
}

namespace mavo::ovmavo {

// Child ids inside a bar.
inline constexpr std::int32_t kBarScrollBarId = 100;
inline constexpr std::int32_t kBarSplitBoxId = 101;
inline constexpr std::int32_t kBarFirstMenuButtonId = 102;
inline constexpr std::int32_t kBarSecondMenuButtonId = 103;

// The page number a bar shows beside the cursor while its thumb is dragged.
class CPageNumberTip {
 public:
  // The bars' thumb-track entry: code 8 drops the tip, 4 and 5 show the page
  // (0-based) as its number while the cursor is over the bar.
  void OnThumbTrack(platform::HWND bar, std::int32_t code, std::int32_t page);
  [[nodiscard]] bool IsMade() const { return made_; }
  [[nodiscard]] bool IsShown() const { return shown_; }
  const std::u16string& Text() const { return text_; }

 private:
  bool made_ = false;
  bool shown_ = false;
  std::int32_t lastPage_ = -1;
  std::u16string text_;
};

// What the two bars share: the scroll bar of the pane's sheet, kept in step
// with the sheet, and the page-number tip of its thumb.
class CTileScrollBarTile : public CTilePane {
 public:
  platform::HWND ScrollBar() const { return scrollBar_; }
  CPageNumberTip& PageTip() { return tip_; }
  // The thumb's 32-bit position, which the 16-bit message cannot carry.
  [[nodiscard]] std::int32_t ThumbPosition() const;
  void SetThumbPosition(std::int32_t pos) { thumb_ = pos; }
  // Set when the scroll bar is made: the page-image sheet lays its papers out from right to left.
  [[nodiscard]] bool IsRightToLeft() const { return rightToLeft_; }
  // The tip and the scroll bar go; the layout makes a new bar; 1.
  int RebuildScrollBar();
  // Brings the scroll bar in line with the sheet's range, position and page.
  void SyncScrollBar(bool smooth);
  virtual void Layout() = 0;
  void InvalidateSheetRect(const platform::WindowRect*, std::int32_t, int) override {}
  void SetScrollPosition(std::int32_t, std::int32_t, CTilePane*) override { SyncScrollBar(true); }

 protected:
  explicit CTileScrollBarTile(std::int32_t kind) : CTilePane(kind) {}
  [[nodiscard]] bool Vertical() const;
  // Makes, moves or removes the scroll bar; style is that of a new one.
  void PlaceScrollBar(const platform::WindowRect& rect, std::uint32_t style, bool smoothAfterMove);
  // The sheet the bar serves: the pane's child with the bar's sheet id.
  CTileSheet* ServedSheet() const;
  // Whether the page-image sheet of the pane lays its papers out from right to left.
  [[nodiscard]] bool PaneIsRightToLeft() const;
  [[nodiscard]] bool PaneDraws() const;
  void DestroyScrollBar();
  // WM_HSCROLL / WM_VSCROLL from the scroll bar: on to the sheet unchanged.
  void PassScroll(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam);
  // The position is sent only for one of these; the bars differ in the ends they take.
  [[nodiscard]] virtual bool SendsPosition(std::int32_t sheetPos, std::int32_t barPos, std::int32_t min,
                                           std::int32_t max, bool pageChanged) const = 0;

  platform::HWND scrollBar_;
  bool rightToLeft_ = false;

 private:
  CPageNumberTip tip_;
  std::int32_t thumb_ = 0;
};

// The bottom bar (401).
class CTileBottomRuler final : public CTileScrollBarTile {
 public:
  CTileBottomRuler() : CTileScrollBarTile(kTileBottomBar) {}
  // The character height of the status texts in a bar of the client height.
  [[nodiscard]] static std::int32_t TextHeightFor(std::int32_t clientHeight) { return clientHeight - 4; }
  [[nodiscard]] std::int32_t HitTestArea(platform::WindowPoint point) const override { return GetAreaCode(point); }
  // What lies under a client point, for the control's point query.
  [[nodiscard]] std::int32_t GetAreaCode(platform::WindowPoint point) const;
  // 1 with the item's rectangle (client coordinates), 0 and an empty one.
  [[nodiscard]] int GetIndicatorRect(std::int32_t id, platform::WindowRect& out) const;
  // 1 with the id of the item under the point.
  [[nodiscard]] int HitIndicator(platform::WindowPoint point, std::int32_t& id) const;
  [[nodiscard]] int InvalidateIndicator(std::int32_t id) override;
  void Relayout() override;
  void OnSettingsChanged(const CVantViewPacket& old) override;
  // The whole-view refresh: the status items again, laid out and painted now.
  int Repaint();
  // The zoom, rank and mode words after the position items, by the settings.
  void RebuildStatusItems();
  void Layout() override;

 protected:
  [[nodiscard]] bool OnMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam,
                               platform::LRESULT& result) override;
  [[nodiscard]] bool SendsPosition(std::int32_t sheetPos, std::int32_t barPos, std::int32_t min, std::int32_t max,
                                   bool pageChanged) const override;

 private:
  // The left edge of the first item and the widths of the two buttons.
  [[nodiscard]] std::int32_t ItemsStart() const;
  [[nodiscard]] bool StatusShown() const;
  // The union of the position items 20 to 25, as the mouse and the point query take it.
  [[nodiscard]] platform::WindowRect PositionItemsRect() const;
  void OnLeftButtonDown(platform::WindowPoint point);
  void Paint();
  // A menu button at rect (empty: none); second the page-image form.
  void PlaceMenuButton(std::int32_t id, const platform::WindowRect& rect);
  void PlaceSplitBox(const platform::WindowRect& scrollBarRect, std::int32_t width);
};

// The right bar (403; 415 for the draft screen's footnotes).
class CTileRightRuler final : public CTileScrollBarTile {
 public:
  explicit CTileRightRuler(std::int32_t kind) : CTileScrollBarTile(kind) {}
  [[nodiscard]] std::int32_t HitTestArea(platform::WindowPoint point) const override;
  void OnSettingsChanged(const CVantViewPacket& old) override;
  void Layout() override;

 protected:
  [[nodiscard]] bool OnMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam,
                               platform::LRESULT& result) override;
  [[nodiscard]] bool SendsPosition(std::int32_t sheetPos, std::int32_t barPos, std::int32_t min, std::int32_t max,
                                   bool pageChanged) const override;
};

// The window-link box in the pane's corner (418): shows whether the pane is
// linked and asks the host for the link menu when pressed.
class CAWindowLinkRB final : public CTilePane {
 public:
  CAWindowLinkRB() : CTilePane(kTileRulerCorner) {}
  // 1 linked in direction 0 only, 2 in direction 1 only, 3 in both; 0 none.
  [[nodiscard]] std::int32_t LinkState() const;
  void OnSettingsChanged(const CVantViewPacket& old) override;
  void InvalidateSheetRect(const platform::WindowRect*, std::int32_t, int) override {}
  void SetScrollPosition(std::int32_t, std::int32_t, CTilePane*) override {}

 protected:
  [[nodiscard]] bool OnMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam,
                               platform::LRESULT& result) override;

 private:
  void Paint();
};

// A small push button of a bar: pressed while the mouse holds it over the
// button, clicked when released there.
class CVantRulerButton : public CTilePane {
 public:
  // Bitmap of the bottom bar's menu pictures.
  static constexpr std::int32_t kMenuBitmap = 223;

  explicit CVantRulerButton(std::int32_t bitmap, const platform::WindowRect& picture = {})
      : CTilePane(kTileFirstButton), bitmap_(bitmap), picture_(picture) {}
  // The window (style child, visible, clipping its children) at rect in parent.
  static CVantRulerButton* Create(std::unique_ptr<CVantRulerButton> button, platform::HWND parent,
                                  const platform::WindowRect& rect, std::int32_t id);
  [[nodiscard]] bool IsPressed() const { return pressed_ != 0; }
  [[nodiscard]] int Clicks() const { return clicks_; }

 protected:
  virtual void DrawFace(platform::DeviceContext& dc, bool pressed);
  virtual void DrawPicture(platform::DeviceContext& dc);
  // 1; the base does nothing.
  virtual int OnClick() { return 1; }
  [[nodiscard]] bool OnMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam,
                               platform::LRESULT& result) override;
  void Repaint();

  std::int32_t bitmap_;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::int32_t captured_ = 0;
  std::int32_t pressed_ = 0;
  platform::WindowRect picture_;
  int clicks_ = 0;
};

// The bottom bar's menu buttons: a press asks the host for the bar's menu.
class CBarMenuButton final : public CVantRulerButton {
 public:
  CBarMenuButton(CTileBottomRuler& owner, std::int32_t menuKind, const platform::WindowRect& picture)
      : CVantRulerButton(kMenuBitmap, picture), owner_(owner), menuKind_(menuKind) {}

 protected:
  [[nodiscard]] bool OnMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam,
                               platform::LRESULT& result) override;

 private:
  CTileBottomRuler& owner_;
  std::int32_t menuKind_;
};

}  // namespace mavo::ovmavo
