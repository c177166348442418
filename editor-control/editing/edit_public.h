#pragma once
// The editing engine of one control: the caret and the edit operations the
// control calls. Made by the control's engine creation and destroyed with it.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor-control/editing/engine_request_log.h"

namespace mavo::ovmavo {

class CEditCaret;
class CFrameController;
class CTileManager;
class CVantorControl;
class CViewCaret;

class CEditPublic {
 public:
  // The engine after its first initialisation; null when it cannot be made.
  static CEditPublic* Create(CVantorControl& control, CViewCaret* viewCaret, CTileManager* tiles);
  static void Destroy(CEditPublic* engine);
  // The next Create answers null, once.
  static void FailNextCreateForTests();

  CEditCaret* GetCaret() { return caret_.get(); }
  // 1 when the engine was reset for another document.
  [[nodiscard]] int ResetForDocument();
  void RefreshViewState();
  [[nodiscard]] int RefreshAfterChange(int mode);
  // Nonzero when the clipboard holds a format the engine can paste.
  [[nodiscard]] int CanPaste(std::uint32_t* format, std::uint32_t* medium);
  // The switch that makes a typed tab move the caret.
  [[nodiscard]] bool TabJump() const { return tabJump_; }

  void SetTabJump(bool on) { tabJump_ = on; }

  // ---- Operations the command handlers call --------------------------------
  // Each answers non-zero on success. Until the engine is built they are kept
  // in Requests() and answer what a test set there.
  CEngineRequestLog& Requests() { return requests_; }
  [[nodiscard]] int Backspace(int count) { return requests_.Request("Backspace", {count}); }
  [[nodiscard]] int DeleteForward(int count) { return requests_.Request("DeleteForward", {count}); }
  [[nodiscard]] int DeleteLine() { return requests_.Request("DeleteLine"); }
  [[nodiscard]] int InsertLine(int mode) { return requests_.Request("InsertLine", {mode}); }
  [[nodiscard]] int Undelete(int which) { return requests_.Request("Undelete", {which}); }
  [[nodiscard]] int DeleteRight() { return requests_.Request("DeleteRight"); }
  [[nodiscard]] int DeleteLeft() { return requests_.Request("DeleteLeft"); }
  [[nodiscard]] int ReleasePageBreak(int mode) { return requests_.Request("ReleasePageBreak", {mode}); }
  [[nodiscard]] int ClearField() { return requests_.Request("ClearField"); }
  // Typed input: 0 tab, 1 line end, 2 page break, 5 line end of the second kind.
  [[nodiscard]] int TextInput(int kind) { return requests_.Request("TextInput", {kind}); }
  // Caret context: 1 text, 2 field character, 3 field mode, 4 ruled line, 5 SGML tag.
  [[nodiscard]] int GetCaretContext() const { return requests_.Query("CaretContext", 1); }
  // Input context of a typed tab: 1 ordinary, 2 field, 3 field mode, 4 ruled line.
  [[nodiscard]] int GetInputContext() const { return requests_.Query("InputContext", 1); }
  // The tag under the caret: its kind, and its type and subtype for the host.
  [[nodiscard]] int TagKindAtCaret() const { return requests_.Query("TagKind"); }
  [[nodiscard]] int SgmlTagType() const { return requests_.Query("SgmlTagType"); }
  [[nodiscard]] int SgmlTagSubtype() const { return requests_.Query("SgmlTagSubtype"); }
  // A hyperlink element in the caret column, with its address and sub-address.
  [[nodiscard]] bool HyperlinkInCaretColumn(std::u16string& address, std::u16string& subAddress) const;
  // An empty address removes it.
  void SetHyperlinkForTests(std::u16string address, std::u16string subAddress);
  // The element at the caret.
  enum class ElementKind { kNone, kFrameLink, kDocumentButton, kNumbering, kReference, kPageReference, kFootnote };
  struct CaretElement {
    ElementKind kind = ElementKind::kNone;
    std::u16string text;  // a document button's tag text
    std::int32_t type = 0;
  };
  CaretElement ElementAtCaret() const { return element_; }
  void SetElementAtCaretForTests(CaretElement element) { element_ = std::move(element); }
  [[nodiscard]] int OpenElementAtCaret() { return requests_.Request("OpenElementAtCaret"); }
  [[nodiscard]] int OpenFrameLink() { return requests_.Request("OpenFrameLink"); }
  [[nodiscard]] int HandFrameLinkPayload() { return requests_.Request("HandFrameLinkPayload"); }
  // The range list: copy (0) or cut (1); -98 when there was nothing to do,
  // another negative value a failure that MessageForResult names.
  static constexpr int kRangeListNothingToDo = -98;
  [[nodiscard]] int RunRangeListOperation(int operation) { return requests_.Request("RunRangeListOperation", {operation}); }
  [[nodiscard]] std::int32_t MessageForResult(int result) const { return requests_.Query("MessageForResult", -result); }
  // The frame controller's selection.
  [[nodiscard]] int CopyFrameSelection() { return requests_.Request("CopyFrameSelection"); }
  [[nodiscard]] int CutFrameSelection() { return requests_.Request("CutFrameSelection"); }
  [[nodiscard]] int DeleteFrameSelection(int mode) { return requests_.Request("DeleteFrameSelection", {mode}); }
  [[nodiscard]] int StepFrameSelection(int direction) { return requests_.Request("StepFrameSelection", {direction}); }
  // The figure host of edit mode 10.
  [[nodiscard]] bool HasFigureHost() const { return requests_.Query("FigureHost") != 0; }
  [[nodiscard]] bool IsFigureHostBusy() const { return requests_.Query("FigureHostBusy") != 0; }
  [[nodiscard]] int FigureHostEntries() const { return requests_.Query("FigureHostEntries"); }
  [[nodiscard]] int StepFigureHost(int direction) { return requests_.Request("StepFigureHost", {direction}); }
  [[nodiscard]] int UndoFigureStep() { return requests_.Request("UndoFigureStep"); }
  // Outline levels of the caret paragraph.
  [[nodiscard]] int RaiseOutlineLevel() { return requests_.Request("RaiseOutlineLevel"); }
  [[nodiscard]] int RaiseOutlineLevelInCorrection() { return requests_.Request("RaiseOutlineLevelInCorrection"); }
  [[nodiscard]] int LowerOutlineLevel() { return requests_.Request("LowerOutlineLevel"); }
  // The ruled-line edit controller.
  [[nodiscard]] int KeisenRectangleStep(int step) { return requests_.Request("KeisenRectangleStep", {step}); }
  [[nodiscard]] int KeisenEndStep() { return requests_.Request("KeisenEndStep"); }
  // The summarizer's flag word.
  [[nodiscard]] std::uint32_t SummarizerFlags() const { return static_cast<std::uint32_t>(requests_.Query("SummarizerFlags")); }
  // One typed character, inserted with undo.
  void InsertCharacter(char16_t c) { typed_.push_back(c); }
  const std::u16string& TypedText() const { return typed_; }
  void CopySelection() { ++copies_; }
  [[nodiscard]] int Copies() const { return copies_; }
  void RedrawAllPanes() { ++redraws_; }
  [[nodiscard]] int Redraws() const { return redraws_; }

  // The frame controller: its mode (1 while a frame is selected), its drag
  // flag and the shortcut-menu kind of the point under the mouse.
  [[nodiscard]] int FrameControllerMode() const { return frameMode_; }
  void SetFrameControllerMode(int mode) { frameMode_ = mode; }
  void EndFrameControllerMode(int mode) {
    if (frameMode_ == mode) frameMode_ = 0;
  }
  void ClearFrameDragFlag() { frameDrag_ = false; }
  [[nodiscard]] bool FrameDragFlag() const { return frameDrag_; }
  void SetFrameDragFlagForTests(bool on) { frameDrag_ = on; }
  [[nodiscard]] int ShortcutMenuKind() const { return shortcutKind_; }
  void SetShortcutMenuKindForTests(int kind) { shortcutKind_ = kind; }
  // The range being built through IRanges, and its list of pending ranges.
  [[nodiscard]] bool IsBuildingRange() const { return buildingRange_; }
  void SetBuildingRangeForTests(bool on) { buildingRange_ = on; }
  // Starts the range being built at a position (-2: the caret); 1 on success.
  [[nodiscard]] int StartRangeBuild(std::int32_t position);
  void CancelRangeBuild() { buildingRange_ = false; }
  [[nodiscard]] int PendingRangeEntries() const { return pendingRanges_; }
  void SetPendingRangeEntriesForTests(int n) { pendingRanges_ = n; }
  void CancelPendingRanges() { pendingRanges_ = 0; }
  // The frame-selection flag the document's FrameSelectMode gives.
  void SetFrameSelectFlag(bool on) { frameSelectFlag_ = on; }
  [[nodiscard]] bool FrameSelectFlag() const { return frameSelectFlag_; }
  // Applies the caret's move-cursor mode word.
  void ApplyMoveCursorMode() { ++moveCursorApplications_; }
  [[nodiscard]] int MoveCursorApplications() const { return moveCursorApplications_; }
  // The frame controller; null while it has not been made.
  CFrameController* GetFrameController() { return frameController_.get(); }
  void MakeFrameControllerForTests();

  // The frame editor of edit mode 10 offered a message first; true when it took it.
  [[nodiscard]] bool FrameEditorTakes(std::uint32_t) { return false; }

 private:
  CEngineRequestLog requests_;
  CaretElement element_;
  std::u16string hyperlink_, hyperlinkSub_;
  bool hasHyperlink_ = false;
  std::u16string typed_;
  int copies_ = 0;
  int redraws_ = 0;
  int frameMode_ = 0;
  bool frameDrag_ = false;
  int shortcutKind_ = 0;
  explicit CEditPublic(CVantorControl& control);
  ~CEditPublic();

  CVantorControl& control_;
  std::unique_ptr<CEditCaret> caret_;
  bool tabJump_ = false;
  bool buildingRange_ = false;
  int pendingRanges_ = 0;
  bool frameSelectFlag_ = false;
  int moveCursorApplications_ = 0;
  std::unique_ptr<CFrameController> frameController_;
};

}  // namespace mavo::ovmavo
