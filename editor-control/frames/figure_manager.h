#pragma once
// The figure manager of a document: one record per figure saying where it
// belongs (layer, owner key, page, drawing index) and where it stands, and
// the replay of figure records 81-87, whose steps go back to the frame
// controller that recorded them.

#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "editor-control/frames/figure_drawing_library.h"
#include "editor-control/frames/legacy_figure_placements.h"

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {

class CFigureRenumberTable;
class CFrameController;
class CFrameIndexMap;
class CUndoManager;

// The drawing memory of one layout box that holds figures.
struct FrameDrawingSet {
  std::int32_t boxIndex = -1;
  DrawingMemory memory;
  std::int32_t inUse = 0;
};

struct FigureRecord {
  std::int32_t layer = 0;
  std::int32_t key = 0;
  std::int32_t page = 1;
  std::int32_t index = 0;
  std::int16_t inUse = 0;
  std::int16_t detached = 0;
  std::int32_t x = 0, y = 0, width = 0, height = 0;
  std::int32_t marked = 0;
  std::int32_t drawingSet = -1;
  std::int32_t reserved = 0;
  std::int32_t rangeMark = 0;

  void SetMarked(bool on) { marked = on ? 1 : 0; }
  [[nodiscard]] bool IsMarked() const { return marked != 0; }
  bool operator==(const FigureRecord&) const = default;
};

// One figure as the undo recorder keeps it: its record's number, how many
// bytes of its data were taken with it, and the record's state then.
struct FigureUndoEntry {
  std::int32_t record = -1;
  std::int32_t dataSize = 0;
  std::int32_t layer = 0;
  std::int32_t key = 0;
  std::int32_t page = 1;
  std::int32_t index = 0;
  std::int16_t inUse = 0;
  std::int16_t detached = 0;
  std::int32_t x = 0, y = 0, width = 0, height = 0;
  std::int32_t marked = 0;
  std::int32_t drawingSet = -1;
  std::int32_t rangeMark = 0;
};
static_assert(sizeof(FigureUndoEntry) == 56, "entries are kept as bytes in the undo log");

// Figure data: bit 14 of the first word is the mark, the low five bits of
// the third byte the type; an image's data is a head holding the handle of
// its image block.
inline constexpr std::uint16_t kFigureMarkBit = 0x4000;
inline constexpr std::int32_t kImageFigureType = 15;
inline constexpr std::size_t kImageFigureHead = 42;
inline constexpr std::size_t kImageHandleAt = 26;

// Errors held as the manager's last error.
inline constexpr std::int32_t kFigureNoMemory = 3841;
inline constexpr std::int32_t kFigureBadIndex = 3842;
inline constexpr std::int32_t kFigureFailure = 4095;

class CFigureManager {
 public:
  CFigureManager() = default;
  CFigureManager(const CFigureManager&) = delete;
  CFigureManager& operator=(const CFigureManager&) = delete;
  // The controller whose figure steps this manager replays; null: none.
  void SetController(CFrameController* controller) { controller_ = controller; }
  [[nodiscard]] bool ReplayUndo(CUndoManager& log, std::uint32_t type);

  // ---- Records: the index is the figure id figure frames keep -------------------
  // Null (last error 3842) for a bad index or a free record.
  const FigureRecord* GetRecord(std::int32_t id);
  // Into the first free slot, else appended; -1 (3841) when memory is short.
  [[nodiscard]] std::int32_t AppendRecord(const FigureRecord& record);
  // Back to the fresh state; its slot is reused.
  void FreeRecord(std::int32_t id);
  // The figure's drawing turned a quarter (to horizontal text: 270 degrees,
  // else 90) in place, its record's width and height exchanged; false with
  // the last error (3842, 4095 or the library's) when it cannot be.
  [[nodiscard]] bool TurnEntry(std::int32_t id, bool toHorizontal);
  [[nodiscard]] bool HasFiguresOfLayer(std::int32_t layer) const;
  [[nodiscard]] std::int32_t InUseCount() const;
  // A figure in use or a box's drawing set in use.
  [[nodiscard]] bool HasData() const;
  [[nodiscard]] std::int32_t LastError() const { return lastError_; }
  // The written-layer flags of layers 0, 1 and 2 for the current save.
  void NoteWrittenLayer(std::int32_t layer);
  void ClearWrittenLayers() { written_ = 0; }
  [[nodiscard]] bool WasLayerWritten(std::int32_t layer) const { return layer >= 0 && layer <= 2 && (written_ >> layer & 1); }

  // ---- Figures changed, each change recorded for undo when asked ------------------
  // The log the changes are recorded in and a failed replay's report (the
  // automation error); neither owned.
  void SetUndoLog(CUndoManager* log) { undoLog_ = log; }
  void SetErrorReport(std::function<void(std::int32_t)> report) { reportError_ = std::move(report); }
  // While set, moves change the records only (figures placed by the drawing control).
  void SetPositionOnly(bool on) { positionOnly_ = on; }
  // Everything freed; the main and footnote memories made anew for 2002
  // pages, the fragment memories for 2. False (last error) when one cannot be.
  [[nodiscard]] bool ResetFigures();
  // A free record's number for a figure about to be inserted.
  [[nodiscard]] std::int32_t FreeRecordIndex();
  [[nodiscard]] FigureUndoEntry EntryOf(std::int32_t id) const;
  // Each false with the last error when the library or the records refuse.
  // The entry names the record to fill and where the figure goes.
  [[nodiscard]] bool InsertFigure(const FigureUndoEntry& entry, const std::vector<std::uint8_t>& data, bool recordUndo);
  [[nodiscard]] bool DeleteFigure(std::int32_t id, bool recordUndo);
  [[nodiscard]] bool ReplaceFigure(const FigureUndoEntry& entry, const std::vector<std::uint8_t>& data,
                                   bool recordUndo);
  // To (x, y) on its page; no undo (the frame's move is recorded).
  [[nodiscard]] bool MoveFigure(std::int32_t id, std::int32_t x, std::int32_t y);
  // To another owner: at the drawing index of the target layer and key's
  // page (-1: after its last figure), standing at (x, y); no undo (the
  // layout places it again). False with the last error; 4095 for a layer
  // without a drawing memory.
  [[nodiscard]] bool TransferFigure(std::int32_t id, std::int32_t position, std::int32_t layer, std::int32_t key,
                                    std::int32_t x, std::int32_t y);
  // Off its page: lookups by page position pass it until it is placed again.
  void DetachFigure(std::int32_t id);
  // The figures a paste left in the fragment memories that no layout has
  // placed yet, into the main (from layer 3) or footnote memory at key 0;
  // the layout moves them to their page when it places them. False (last
  // error) when one cannot be moved.
  [[nodiscard]] bool SettleWaitingFigures();
  // ---- The current area and figures the user drew in it -----------------------------
  // Area kinds 1, 2 and 14 are the main layer, 3 the footnote layer, 4 a
  // layout box (key: its frame index); other kinds have no layer (0). 1
  // when the area became current, 0 when it was already or has no layer,
  // -1 (last error) when its memory cannot be had.
  [[nodiscard]] std::int32_t SelectFigureArea(std::int32_t areaKind, std::int32_t key);
  [[nodiscard]] std::int32_t CurrentLayer() const { return layer_; }
  [[nodiscard]] std::int32_t CurrentKey() const { return key_; }
  [[nodiscard]] std::int32_t CurrentPage() const { return page_; }
  // A record for the figure the library holds last (RegisterLastFigure) or
  // at a position of the current page, with its region and, for the second,
  // its mark; the record's number, -1 (last error) when there is none.
  [[nodiscard]] std::int32_t RegisterLastFigure();
  [[nodiscard]] std::int32_t RegisterFigure(std::int32_t position);
  // The figure the source entry describes moved to the target entry's place.
  [[nodiscard]] bool MoveFigureEntry(const FigureUndoEntry& target, const FigureUndoEntry& source, bool recordUndo);
  // The entry's figure to the entry's drawing index (and mark).
  [[nodiscard]] bool ReorderFigure(const FigureUndoEntry& entry, bool recordUndo);
  // Several figures replaced by one and back; data holds the new figures'
  // data one after another, each entry's size giving its length.
  [[nodiscard]] bool GroupFigures(const std::vector<FigureUndoEntry>& old, const FigureUndoEntry& made,
                                  const std::vector<std::uint8_t>& data, bool recordUndo);
  [[nodiscard]] bool UngroupFigure(const FigureUndoEntry& old, const std::vector<FigureUndoEntry>& made,
                                   const std::vector<std::uint8_t>& data, bool recordUndo);
  // The figure's data appended to fragment memory A (which 0) or B (1) for
  // a fragment; its position there, or -1 (last error). Its record's copy
  // (layer 3, key 1, page 1) is kept with the transfer records.
  [[nodiscard]] std::int32_t CopyFigureToTransfer(std::int32_t id, int which);
  [[nodiscard]] const std::vector<FigureRecord>& TransferRecords() const { return transfer_; }
  // ---- An older document's figures ------------------------------------------------
  // The old drawing data into the import memory; success also when the
  // memory cannot be made (nothing is read then).
  [[nodiscard]] bool LoadImportBuffer(platform::Stream& stream);
  [[nodiscard]] DrawingMemory& ImportMemory() { return import_; }
  CLegacyFigurePlacements& LegacyPlacements() { return legacy_; }
  // Kind 0: the fragment's main layer, 1 its footnote layer, 3 a layout box.
  void SetPasteTarget(std::int32_t kind, std::int32_t key);
  // The next figure the placement tables place on the page (onPage) or from
  // it on, copied from the import memory into the target; a marked one on
  // the page goes under all others. Its new record's number, -1 when the
  // tables have no more or it cannot be copied.
  [[nodiscard]] std::int32_t PasteFromImportBuffer(const CLegacyFigurePlacements::PageGeometry& page, bool onPage);
  // The table that numbers the figures of the text being read or written;
  // not owned. Detaching names the table so that a chain's table is not
  // dropped by the document's.
  void AttachRenumberTable(CFigureRenumberTable* table) { renumber_ = table; }
  void DetachRenumberTable(const CFigureRenumberTable* table) {
    if (renumber_ == table) renumber_ = nullptr;
  }
  [[nodiscard]] CFigureRenumberTable* RenumberTable() const { return renumber_; }

  // A figure's data as the library holds it, an image's bytes after its head.
  [[nodiscard]] bool GetFigureData(std::int32_t id, std::vector<std::uint8_t>& out);
  // -1 (last error) when it cannot be had.
  [[nodiscard]] std::int32_t GetFigureDataSize(std::int32_t id);
  // Image blocks behind the handles image figures hold.
  [[nodiscard]] std::uint32_t MakeImageBlock(const std::uint8_t* bytes, std::size_t size);
  [[nodiscard]] const std::vector<std::uint8_t>* ImageBlock(std::uint32_t handle) const;
  // Data as the undo log kept it back into the library's form: an image's
  // bytes go into a new block named at its head. False when too short.
  [[nodiscard]] bool RestoreImageData(std::vector<std::uint8_t>& data);

  // ---- Drawing data in "FigureData" ---------------------------------------------
  ~CFigureManager();
  void SetDrawingLibrary(FigureDrawingLibrary* drawing) { drawing_ = drawing; }
  // The library's handle, made on first use; 0 without a library.
  [[nodiscard]] std::intptr_t Thread();
  DrawingMemory& MainMemory() { return main_; }
  DrawingMemory& FootnoteMemory() { return foot_; }
  DrawingMemory& FragmentMemory(int which) { return which == 0 ? fragmentA_ : fragmentB_; }
  std::vector<FrameDrawingSet>& DrawingSets() { return sets_; }
  std::vector<FrameDrawingSet>& PastedDrawingSets() { return pasted_; }
  // A usable memory made and prepared by the library for that many pages.
  [[nodiscard]] bool PrepareMemory(DrawingMemory& memory, std::int32_t pages);
  // Each 1 or 0, the last error set on failure.
  [[nodiscard]] int SaveBlock(platform::Storage& storage, std::string_view name, const DrawingMemory& memory);
  [[nodiscard]] int SaveCompactedBlock(platform::Storage& storage, std::string_view name, const DrawingMemory& memory);
  // A missing stream is success.
  [[nodiscard]] int LoadBlock(platform::Storage& storage, std::string_view name, DrawingMemory& memory);
  // The document's figure data: main and footnote figures in their blocks
  // (compacted with the extended layout), the in-use drawing sets.
  [[nodiscard]] int SaveDocumentData(platform::Storage& storage, bool extended);
  // A fragment's: by the written-layer flags, and the sets whose box the predicate accepts.
  [[nodiscard]] int SaveFragmentData(platform::Storage& storage, const std::function<bool(std::int32_t)>& writesSet);
  // A document's sets go to the manager's list, only for indices the
  // predicate calls layout boxes; a fragment's (paste) to the pasted list.
  [[nodiscard]] int LoadDocumentData(platform::Storage& storage, const std::function<bool(std::int32_t)>& isBox);
  [[nodiscard]] int LoadFragmentData(platform::Storage& storage);
  // The drawing memory of a layer and owner key: the main and footnote
  // memories for keys up to 2002, the fragment memories for layers 3 and 4,
  // a layout box's set (made on first use) for layer 1; null and true for
  // other layers. False, the last error set, when it cannot be had.
  [[nodiscard]] bool ResolveDrawingMemory(std::int32_t layer, std::int32_t key, DrawingMemory*& out);
  [[nodiscard]] std::int32_t LastResolvedSet() const { return lastResolvedSet_; }
  // Each pasted set takes its box's new index; a set the manager has for that box is replaced.
  void MergePastedDrawingSets(const CFrameIndexMap& indexMap);
  void LinkFiguresToDrawingSets();

 private:
  [[nodiscard]] int SaveDrawingSets(platform::Storage& storage, const std::vector<const FrameDrawingSet*>& sets);
  [[nodiscard]] int LoadDrawingSets(platform::Storage& storage, std::vector<FrameDrawingSet>& into,
                                    const std::function<bool(std::int32_t)>& accepts);
  void FreeMemory(DrawingMemory& memory);
  [[nodiscard]] int Fail(std::int32_t code);

  // The undo recorder's collection.
  struct Collected {
    std::vector<FigureUndoEntry> entries;
    std::vector<std::uint8_t> data;
  };
  static constexpr int kCollectData = 1;
  static constexpr int kLowerByOrder = 4;
  [[nodiscard]] bool Collect(Collected& into, const std::vector<std::int32_t>& ids, int flags);
  void CollectEntry(Collected& into, const FigureUndoEntry& entry) { into.entries.push_back(entry); }
  // Records of type 81-87 as the recorder writes them; false when the log refused.
  bool WriteUndo(std::uint32_t type, const Collected& c);
  [[nodiscard]] bool Recording(bool asked) const;
  [[nodiscard]] bool ReplayOwn(CUndoManager& log, std::uint32_t type);
  void Renumber(std::int32_t layer, std::int32_t key, std::int32_t from, std::int32_t delta, std::int32_t except);
  [[nodiscard]] bool Memory(std::int32_t layer, std::int32_t key, DrawingMemory*& out);
  [[nodiscard]] bool LibraryFailed();
  // A figure's data taken whole, no longer than the size the library gave
  // for it first; false when the library refuses or hands out more.
  [[nodiscard]] bool TakeFigureData(DrawingMemory& memory, std::int32_t page, std::int32_t index,
                                    std::vector<std::uint8_t>& out);
  [[nodiscard]] bool ValidSlot(std::int32_t id) const {
    return id >= 0 && id < static_cast<std::int32_t>(records_.size());
  }
  // The figure moved from its record's place to (memory, page, to) with data.
  [[nodiscard]] bool Relocate(FigureRecord& r, std::int32_t id, const FigureUndoEntry& target,
                              std::vector<std::uint8_t> data);
  // Both memories at once: making a box's set may move the sets already made.
  [[nodiscard]] bool TwoMemories(const FigureRecord& from, std::int32_t layer, std::int32_t key,
                                 DrawingMemory*& source, DrawingMemory*& target);
  [[nodiscard]] std::int32_t Register(std::int32_t position, bool readMark);

  std::vector<FigureRecord> transfer_;
  // The current area: layer, owner key, page and drawing set; -1 layer: none yet.
  std::int32_t layer_ = -1;
  std::int32_t key_ = 0;
  std::int32_t page_ = 1;
  std::int32_t set_ = -1;
  DrawingMemory import_;
  CLegacyFigurePlacements legacy_;
  CFigureRenumberTable* renumber_ = nullptr;
  std::int32_t pasteLayer_ = 3;
  std::int32_t pasteKey_ = 0;
  std::int32_t legacyPosition_ = 0;
  CUndoManager* undoLog_ = nullptr;
  std::function<void(std::int32_t)> reportError_;
  bool positionOnly_ = false;
  std::map<std::uint32_t, std::vector<std::uint8_t>> images_;
  std::uint32_t nextImage_ = 1;
  CFrameController* controller_ = nullptr;
  FigureDrawingLibrary* drawing_ = nullptr;
  std::intptr_t thread_ = 0;
  DrawingMemory main_, foot_, fragmentA_, fragmentB_;
  std::vector<FrameDrawingSet> sets_;
  std::vector<FrameDrawingSet> pasted_;
  std::int32_t lastResolvedSet_ = -1;
  std::vector<FigureRecord> records_;
  std::int32_t lastError_ = 0;
  std::uint32_t written_ = 0;
};

// The automation error a failed figure replay reports for the manager's last error.
[[nodiscard]] std::int32_t FigureReplayError(std::int32_t lastError);

// The 12-byte form of a figure's stream record and back.
struct CompactFigureRecord {
  std::int32_t key = 0;
  std::int16_t layer = 0;
  std::int16_t page = 1;
  std::int16_t index = 0;
  std::uint8_t inUse = 0;
  std::uint8_t marked = 0;
};
[[nodiscard]] CompactFigureRecord ToCompact(const FigureRecord& record);
[[nodiscard]] FigureRecord FromCompact(const CompactFigureRecord& compact);

}  // namespace mavo::ovmavo
