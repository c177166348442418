#pragma once
// The control's side of the draft tiles: the document's default size and
// page text width, the draft lines of the main text and the notes, the macro
// and undo records of a footnote-area drag, and the caret's range moves and
// events for the selection bar. Owned by the control.

#include <memory>

#include "editor-control/views/draft_view_host.h"

namespace mavo::ovmavo {

class CFlowDraftLines;
class CVantorControl;

class CControlDraftHost final : public DraftViewHost {
 public:
  explicit CControlDraftHost(CVantorControl& control);
  ~CControlDraftHost() override;

  [[nodiscard]] std::int32_t DefaultFontSize() override;
  DraftLineSource* DraftLines(bool footnote) override;
  [[nodiscard]] std::int32_t PageTextWidth() override;
  [[nodiscard]] bool CaretAreaExtent(std::int32_t& extent) override;
  std::int32_t PaintDraftLines(CGciCanvas& canvas, const ViewSettings& settings,
                               const std::vector<DraftLinePlace>& lines, const platform::WindowRect& rect,
                               bool footnote) override;
  void PaintLineLabels(CGciCanvas& canvas, const ViewSettings& settings, const std::vector<DraftLinePlace>& lines,
                       const platform::WindowRect& rect, bool footnote, bool pitch) override;
  void RecordMacro16(std::int32_t function, std::int16_t value) override;
  void RecordFootnoteArea(platform::HWND pane, std::int32_t state, std::int32_t oldHeight) override;
  void PrepareCaret() override;
  [[nodiscard]] bool CaretNoteLine(std::int32_t& line) override;

  [[nodiscard]] std::int32_t EditMode() override;
  [[nodiscard]] std::int32_t SelectionScheme() override;
  [[nodiscard]] bool HasOpenRange() override;
  [[nodiscard]] std::uint32_t SelectMode() override;
  [[nodiscard]] bool MoveCaretToLine(platform::HWND sheet, platform::WindowPoint point) override;
  void SetRangeUnit(std::int32_t unit) override;
  void StartRange(std::int32_t unit) override;
  void ShowRangeDrag() override;
  void CloseRangeIntoList() override;
  void CancelSelection() override;
  void StartRangeDrag(std::int32_t unit) override;
  [[nodiscard]] bool EndRangeDrag(std::uint32_t keys) override;
  void FireEnterRangeMode(std::int32_t unit) override;
  void FireRangeUnitChanged(std::int32_t unit) override;
  void FireRangeStatusChanged(std::int32_t type, std::int32_t status) override;

 private:
  CVantorControl& control_;
  std::unique_ptr<CFlowDraftLines> main_;
  std::unique_ptr<CFlowDraftLines> notes_;
};

// The control's draft view host, made among its parts.
[[nodiscard]] std::unique_ptr<DraftViewHost> MakeControlDraft(CVantorControl& control);

}  // namespace mavo::ovmavo
