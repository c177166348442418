#pragma once
// The control's side of the page-image sheet's zoom: its edit mode, the
// host's confirmation and the caret engine; and the pane the caret's zoom
// rectangle zooms. Owned by the control for its life.

#include <cstdint>
#include <memory>

#include "editor-control/caret/zoom_frame.h"
#include "editor-control/rendering/paint_context.h"
#include "editor-control/views/sheet_zoom_host.h"
#include "editor-control/shell/interfaces/control_view_hosts.h"
#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CDocumentModel;
class CEditCaret;
class CVantorControl;
class CVantSheet;
class CZoomFrameFeedback;

// A wheel line of the sheet is a line feed of the main text's first
// paragraph; true when the sheet's height stayed the same.
[[nodiscard]] bool MeasureWheelLineHeight(CDocumentModel* model, CTileSheet& sheet);
// The main text's character cell width plus its line feed, -1 when it is
// written vertically, 0 without a document.
[[nodiscard]] std::int32_t MainTextLineScrollUnit(CDocumentModel* model);

class CControlZoomHost final : public ControlZoom, public ZoomFramePane {
 public:
  explicit CControlZoomHost(CVantorControl& control) : control_(control) {}

  [[nodiscard]] std::int32_t EditMode() override;
  [[nodiscard]] int InquireInstructionAccepted(std::int32_t messageId, std::int32_t buttonSet) override;
  void UpdateCaretPosition() override;
  void RedisplayCaret() override;
  [[nodiscard]] bool IsCaretAreaVertical() override;
  // Edit mode 12 with the caret's zoom rectangle over the sheet: waiting for
  // the first click (no rect), or a rectangle of rect's size; 0 when the
  // tool cannot start (the edit mode is then text again).
  [[nodiscard]] int StartZoomFrame(CTileSheet& sheet, const platform::WindowRect* rect, const DrawHint* hint) override;
  [[nodiscard]] bool UpdateWheelLineHeight(CTileSheet& sheet) override;
  // The zoom the caret's zoom rectangle started from.
  [[nodiscard]] bool HeldZoom(std::int32_t& zoom) const override;
  [[nodiscard]] std::int32_t MainTextLineScrollUnit() override;
  // Status flag 41 goes up before the sheet moves by a paper.
  void BeforePaperScroll() override;
  // Objects that are active while shown follow what the sheet now shows.
  void AfterScroll() override;

  // ---- The pane being zoomed -----------------------------------------------------------------
  [[nodiscard]] bool HoldsCaret() override;
  [[nodiscard]] bool IsDraft() override;
  void ClientSize(std::int32_t& width, std::int32_t& height) override;
  [[nodiscard]] std::int32_t Zoom() override;
  void SetZoom(std::int32_t zoom) override;
  [[nodiscard]] std::int32_t SpecialZoom() override;
  void SetSpecialZoom(std::int32_t value) override;
  void RefreshZoomBar() override;
  int ZoomToRect(std::int32_t paper, const PageRect& rect) override;
  void CaretPoint(PagePoint& point, std::int32_t& paper) override;
  void PlaceCaret(std::int32_t paper, PagePoint point) override;
  [[nodiscard]] bool MakeBox() override;
  void SetBox(PagePoint first, std::int32_t firstPaper, PagePoint second, std::int32_t secondPaper) override;
  void ShowBox(bool shown) override;
  void DropBox() override;
  void SetStatusFlag(std::uint32_t n, bool on) override;
  void FireGuidance(std::int32_t mode) override;
  void FirePointStatusChanged(std::int32_t status) override;

 private:
  CEditCaret* Caret() const;
  // The zoomed pane's sheet, looked up each time: the pane may be gone.
  CVantSheet* Sheet() const;
  CZoomFrameFeedback* Box() const;
  CVantorControl& control_;
  platform::HWND pane_{};
  std::int32_t sheetId_ = 0;
  std::int32_t startZoom_ = 100;
};

// The control's zoom host, made among its parts.
[[nodiscard]] std::unique_ptr<ControlZoom> MakeControlZoom(CVantorControl& control);

}  // namespace mavo::ovmavo
