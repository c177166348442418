#pragma once
// The caret's view of the control: the laid-out pages, areas and lines it
// places itself by, the active pane's grid, and one pane as the caret
// scrolls it. The control owns the view; a pane is wrapped for one command.

#include <cstdint>

#include "editor-control/caret/caret_pane.h"
#include "editor-control/caret/caret_view.h"
#include "editor-control/shell/layout_hosts/control_frame_overlay.h"
#include "editor-control/views/view_caret.h"

namespace mavo::ovmavo {

class CALayoutManager;
class CDraftPositionMap;
class CLayoutArea;
class CTextFlow;
class CTileChild;
class CTileSheet;
class CVantorControl;

// What the sheets' scroll rules ask of the control's caret engine.
class CControlCaretScrollFacts final : public CaretScrollSource {
 public:
  explicit CControlCaretScrollFacts(CVantorControl& control) : control_(control) {}
  CaretScrollFacts GetCaretScrollFacts() override;

 private:
  CVantorControl& control_;
};

class CControlCaretView final : public CaretView {
 public:
  explicit CControlCaretView(CVantorControl& control) : control_(control) {}

  [[nodiscard]] std::int32_t GetPageCount() override;
  [[nodiscard]] bool GetPageRect(std::int32_t page, PageRect& out) override;
  [[nodiscard]] std::int32_t GetPaperOfPage(std::int32_t page) override;
  [[nodiscard]] bool GetPaperPages(std::int32_t paper, std::int32_t& first, std::int32_t& last) override;
  [[nodiscard]] bool IsOverlayPaper(std::int32_t paper) override;
  [[nodiscard]] std::int32_t GetPageStyleNumber(std::int32_t page) override;
  [[nodiscard]] bool GetPageGridMetrics(std::int32_t page, PageGridMetrics& out) override;

  [[nodiscard]] bool GetAreaContentRect(const AreaRef& area, std::int32_t page, PageRect& out) override;
  [[nodiscard]] bool FindAreaAtPoint(std::int32_t page, PagePoint point, LayoutAreaFacts& out) override;
  // The embedded object standing over the point, which holds no text the
  // area search above could find; -1 none.
  [[nodiscard]] std::int32_t EmbeddedObjectAt(std::int32_t page, PagePoint point);
  // The text area whose margin strip (before its start edge) holds the point.
  [[nodiscard]] bool FindMarginStripArea(std::int32_t page, PagePoint point, LayoutAreaFacts& out);
  // The line under a page point is laid out as a row of a ruled-line table.
  [[nodiscard]] bool IsRuledRowAt(std::int32_t page, PagePoint point);
  [[nodiscard]] PagePoint PageToArea(const AreaRef& area, std::int32_t page, PagePoint point) override;
  [[nodiscard]] PagePoint AreaToPage(const AreaRef& area, std::int32_t page, PagePoint point) override;
  [[nodiscard]] std::int32_t GetLineAtY(std::uint16_t part, const AreaRef& area, std::int32_t page,
                                        std::int32_t y) override;
  [[nodiscard]] bool GetLineBox(std::uint16_t part, std::int32_t line, CaretLineBox& out) override;
  [[nodiscard]] std::int32_t GetColumnAtX(std::uint16_t part, std::int32_t line, std::int32_t x,
                                          int roundMode) override;
  [[nodiscard]] std::int32_t GetColumnX(std::uint16_t part, std::int32_t line, std::int32_t column) override;

  [[nodiscard]] bool GetGridSettings(CaretGridSettings& out) override;
  [[nodiscard]] PagePoint SnapToViewGrid(std::int32_t page, PagePoint point) override;
  [[nodiscard]] bool IsAltKeyDown() override;

  [[nodiscard]] bool FindTextArea(int kind, std::int32_t page, AreaRef& out) override;
  [[nodiscard]] bool IsDecorationShown(int kind) override;
  void ShowDecoration(int kind) override;
  [[nodiscard]] bool HasSecondText() override;
  [[nodiscard]] std::int32_t InquireInstruction(std::uint32_t messageId, std::int32_t buttonSet) override;

  [[nodiscard]] platform::HWND ActivePaneWindow() override;
  [[nodiscard]] bool IsPaneWindowShown(platform::HWND window) override;
  [[nodiscard]] bool ActivatePaneWindow(platform::HWND window) override;
  [[nodiscard]] FrameUnitOverlay* FrameOverlay() override { return &overlay_; }
  [[nodiscard]] std::unique_ptr<BlockOutlineOverlay> MakeBlockOutline() override;

 private:
  [[nodiscard]] CALayoutManager* Layout();
  // The area on its page, the page laid out first; null when it shows nowhere.
  [[nodiscard]] CLayoutArea* FindArea(const AreaRef& area, std::int32_t page);
  // The part's flow with the line laid out; null when the line is on no page.
  [[nodiscard]] CTextFlow* FlowWithLine(std::uint16_t part, std::int32_t line);
  // The line's box in its page area.
  [[nodiscard]] bool GetPageLineBox(std::uint16_t part, std::int32_t line, CaretLineBox& out);
  // On the draft screen the line's top and depth where the active pane's draft sheet shows it.
  void PlaceOnDraft(std::uint16_t part, std::int32_t line, CaretLineBox& out);
  // The position map of the active pane's draft sheet of a part; null off the draft.
  [[nodiscard]] CDraftPositionMap* DraftMapOf(std::uint16_t part);

  CVantorControl& control_;
  CControlFrameOverlay overlay_{control_};
};

class CControlCaretPane final : public CaretPane {
 public:
  CControlCaretPane(CVantorControl& control, CTileChild& pane) : control_(control), pane_(pane) {}

  [[nodiscard]] bool HoldsCaret() override;
  [[nodiscard]] PagePoint ScrollPosition() override;
  void Scroll(bool vertical, int code) override;
  [[nodiscard]] PageRect ClientRect() override;
  [[nodiscard]] PagePoint PageToWindow(std::int32_t page, PagePoint point) override;
  [[nodiscard]] bool WindowToPage(PagePoint window, std::int32_t& page, PagePoint& point) override;
  [[nodiscard]] bool IsHorizontalPageFlow() override;

 private:
  [[nodiscard]] CTileSheet* Sheet() const;

  CVantorControl& control_;
  CTileChild& pane_;
};

}  // namespace mavo::ovmavo
