#pragma once
// The editing engine of one control: the caret and its edit modes, the range
// list, the mouse tracker, the frame controller, the edit setup and the
// typed-input text, the caches of one edit operation and the area tables.
// Made by the control once its model and views exist; kept for its life.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor-control/editing/area_tables.h"
#include "editor-control/editing/edit_page_position.h"
#include "editor-control/editing/engine_request_log.h"
#include "editor-control/editing/page_area_cache.h"

namespace mavo::platform {
class IDataObject;
}

namespace mavo::ovmavo {

class CEditCaret;
class CRedrawPlan;
class CEditMouse;
class CEditRange;
class CEditSetup;
class FrameControllerPart;
class ModelFrameList;
class CTextFlow;
class CTextInput;
class EditEngineHost;
class KeisenControlSide;

// The geometry of one line of one flow, kept while an operation runs.
struct LineGeometryCache {
  static constexpr std::int32_t kOff = -2;
  static constexpr std::int32_t kEmpty = -1;
  const CTextFlow* flow = nullptr;
  std::array<std::int32_t, 7> record{kOff, 0, 0, 0, 0, 0, 0};  // line, left, top, right, bottom, two more
  [[nodiscard]] std::int32_t Line() const { return record[0]; }
};

// Keys typed faster than they are handled, joined into one input.
class CTypeAheadBuffer {
 public:
  static constexpr std::int32_t kCapacity = 9;
  // What Add answers.
  static constexpr int kBuffered = 0;
  static constexpr int kInsertBuffer = 1;
  static constexpr int kInsertBufferThenUnits = 2;
  static constexpr int kInsertUnits = 3;

  // keyWaiting: a key-down for a character key waits with no Shift, Ctrl or Alt held.
  [[nodiscard]] int Add(const char16_t* units, std::int32_t count, bool typeAhead, bool keyWaiting);
  const char16_t* Units() const { return units_.data(); }
  [[nodiscard]] std::int32_t Count() const { return count_; }
  void Reset() { count_ = 0; }

 private:
  std::array<char16_t, kCapacity> units_{};
  std::int32_t count_ = 0;
};

class CEditPublic {
 public:
  // Status flags the engine sets on the control while it exists.
  static constexpr std::uint32_t kFlagEngine = 7;
  static constexpr std::uint32_t kFlagNoEngine = 15;
  // Column counting: whole cells, half-width cells.
  static constexpr std::int32_t kWholeCells = 0;
  static constexpr std::int32_t kHalfCells = 1;
  static constexpr int kClipboardFormats = 8;

  // The engine after Initialize and RefreshViewState; null when it cannot be made.
  static CEditPublic* Create(EditEngineHost& host);
  static void Destroy(CEditPublic* engine);
  // The next Create answers null, once.
  static void FailNextCreateForTests();
  // The next Initialize fails while making child n (0 the caret .. 5 the typed input), once.
  static void FailChildForTests(int child);
  // Told "+name" as each child is made and "-name" as it goes.
  static void SetChildObserverForTests(std::function<void(std::string_view)> observer);

  [[nodiscard]] int Initialize();
  [[nodiscard]] int RebuildPagePosition();
  // Deletes the children in teardown order; the control calls it before the engine goes.
  void ReleaseChildren();

  EditEngineHost& Host() { return host_; }
  CEditCaret* GetCaret() { return caret_.get(); }
  CEditRange* GetRangeList() { return range_.get(); }
  CEditMouse* GetMouse() { return mouse_.get(); }
  CEditSetup* GetSetup() { return setup_.get(); }
  // IEditSetup.HoldInputStyle: the caret keeps the input style's own size, ratios and font.
  [[nodiscard]] bool HoldsInputStyle() const;
  CTextInput* GetTextInput() { return input_.get(); }
  CEditPagePosition* GetPagePosition() { return pagePosition_.get(); }
  [[nodiscard]] std::uint16_t ClipboardFormat(int index) const { return clipboardFormats_[static_cast<std::size_t>(index)]; }

  // ---- View state ------------------------------------------------------------
  void RefreshViewState();
  void RefreshScreenFlags();
  [[nodiscard]] std::int32_t IsDraftScreen() const { return draftScreen_; }
  [[nodiscard]] std::int32_t IsPrintScreen() const { return printScreen_; }
  [[nodiscard]] std::int32_t LinesEndWithText() const { return draftScreen_ == 0 && footnotePosition_ != 0 ? 1 : 0; }
  // Another document: the view's alternative list and its flag, the
  // engine's caches, the caret's range and place, the mouse, the range list
  // and the dirty list start over. 0 when the engine has no caret.
  [[nodiscard]] int ResetForDocument();
  // After a document or layout change: the caret hidden, the views refreshed
  // (mode 1 kind 2, mode 2 kind 3, else 0), the dirty list emptied and undo
  // record 100 written; the caret shown again. 1 when the caret could be
  // shown again, 0 without a caret.
  [[nodiscard]] int RefreshAfterChange(int mode);
  // A page rectangle to repaint; taken on the page-image screen only, into
  // the alternative list while that is switched on.
  struct DirtyRect {
    std::int32_t page = 0;
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const DirtyRect&, const DirtyRect&) = default;
  };
  void AddDirtyRect(const DirtyRect& rect);
  void UseAlternativeDirtyList(bool on) { alternativeOn_ = on; }
  [[nodiscard]] bool UsesAlternativeDirtyList() const { return alternativeOn_; }
  const std::vector<DirtyRect>& DirtyRects() const { return dirty_; }
  const std::vector<DirtyRect>& AlternativeDirtyRects() const { return alternativeDirty_; }
  // After a relayout: the area cache empties and the caret is placed anew.
  void RefreshAfterRelayout();
  // The caret goes to a text position of its own part; false elsewhere or without a caret.
  [[nodiscard]] bool PlaceCaretAtPosition(std::uint16_t part, std::int32_t position);
  // The page layout went back to page 0: whatever was pending for its lines is laid out anew anyway.
  // The pending repaints were of the old pages; the caret reads its area again.
  void OnLayoutReset();
  [[nodiscard]] bool LayoutWasReset() const { return layoutReset_; }

  // ---- One edit operation -----------------------------------------------------
  void BeginEditOperation();
  void EndEditOperation();
  CPageAreaCache& PageAreas() { return pageAreas_; }
  LineGeometryCache& LineGeometry() { return lineGeometry_; }
  [[nodiscard]] std::int32_t ColumnMode() const { return columnMode_; }
  void SetColumnMode(std::int32_t mode) { columnMode_ = mode; }

  // ---- Edit modes ------------------------------------------------------------
  const CAreaAccessTable& AreaAccess() const { return areaAccess_; }
  const CAreaInputTable& AreaInput() const { return areaInput_; }
  // Loads the accelerator table of a caret mode; 1 when loaded or none is wanted.
  [[nodiscard]] int SelectAccelerators(int caretMode);

  // ---- Frames ----------------------------------------------------------------
  // The frame controller; null while it has not been made.
  FrameControllerPart* GetFrameController() { return frameController_.get(); }
  void MakeFrameControllerForTests();
  void DropFrameControllerForTests();
  void SetFrameTable(ModelFrameList* frames);
  // The document's frame object deletes the frame; false when it cannot.
  [[nodiscard]] bool DeleteFrame(std::int32_t frameId);

  // True when the clipboard offers a format (as a storage when asked, else
  // in global memory).
  [[nodiscard]] bool ClipboardOffers(std::uint16_t format, bool asStorage) const;
  // Nonzero when the clipboard holds a format the engine can paste; the
  // format and its medium in the outs.
  [[nodiscard]] int CanPaste(std::uint32_t* format, std::uint32_t* medium);
  // The data source of this engine's last copy or cut. When the engine goes
  // while the clipboard still holds it, the clipboard is flushed, so that
  // the content stays and no longer names this engine.
  void KeepClipboardSource(platform::IDataObject* source);
  // Empties the clipboard when it still holds that data source; forgets it in any case.
  void ClearOwnClipboard();
  // True when data is that data source and the clipboard still holds it.
  [[nodiscard]] bool IsOwnClipboardSource(platform::IDataObject* data) const;
  // Raised while a replacing paste clears the range before the paste.
  [[nodiscard]] bool ReplacingPaste() const { return replacingPaste_; }
  void SetReplacingPaste(bool on) { replacingPaste_ = on; }
  // The pairs (`PageControlPair::movedBit`) a move inside this control has
  // pasted again while their old place is still to be removed.
  [[nodiscard]] std::uint32_t MovedPairBits() const { return movedPairs_; }
  void SetMovedPairBits(std::uint32_t bits) { movedPairs_ = bits; }
  // The switch that makes a typed tab move the caret.
  [[nodiscard]] bool TabJump() const { return tabJump_; }
  void SetTabJump(bool on) { tabJump_ = on; }

  // ---- Operations the command handlers call --------------------------------
  // Each answers non-zero on success. Until the engine is built they are kept
  // in Requests() and answer what a test set there.
  CEngineRequestLog& Requests() { return requests_; }
  // Clears the field at the caret through a work text; 0 when it cannot.
  [[nodiscard]] int ClearField();

  // ---- Edit commands --------------------------------------------------------
  // Runs a numbered command at each prepared target, or at the caret; 1 when
  // every target succeeded. The record is the command's own.
  [[nodiscard]] int ExecuteCommand(std::int32_t command, void* record);
  // The frame controller's test of a command code; 0 when it may run.
  [[nodiscard]] std::int32_t FrameTest(std::int32_t code);

  // ---- Comments at the caret ---------------------------------------------------
  // 0 when a comment may be placed (placing) or removed at the caret, else the refusal.
  [[nodiscard]] std::int32_t CheckCommentPlace(bool placing);
  // 0, a refusal of CheckCommentPlace, or 0x01010001.
  [[nodiscard]] std::int32_t InsertComment(std::u16string_view text, std::u16string_view annotator);
  // 1 when a comment anchored at the caret was removed, else 0.
  [[nodiscard]] int DeleteComment();
  // The kind of Return at the caret: 1 plain, 2 after a field element, 3 field
  // mode, 4 ruled-line line, 5 after an element of type 63, 64 or 68.
  [[nodiscard]] int GetReturnKind();
  // Input context of a typed tab, read as the Return kind is: 1 ordinary, 2
  // field (after a field element), 3 field mode, 4 ruled line.
  [[nodiscard]] int GetInputContext();
  // A hyperlink element in the caret column, with its address and sub-address.
  [[nodiscard]] bool HyperlinkInCaretColumn(std::u16string& address, std::u16string& subAddress);
  // An empty address removes it.
  void SetHyperlinkForTests(std::u16string address, std::u16string subAddress);
  // The range list: copy (0) or cut (1); -98 when there was nothing to do,
  // another negative value a transfer failure's code.
  static constexpr int kRangeListNothingToDo = -98;
  // Closes the open range, runs a range operation over the list (the code of
  // 0-2 to arg) and opens the range again; 1 or 0 as the operation answers.
  [[nodiscard]] int RunRangeListOperation(int operation, void* arg = nullptr);
  // True when the caret lies inside the first listed range.
  [[nodiscard]] bool IsCaretInsideRange();
  // The frame controller's selection copied, cut, or moved by mode (2
  // deletes it); 1 when the controller did it.
  [[nodiscard]] int CopyFrameSelection() { return TransferFrameSelection(0); }
  [[nodiscard]] int CutFrameSelection() { return TransferFrameSelection(1); }
  [[nodiscard]] int DeleteFrameSelection(int mode) { return TransferFrameSelection(mode); }
  [[nodiscard]] int TransferFrameSelection(int mode);
  // The figure host of edit mode 10, as the drawing library would tell it.
  [[nodiscard]] bool IsFigureHostBusy() const;
  // The document summarizer's state word; 0 without one.
  [[nodiscard]] std::uint32_t SummarizerFlags() const;
  // ---- Typed input --------------------------------------------------------------
  // Bits of the input flag word: a single key is being input (the in-place
  // path of the insertion); a redraw plan is registered.
  static constexpr std::uint32_t kSingleKeyInput = 0x1;
  static constexpr std::uint32_t kRedrawPlanRegistered = 0x2;
  [[nodiscard]] std::uint32_t InputFlags() const { return inputFlags_; }
  // typeAhead 1 from the keyboard, 0 from the input method; 1 when the units
  // were buffered or inserted, else the insertion's result.
  [[nodiscard]] int InputChars(const char16_t* units, std::int32_t count, int typeAhead);
  // One input and one macro call 1207 with the text.
  [[nodiscard]] int InsertTypedText(const char16_t* units, std::int32_t count);
  [[nodiscard]] std::int32_t TypeAheadCount() const { return typeAhead_.Count(); }
  void RegisterRedrawCollector(CRedrawPlan* plan) {
    redrawPlan_ = plan;
    inputFlags_ |= kRedrawPlanRegistered;
  }
  void UnregisterRedrawCollector(CRedrawPlan* plan) {
    if (redrawPlan_ != plan) return;
    redrawPlan_ = nullptr;
    inputFlags_ &= ~kRedrawPlanRegistered;
  }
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
  // Set before a mouse event goes through the control window, which clears it when it does not keep the event.
  void SetFrameDragFlag() { frameDrag_ = true; }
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
  // Reselects the accelerator table: the move-cursor state overrides the mode's.
  void ApplyMoveCursorMode();
  [[nodiscard]] int MoveCursorApplications() const { return moveCursorApplications_; }
  // The frame editor of edit mode 10 offered a message first; true when it took it.
  [[nodiscard]] bool FrameEditorTakes(std::uint32_t) { return false; }

  // What the caret's ruled-line controllers need of the control; null until
  // the control gives it.
  void SetKeisenControl(KeisenControlSide* control) { keisenControl_ = control; }
  KeisenControlSide* GetKeisenControl() const { return keisenControl_; }

 private:
  // Raises std::bad_alloc when the host makes none.
  void MakeFrameController();

  CEngineRequestLog requests_;
  std::u16string hyperlink_, hyperlinkSub_;
  bool hasHyperlink_ = false;
  CTypeAheadBuffer typeAhead_;
  std::uint32_t inputFlags_ = 0;
  CRedrawPlan* redrawPlan_ = nullptr;
  int copies_ = 0;
  int redraws_ = 0;
  int frameMode_ = 0;
  bool frameDrag_ = false;
  int shortcutKind_ = 0;
  explicit CEditPublic(EditEngineHost& host);
  ~CEditPublic();
  void Note(std::string_view what);
  void FlushOwnClipboard() noexcept;

  EditEngineHost& host_;
  std::int32_t columnMode_ = kWholeCells;
  LineGeometryCache lineGeometry_;
  CPageAreaCache pageAreas_;
  std::array<std::uint16_t, kClipboardFormats> clipboardFormats_{};
  platform::IDataObject* clipboardSource_ = nullptr;  // holds a reference
  bool replacingPaste_ = false;
  std::uint32_t movedPairs_ = 0;
  std::unique_ptr<CEditPagePosition> pagePosition_;
  std::unique_ptr<CEditMouse> mouse_;
  std::unique_ptr<CEditCaret> caret_;
  std::unique_ptr<CEditRange> range_;
  std::unique_ptr<CEditSetup> setup_;
  std::unique_ptr<CTextInput> input_;
  CAreaAccessTable areaAccess_;
  CAreaInputTable areaInput_;
  std::int32_t draftScreen_ = 0;
  std::int32_t footnotePosition_ = 0;
  std::int32_t printScreen_ = 0;
  bool tabJump_ = false;
  bool buildingRange_ = false;
  int pendingRanges_ = 0;
  bool layoutReset_ = false;
  bool frameSelectFlag_ = false;
  int moveCursorApplications_ = 0;
  std::unique_ptr<FrameControllerPart> frameController_;
  KeisenControlSide* keisenControl_ = nullptr;
  std::vector<DirtyRect> dirty_;
  std::vector<DirtyRect> alternativeDirty_;
  bool alternativeOn_ = false;
};

}  // namespace mavo::ovmavo
