#pragma once
// The control's side of the mouse on its sheets: the sheets hand presses,
// moves and releases to it, it counts them in the engine's mouse tracker
// and answers the tracker's clicks and drags with the caret: a press places
// it, Shift extends from the anchor, a drag selects a range. Owned by the
// control for its life.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "editor-control/caret/column_elements.h"
#include "editor-control/editing/edit_location.h"
#include "editor-control/editing/edit_mouse_tracking.h"
#include "editor-control/views/sheet_mouse_host.h"
#include "editor-control/shell/interfaces/control_mouse.h"

namespace mavo::ovmavo {

class CEditCaret;
class CPendingClick;
class CRulerDragTracker;
class RulerDocument;
class CEditMouse;
class CTileSheet;
class CVantorControl;
struct PagePoint;

// The shortcut menu of an element by the items of the clicked column; 0 when
// the column holds no element that has a menu of its own.
[[nodiscard]] int ShortcutMenuKindOfElement(const std::vector<ColumnItem>& items, bool attributeBit, bool fieldsAsText);

class CControlDropHost;

class CControlMouseHost final : public ControlMouse {
 public:
  explicit CControlMouseHost(CVantorControl& control);
  ~CControlMouseHost() override;

  // ---- The sheets --------------------------------------------------------------------
  [[nodiscard]] bool PassToControl(int event, CTileSheet& sheet, platform::WindowPoint point,
                                   std::uint32_t flags) override;
  [[nodiscard]] platform::HWND ControlWindow() override;
  void TakeFocus() override;
  [[nodiscard]] bool MayTakeInput(const CTileSheet& sheet) override;
  [[nodiscard]] std::int32_t EditMode() override;
  void ActivatePane(CTileSheet& sheet) override { ActivatePaneOf(sheet); }
  [[nodiscard]] int ButtonDown(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t flags) override;
  [[nodiscard]] int ButtonUp(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t flags) override;
  [[nodiscard]] int DoubleClick(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t flags) override;
  void MouseMove(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t flags) override;
  void DragTo(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t keys) override;
  [[nodiscard]] bool MoveSplit(CTileSheet& sheet, platform::WindowPoint point) override;
  void GetCursorFacts(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t flags,
                      SheetCursorFacts& out) override;
  [[nodiscard]] SheetDropHost* DropHost() override;
  CControlDropHost* Drops() const { return drops_.get(); }

  // ---- The engine's mouse tracker --------------------------------------------------------
  [[nodiscard]] std::uint32_t TickCount() override;
  [[nodiscard]] std::uint32_t DoubleClickTime() override;
  [[nodiscard]] Point DoubleClickSize() override;
  [[nodiscard]] bool WindowExists(platform::HWND window) override;
  void DispatchClick(int button, const MouseButtonRecord& record, std::uint32_t flags) override;
  [[nodiscard]] bool IsEngineBusy() override;
  [[nodiscard]] int GetFunctionMode() override;
  [[nodiscard]] bool CompletePendingAction() override;
  [[nodiscard]] bool FeedDragHandler(Point point) override;
  [[nodiscard]] bool HasDragHandler() override;
  [[nodiscard]] bool FeedRangeDrag(Point point) override;
  [[nodiscard]] bool FeedSheet(Point point) override;
  [[nodiscard]] bool IsUnscrollableFrameMove() override;
  void StopFrameMove() override;
  [[nodiscard]] bool GetSheetClientRect(Rect& out) override;
  void StartAutoScroll(platform::HWND window, Point point) override;
  void ReleaseCapture() override;
  [[nodiscard]] bool FeedWindow(platform::HWND window, Point point, std::uint32_t flags) override;

  // ---- The right button (the sheet under the press, null off the sheets; its client point) ----
  // The edit mode's answer to a right press; true when it consumed the press.
  [[nodiscard]] bool OnRightButtonDown(CTileSheet* sheet, platform::WindowPoint point, std::uint32_t flags);
  // The shortcut menu for the place under the point; 0 none.
  [[nodiscard]] int GetShortcutMenuKind(CTileSheet* sheet, platform::WindowPoint point);
  // The document object's edit objects (its IEdit): 1 while it has one, else 0.
  [[nodiscard]] int EditObjectCount();

  // ---- Frame work the control's own messages ask for ----
  [[nodiscard]] bool SelectFrameAt(std::int32_t frame, std::int32_t page, PagePoint point, bool add) override;
  [[nodiscard]] bool RetrackFrameDrag() override;
  [[nodiscard]] bool DropFrameDrag() override;

  // The anchor a plain press left, which Shift and a drag measure from.
  [[nodiscard]] bool HasAnchor() const { return anchorSet_; }
  // A drag is making a range.
  [[nodiscard]] bool IsRangeDrag() const { return rangeDrag_; }
  // The left press fell on the shown selection.
  [[nodiscard]] bool PressedOnSelection() const { return pressOnSelection_; }

  // Modifier words: Shift 1, Ctrl 2, Alt 4 to the caret's Shift 4, Ctrl 8, Alt 0x10.
  [[nodiscard]] static std::uint32_t GetCaretFlags(std::uint32_t modifiers);

  // The page under a sheet's client point and the point on that page; false off the papers.
  [[nodiscard]] bool SheetToPage(CTileSheet& sheet, platform::WindowPoint point, std::int32_t& page,
                                 PagePoint& onPage);
 private:
  friend class CControlDropHost;
  CEditMouse* Mouse();
  static CTileSheet* SheetOf(platform::HWND window);
  // On a draft text sheet: the client point in the sheet's units and the text
  // part the sheet shows; false for any other sheet.
  [[nodiscard]] static bool DraftSheetPoint(CTileSheet& sheet, platform::WindowPoint point, PagePoint& at,
                                            int& part);
  // The layout area's kind under a sheet's client point; -1 none.
  [[nodiscard]] std::int32_t AreaKindAt(CTileSheet& sheet, platform::WindowPoint point);
  // The caret may not stand in the area under a sheet's client point in its present mode.
  [[nodiscard]] bool AreaRefusesCaret(CTileSheet& sheet, platform::WindowPoint point);
  // The caret to the place under a sheet's client point; 0 when it cannot go there.
  [[nodiscard]] int PlaceCaret(CTileSheet& sheet, platform::WindowPoint point);
  [[nodiscard]] int LeftPress(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t flags, bool triple);
  [[nodiscard]] int PressByMode(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t flags, bool triple);
  [[nodiscard]] int TextClick(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t flags, bool triple);
  // A press on a ruled-line border of the row under the pointer drags the
  // border; false when none lies there (the caret is where it was, unless
  // keepCaret: the click places it at the point anyway).
  [[nodiscard]] bool BorderPress(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t flags, bool keepCaret);
  // The drag of a border between columns in a pane without the ruler along
  // the lines: begun by a press on the border (false when none lies there),
  // clamped to where the border may go, moved in one undo step at the release.
  [[nodiscard]] RulerDocument* BorderDocument(CTileSheet& sheet);
  [[nodiscard]] bool BeginSheetBorderDrag(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t flags);
  void MoveSheetBorderDrag(CTileSheet& sheet, platform::WindowPoint point);
  void EndSheetBorderDrag(CTileSheet& sheet, std::uint32_t modifiers);
  [[nodiscard]] int RangeModePress(CTileSheet& sheet, platform::WindowPoint point);
  // A press that draws ruled lines: in the ruled-line mode, or with a pen for one operation.
  [[nodiscard]] bool HoldsOneShotPen() const;
  [[nodiscard]] int PenPress(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t modifiers);
  [[nodiscard]] int PointModePress(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t modifiers);
  // The press lies on the shown selection and may start dragging it.
  [[nodiscard]] bool IsPressOnSelection(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t modifiers,
                                        bool triple);
  // The element a click acts on under the point of the page image: a document
  // button, a hyperlink or a markup tag mark the document enables, at the
  // point's own text location (the caret stays); false for none.
  [[nodiscard]] bool ElementUnderPoint(CTileSheet& sheet, platform::WindowPoint point, CEditLocation& at);
  // Puts the caret on the element found there, keeping the area the point's place gave it.
  [[nodiscard]] bool MoveOntoElement(CTileSheet& sheet, platform::WindowPoint point, const CEditLocation& at);
  // A double click on an enabled markup tag mark tells the host; false when there is none.
  [[nodiscard]] bool FireTagMarkClick();
  // A double click in the strip before a text area's start edge selects the
  // paragraph beside it; inText: the point lies in a text area, and only the
  // strip's part inside that same area counts.
  [[nodiscard]] bool MarginStripDoubleClick(CTileSheet& sheet, platform::WindowPoint point, bool inText);
  [[nodiscard]] int LeftDoubleClick(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t flags);
  // A press on a document button leaves it to be run at the release.
  void NotePendingClick();
  [[nodiscard]] int LeftRelease(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t flags);
  [[nodiscard]] int ReleaseByMode(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t modifiers);
  // The caret's zoom rectangle follows the pointer; false without one under way.
  bool TrackZoomFrame(CTileSheet& sheet, platform::WindowPoint point);
  // The release's step of the zoom rectangle: text editing again once it
  // zoomed (or was given up). Ending it gives it up.
  void ApplyZoomFrame(CTileSheet& sheet, platform::WindowPoint point);
  void EndZoomFrame();
  // A range of a unit by the click count: the unit changes when a range runs,
  // else one opens (scheme 1, when the select-mode bit allows it) or the host
  // is asked to enter range mode.
  [[nodiscard]] bool SelectByUnit(int unit, std::uint16_t selectModeBit);
  // A range of the unit opens at the caret.
  [[nodiscard]] bool OpenRangeAtCaret(int unit);
  // A range the host confirms: the caret opens it and xovEnterRangeMode tells the unit.
  [[nodiscard]] bool StartPendingRange(int unit);
  // The left button's drag at a sheet's client point: a range opens at the
  // press (once) and follows the caret to the point; false when the mode
  // makes no range by dragging.
  [[nodiscard]] bool DragRange(CTileSheet& sheet, platform::WindowPoint point);
  // Frame editing: the frame whose text, object or merge field lies under a page point (-1 none);
  // the press, the drag and the release of the left button.
  [[nodiscard]] std::int32_t FrameAt(std::int32_t page, PagePoint point);
  [[nodiscard]] int FramePress(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t flags, bool triple);
  // A press in text editing on an object or merge field: the frame is
  // selected in frame editing and the press goes on there; false when the
  // frame may not be selected (the edit mode is as it was).
  [[nodiscard]] bool FrameClick(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t flags);
  // The release after a press on an object's link: the host hears the link
  // when the button comes up on the same object.
  bool FollowObjectLink(CTileSheet& sheet, platform::WindowPoint point);
  bool DragFrame(CTileSheet& sheet, platform::WindowPoint point);
  int FrameRelease(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t modifiers);
  // Frame drawing: the press begins the new frame at the pointer, a drag
  // carries its far corner and the release draws it.
  [[nodiscard]] bool CaretToDrawingPoint(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t keys);
  [[nodiscard]] int DrawingPress(CTileSheet& sheet, std::uint32_t modifiers);
  bool DragDrawing(CTileSheet& sheet, platform::WindowPoint point);
  void DrawingRelease(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t modifiers);
  // The width designation's box: a press on its width handle drags its far edge.
  void RectPress(CTileSheet& sheet, platform::WindowPoint point);
  bool DragRect(CTileSheet& sheet, platform::WindowPoint point);
  void RectRelease();
  // Drag-and-drop of the shown selection: 1 after a drop, -1 cancelled, 0 otherwise.
  [[nodiscard]] int DragSelection();
  // The caret to the pointer with the range following it.
  void ExtendToPoint(CTileSheet& sheet, platform::WindowPoint point);
  // The pane of the sheet becomes the active pane, with the host told around it.
  void ActivatePaneOf(CTileSheet& sheet);
  // Button 1 let go: its bit, its record.
  void ReleaseLeft();
  [[nodiscard]] bool SchemeOne() const;
  // The host's records of a caret the mouse moved: from where the press found it.
  void NotePressLocation();
  // The range-drag flag; while it is set with the left button down the caret's range is being made.
  void SetRangeDrag(bool on);
  void RecordMouseMove();
  // The change of text part a press made: into the notes and back, into a
  // page decoration's text (by its class) and back.
  void RecordPartChange(std::uint16_t from, std::uint16_t to);
  [[nodiscard]] int FrameMenuKind(CEditCaret& caret);
  [[nodiscard]] bool RightPressInText(CTileSheet* sheet, platform::WindowPoint point, bool noFrames);

  CVantorControl& control_;
  std::unique_ptr<CControlDropHost> drops_;
  bool anchorSet_ = false;
  CEditLocation anchor_;
  bool rangeDrag_ = false;
  bool pressOnSelection_ = false;
  bool cursorSet_ = false;
  // The last left press in move-cursor mode moved the caret.
  bool jumped_ = false;
  // The pointer moved while a frame operation ran.
  bool frameDragged_ = false;
  int lastClick_ = 0;
  // Where the caret stood when the left button went down.
  CEditLocation pressLocation_;
  // The embedded object whose link the left press fell on; -1 none.
  std::int32_t linkFrame_ = -1;
  // Run or dropped when the left button comes up.
  std::unique_ptr<CPendingClick> pending_;
  // The sheet's own border drag: its line, and the border where it began,
  // where it stands and the first and last places it may go (half columns).
  std::unique_ptr<CRulerDragTracker> borderTracker_;
  std::int32_t borderFrom_ = 0;
  std::int32_t borderTo_ = 0;
  std::int32_t borderFirst_ = 0;
  std::int32_t borderLast_ = 0;
};

// The control's mouse host, for the folders at its level and above; null before the engine.
[[nodiscard]] CControlMouseHost* MouseHostOf(const CVantorControl& control);
// The control's mouse host, made among its parts.
[[nodiscard]] std::unique_ptr<ControlMouse> MakeControlMouse(CVantorControl& control);

}  // namespace mavo::ovmavo
