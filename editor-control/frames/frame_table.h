#pragma once
// The document's frames by stable index: a frame keeps its slot for its
// whole life and deleting it only empties the slot, so indices are what undo
// records, streams, links and the layout keep. Lookups, entering and
// deleting, names, the stacking order and text layer, chains of linked
// boxes, selection, placement notifications, wrap intervals, hit tests and
// the frame undo records with their replay.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_table_host.h"
#include "editor-control/model/model_parts.h"
#include "platform/window/window_types.h"

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {

class CDocumentModel;
class CFontTable;
class CFrameIndexMap;
class CFrameStreamSet;
struct FramePasteHint;
class ClickableMap;
class HyperlinkStrings;
struct SourceLink;
class CUndoManager;

// The 16 bytes a deletion keeps in undo record 43.
struct FrameRemovalRecord {
  std::int32_t index = -1;
  std::int16_t kind = 0;
  std::int16_t behindText = 0;
  std::int32_t prevLink = -1;
  std::int32_t nextLink = -1;
};
static_assert(sizeof(FrameRemovalRecord) == 16);

class CFrameTable : public ModelFrameList {
 public:
  CFrameTable();
  ~CFrameTable() override;
  CFrameTable(const CFrameTable&) = delete;
  CFrameTable& operator=(const CFrameTable&) = delete;

  // The document model keeps its frame list; a caller of its factory only
  // lets go of it.
  void Destroy() override {}
  void SetHost(CFrameTableHost* host) { host_ = host; }
  CFrameTableHost* Host() const { return host_; }
  // The log frames record into: null without a host or while recording is off.
  CUndoManager* RecordingLog() const;
  // While one lives neither the table nor its frames record: the caller's
  // own step makes and removes the frames again (the drawing's figures).
  class RecordingPause {
   public:
    explicit RecordingPause(CFrameTable& table) : table_(table) { ++table_.suppress_; }
    ~RecordingPause() { --table_.suppress_; }
    RecordingPause(const RecordingPause&) = delete;
    RecordingPause& operator=(const RecordingPause&) = delete;

   private:
    CFrameTable& table_;
  };

  static constexpr std::uint16_t kNoTextStore = 0xFFFF;

  // The frame factory: 1 embedded object, 2 layout box, 3 merge field,
  // 4 figure; null for other kinds or on memory failure.
  static std::unique_ptr<CFrameBase> CreateFrame(std::int32_t kind);

  // ---- Lookups (an index with bit 31 set names the same frame) --------------
  CFrameBase* GetFrame(std::int32_t index) const;
  [[nodiscard]] bool IsValidIndex(std::int32_t index) const { return GetFrame(index) != nullptr; }
  // Which frame holds the slot: a new frame there gets a new serial, one an
  // undo or redo brings back its own again; 0 for an empty slot.
  [[nodiscard]] std::uint32_t GetFrameSerial(std::int32_t index) const;
  // Slots, emptied ones included; the count only grows.
  [[nodiscard]] std::int32_t FrameCount() const { return static_cast<std::int32_t>(slots_.size()); }
  // Live frames: also the highest stacking position.
  [[nodiscard]] std::int32_t TotalFrameCount() const;
  [[nodiscard]] std::int32_t CountOfKind(std::int32_t kind) const;
  // The kind; 0xFFFF when there is no frame.
  [[nodiscard]] std::uint16_t GetFrameKindWord(std::int32_t index) const;
  // The kind; 0 when there is no frame.
  [[nodiscard]] std::int32_t GetFrameKind(std::int32_t index) const;
  CFrameBase* GetFrameOfKind(std::int32_t index, std::int32_t kind) const;
  [[nodiscard]] bool FindNthOfKind(std::int32_t kind, std::int32_t n, std::int32_t& index) const;
  [[nodiscard]] bool FindFrameByName(std::int32_t kind, std::u16string_view name, std::int32_t& index) const;
  [[nodiscard]] std::int32_t FindFigureFrame(std::int32_t figureId) const;
  [[nodiscard]] std::int32_t GetFigureId(std::int32_t index) const;
  // The head of the chain of the first box showing that store; -1 none.
  [[nodiscard]] std::int32_t FindBoxByTextLink(std::int16_t textLink) const;
  [[nodiscard]] bool IsChainHeadBox(std::int32_t index, std::int16_t* textLink) const;
  [[nodiscard]] bool IsLinked(std::int32_t index) const;
  [[nodiscard]] std::int32_t GetPrevLink(std::int32_t index) const;
  [[nodiscard]] std::int32_t GetNextLink(std::int32_t index) const;
  [[nodiscard]] bool StepToPrevLink(std::int32_t& index) const;
  [[nodiscard]] bool StepToNextLink(std::int32_t& index) const;
  void GetHeadLink(std::int32_t& index) const;
  void GetTailLink(std::int32_t& index) const;
  // True when b is an earlier box of a's chain.
  [[nodiscard]] bool IsLinkedBefore(std::int32_t a, std::int32_t b) const;

  // ---- Attributes: no frame gives the neutral value ---------------------------
  [[nodiscard]] std::int32_t GetPlacementType(std::int32_t index) const;
  void SetPlacementType(std::int32_t index, std::int16_t v);
  [[nodiscard]] std::int32_t GetPageBasePosition(std::int32_t index) const;
  void SetPageBasePosition(std::int32_t index, std::int16_t v);
  [[nodiscard]] std::int32_t GetCharBasePosition(std::int32_t index) const;
  void SetCharBasePosition(std::int32_t index, std::int16_t v);
  // 3 for a frame that reports an inline baseline, else the character base.
  [[nodiscard]] std::int32_t GetEffectiveCharBase(std::int32_t index) const;
  [[nodiscard]] std::int32_t GetHAlign(std::int32_t index) const;
  void SetHAlign(std::int32_t index, std::int16_t v);
  [[nodiscard]] std::int32_t GetVAlign(std::int32_t index) const;
  void SetVAlign(std::int32_t index, std::int16_t v);
  [[nodiscard]] std::int32_t GetHOffset(std::int32_t index) const;
  void SetHOffset(std::int32_t index, std::int32_t v);
  [[nodiscard]] std::int32_t GetVOffset(std::int32_t index) const;
  void SetVOffset(std::int32_t index, std::int32_t v);
  // Negative offsets are raised to 0 unless the frame is a figure.
  void SetOffsets(std::int32_t index, std::int32_t h, std::int32_t v);
  [[nodiscard]] std::int32_t GetWidth(std::int32_t index) const;
  void SetWidth(std::int32_t index, std::int32_t v);
  [[nodiscard]] std::int32_t GetHeight(std::int32_t index) const;
  void SetHeight(std::int32_t index, std::int32_t v);
  void SetSize(std::int32_t index, std::int32_t w, std::int32_t h);
  // False when the index names no frame.
  [[nodiscard]] bool GetFrameSize(std::int32_t index, std::int32_t& width, std::int32_t& height) const override;
  [[nodiscard]] std::int32_t GetWrapKind(std::int32_t index) const;
  void SetWrapKind(std::int32_t index, std::int16_t v);
  [[nodiscard]] std::int32_t GetTextMargin(std::int32_t index) const;
  void SetTextMargin(std::int32_t index, std::int32_t v);
  [[nodiscard]] std::int32_t GetWrapAlongDecoration(std::int32_t index) const;
  void SetWrapAlongDecoration(std::int32_t index, std::int16_t v);
  // Empty when the index names no frame.
  [[nodiscard]] std::u16string GetFrameName(std::int32_t index) const;
  [[nodiscard]] bool IsNotPrinted(std::int32_t index) const;
  void SetPrinted(std::int32_t index, bool printed);
  FrameDecoration* GetDecoration(std::int32_t index) const;
  [[nodiscard]] std::int32_t GetStackPosition(std::int32_t index) const;
  [[nodiscard]] bool IsBehindText(std::int32_t index) const;
  [[nodiscard]] bool IsFreeDrawing(std::int32_t index) const;
  [[nodiscard]] bool IsFreeDrawingExtent(std::int32_t index) const;

  // ---- Frame texts --------------------------------------------------------------
  // The store of a layout box or merge-field frame; kNoTextStore otherwise.
  [[nodiscard]] std::uint16_t GetTextLinkId(std::int32_t index) const override;
  [[nodiscard]] bool SetTextLinkId(std::int32_t index, std::int16_t id);
  // The text format of a layout box or merge-field frame; null otherwise.
  const FrameTextLayout* GetFrameSettings(std::int32_t index) const override;
  FrameTextLayout* GetFrameTextLayout(std::int32_t index) const;
  // How far the frame's text reaches as the layout laid it out, inside its
  // margins; false when it is not laid out.
  [[nodiscard]] bool GetLaidOutTextExtent(std::int32_t index, std::int32_t& width, std::int32_t& height) const;
  [[nodiscard]] std::size_t GetFrameCount() const override { return slots_.size(); }
  const FrameTextLayout* GetTextLayout(std::size_t index) const override;
  // Every box's store goes (a chain's store once).
  void ReleaseBoxTexts();

  // ---- Entering and deleting ------------------------------------------------------
  // Enters the frame in the first empty slot (a new one at the end while
  // append-only), on top of the stack, with undo 44; -1 when no slot could be
  // taken (the frame is then destroyed).
  [[nodiscard]] std::int32_t AddFrame(std::unique_ptr<CFrameBase> frame);
  // The frame entered, its first attributes applied without undo, then one
  // undo 50; the index, also written back into params; -1 when no slot was free.
  [[nodiscard]] std::int32_t CreateFromParams(std::unique_ptr<CFrameBase> frame, FrameSpec& params);
  // A frame read from a document, into the slot it was saved in (growing the
  // array); false when the slot is taken or out of reach.
  [[nodiscard]] bool PutFrameAt(std::int32_t index, std::unique_ptr<CFrameBase> frame);
  void SetAppendOnly(bool on) { appendOnly_ = on; }
  // Deletes the frame for good, with full undo; false when there is none or
  // the frame refused its removal.
  [[nodiscard]] bool DeleteFrame(std::int32_t index);
  // Removes a frame while a step is replayed.
  [[nodiscard]] bool DropFrame(std::int32_t index);
  [[nodiscard]] bool ConvertMergeFieldToLayoutBox(std::int32_t index);
  // Empties the list in place: it is handed out and stays the same object.
  void DeleteAllFrames() override { ResetFrames(); }
  void ResetFrames();
  [[nodiscard]] bool HasFrames() const { return TotalFrameCount() > 0; }
  [[nodiscard]] bool HasFrame(std::int32_t index) const override { return GetFrame(index) != nullptr; }

  // ---- Names ----------------------------------------------------------------------
  // Up to 32 characters; "" keeps the old name; one name per kind.
  [[nodiscard]] bool SetFrameName(std::int32_t index, std::u16string_view name);
  [[nodiscard]] bool IsFrameNameFree(std::u16string_view name, std::int32_t kind) const;

  // ---- Stacking and layer ---------------------------------------------------------
  void MoveToStackPosition(std::int32_t index, std::int32_t position);
  void BringToFront(std::int32_t index) { MoveToStackPosition(index, TotalFrameCount()); }
  void SendToBack(std::int32_t index) { MoveToStackPosition(index, 1); }
  void MoveToStackEnd(std::int32_t index, bool top) { MoveToStackPosition(index, top ? TotalFrameCount() : 1); }
  void SwapStackPositions(std::int32_t index, std::int32_t other);
  [[nodiscard]] bool SetInFrontOfText(std::int32_t index);
  [[nodiscard]] bool SetBehindText(std::int32_t index);

  // ---- Links ----------------------------------------------------------------------
  [[nodiscard]] bool LinkFrames(std::int32_t a, std::int32_t b);
  [[nodiscard]] bool SplitLink(std::int32_t a);
  [[nodiscard]] bool ReleaseLink(std::int32_t a);
  void SetPrevLink(std::int32_t index, std::int32_t link);
  void SetNextLink(std::int32_t index, std::int32_t link);

  // ---- Selection ------------------------------------------------------------------
  void SelectFrame(std::int32_t index);
  void DeselectFrame(std::int32_t index);
  [[nodiscard]] std::int32_t SelectionCount() const { return selectionCount_; }
  void SetSelectionFilter(bool on) { selectionFilter_ = on; }
  [[nodiscard]] bool IsFrameSelected(std::int32_t index) const;
  // Start with index -1; false at the end.
  [[nodiscard]] bool NextSelectedFrame(std::int32_t& index, CFrameBase*& frame) const;
  // Before a cut: the first box of each cut chain that stays gets bit 1.
  void MarkCutChains(const std::vector<std::int32_t>& cut);
  void ClearTransientFlags(std::uint32_t bits);
  // Lays out again every frame that carries the relayout mark, and clears it.
  void RelayoutMarkedFrames();
  // Asks the layout to lay the frame out again (after a change of its place or size).
  void RelayoutFrame(std::int32_t index) const;

  // ---- Placement from the layout ---------------------------------------------------
  void PlaceFrame(std::int32_t mode, std::int32_t key, std::int32_t index, const platform::WindowPoint& origin,
                  const platform::WindowRect& bounds, std::int32_t placementArea);
  void UnplaceFrame(std::int32_t index);
  void SetFrameDirection(std::int32_t index, std::int32_t direction);
  // Where the layout put a frame: its placement area and its rectangle.
  struct Placement {
    std::int32_t anchorKind = 0;
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  };
  // False while the layout has not placed the frame.
  [[nodiscard]] bool GetPlacement(std::int32_t index, Placement& out) const;

  // ---- Range operations -----------------------------------------------------------
  [[nodiscard]] bool TravelsWithRange(std::int32_t index, std::int32_t operation) const;

  // ---- Wrap and hit tests ---------------------------------------------------------
  // The interval of the band the frame takes, along the line, in the
  // caller's line coordinates; origin is the frame's corner in them. Lines
  // that are not horizontal come in turned: x runs down the lines, y from
  // the frame's right edge leftwards, so the frame turns the band upright.
  [[nodiscard]] bool GetWrapInterval(std::int32_t index, bool horizontal, const platform::WindowPoint& origin,
                                     const platform::WindowRect& band, std::int32_t& start, std::int32_t& end) const;
  // The part of a line band of the frame's text area inside its text shape.
  [[nodiscard]] bool ClipLineToFrameText(std::int32_t index, bool horizontal, platform::WindowRect& out,
                                         const platform::WindowRect& band) const;
  // The decoration's outline of a frame that wraps along it, laid on the
  // rectangle and made a region of the graphics context through a path; 0
  // for any other frame, an outline of kind 0 or a failure. The caller owns it.
  [[nodiscard]] platform::GciHandle MakeDecorationClipRegion(std::int32_t index, platform::GciHandle context,
                                                             const platform::WindowRect& rect) const;
  // 1 hit, 0 missed, -1 no frame.
  [[nodiscard]] int HitTestFrame(std::int32_t index, const platform::WindowPoint& point,
                                 const platform::WindowPoint& origin) const;

  // ---- Links of embedded objects: null for other frames ------------------------------
  const HyperlinkStrings* GetHyperlink(std::int32_t index) const;
  const ClickableMap* GetClickableMap(std::int32_t index) const;
  const SourceLink* GetSourceLink(std::int32_t index) const;

  // ---- Undo -------------------------------------------------------------------------
  [[nodiscard]] bool ReplayUndo(CUndoManager& log, std::uint32_t type);

  // ---- What a read meets ----------------------------------------------------------
  // Before frames are read: the live frames' count becomes the stacking base
  // of what is read, the kind flags clear, the current layout is assumed and
  // the embedded items forget their frames.
  void ResetForRead();
  // After a read: each embedded item is told the frame that shows it.
  void BindClientItems();
  // Each frame read notes its kind.
  void NoteKindRead(const CFrameBase& frame);
  [[nodiscard]] bool HasEmbeddedRead() const { return hasEmbedded_; }
  [[nodiscard]] bool HasLayoutBoxRead() const { return hasLayoutBox_; }
  [[nodiscard]] bool HasFigureRead() const { return hasFigure_; }
  [[nodiscard]] std::int32_t ReadStackBase() const { return stackBase_; }
  // True while a document load reads the frames.
  [[nodiscard]] bool IsLoading() const { return loading_; }
  // False when an embedded-object frame has no client item.
  [[nodiscard]] bool AllEmbeddedItemsPresent() const;
  // kObjectOpenInServer while an embedded object of the document is open in
  // its server (copies are refused then); 0 otherwise.
  static constexpr std::int32_t kObjectOpenInServer = 0x01011451;
  [[nodiscard]] std::int32_t FindOpenEmbeddedItem() const;
  // Figures were read and the figure manager holds data for them.
  [[nodiscard]] bool HasFigureData() const;
  // The (stored index, index) pairs of the frames the read in progress made,
  // sorted; false when memory runs out.
  [[nodiscard]] bool BuildIndexMap(CFrameIndexMap& map) const;

  // ---- Frame streams --------------------------------------------------------------
  // Each 1 on success, 0 on failure. The set's mode says whether all frames
  // (document save) or the selected ones (fragment save) are written.
  [[nodiscard]] int SaveFrameRecords(CFrameStreamSet& set);
  [[nodiscard]] int SaveFrameNames(CFrameStreamSet& set);
  [[nodiscard]] int SaveHyperlinks(CFrameStreamSet& set);
  [[nodiscard]] int SaveOwnStreams(CFrameStreamSet& set);
  // Only when figures are present; into the sub-storage "FigureData".
  [[nodiscard]] int SaveFigureData(CFrameStreamSet& set);
  // The document's frames, all of them, into a storage and back (the frames
  // there before a load go first).
  [[nodiscard]] int SaveDocumentFrames(platform::Storage& storage, bool extended);
  [[nodiscard]] int LoadDocumentFrames(platform::Storage& storage, bool extended);
  // The selected frames into a fragment with their paste hints; a fragment's
  // frames added to the table with undo (what was loaded goes again on failure).
  [[nodiscard]] int SaveFragment(platform::Storage& storage, bool extended);
  // pasted (when given) receives the new frames' indices in the fragment's order.
  [[nodiscard]] int LoadFragment(platform::Storage& storage, bool extended, std::vector<std::int32_t>* pasted = nullptr);
  // The texts of the selected chain heads, each as the chunk of its index.
  [[nodiscard]] int SaveBoxText(platform::Storage& storage, bool extended);
  // The frames of the list (and no other) written as a fragment with their
  // texts (unless told not to), as SaveFragment and SaveBoxText do; the
  // selection is left as it was. modes receives bit n for each placement
  // type n met.
  [[nodiscard]] int SaveFrameList(const std::vector<std::int32_t>& frames, platform::Storage& storage, bool extended,
                                  std::uint32_t& modes, bool withTexts = true);
  // Subtracted from a figure frame's horizontal offset in a copy, added back on paste.
  void SetFigureOrigin(std::int32_t x) { figureOrigin_ = x; }
  [[nodiscard]] std::int32_t GetFigureOrigin() const { return figureOrigin_; }

  // ---- Saving ------------------------------------------------------------------
  // 1 while the frames are saved in the current format (version 6), 0 for
  // the earlier one; the frames' text layouts choose their record by it.
  void SetSaveFormatFlag(std::int32_t flag) { saveFormatFlag_ = flag; }
  [[nodiscard]] std::int32_t GetSaveFormatFlag() const { return saveFormatFlag_; }
  // The document's font table, where saved frames mark their fonts used.
  void SetFontTable(CFontTable* fonts) override { fonts_ = fonts; }
  CFontTable* GetFontTable() const { return fonts_; }

 private:
  [[nodiscard]] bool RemoveFrame(std::int32_t index, bool full);
  [[nodiscard]] bool WriteTableRecord(std::uint32_t type, const void* data, std::size_t size) const;
  struct LoadState;
  [[nodiscard]] bool ReadFrameRecords(CFrameStreamSet& set, LoadState& state);
  [[nodiscard]] bool ReadFrameNames(CFrameStreamSet& set, LoadState& state);
  [[nodiscard]] bool ReadHyperlinkFrames(CFrameStreamSet& set, LoadState& state);
  [[nodiscard]] bool ReadOwnStreams(CFrameStreamSet& set, LoadState& state);
  [[nodiscard]] int LoadFrames(CFrameStreamSet& set, std::vector<std::int32_t>* loaded = nullptr);
  // Chain heads' texts of a document save, chunks keyed by the box's index.
  [[nodiscard]] int SaveBoxTexts(CFrameStreamSet& set);
  [[nodiscard]] bool LoadBoxTexts(CFrameStreamSet& set, const LoadState& state);
  [[nodiscard]] bool LoadFigureData(CFrameStreamSet& set, const CFrameIndexMap& indexMap);
  void PrepareSave(bool selectedOnly);
  [[nodiscard]] bool IsWritten(const CFrameStreamSet& set, std::int32_t index) const;
  void Attach(CFrameBase& frame, std::int32_t index);
  void DestroyFrame(std::unique_ptr<CFrameBase>& slot);

  std::vector<std::unique_ptr<CFrameBase>> slots_;
  // Beside slots_, each slot's frame serial.
  std::vector<std::uint32_t> serials_;
  std::uint32_t lastSerial_ = 0;
  // By slot, the serials of the frames that left it, which an undo (0) or a
  // redo (1) brings back, latest last.
  std::map<std::int32_t, std::vector<std::uint32_t>> departed_[2];
  // The undo log's direction while it replays: 0 undo, 1 redo, -1 neither.
  [[nodiscard]] int ReplayDirection() const;
  void NoteSerial(std::int32_t index, bool fresh);
  void NoteDeparture(std::int32_t index);
  CFrameTableHost* host_ = nullptr;
  bool appendOnly_ = false;
  bool selectionFilter_ = true;
  bool linksLocked_ = false;
  std::int32_t selectionCount_ = 0;
  // Above 0 while a step records nothing (a frame made from its parameters, a
  // direction told by the layout).
  int suppress_ = 0;
  std::int32_t saveFormatFlag_ = 1;
  bool hasEmbedded_ = false;
  bool hasLayoutBox_ = false;
  bool hasFigure_ = false;
  bool loading_ = false;
  std::int32_t stackBase_ = 0;
  std::int32_t figureOrigin_ = 0;
  CFontTable* fonts_ = nullptr;
  friend class CFrameBase;
};

// The model's frame list as this room knows it; null when the model was made
// with another kind of list.
CFrameTable* FrameTableOf(const CDocumentModel& model);

// The region of a frame's shape laid on the rectangle, for painting on the
// graphics context; 0 without a frame table or a shape. The caller owns it.
[[nodiscard]] platform::GciHandle CreateFrameShapeRegion(const CFrameTable* frames, std::int32_t index,
                                                         platform::GciHandle context, const platform::WindowRect& rect);

}  // namespace mavo::ovmavo
