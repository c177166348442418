#pragma once
// The control as its frame controller sees it: flags, errors, recording,
// events, the undo step and anchoring at the caret. Owned by the controller.

#include "editor-control/frames/frame_controller_host.h"
#include "editor-control/shell/layout_hosts/control_operation_layout.h"

namespace mavo::ovmavo {

class CEditText;
class CFrameController;
class CVantorControl;

class CControlFrameHost final : public FrameControllerHost {
 public:
  explicit CControlFrameHost(CVantorControl& control) : control_(control), layout_(control) {}

  void SetStatusFlag(std::uint32_t n) override;
  void ClearStatusFlag(std::uint32_t n) override;
  void SetLastError(std::int32_t code) override;
  void ReportError(std::int32_t code, std::int32_t buttons) override;
  [[nodiscard]] bool IsMacroRecording() const override;
  void RecordMacro(std::int32_t function, const std::vector<FrameRecordValue>& values) override;
  void FireOperationGuidance(std::int32_t message) override;
  void FireLock(bool focus, bool menu) override;
  [[nodiscard]] bool IsBusy() const override;
  [[nodiscard]] bool IsDraftScreen() const override;
  void InvalidatePageRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override;
  void EndUndoStep() override;
  void RollbackUndoStep() override;
  [[nodiscard]] std::int32_t CheckPlacementAtCaret(std::int32_t anchorKind) override;
  [[nodiscard]] bool IsCaretWithinItsArea() override;
  [[nodiscard]] bool InsertAnchorAtCaret(std::int32_t index, std::int32_t anchorKind) override;
  [[nodiscard]] bool RemoveAnchor(std::int32_t index) override;
  [[nodiscard]] int ReanchorAtLine(std::int32_t index, const platform::WindowRect& rect,
                                   std::int32_t& lineBase) override;
  [[nodiscard]] std::int32_t CheckPlacementAt(std::int32_t area, platform::WindowPoint point,
                                              std::int32_t anchorKind) override;
  [[nodiscard]] bool InsertAnchorAt(std::int32_t index, std::int32_t area, platform::WindowPoint point,
                                    std::int32_t anchorKind, std::int32_t& lineBase) override;
  [[nodiscard]] bool InsertAnchorBeside(std::int32_t index, std::int32_t beside) override;
  [[nodiscard]] bool RelayoutAnchorLine(std::int32_t index) override;
  [[nodiscard]] bool GetAnchorPlace(std::int32_t index, std::int32_t& row, std::int32_t& column) override;
  [[nodiscard]] bool MoveCaretIntoFrameText(std::int32_t index) override;
  [[nodiscard]] std::int32_t FrameAtCaret() override;
  [[nodiscard]] bool BoxTextFits(std::int32_t index, std::int32_t width, std::int32_t height) override;
  [[nodiscard]] bool CopyFramesToClipboard(const std::vector<std::int32_t>& frames) override;
  [[nodiscard]] bool CopyFramesToFragment(const std::vector<std::int32_t>& frames,
                                          std::shared_ptr<platform::Storage>& out) override;
  [[nodiscard]] platform::DataSource* NewDragSource() override;
  void ShowFrameFeedback(bool on) override;
  FrameOperationLayout* GetOperationLayout() override { return &layout_; }
  [[nodiscard]] bool SelectFrameAtPoint(std::int32_t index, std::int32_t page, platform::WindowPoint point,
                                        bool add) override;
  [[nodiscard]] COelFrameInfo* FrameItem(std::int32_t index) override;
  [[nodiscard]] COelFrameInfo* MakeObjectItem(const std::u16string& progId) override;
  void FireObjectMade(std::int32_t index) override;
  [[nodiscard]] std::int32_t InquireInstruction(std::int32_t code, std::int32_t buttons) override;
  void FireDemandJob(std::int32_t kind) override;
  [[nodiscard]] bool RetrackPointerOperation() override;
  [[nodiscard]] bool DropPointerOperation() override;
  void ForgetPendingSelection() override;
  void RefreshFrameEditCaret() override;
  void PlaceCaretAgain() override;
  void ClearUndoLog() override;
  void Beep() override;
  void ReportControlError(std::int32_t code) override;
  void FireDrawEditModeChanged(std::int32_t mode) override;
  [[nodiscard]] platform::HWND ViewWindow() override;
  void UpdateView() override;
  [[nodiscard]] std::int32_t PageAtViewPoint(platform::WindowPoint point) override;
  [[nodiscard]] bool SnapFigurePoint(std::int32_t page, platform::WindowPoint& point) override;
  [[nodiscard]] bool PagePointInView(std::int32_t page, platform::WindowPoint point,
                                     platform::WindowPoint& out) override;
  void PostControlCommand(std::uint16_t id) override;

 private:
  // The text attached to the area at the line under the page point; the
  // position of the nearest column there. False when no line is shown.
  struct Place {
    std::int32_t areaKind = 0;
    bool vertical = false;
    AreaRef ref;
    std::int32_t page = -1;
    std::int32_t line = -1;
    std::int32_t position = -1;
  };
  [[nodiscard]] bool FindPlace(std::int32_t area, platform::WindowPoint point, CEditText& text, Place& out);
  // The text attached to the part holding the frame's anchor (the caret's
  // part or the main text); at receives the anchor's position.
  [[nodiscard]] bool SelectAnchorPart(CEditText& text, std::int32_t index, std::int32_t& at);
  // The same, with the anchor's line made current; false when it has none.
  [[nodiscard]] bool SelectAnchorLine(CEditText& text, std::int32_t index, std::int32_t& at, std::int32_t& line);
  // The check of the caret's place, for an area kind, line and position.
  [[nodiscard]] static std::int32_t CheckPlace(std::int32_t anchorKind, int areaKind, CEditText& text,
                                               const AreaRef& ref, std::int32_t page, std::int32_t position,
                                               std::int32_t line);

  CVantorControl& control_;
  CControlOperationLayout layout_;
};

// The control goes into frame editing and the caret's frame unit selects
// the frame there, beside the selected ones with add. False when the frame
// did not become selected.
bool SelectFrameForEditing(CVantorControl& control, CFrameController& frames, std::int32_t index, bool add);

}  // namespace mavo::ovmavo
