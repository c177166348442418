#pragma once
// What a sheet's drop target needs of the control: the edit mode and the
// document's protection, the caret engine's drag caret and drop position,
// the edit object's reading of the dragged data, the frame controller, the
// transfers that insert, move or paste the data, macro recording and the
// events around a pane switch. The control implements it; the sheets reach
// it through their mouse host.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/window/window_types.h"

namespace mavo::platform {
class IDataObject;
}

namespace mavo::ovmavo {

class CTileSheet;

// The kinds of dragged data the edit object names.
namespace drop_kinds {
inline constexpr int kText = 0;
inline constexpr int kFrame = 1;  // placed by the frame controller
inline constexpr int kEmbeddedObject = 2;
inline constexpr int kOwnText = 3;  // the control's own text
inline constexpr int kOwnSecond = 4;  // the control's second internal kind
}  // namespace drop_kinds

class SheetDropHost {
 public:
  virtual ~SheetDropHost() = default;
  [[nodiscard]] virtual std::int32_t EditMode() = 0;
  // The control switches to edit mode 1.
  virtual void SwitchToTextMode() = 0;
  // The document's protection bit.
  [[nodiscard]] virtual bool IsDocumentProtected() = 0;
  // The drag started in this control (the edit object's internal-drag flag).
  [[nodiscard]] virtual bool IsInternalDrag() = 0;
  virtual void ClearInternalDrag() = 0;
  // The caret hears a drag enter (internal: one started in this control).
  virtual void BeginDragCaret(bool internal) = 0;
  // The drag caret ends (frame mode untouched).
  virtual void EndDragCaret() = 0;
  // The edit object's drag-left and drop-failed flags.
  virtual void SetDragLeft() = 0;
  virtual void SetDropFailed() = 0;
  // Whether the data can be taken and of which kind (drop_kinds).
  [[nodiscard]] virtual bool GetDataKind(platform::IDataObject& data, int& kind) = 0;
  // The data offers a format that can be linked.
  [[nodiscard]] virtual bool IsLinkable(platform::IDataObject& data) = 0;
  // The second internal kind may be moved inside the document.
  [[nodiscard]] virtual bool AllowsSecondKindMove() = 0;
  // Posts a command to the control window.
  virtual void PostCommand(std::uint16_t id) = 0;

  // ---- Frame controller ----
  // A frame or figure operation is open.
  [[nodiscard]] virtual bool IsFrameMode() = 0;
  // The frames or the figure the data carries can be dropped at a client
  // point of the sheet; the frame controller holds them for the drop then.
  [[nodiscard]] virtual bool CanDropFigureAt(platform::IDataObject& data, CTileSheet& sheet,
                                             platform::WindowPoint point) = 0;
  // Leaving: the frame controller ends the figure drag.
  virtual void EndFigureDrag() = 0;
  // The caret's frame-drop state; its outline follows the point (resize form 5 with Shift, else 1), the answer its effect.
  [[nodiscard]] virtual bool IsFrameDropState() = 0;
  [[nodiscard]] virtual std::uint32_t TrackFrameDrop(CTileSheet& sheet, platform::WindowPoint point, int form) = 0;
  // The frame mode's drop: into the hosted drawing control when active (copy),
  // else the frame operation finished with the keys; false when nothing took it.
  [[nodiscard]] virtual bool DropInFrameMode(platform::IDataObject& data, CTileSheet& sheet,
                                             platform::WindowPoint point, std::uint32_t keys,
                                             std::uint32_t& effect) = 0;

  // ---- The caret engine on a paper (client points of the sheet) ----
  virtual void ShowDropPosition(CTileSheet& sheet, platform::WindowPoint point) = 0;
  [[nodiscard]] virtual bool PlaceCaretAt(CTileSheet& sheet, platform::WindowPoint point) = 0;
  // The point lies in the selection being dragged.
  [[nodiscard]] virtual bool IsInDraggedSelection(CTileSheet& sheet, platform::WindowPoint point) = 0;
  [[nodiscard]] virtual bool IsMacroRecording() = 0;
  // The caret's place (sheet units of its page) and its line index.
  [[nodiscard]] virtual bool GetCaretPlace(std::int32_t& x, std::int32_t& y, std::int32_t& line) = 0;

  // ---- The drop ----
  // The control's open undo step is closed.
  virtual void EndUndoStep() = 0;
  // Each answers 1 when dropped.
  [[nodiscard]] virtual int InsertObject(platform::IDataObject& data, std::uint32_t effect) = 0;
  [[nodiscard]] virtual int MoveInside(platform::IDataObject& data) = 0;
  [[nodiscard]] virtual int PasteData(platform::IDataObject& data, std::uint32_t effect) = 0;
  virtual void RecordMacroCall(std::int32_t id, std::initializer_list<std::int32_t> args) = 0;
  virtual void Beep() = 0;

  // ---- Files dropped from the shell ----
  // The frame controller embeds the file at the caret; false when it does not embed its type.
  [[nodiscard]] virtual bool EmbedDroppedFile(const std::u16string& path) = 0;
  // The drop goes on to the control window.
  virtual void PassDroppedFiles(platform::WPARAM drop) = 0;
};

}  // namespace mavo::ovmavo
