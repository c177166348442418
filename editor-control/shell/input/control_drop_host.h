#pragma once
// The control's side of drops on its sheets: the edit mode, the caret placed
// at the drop point, the kind of the dragged data, the transfers that paste
// it or move the control's own block, frames dragged in placed by the frame
// controller, other data dropped into the hosted drawing control while it
// edits figures, macro recording. Owned by the control's mouse host.

#include <cstdint>
#include <memory>
#include <optional>

#include "editor-control/editing/edit_location.h"
#include "editor-control/frames/frame_operation.h"
#include "editor-control/views/sheet_drop_host.h"

namespace mavo::ovmavo {

class CControlMouseHost;
class FrameUnitOverlay;
class CRangeUnit;
class CVantorControl;

class CControlDropHost final : public SheetDropHost {
 public:
  CControlDropHost(CVantorControl& control, CControlMouseHost& mouse) : control_(control), mouse_(mouse) {}

  // The drag source: a drag of this control's selection runs between these.
  void BeginInternalDrag() {
    internalDrag_ = true;
    landedHere_ = false;
  }
  // A drop of this control's own drag went in here.
  [[nodiscard]] bool DropLandedHere() const { return landedHere_; }
  [[nodiscard]] bool DropFailed() const { return dropFailed_; }
  [[nodiscard]] bool DragLeft() const { return dragLeft_; }

  [[nodiscard]] std::int32_t EditMode() override;
  void SwitchToTextMode() override;
  [[nodiscard]] bool IsDocumentProtected() override;
  [[nodiscard]] bool IsInternalDrag() override { return internalDrag_; }
  void ClearInternalDrag() override { internalDrag_ = false; }
  void BeginDragCaret(bool internal) override;
  void EndDragCaret() override;
  void SetDragLeft() override { dragLeft_ = true; }
  void SetDropFailed() override { dropFailed_ = true; }
  [[nodiscard]] bool GetDataKind(platform::IDataObject& data, int& kind) override;
  [[nodiscard]] bool IsLinkable(platform::IDataObject& data) override;
  [[nodiscard]] bool AllowsSecondKindMove() override;
  void PostCommand(std::uint16_t id) override;
  [[nodiscard]] bool IsFrameMode() override;
  [[nodiscard]] bool CanDropFigureAt(platform::IDataObject& data, CTileSheet& sheet,
                                     platform::WindowPoint point) override;
  void EndFigureDrag() override;
  [[nodiscard]] bool IsFrameDropState() override;
  [[nodiscard]] std::uint32_t TrackFrameDrop(CTileSheet& sheet, platform::WindowPoint point, int form) override;
  [[nodiscard]] bool DropInFrameMode(platform::IDataObject& data, CTileSheet& sheet, platform::WindowPoint point,
                                     std::uint32_t keys, std::uint32_t& effect) override;
  void ShowDropPosition(CTileSheet& sheet, platform::WindowPoint point) override;
  [[nodiscard]] bool PlaceCaretAt(CTileSheet& sheet, platform::WindowPoint point) override;
  [[nodiscard]] bool IsInDraggedSelection(CTileSheet& sheet, platform::WindowPoint point) override;
  [[nodiscard]] bool IsMacroRecording() override;
  [[nodiscard]] bool GetCaretPlace(std::int32_t& x, std::int32_t& y, std::int32_t& line) override;
  void EndUndoStep() override;
  [[nodiscard]] int InsertObject(platform::IDataObject& data, std::uint32_t effect) override;
  [[nodiscard]] int MoveInside(platform::IDataObject& data) override;
  [[nodiscard]] int PasteData(platform::IDataObject& data, std::uint32_t effect) override;
  void RecordMacroCall(std::int32_t id, std::initializer_list<std::int32_t> args) override;
  void Beep() override;
  [[nodiscard]] bool EmbedDroppedFile(const std::u16string& path) override;
  void PassDroppedFiles(platform::WPARAM drop) override;

 private:
  // The range under this control's own drag: the first listed.
  [[nodiscard]] CRangeUnit* DraggedRange();
  // The engine's test that the dragged range may move inside the control.
  [[nodiscard]] bool CanMoveRangeInternally(std::uint16_t format);
  // The frames dragged in given up: their outlines go, the paste is forgotten.
  void DropPaste();
  [[nodiscard]] bool OfferToFigureEditor(platform::IDataObject& data, CTileSheet& sheet, platform::WindowPoint point);
  [[nodiscard]] FrameUnitOverlay* PasteOverlay();
  void ShowPasteOutlines();
  void HidePasteOutlines();

  CVantorControl& control_;
  CControlMouseHost& mouse_;
  bool internalDrag_ = false;
  // Data the drawing control accepted at the drag's entry follows the pointer there.
  bool figureDrag_ = false;
  bool dragLeft_ = false;
  bool dropFailed_ = false;
  bool landedHere_ = false;
  // Where the caret stood when the drag came in; set while the drag caret shows.
  std::optional<CEditLocation> dragHome_;
  // The outlines of frames dragged in, while they follow the pointer.
  std::unique_ptr<CFrameOperation> paste_;
};

}  // namespace mavo::ovmavo
