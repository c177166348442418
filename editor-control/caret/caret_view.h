#pragma once
// What the caret needs of the laid-out pages and of its pane, in page units:
// page rectangles on their papers, the areas under a point, the line boxes,
// the pane's grid and its scrolling. The control implements it over the
// layout and the tile manager; the caret refuses page-point work without it.

#include <cstdint>
#include <memory>

#include "editor-control/editing/area_ref.h"
#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class BlockOutlineOverlay;
class FrameUnitOverlay;

struct PagePoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const PagePoint&, const PagePoint&) = default;
};

struct PageRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  [[nodiscard]] bool Contains(PagePoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  friend bool operator==(const PageRect&, const PageRect&) = default;
};

// The pane's grid as its view settings hold it.
struct CaretGridSettings {
  bool displayed = false;
  int snapMode = 1;  // 1 the view grid, 2 the 100 raster
  std::int32_t intervalX = 0;
  std::int32_t intervalY = 0;
  std::int32_t snapDivide = 1;
};

// The character grid of a page's text area.
struct PageGridMetrics {
  std::int32_t charSize = 0;
  std::int32_t linePitch = 0;
  std::int32_t lineLength = 0;   // the grid line's length
  std::int32_t extraLength = 0;  // what the line holds beyond the grid
};

// One text line in the coordinates of its area: x along the line, y across.
struct CaretLineBox {
  std::int32_t top = 0;
  std::int32_t advance = 0;
  std::int32_t charPitch = 0;
  std::int32_t charHeight = 0;  // base size scaled by the vertical ratio
  std::int32_t length = 0;
};

class CaretView {
 public:
  virtual ~CaretView() = default;

  // ---- Pages and papers --------------------------------------------------------
  [[nodiscard]] virtual std::int32_t GetPageCount() = 0;
  // The page's rectangle on its paper.
  [[nodiscard]] virtual bool GetPageRect(std::int32_t page, PageRect& out) = 0;
  // -1 when the page lies on no paper.
  [[nodiscard]] virtual std::int32_t GetPaperOfPage(std::int32_t page) = 0;
  [[nodiscard]] virtual bool GetPaperPages(std::int32_t paper, std::int32_t& first, std::int32_t& last) = 0;
  [[nodiscard]] virtual bool IsOverlayPaper(std::int32_t paper) = 0;
  // The page-style number the page is laid out with.
  [[nodiscard]] virtual std::int32_t GetPageStyleNumber(std::int32_t page) = 0;
  // The page's character grid; false when its style gives none.
  [[nodiscard]] virtual bool GetPageGridMetrics(std::int32_t page, PageGridMetrics& out) = 0;

  // ---- Areas and lines ---------------------------------------------------------
  [[nodiscard]] virtual bool GetAreaContentRect(const AreaRef& area, std::int32_t page, PageRect& out) = 0;
  [[nodiscard]] virtual bool FindAreaAtPoint(std::int32_t page, PagePoint point, LayoutAreaFacts& out) = 0;
  // Page point to the area's text coordinates and back.
  [[nodiscard]] virtual PagePoint PageToArea(const AreaRef& area, std::int32_t page, PagePoint point) = 0;
  [[nodiscard]] virtual PagePoint AreaToPage(const AreaRef& area, std::int32_t page, PagePoint point) = 0;
  // The line under a y of the area's coordinates (the nearest one); -1 when the area shows none.
  [[nodiscard]] virtual std::int32_t GetLineAtY(std::uint16_t part, const AreaRef& area, std::int32_t page,
                                                std::int32_t y) = 0;
  [[nodiscard]] virtual bool GetLineBox(std::uint16_t part, std::int32_t line, CaretLineBox& out) = 0;
  // The column under an x of the line, rounded with the column modes 0-2.
  [[nodiscard]] virtual std::int32_t GetColumnAtX(std::uint16_t part, std::int32_t line, std::int32_t x,
                                                  int roundMode) = 0;
  // Where a column of the line starts along the line.
  [[nodiscard]] virtual std::int32_t GetColumnX(std::uint16_t part, std::int32_t line, std::int32_t column) = 0;

  // ---- The pane ----------------------------------------------------------------
  // False when the caret has no pane.
  [[nodiscard]] virtual bool GetGridSettings(CaretGridSettings& out) = 0;
  // The pane's own grid snap of a page point.
  [[nodiscard]] virtual PagePoint SnapToViewGrid(std::int32_t page, PagePoint point) = 0;
  [[nodiscard]] virtual bool IsAltKeyDown() = 0;

  // ---- Page decorations and the host --------------------------------------------------
  // The area of a page decoration (kinds 10-13) or of the second text (20) on a page.
  [[nodiscard]] virtual bool FindTextArea(int kind, std::int32_t page, AreaRef& out) = 0;
  // Whether the pane shows a decoration kind, and switching it on.
  [[nodiscard]] virtual bool IsDecorationShown(int kind) = 0;
  virtual void ShowDecoration(int kind) = 0;
  [[nodiscard]] virtual bool HasSecondText() = 0;
  // The host's answer to a question by message id and button set.
  [[nodiscard]] virtual std::int32_t InquireInstruction(std::uint32_t messageId, std::int32_t buttonSet) = 0;

  // ---- Pane windows ------------------------------------------------------------
  // The window the active pane shows the caret in; empty without a pane.
  [[nodiscard]] virtual platform::HWND ActivePaneWindow() = 0;
  // Whether the window is a shown pane window of the view.
  [[nodiscard]] virtual bool IsPaneWindowShown(platform::HWND window) = 0;
  // Makes the pane of the window the active one; false when no pane holds it.
  [[nodiscard]] virtual bool ActivatePaneWindow(platform::HWND window) = 0;

  // ---- Overlays ----------------------------------------------------------------
  // The frame unit's outlines; null where the view draws none.
  [[nodiscard]] virtual FrameUnitOverlay* FrameOverlay() { return nullptr; }
  // A new block caret outline on the caret's sheet; null where none can be made.
  [[nodiscard]] virtual std::unique_ptr<BlockOutlineOverlay> MakeBlockOutline();
};

}  // namespace mavo::ovmavo
