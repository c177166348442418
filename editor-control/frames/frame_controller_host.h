#pragma once
// What the frame controller asks of the control that owns it: status flags,
// errors for the host, macro recording, events, the undo step and the caret's
// place. The control implements it; tests give their own.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/window_types.h"

namespace mavo::platform {
class DataSource;
class Storage;
}  // namespace mavo::platform

namespace mavo::ovmavo {

class COelFrameInfo;

// One value of a recorded frame command: a long, or millimetres as a real.
struct FrameRecordValue {
  bool millimetres = false;
  std::int32_t value = 0;  // a long, or hundredths of a millimetre
};

class FrameOperationLayout;

class FrameControllerHost {
 public:
  virtual ~FrameControllerHost() = default;

  virtual void SetStatusFlag(std::uint32_t n) = 0;
  virtual void ClearStatusFlag(std::uint32_t n) = 0;
  // The control's last error, handed to the host when the call returns.
  virtual void SetLastError(std::int32_t code) = 0;
  // Shows the code to the user with the button set.
  virtual void ReportError(std::int32_t code, std::int32_t buttons) = 0;

  [[nodiscard]] virtual bool IsMacroRecording() const = 0;
  // Fires xovMacroRecord with the values as one array; only while recording.
  virtual void RecordMacro(std::int32_t function, const std::vector<FrameRecordValue>& values) = 0;
  virtual void FireOperationGuidance(std::int32_t message) = 0;
  virtual void FireLock(bool focus, bool menu) = 0;

  // Visual frame work waits while the control is busy or shows the draft screen.
  [[nodiscard]] virtual bool IsBusy() const = 0;
  [[nodiscard]] virtual bool IsDraftScreen() const = 0;
  // Redraws the page rectangle (hundredths of a millimetre) in every pane.
  virtual void InvalidatePageRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) = 0;

  // The document's undo step: ended before a frame operation, rolled back
  // when its commit fails.
  virtual void EndUndoStep() = 0;
  virtual void RollbackUndoStep() = 0;

  // 0 when a frame of that anchor kind may be anchored at the caret, else the
  // control's code for why not.
  [[nodiscard]] virtual std::int32_t CheckPlacementAtCaret(std::int32_t anchorKind) = 0;
  // Whether the caret's line lies among the lines its text area shows.
  [[nodiscard]] virtual bool IsCaretWithinItsArea() = 0;
  // Anchors the frame at the caret; false when the caret's place takes no anchor.
  [[nodiscard]] virtual bool InsertAnchorAtCaret(std::int32_t index, std::int32_t anchorKind) = 0;
  // Takes the frame's anchor unit out of its text; false when it is not found.
  [[nodiscard]] virtual bool RemoveAnchor(std::int32_t index) = 0;
  // A line frame's anchor taken to the line of its area under the
  // rectangle's leading edge (page coordinates); lineBase receives where the
  // frames of that line stand from, across the lines. 1 anchored there (or
  // there already), 0 when the layout shows no such line (nothing changed),
  // -1 when the text refused the move.
  [[nodiscard]] virtual int ReanchorAtLine(std::int32_t /*index*/, const platform::WindowRect& /*rect*/,
                                           std::int32_t& /*lineBase*/) {
    return 0;
  }
  // 0 when an anchor of the kind may stand in the area (an operation
  // layout's handle) at the line and nearest column under the page point,
  // else the control's code for why not.
  [[nodiscard]] virtual std::int32_t CheckPlacementAt(std::int32_t /*area*/, platform::WindowPoint /*point*/,
                                                      std::int32_t /*anchorKind*/) {
    return 0x0101000A;
  }
  // The frame's anchor moved there, the frame kept: kind 0 to that column,
  // kind 1 to the line's start; lineBase receives where the line stands
  // across the lines (page coordinates). False when the text refused it.
  [[nodiscard]] virtual bool InsertAnchorAt(std::int32_t /*index*/, std::int32_t /*area*/,
                                            platform::WindowPoint /*point*/, std::int32_t /*anchorKind*/,
                                            std::int32_t& /*lineBase*/) {
    return false;
  }
  // A new frame's anchor put beside the anchor of the frame it copies, in
  // the same text and line; false when that anchor is not found or the text
  // refuses it.
  [[nodiscard]] virtual bool InsertAnchorBeside(std::int32_t /*index*/, std::int32_t /*beside*/) { return false; }
  // The line of the frame's anchor laid out again, so that the layout places
  // the frame by its present values; false when the anchor is not found.
  [[nodiscard]] virtual bool RelayoutAnchorLine(std::int32_t /*index*/) { return false; }
  // The line of the frame's anchor counted from the first line of the page
  // that shows it, and its column, both from 0; false without an anchor in
  // the text.
  [[nodiscard]] virtual bool GetAnchorPlace(std::int32_t /*index*/, std::int32_t& /*row*/, std::int32_t& /*column*/) {
    return false;
  }
  // The caret moved to the start of the frame's laid-out text; false when
  // the layout shows none.
  [[nodiscard]] virtual bool MoveCaretIntoFrameText(std::int32_t /*index*/) { return false; }
  // The frame whose text holds the caret, or whose anchor the caret stands
  // on; -1 none.
  [[nodiscard]] virtual std::int32_t FrameAtCaret() { return -1; }
  // Whether a layout box's text still fits in the size; the layout measures it.
  [[nodiscard]] virtual bool BoxTextFits(std::int32_t index, std::int32_t width, std::int32_t height) = 0;
  // The frames written as one frame fragment onto the clipboard; false when
  // the copy failed (the clipboard keeps what it had).
  [[nodiscard]] virtual bool CopyFramesToClipboard(const std::vector<std::int32_t>& /*frames*/) { return false; }
  // The frames written as one frame fragment for a drag; false when the copy failed.
  [[nodiscard]] virtual bool CopyFramesToFragment(const std::vector<std::int32_t>& /*frames*/,
                                                  std::shared_ptr<platform::Storage>& /*out*/) {
    return false;
  }
  // The editor's data source a drag offers, with one reference; null when none can be made.
  [[nodiscard]] virtual platform::DataSource* NewDragSource() { return nullptr; }
  // The caret's outlines of the selected frames hidden while they are
  // dragged out, and drawn again where the frames stand after.
  virtual void ShowFrameFeedback(bool /*on*/) {}
  // The layout the frame operations ask; null while nothing is laid out.
  virtual FrameOperationLayout* GetOperationLayout() = 0;

  // ---- The pointer's frame work, which the caret carries -------------------------
  // The frame selected through the caret at the page point (beside the
  // others with add), frame editing entered first; false when the caret may
  // not select it there.
  [[nodiscard]] virtual bool SelectFrameAtPoint(std::int32_t /*index*/, std::int32_t /*page*/,
                                                platform::WindowPoint /*point*/, bool /*add*/) {
    return false;
  }
  // The client item of the embedded-object frame of that index; null without one.
  [[nodiscard]] virtual COelFrameInfo* FrameItem(std::int32_t /*index*/) { return nullptr; }
  // A new embedded object of the class as a client item not yet framed;
  // null, with the control's last error set, when none can be made.
  [[nodiscard]] virtual COelFrameInfo* MakeObjectItem(const std::u16string& /*progId*/) { return nullptr; }
  // Fires xovOLEObjectMakeOnSuccess with the object of the frame drawn for it.
  virtual void FireObjectMade(std::int32_t /*index*/) {}
  // Asks the user about the code with the button set: the answer, -1 without one.
  [[nodiscard]] virtual std::int32_t InquireInstruction(std::int32_t code, std::int32_t buttons) {
    ReportError(code, buttons);
    return -1;
  }
  // Fires xovDemandJob with the kind of job the host is asked for.
  virtual void FireDemandJob(std::int32_t /*kind*/) {}
  // The frame operation the pointer drags tracked again where it stands,
  // with the keys held now; false when the pointer drags none.
  [[nodiscard]] virtual bool RetrackPointerOperation() { return false; }
  // The frame operation the pointer drags given up, the frames shown where
  // they are; false when it drags none.
  [[nodiscard]] virtual bool DropPointerOperation() { return false; }
  // A deselection a press left for its release is forgotten.
  virtual void ForgetPendingSelection() {}
  // The frames being edited were taken out of the document: the caret
  // leaves frame editing at its text column.
  virtual void RefreshFrameEditCaret() {}
  // The caret placed again after a frame changed its size.
  virtual void PlaceCaretAgain() {}
  // What the document could undo no longer matches it.
  virtual void ClearUndoLog() {}

  // ---- Figure editing through the drawing control --------------------------------
  virtual void Beep() {}
  // Shown to the user as the control shows its own errors.
  virtual void ReportControlError(std::int32_t /*code*/) {}
  virtual void FireDrawEditModeChanged(std::int32_t /*mode*/) {}
  // The document's view window; null without one.
  [[nodiscard]] virtual platform::HWND ViewWindow() { return {}; }
  virtual void UpdateView() {}
  // The page (counted from 1) under the point of the view window; 0 none.
  [[nodiscard]] virtual std::int32_t PageAtViewPoint(platform::WindowPoint /*point*/) { return 0; }
  // Where the view window shows the point of the page (counted from 1);
  // false when the view shows no such page.
  [[nodiscard]] virtual bool PagePointInView(std::int32_t /*page*/, platform::WindowPoint /*point*/,
                                             platform::WindowPoint& /*out*/) {
    return false;
  }
  // The command posted to the control's own window, to run when the
  // control's event has been handled.
  virtual void PostControlCommand(std::uint16_t /*id*/) {}
  // The point of the page (counted from 1), in page units, moved onto the
  // view's grid while the view snaps (Alt held turns snapping the other
  // way); false when it stays where it is.
  [[nodiscard]] virtual bool SnapFigurePoint(std::int32_t /*page*/, platform::WindowPoint& /*point*/) { return false; }
};

}  // namespace mavo::ovmavo
