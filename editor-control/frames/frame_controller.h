#pragma once
// The frame controller of the editing engine: frame selection, drawing
// objects and the figure host. Owned by the editing engine.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "editor-control/frames/figure_layout.h"
#include "editor-control/frames/frame_attributes.h"
#include "editor-control/frames/frame_controller_host.h"
#include "editor-control/frames/frame_operation.h"
#include "editor-control/frames/frame_selection.h"
#include "editor-control/frames/frame_setup.h"
#include "editor-control/frames/frame_streams.h"
#include "editor-control/frames/ole_old_objects.h"
#include "editor-control/model/model_parts.h"
#include "platform/com/com_ptr.h"
#include "platform/com/data_transfer.h"

namespace mavo::platform {
class DataSource;
class Storage;
}  // namespace mavo::platform

namespace mavo::ovmavo {

class CFigureFrame;
class CFigureHost;
class CFigureManager;
class CFrameBase;
class CFrameOperation;
class CFrameStreamSet;
class CFrameTable;
class CFrameIndexMap;
class COelFrameInfo;
class COvClientDoc;
class CUndoManager;

// Where pasted frames go: it says whether it takes them and inserts them.
class EmbeddedItemView;

// The client item of an embedded-object frame; null for another frame.
[[nodiscard]] EmbeddedItemView* EmbeddedItemOf(CFrameTable* frames, std::int32_t index);

class CFramePasteTarget {
 public:
  // Answers of CheckFrames.
  static constexpr int kAccepts = 0;
  static constexpr int kRefusedByKind = 1;
  static constexpr int kRefusedByPlace = 2;

  virtual ~CFramePasteTarget() = default;
  [[nodiscard]] virtual int CheckFrames(const CPastedFrameList& frames) = 0;
  [[nodiscard]] virtual bool InsertFrames(const CPastedFrameList& frames) = 0;
};

class CFrameController : public FrameControllerPart {
 public:
  // The engine's child as this room knows it; null when the engine was handed
  // another kind of controller.
  static CFrameController* Of(FrameControllerPart* part) { return dynamic_cast<CFrameController*>(part); }
  static const CFrameController* Of(const FrameControllerPart* part) {
    return dynamic_cast<const CFrameController*>(part);
  }

  // Made with the control it serves; without one (tests of the frame list)
  // nothing reaches a host. A new controller tells the host no frame is selected.
  explicit CFrameController(std::unique_ptr<FrameControllerHost> host = nullptr);
  ~CFrameController() override;
  CFrameController(const CFrameController&) = delete;
  CFrameController& operator=(const CFrameController&) = delete;

  CFigureHost* GetFigureHost() { return figureHost_.get(); }
  // Nonzero when a drawing object of that kind exists.
  [[nodiscard]] int HasDrawingObject(std::int32_t kind) const { return drawingKinds_.count(kind) ? 1 : 0; }
  void AddDrawingObjectForTests(std::int32_t kind) { drawingKinds_.insert(kind); }
  [[nodiscard]] bool IsFrameSelectionActive() const { return selection_.GetCount() > 0; }
  void EndFrameSelection() { selection_.Clear(); }
  CFrameSelection& GetSelection() { return selection_; }
  CFrameSetup& GetSetup() { return setup_; }
  FrameControllerHost* Host() const { return host_.get(); }
  // The merge field frames show the merge data again.
  void RefreshMergeFieldFrames() { ++mergeRefreshes_; }
  [[nodiscard]] int MergeFieldRefreshes() const { return mergeRefreshes_; }

  // ---- The frame list -------------------------------------------------------
  // The document's frame table (not owned); without one there are no frames.
  void SetFrameTable(ModelFrameList* list) override;
  CFrameTable* GetFrameTable() const { return frames_; }
  // Deletes the frame whose anchor the text is deleting; false when there is none.
  [[nodiscard]] bool DeleteFrame(std::int32_t index) override;
  // Deletes the frame with its anchor; false when there is none.
  [[nodiscard]] bool RemoveFrame(std::int32_t index);
  // One (saved index, index) pair per frame, sorted; false on memory exhaustion.
  [[nodiscard]] bool BuildFramePairs(CFrameIndexMap& pairs) const;
  void ClearFrameFlag(std::uint32_t mask);
  [[nodiscard]] bool HasFrameOfKind(std::int32_t kind) const;
  // False while an embedded object's client item is selected by both state
  // tests but not in state 3 or 4.
  [[nodiscard]] bool FramesPictureStateOk() const;
  // Every frame resets and the frame list empties.
  void ResetFrames();

  // One frame save: the stream set lives from BeginFrameSave to EndFrameSave.
  [[nodiscard]] bool BeginFrameSave(platform::Storage& storage);
  void EndFrameSave();
  const CFrameStreamSet* FrameStreamSet() const { return streamSet_.get(); }

  // Pastes the frames a fragment carries into target. Errors: -112 or -113
  // when the target refuses them (by kind, by place), -7 otherwise.
  static constexpr int kPasteRefusedByKind = -112;
  static constexpr int kPasteRefusedByPlace = -113;
  static constexpr int kPasteFailed = -7;
  [[nodiscard]] bool PasteFrames(platform::Storage& storage, CFramePasteTarget& target, std::int32_t modeValue,
                   std::int32_t sizeValue, int& error);
  // The values a paste holds while its frames are inserted (0 otherwise).
  [[nodiscard]] std::int32_t PasteModeValue() const { return pasteMode_; }
  [[nodiscard]] std::int32_t PasteSizeValue() const { return pasteSize_; }

  // 500 and 506 check the setup's anchor kind at the caret; 502 the anchor
  // kind of the first frame whose paste hint the clipboard's frame fragment
  // carries (no frame fragment there: nothing to refuse). A place that
  // passes is still refused while the caret's line is not among those its
  // area shows.
  [[nodiscard]] std::int32_t CheckMakeCommand(std::int32_t command) override;
  static constexpr std::int32_t kCaretOutsideItsArea = 0x01011388;

  // ---- Making frames ----------------------------------------------------------
  // Make modes.
  static constexpr int kModeNone = 0;
  static constexpr int kModeMakeLayoutBox = 2;
  static constexpr int kModeMakeMergeField = 3;
  static constexpr int kModeMakeObject = 5;
  static constexpr int kModeMove = 6;
  static constexpr int kModeResize = 7;
  static constexpr int kModePaste = 13;
  static constexpr int kModeDuplicateSeveral = 14;
  // How EndMakeMode ends.
  static constexpr int kEndCancel = 0;
  static constexpr int kEndCommit = 1;
  static constexpr int kEndCommitAndStay = 2;

  [[nodiscard]] int GetMakeMode() const { return makeMode_; }
  // Enters a mode; the last made frame is forgotten.
  void SetMakeMode(int mode);
  // The operation of a frame unit: 1 move, 2 resize, 3 several duplicates
  // (each entering its mode when allowed); other values the current mode's.
  // Null when the mode may not start or has no operation.
  [[nodiscard]] std::unique_ptr<CFrameOperation> StartFrameUnitMode(int operation);
  // An embedded object resizes in proportion from a corner (hit codes 8-11),
  // and from a side (4-7) only in a unit's prepared operation (state 4).
  void DecideProportional(CFrameOperation& tracker, std::int32_t hitCode, int unitState) const;
  // Makes the operation objects of the make, move, resize and duplicate
  // modes; an empty maker restores the controller's own.
  using OperationMaker =
      std::function<std::unique_ptr<CFrameOperation>(CFrameOperation::Kind, CFrameController&, FrameOperationLayout*)>;
  void SetOperationMaker(OperationMaker maker) { operationMaker_ = std::move(maker); }
  // Moves need the move check, a resize exactly one selected frame.
  [[nodiscard]] bool CanStartMode(int mode);
  [[nodiscard]] std::unique_ptr<CFrameOperation> CreateOperation();
  // The operation given up: the locks and flags of its mode are released.
  void CancelOperation(std::unique_ptr<CFrameOperation> operation);
  // how: kEndCancel, kEndCommit, kEndCommitAndStay. True when the commit
  // succeeded (a cancel answers false); a failed commit rolls the step back.
  [[nodiscard]] bool EndMakeMode(std::unique_ptr<CFrameOperation> operation, int how, std::int32_t flag = 0);
  // The frame the last make produced; -1 none.
  [[nodiscard]] std::int32_t LastMadeFrame() const { return lastMade_; }
  // Kept while a mode runs and handed to the control when it ends.
  void SetDeferredError(std::int32_t code) { deferredError_ = code; }
  [[nodiscard]] std::int32_t DeferredError() const { return deferredError_; }
  // Hands the deferred error to the control; true when there was one.
  bool EndMode();

  // A frame made from the description and entered in the table, unanchored;
  // its index, -1 on failure (nothing is left behind). Kind 1 needs the
  // number of its client item.
  [[nodiscard]] std::int32_t CreateFrameFromSpec(FrameSpec& spec);
  // The setup's decoration blocks into the new frame of that index (an undo
  // step of its own only when they differ from the frame's).
  void TakeSetupDecoration(std::int32_t index);
  // The description completed from the setup (its kind kept), made and
  // anchored at the caret; its index, -1 on failure.
  [[nodiscard]] std::int32_t CreateFrameAt(FrameSpec& spec);
  // 0 when a frame of the anchor kind may be placed at the caret.
  [[nodiscard]] std::int32_t CheckPlacement(std::int32_t anchorKind);
  // What the caret's area kind alone says of an anchor kind: a refusal code,
  // or 0 (for kind 0 the text at the place still decides).
  static constexpr std::int32_t kLineFrameOutsideText = 0x0101138C;
  static constexpr std::int32_t kInTextFrameOutsideText = 0x0101138D;
  static constexpr std::int32_t kPageFrameOutsideBody = 0x0101138F;
  [[nodiscard]] static std::int32_t AreaRefusal(std::int32_t anchorKind, std::int32_t areaKind);
  // A line across the lines as the frames anchored to it see it: they stand
  // from `from` on, and the next line's frames extent further (0: no next
  // line, the band reaches the area's end).
  struct LineBand {
    std::int32_t from = 0;
    std::int32_t extent = 0;
    bool vertical = false;
  };
  // True when the rectangle's leading edge (its top; in vertical writing its
  // right edge) lies no further than the band reaches: bands asked in order,
  // the first that answers true is the line a moved frame belongs to.
  [[nodiscard]] static bool IsWithinLine(const LineBand& line, const platform::WindowRect& rect);

  // ---- Frames dropped in from a drag --------------------------------------------
  // The dragged data's frame fragment held for a paste at the drop, its
  // hints moved so that the frames stand as far up and left of the drop
  // point as the drag's object descriptor says (at it without one), and
  // make mode 13 entered. False, nothing held, when the data carries no
  // frame fragment, its hints cannot be read or name no frame it holds.
  [[nodiscard]] bool BeginPaste(platform::IDataObject& data);
  [[nodiscard]] bool IsPastePending() const { return pasteData_.Get() != nullptr; }
  // The drag left or was dropped: the held fragment is let go, mode 13 ends.
  void EndPasteFeedback();

  // ---- Frames dragged out ------------------------------------------------------
  // The selected frames offered to the system's drag from the page point
  // (the selection's corner without one), copy and move allowed; a move
  // elsewhere deletes them here. False when nothing could be offered.
  [[nodiscard]] bool DragSelection(std::optional<platform::WindowPoint> point);
  // The drag's data: a single embedded object's own data, then the frame
  // fragment, with an object descriptor unless the object gave its own.
  [[nodiscard]] bool PrepareDragData(platform::DataSource& source, platform::WindowPoint point);
  // 0 not a single embedded object laid out on a page, 1 its own data
  // given, 2 failure.
  static constexpr int kNotSingleObject = 0;
  static constexpr int kObjectDataGiven = 1;
  static constexpr int kObjectDataFailed = 2;
  [[nodiscard]] int PrepareSingleObject(platform::DataSource& source, platform::WindowPoint point);
  // The frame fragment as a storage of the frame format; with the
  // descriptor the selection's size and the point's offset from its corner.
  [[nodiscard]] bool AddFrameData(platform::DataSource& source, platform::WindowPoint point, bool withDescriptor);
  // While DragSelection runs the system's drag.
  [[nodiscard]] bool IsDraggingOut() const { return draggingOut_; }

  // ---- The selection's operations ---------------------------------------------
  // Transfer modes.
  static constexpr int kTransferCopy = 0;
  static constexpr int kTransferCut = 1;
  static constexpr int kTransferDelete = 2;
  // The selected frames, without those lying inside another selected frame,
  // copied to the clipboard, cut (copied, then deleted) or deleted.
  [[nodiscard]] bool TransferSelection(int mode) override;
  // One frame, selected or not, copied to the clipboard or cut.
  [[nodiscard]] bool CopyFrame(std::int32_t index);
  [[nodiscard]] bool CutFrame(std::int32_t index);
  // Frames just pasted from a fragment, each anchored at the caret by its
  // placement type; false at the first that finds no place (the caller's
  // undo step takes the paste back).
  [[nodiscard]] bool PlacePastedFrames(const std::vector<std::int32_t>& pasted);
  // A fragment's frames pasted as PasteFrames does, into this document's
  // table and anchored at the caret; pasted receives their indices. The
  // caret's place must take every placement type the hints name.
  [[nodiscard]] bool PasteFragment(platform::Storage& storage, bool extended, std::vector<std::int32_t>& pasted,
                                   int& error);
  // Whether the selected frames may be arranged, cut or copied together:
  // 0, kBlankObjectSelected or kCannotArrangeTogether.
  static constexpr std::int32_t kBlankObjectSelected = 0x010113D3;
  static constexpr std::int32_t kCannotArrangeTogether = 0x010113BB;
  [[nodiscard]] std::int32_t CheckArrangement() const;
  // Whether operation code (1-29) may run on the selected frames, or on the
  // frame whether or not it is selected: 0, or the control's code for why not.
  [[nodiscard]] std::int32_t CheckSelectionOperation(std::int32_t code) const;
  [[nodiscard]] std::int32_t CheckFrameOperation(std::int32_t code, std::int32_t index);
  // Whether the frames, in that order, may be linked into one chain; strict
  // asks a single frame's own check and then wants a second.
  [[nodiscard]] std::int32_t CheckLink(const std::vector<std::int32_t>& list, bool strict) const;
  // The selected frames that lie inside no other selected frame.
  [[nodiscard]] std::vector<std::int32_t> OuterSelectedFrames() const;
  // False when from is to or when from's chain leads to to (a cycle).
  [[nodiscard]] bool CanLink(std::int32_t from, std::int32_t to) const;
  // The frame's laid-out rectangle grown by 2 mm is redrawn; false while
  // busy, on the draft screen or when the frame is not laid out.
  bool InvalidateFrame(std::int32_t index);
  // A layout box whose chain's text does not fit in its boxes.
  [[nodiscard]] bool EndIsCut(std::int32_t index) const;
  // The chain from the frame's head laid out and drawn again.
  void RelayoutChain(std::int32_t index);
  // The size a resize starts from, for exactly one selected frame.
  [[nodiscard]] bool GetTrackSize(std::int32_t& width, std::int32_t& height) const;
  // The kind of the frame; for -1 that of the single selected frame; 0xFFFF none.
  [[nodiscard]] std::uint16_t GetSelectedKind(std::int32_t index) const;
  // The frame's laid-out rectangle on its page.
  [[nodiscard]] bool GetFrameBounds(std::int32_t index, platform::WindowRect& out) const;
  // An object's frame brought to rect (page coordinates) by its anchor kind:
  // an in-text frame takes the size, a line frame is anchored at the line of
  // its new place, a page frame moves on its page; others than page frames
  // are kept inside their area and one larger than it stays. rect receives
  // where the frame then stands, its old place when it stayed. False when
  // the frame is not laid out.
  [[nodiscard]] bool ApplyItemRect(std::int32_t index, platform::WindowRect& rect);
  // An object's size (width, height; the frame's height and width for a
  // turned object) given to its frame, shrunk into its area keeping its
  // proportions; the size the frame took comes back unless the object is a
  // control that composes itself on resize. The frame is laid out and drawn
  // again, the caret placed again and the undo log cleared. Nothing, and
  // false, while an item carries its size over or for another frame.
  bool ApplyItemSize(std::int32_t index, std::int32_t& width, std::int32_t& height);
  // Held while an embedded object takes its frame's size: positions the
  // object asks for meanwhile move no frame.
  void SetItemSizing(bool on) { itemSizing_ = on; }
  [[nodiscard]] bool IsItemSizing() const { return itemSizing_; }
  // The union of the selected frames' laid-out rectangles.
  [[nodiscard]] bool GetSelectionBounds(platform::WindowRect& out) const;
  // An embedded object's frame size for percentages of its data size, and
  // back: false for another frame, an object without sizes, or a size of 0.
  [[nodiscard]] bool PercentToSize(std::int32_t index, std::int32_t& width, std::int32_t& height,
                                   std::int32_t widthPercent, std::int32_t heightPercent) const;
  [[nodiscard]] bool ScaleToPercent(std::int32_t index, std::int32_t width, std::int32_t height,
                                    std::int32_t& widthPercent, std::int32_t& heightPercent) const;
  // An embedded object zoomed to percentages of its data size: its frame
  // scaled by what that is of the present presentation (axes exchanged for
  // a turned object), kept within its area, and the presentation scaled
  // with it. False for another frame or an object without sizes.
  [[nodiscard]] bool Zoom(std::int32_t index, std::int32_t widthPercent, std::int32_t heightPercent);
  // An embedded object's frame fitted into rect (page coordinates) keeping
  // its proportions: scaled by the smaller of the two ratios of rect's sides
  // to the frame's, centred in rect along the other side, and placed by its
  // anchor kind as ApplyItemRect places a frame; the presentation is scaled
  // with it. A frame already standing at rect, or rect larger than the
  // frame's area (a page frame's excepted), keeps its place. False for
  // another frame or one not laid out.
  [[nodiscard]] bool ZoomArea(std::int32_t index, const platform::WindowRect& rect);
  // The presentation area of the object of the frame kept for undo before
  // it changes; nothing for another frame.
  void RecordPresentation(std::int32_t index);
  // Shrinks (width, height) into the area's width (axis bit 1) and height
  // (axis bit 2), keeping proportions; true when anything changed.
  static constexpr int kFitWidth = 1;
  static constexpr int kFitHeight = 2;
  [[nodiscard]] static bool FitIntoArea(std::int32_t areaWidth, std::int32_t areaHeight, std::int32_t& width,
                                        std::int32_t& height, int axes);
  // The word processor's own documents and texts are opened, not embedded.
  [[nodiscard]] static bool IsOwnDocumentFile(std::u16string_view fileName);
  // An older document's object read into a new item of items: 1 with the
  // item in out, also 1 (out null) for a kind this program leaves out, -208
  // when it cannot be read.
  [[nodiscard]] static int ImportOldObject(COvClientDoc& items, platform::Storage& root,
                                           const OldFrameRecordBytes& frame, const OldPositionRecordBytes& position,
                                           COelFrameInfo*& out);

  // ---- A frame's anchor kind and placement ------------------------------------
  // 0 when the frame may take anchor kind type - 1 (type 1-3) where it lies
  // now, or has it already; 1 when not. Other types answer 0. Changes nothing.
  [[nodiscard]] std::int32_t CanChangeAnchorKind(std::int32_t type, std::int32_t index);
  // Whether an anchor of the kind may stand where the frame lies now.
  [[nodiscard]] bool CanAnchorInPlace(std::int32_t index, std::int32_t kind);
  // An object's frame anchored at a line or on the page, where it may stay
  // anchored, laid out again after its object changed, and the view and the
  // caret brought up to date; an in-text frame follows its line anyway.
  void RelayoutEmbedFrame(std::int32_t index);
  // Every figure frame laid out again at its anchor, as an embedded
  // object's is, and the view updated.
  void RelayoutFigureFrames();
  // The frame placed again by the layout from its anchor's line, with its
  // text laid out again when asked; false when its anchor is not found.
  bool RefreshAnchor(std::int32_t index, bool relayout);
  // The caret into the frame's laid-out text; otherwise kTextNotLaidOut is
  // shown to the user and the answer is false.
  static constexpr std::int32_t kTextNotLaidOut = 0x010114B4;
  bool EnterFrameText(std::int32_t index);
  // The frame whose text holds the caret, or on whose anchor it stands; -1
  // none, and always on the draft screen.
  [[nodiscard]] std::int32_t GetFrameIndexAtCaret();
  // The ten placement values of a frame in one go, as automation gives them:
  // zero type, alignments, text alignment and page base keep what the frame
  // has, the others one-based; lengths in hundredths.
  struct PlacementValues {
    std::int16_t type = 0;
    std::int16_t hAlign = 0;
    std::int16_t vAlign = 0;
    std::int32_t hOffset = 0;
    std::int32_t vOffset = 0;
    std::int16_t charBase = 0;
    std::int16_t pageBase = 0;
    std::int16_t textAlign = 0;
    bool alongDecoration = false;
    std::int32_t textMargin = 0;
  };
  // False when the anchor kind is refused or re-anchoring failed; the
  // caller rolls its undo step back then.
  [[nodiscard]] bool SetFramePlacement(std::int32_t index, const PlacementValues& values);
  // A copy of the frame, with its text, pasted at r (page coordinates) on
  // page (0-based; -1 its own): into its anchor area when it stands in the
  // text and r lies inside that area on its own page, else into the page
  // area under r's corner. 0 with copy set; kNoTargetArea when no area is
  // there; kCopyFailed, the undo step rolled back, when the copy failed.
  static constexpr std::int32_t kNoTargetArea = 0x010113BD;
  static constexpr std::int32_t kCopyFailed = 0x0101000A;
  [[nodiscard]] std::int32_t PasteFrame(std::int32_t index, std::int32_t page, const platform::WindowRect& r,
                                        std::int32_t& copy);

  // ---- The pointer: right button, double click, keys and cancels ---------------
  // The frame at the layout point selected alone, unless it is selected
  // already; false beside every frame or when it is not selected.
  bool SelectAtPoint(std::int32_t page, platform::WindowPoint point);
  // The embedded object under the layout point whose link holds the point:
  // its index and the link's address and sub-address; false beside them.
  struct ObjectLink {
    std::int32_t index = -1;
    std::u16string address;
    std::u16string subAddress;
  };
  [[nodiscard]] bool ObjectLinkAtPoint(std::int32_t page, platform::WindowPoint point, ObjectLink& out);
  // The frame at the point opened: selected (beside the others with the
  // Control flag), then opened when it is the one selected.
  bool DoubleClickAt(std::int32_t page, platform::WindowPoint point, std::uint32_t keys);
  // With exactly one frame selected: an embedded object shows itself, a
  // layout box takes the caret into its text (recorded).
  bool OpenSelected();
  // The same for one frame, selected or not (its anchor opened from the text).
  bool OpenFrame(std::int32_t index);
  // Runs the verb of the frame's object as the keys and the pointer do,
  // recorded for macros; a failure is shown to the user. An object of the
  // grab-handle class runs nothing unless its file group is installed, and
  // its verb 0 runs as -1.
  bool DoVerb(std::int32_t index, std::int32_t verb);
  // Shift or Control changed while the pointer drags frames.
  void UpdateDragFeedback();
  // The pointer's frame operation given up; false when none ran.
  bool EndTracking();
  // Selections that wait for a button's release are forgotten.
  void CancelPendingSelections();

  // ---- Stacking: frames in the text flow never re-stack ------------------------
  // The selected frames, each one undo group with its caller's step; they
  // keep their relative order.
  void SendSelectionToBack();
  void BringSelectionToFront();
  void SendSelectionBackward();
  void BringSelectionForward();
  void SendSelectionBehindText();
  void BringSelectionInFrontOfText();
  // One frame, selected or not: 0 for a frame in the text flow (nothing
  // changes); the text variants answer the layer flag when it already has
  // the wanted value; else 1. The step variants swap with the neighbour.
  std::int32_t SendToBack(std::int32_t index);
  std::int32_t BringToFront(std::int32_t index);
  std::int32_t SendBackward(std::int32_t index);
  std::int32_t BringForward(std::int32_t index);
  std::int32_t SendBehindText(std::int32_t index);
  std::int32_t BringInFrontOfText(std::int32_t index);

  // ---- Chains of layout boxes and merge fields ---------------------------------
  // The frames linked in that order by the first one's kind after the strict
  // link check: boxes join their texts into the first one's store, merge
  // fields take the first one's merge index. False when refused or a step
  // failed (the caller's step takes back what was done).
  [[nodiscard]] bool LinkFrames(const std::vector<std::int32_t>& list);
  [[nodiscard]] bool LinkSelection() { return LinkFrames(selection_.Indices()); }
  // The chain cut after the frame: the text stays before the cut, the boxes
  // after it share a new empty store. False when there is nothing after it.
  [[nodiscard]] bool SplitChainAfter(std::int32_t index);
  // The frame taken out of its chain; a box gets a store of its own.
  [[nodiscard]] bool ReleaseFromChain(std::int32_t index);
  [[nodiscard]] bool SplitSelectionLinks();
  [[nodiscard]] bool ReleaseSelectionLinks();

  // ---- Macro recording ---------------------------------------------------------
  // Nothing while the control is not recording.
  void RecordFrameCommand(std::int32_t function, const std::vector<FrameRecordValue>& values = {});
  // Another document: no frame selected, no drawing objects, no save or paste under way.
  void ResetForDocument() override;
  [[nodiscard]] bool IsFigureHostBusy() const override;

  // ---- Figure frames: the drawing's changes mirrored ---------------------------
  // One operation step's answer; reset before each use.
  struct FigureFrameResult {
    std::int32_t frameIndex = -1;
    std::int32_t frameId = -1;
    std::int32_t placed = 0;
    std::int32_t checkOverlap = 0;
    std::int32_t noScroll = 0;
  };
  // The undo step types of the mirrored operations.
  static constexpr std::uint32_t kFigureInsertStep = 81;
  static constexpr std::uint32_t kFigureDeleteStep = 82;
  static constexpr std::uint32_t kFigureMoveStep = 83;
  static constexpr std::uint32_t kFigureRestackStep = 84;
  static constexpr std::uint32_t kFigureSplitStep = 85;
  static constexpr std::uint32_t kFigureMergeStep = 86;

  // Where figures are placed (not owned; without it nothing is placed).
  void SetFigureLayout(FigureLayout* layout) { figureLayout_ = layout; }
  // The log the figure steps are recorded in (not owned); the log replays
  // them through the figure manager, which hands them back here.
  void SetFigureUndoLog(CUndoManager* log);
  CFigureManager* GetFigureManager() { return figureManager_.get(); }
  // One recorded figure step taken back (or made again) and its opposite
  // recorded; 1 done, 0 when the record does not match the frame list.
  [[nodiscard]] int ReplayFigureStep(CUndoManager& log, std::uint32_t type);
  // The area the next figure is dropped into; cleared by every operation.
  void SetPendingDropArea(const FigureAreaRef& ref) { pendingDrop_ = ref; }
  const FigureAreaRef& PendingDropArea() const { return pendingDrop_; }

  // A figure frame for the item (-1: the host's last item) made, entered in
  // the frame table's first free slot and placed; 1 placed, 0 not, -1 failed
  // (the step running takes back what was done). Slots never shift, so the
  // drawing's shift flag changes no other item.
  [[nodiscard]] int InsertFigureFrame(FigureFrameResult& r, std::int32_t item, bool placed, std::int32_t group,
                                      bool select);
  // The item's frame (by item, else the first of start..end) taken off the
  // layout and out of the table; 1, or -1 when the item has no frame.
  [[nodiscard]] int RemoveFigureFrame(FigureFrameResult& r, std::int32_t item, std::int32_t start, std::int32_t end);
  // Whether the rectangle (in figure coordinates) meets the placement area.
  [[nodiscard]] bool IsInPlacementArea(const platform::WindowRect& rect);
  // Whether the drawing may go ahead with a change of the figures (host
  // items, zero-based): an empty list or one naming an item the host does
  // not have is refused.
  [[nodiscard]] bool MayChangeFigures(const std::vector<std::int32_t>& items) const;
  // The operations, each one undo step; 1 done, 0 refused or failed (then
  // nothing is kept and nothing recorded).
  [[nodiscard]] int InsertFigure();
  [[nodiscard]] int DeleteFigures(const std::int32_t* items, std::int32_t count);
  [[nodiscard]] int MoveFigures(const std::int32_t* items, std::int32_t count);
  // Each item's frame goes to the stacking place of the new drawing index
  // given for it (0 the bottom), keeping its slot.
  [[nodiscard]] int RestackFigures(const std::int32_t* items, const std::int32_t* newIndices, std::int32_t count);
  // The item split into the count new items from first on.
  [[nodiscard]] int SplitFigure(std::int32_t item, std::int32_t first, std::int32_t count);
  // The items merged into the new item `into`, which joins the group.
  [[nodiscard]] int MergeFigures(const std::int32_t* items, std::int32_t count, std::int32_t into,
                                 std::int32_t group);
  // The count new items from first on, drawn in the rectangle.
  [[nodiscard]] int InsertFigures(std::int32_t first, std::int32_t count, const platform::WindowRect& rect);
  // The page point made visible, measured from the start of its area.
  [[nodiscard]] int ScrollToPagePoint(std::int32_t x, std::int32_t y);
  // The last scroll asked of the view: the page and the offsets.
  struct ScrollRequest {
    std::int32_t page = -1;
    std::int32_t x = 0;
    std::int32_t y = 0;
  };
  const ScrollRequest& LastScroll() const { return lastScroll_; }
  [[nodiscard]] int ScrollRequests() const { return scrollRequests_; }
  // The selected figure frames, by index.
  const std::set<std::int32_t>& SelectedFigures() const { return selectedFigures_; }

 private:
  // The placement check of the anchor kind, then whether the caret's line is
  // one its area shows (kCaretOutsideItsArea when not).
  [[nodiscard]] std::int32_t CheckCaretPlace(std::int32_t anchorKind);
  // The operation of a pending paste: the rectangles of the hints of the
  // frames the fragment holds, relative to the drop point.
  [[nodiscard]] std::unique_ptr<CFrameOperation> MakePasteOperation();
  [[nodiscard]] bool CommitPaste(CFrameOperation& operation);
  // One done change of a figure step, as its undo keeps it.
  struct FigureChange {
    std::int32_t op = 0;  // kMade, kRemoved, kMoved or kRestacked
    std::int32_t item = -1;
    std::int32_t frameIndex = -1;
    std::int32_t stack = 0;      // the frame's stacking position (before a restack)
    std::int32_t group = 0;      // the item's group before the change
    std::int32_t restacked = 0;  // after a restack
    platform::WindowRect rect{};    // the frame's rectangle (before a move)
    platform::WindowRect moved{};   // after a move
  };
  static constexpr std::int32_t kMade = 1;
  static constexpr std::int32_t kRemoved = 2;
  static constexpr std::int32_t kMoved = 3;
  static constexpr std::int32_t kRestacked = 4;
  [[nodiscard]] bool FindPlacementArea(std::int32_t x, std::int32_t y, FigureArea& out);
  [[nodiscard]] int PlaceFigureFrame(std::int32_t frameIndex, const platform::WindowRect& rect, const FigureArea& area);
  // The figure frame's slot emptied without the table's own records.
  void DropFigureFrame(std::int32_t frameIndex);
  // Placed again at the item's rectangle when its area is found.
  void PlaceAgain(std::int32_t frameIndex, const platform::WindowRect& rect);
  // The frame's offsets and size from the item's rectangle (the extent less
  // its last unit), without undo: the figure step keeps its own.
  void SetFigureFrameRect(CFigureFrame& frame, const platform::WindowRect& rect);
  [[nodiscard]] static platform::WindowRect FigureFrameRect(const CFrameBase& frame);
  [[nodiscard]] int RunFigureStep(std::uint32_t type, const std::function<int()>& steps);
  // The change taken back (or made again); false when the frame list does not match it.
  [[nodiscard]] bool Reverse(const FigureChange& change);
  // An undone or redone change followed in the figure host's drawing order.
  void FollowInDrawingOrder(const FigureChange& change);
  void RefreshFigureSelection();

  std::unique_ptr<CFigureManager> figureManager_;
  FigureLayout* figureLayout_ = nullptr;
  CUndoManager* figureLog_ = nullptr;
  FigureAreaRef pendingDrop_{};
  OperationMaker operationMaker_;
  std::vector<FigureChange>* changes_ = nullptr;  // of the step running
  std::set<std::int32_t> selectedFigures_;
  ScrollRequest lastScroll_;
  int scrollRequests_ = 0;
  // The offsets that bring the frame to r (page coordinates) by its anchor,
  // alignments and base.
  void OffsetsForRect(std::int32_t index, const platform::WindowRect& r, const CFrameOperation& operation,
                      std::int32_t& h, std::int32_t& v) const;
  // The frames copied (mode 0), cut (1) or deleted (2).
  [[nodiscard]] bool TransferFrames(const std::vector<std::int32_t>& list, int mode);
  // After a stacking change of the frame: it is laid out and drawn again.
  void Restacked(std::int32_t index);
  [[nodiscard]] std::int32_t CheckSingleLink(std::int32_t index) const;
  // New frames copied from the sources (their texts along when asked), in
  // the sources' table order; not anchored yet.
  [[nodiscard]] bool MakeCopies(const std::vector<std::int32_t>& sources, std::vector<std::int32_t>& pasted,
                                bool withTexts = true);
  // A page frame's offsets that bring it to r on the page, from its base.
  [[nodiscard]] bool SetPageOffsets(FrameOperationLayout& layout, std::int32_t index, std::int32_t page,
                                    const platform::WindowRect& r);
  // Whether an object's frame standing at old may be brought to wanted:
  // not already there, wanted not empty and, unless it is a page frame, no
  // larger than the area it lies in. page and area receive where it lies.
  [[nodiscard]] bool ItemRectFits(FrameOperationLayout& layout, std::int32_t index, const platform::WindowRect& old,
                                  const platform::WindowRect& wanted, std::int32_t& page,
                                  FrameOperationLayout::Area& area) const;
  // The frame brought to r by its anchor kind in its own undo step (kept
  // inside the area unless it is on the page), laid out and redrawn; false
  // when its anchor could not follow.
  [[nodiscard]] bool PlaceItemRect(FrameOperationLayout& layout, std::int32_t index,
                                   const FrameOperationLayout::Area& area, std::int32_t page, platform::WindowRect r);
  // The frame's anchor moved into the area by its anchor kind, the frame
  // standing at r (kept inside the area unless it is on the page).
  [[nodiscard]] bool AnchorInArea(FrameOperationLayout& layout, std::int32_t index,
                                  const FrameOperationLayout::Area& area, platform::WindowRect r, std::int32_t page);
  // A line frame moved or resized to r goes to the line under its new place;
  // v then measures from that line. False when the text refused the move.
  [[nodiscard]] bool ReanchorAtLine(std::int32_t index, const platform::WindowRect& r,
                                    const CFrameOperation& operation, std::int32_t& v);
  // Commit workers of EndMakeMode; true on success.
  [[nodiscard]] bool CommitMakeFrame(CFrameOperation& operation);
  // The setup's object class made into a client item, framed at the ghost
  // rectangle and shown; a failed show deletes frame and item, its code the
  // control's last error.
  [[nodiscard]] bool CommitMakeObject(CFrameOperation& operation);
  // The setup and the operation's first ghost rectangle as a description of
  // the kind; false without a rectangle.
  [[nodiscard]] bool SpecFromGhost(CFrameOperation& operation, std::int16_t kind, FrameSpec& spec);
  [[nodiscard]] bool CommitMove(CFrameOperation& operation);
  [[nodiscard]] bool CommitResize(CFrameOperation& operation);
  // The operation's frames copied and the copies placed at its ghost
  // rectangles, anchored beside the frames they copy; copies receives them.
  [[nodiscard]] bool CommitDuplicate(CFrameOperation& operation, std::vector<std::int32_t>* copies = nullptr);
  // Copies 1 to the setup's count, each one step further.
  [[nodiscard]] bool CommitDuplicateSeveral(CFrameOperation& operation);
  void RecordCommit(const CFrameOperation& operation, std::int32_t flag);

  std::unique_ptr<FrameControllerHost> host_;
  CFrameSelection selection_;
  CFrameSetup setup_;
  int makeMode_ = kModeNone;
  std::int32_t lastMade_ = -1;
  bool itemSizing_ = false;
  std::int32_t deferredError_ = 0;
  std::unique_ptr<CFigureHost> figureHost_;
  std::set<std::int32_t> drawingKinds_;
  int mergeRefreshes_ = 0;
  CFrameTable* frames_ = nullptr;
  std::unique_ptr<CFrameStreamSet> streamSet_;
  std::int32_t pasteMode_ = 0;
  std::int32_t pasteSize_ = 0;
  // The drag's data and hints while frames dropped in are placed.
  platform::ComPtr<platform::IDataObject> pasteData_;
  std::unique_ptr<CFramePasteHints> pasteHints_;
  std::vector<std::int32_t> pasteIncluded_;
  bool draggingOut_ = false;
};

}  // namespace mavo::ovmavo
