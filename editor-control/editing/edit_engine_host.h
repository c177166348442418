#pragma once
// What the editing engine needs of the control that owns it, beyond the
// caret's needs: the document model, the layout's flows and page areas, the
// view's screen type, the document's operation bracket and lock. The control
// implements it; tests implement it over a model of their own.

#include <cstdint>
#include <memory>
#include <string_view>

#include "editor-control/caret/caret_host.h"
#include "editor-control/editing/area_ref.h"
#include "editor-control/editing/correction_settings.h"

namespace mavo::ovmavo {

class CDocumentModel;
class EditCommandWorkers;
class FrameControllerPart;
class ModelFrameList;
class CTextFlow;
class ReverseFeedback;
struct ReverseRecord;
struct DocumentPageStyleRecord;

class EditEngineHost : public CaretHost {
 public:
  // Screen types of the view settings.
  static constexpr int kDraftScreen = 0;
  static constexpr int kPageImageScreen = 1;
  static constexpr int kPrintScreen = 2;

  virtual CDocumentModel* GetDocumentModel() = 0;
  // The document's frame list; null while it has none.
  virtual ModelFrameList* GetDocumentFrameList() = 0;
  // The engine's frame controller, whose code is the frames room's; the engine
  // fails to start, as when memory runs out, when it answers null.
  [[nodiscard]] virtual std::unique_ptr<FrameControllerPart> MakeFrameController() = 0;

  // ---- The layout -----------------------------------------------------------
  // The flow that shows a text part (by its store number); null when none.
  virtual CTextFlow* GetPartFlow(std::uint16_t part) = 0;
  // Lays out up to the line and gives the area that shows it; false when
  // the line cannot be laid out or no area shows it.
  [[nodiscard]] virtual bool FindAreaOfLine(CTextFlow* flow, std::int32_t line, LayoutAreaFacts& out) = 0;
  // The area a reference names on a page (laid out first), with its flow.
  [[nodiscard]] virtual bool FindAreaOnPage(const AreaRef& area, std::int32_t page, LayoutAreaFacts& out,
                                            CTextFlow*& flow) = 0;
  // The first and last line of a flow on a page; false when it shows none there.
  [[nodiscard]] virtual bool GetPageLines(CTextFlow* flow, std::int32_t page, std::int32_t& first,
                                          std::int32_t& last) = 0;
  // The page style in force on a laid-out page; null when the page does not exist.
  virtual const DocumentPageStyleRecord* GetPageStyleOfPage(std::int32_t page) = 0;
  // The column count of the area that shows a line of the main text; -1 when the layout gives none.
  [[nodiscard]] virtual std::int32_t GetColumnCountOfLine(std::int32_t /*line*/) { return -1; }

  // ---- The view -------------------------------------------------------------
  // Screen type of the tile manager's current view settings; -1 without them.
  [[nodiscard]] virtual int GetScreenType() = 0;
  // Screen type of the pane that owns the system caret; -1 without one.
  [[nodiscard]] virtual int GetCaretPaneScreenType() = 0;

  // ---- The document ---------------------------------------------------------
  // The document object's operation depth; the end also stamps the time.
  virtual void BeginDocumentOperation() = 0;
  virtual void EndDocumentOperation() = 0;
  // The document lock around line-box and cell lookups.
  virtual void LockDocument(int flags) = 0;
  virtual void UnlockDocument() = 0;
  // The document object's flag word: bit 0 field mode, bit 1 corrections
  // are recorded, bit 29 the document is protected.
  [[nodiscard]] virtual std::uint32_t GetDocumentFlags() = 0;
  // Puts the flag word back (a copy of the ranges leaves the modified bits as they were).
  virtual void PutDocumentFlags(std::uint32_t flags) = 0;

  // ---- Typed input ----------------------------------------------------------
  // The control's function mode (IOVMavo.FunctionMode, 0-16).
  [[nodiscard]] virtual int GetFunctionMode() = 0;
  // Switches the function mode (the caret's mode follows); false when the control refuses.
  [[nodiscard]] virtual bool SwitchFunctionMode(int mode) = 0;
  // The virtual key of a key-down waiting for the control's window, looked
  // at without taking it; 0 when none waits.
  [[nodiscard]] virtual std::uint32_t PeekPendingKeyDown() = 0;
  // True while Shift, Ctrl or Alt is held.
  [[nodiscard]] virtual bool IsModifierKeyHeld() = 0;
  // The control's beep for a refused command.
  virtual void Beep() = 0;
  // The input method's composition: completed before a control input,
  // cancelled after a refused one.
  virtual void CompleteComposition() = 0;
  virtual void CancelComposition() = 0;
  // True while the input method holds a composition not yet in the text.
  [[nodiscard]] virtual bool HasPendingComposition() { return false; }
  // xovPresentStyleChanged and xovCursorOnUnknownTag of the attributes at the caret.
  virtual void FirePresentStyleChanged(bool /*font*/, bool /*point*/, bool /*paragraphStyle*/) {}
  virtual void FireCursorOnUnknownTag(std::u16string_view /*text*/) {}
  // xovSGMLTagClicked (Type, SubType, Operation).
  virtual void FireSgmlTagClicked(std::int32_t /*type*/, std::int32_t /*subtype*/, std::int32_t /*operation*/) {}
  // xovInputStyleChanged: the input style's changed items, a bit each in the event's order.
  virtual void FireInputStyleChanged(std::uint16_t /*items*/) {}
  // After a relayout or a view change: the document's summarizer, when there
  // is one, learns that the text may have changed.
  virtual void TellSummarizerOfRelayout() {}
  // A macro call for the host's recording: integer arguments, or one string.
  virtual void RecordInputMacro(std::int32_t function, std::uint32_t count, const std::int32_t* args) = 0;
  virtual void RecordInputMacroText(std::int32_t function, std::u16string_view text) = 0;
  // The pane's outline display: its rank display level and whether only
  // contents paragraphs are picked out; false without view settings.
  [[nodiscard]] virtual bool GetOutlineDisplay(std::int32_t& rankLevel, bool& pickOut) = 0;

  // ---- Repaint --------------------------------------------------------------
  // Repaints lines first .. last of a text part (last -1: to the end of the
  // text), from a column to the line's end (-1: the whole lines).
  virtual void RepaintLines(std::uint16_t part, std::int32_t first, std::int32_t last, std::int32_t fromColumn) = 0;
  // The caret's pane scrolls the record (page coordinates, on its page) into
  // view by the sheet's rule with the option; false without a pane.
  [[nodiscard]] virtual bool ScrollRecordIntoView(const ReverseRecord& /*record*/, int /*option*/) { return false; }
  // The panes show the document anew after a change; kind 0 everything, 2
  // and 3 the refreshes of the layout modes 1 and 2.
  virtual void RefreshViews(int kind) = 0;

  // ---- Ranges ---------------------------------------------------------------
  // The control's events xovRangeUnitChanged (the unit's external code) and
  // xovRangeStatusChanged.
  virtual void FireRangeUnitChanged(std::int32_t unit) = 0;
  virtual void FireRangeStatusChanged(std::int32_t type, std::int32_t status) = 0;
  // A feedback of the control's overlay list for the window that owns the
  // system caret; null without an overlay list or such a window. It stays the
  // overlay list's: the engine gives it back and never deletes it.
  virtual ReverseFeedback* RequestFeedback(int kind) = 0;
  virtual void ReleaseFeedback(ReverseFeedback* feedback) = 0;
  // ---- Command workers ------------------------------------------------------
  // The element accessors, fragment reader and neighbour tests of the edit
  // commands; null where the control offers none.
  virtual EditCommandWorkers* GetCommandWorkers() { return nullptr; }
  // True when the view's state record names an object (either index set, or
  // its flag bit 0); the views keep no such record yet.
  [[nodiscard]] virtual bool ViewStateNamesObject() { return false; }
  // The view options that show comment lines and the lines the draft screen
  // hides; the views keep neither option yet.
  [[nodiscard]] virtual bool ShowsCommentLines() { return true; }
  [[nodiscard]] virtual bool ShowsHiddenLines() { return false; }
  // Text columns of an area on a page; 1 for a single column.
  [[nodiscard]] virtual std::int32_t GetAreaColumnCount(const AreaRef& /*area*/, std::int32_t /*page*/) { return 1; }
  // Whether the frame holding a frame-text area is anchored in the text, and
  // whether a page holds such a frame.
  [[nodiscard]] virtual bool IsAnchoredFrameArea(const AreaRef& /*area*/) { return false; }
  [[nodiscard]] virtual bool PageHasAnchoredFrame(std::int32_t /*page*/) { return false; }
  // ---- Corrections ----------------------------------------------------------
  // The document's correction settings; false when it has none.
  [[nodiscard]] virtual bool GetCorrectionSettings(CorrectionSettings& /*out*/) { return false; }
  // The local time that correction marks are stamped with.
  [[nodiscard]] virtual MarkTime GetMarkTime() { return LocalMarkTime(); }
};

}  // namespace mavo::ovmavo
