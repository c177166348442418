#pragma once
// The figure manager of a document: one record per figure saying where it
// belongs (layer, owner key, page, drawing index) and where it stands, and
// the replay of figure records 81-87, whose steps go back to the frame
// controller that recorded them.

#include <cstdint>
#include <vector>

namespace mavo::ovmavo {

class CFrameController;
class CUndoManager;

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

// Errors held as the manager's last error.
inline constexpr std::int32_t kFigureNoMemory = 3841;
inline constexpr std::int32_t kFigureBadIndex = 3842;
inline constexpr std::int32_t kFigureFailure = 4095;

class CFigureManager {
 public:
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
  [[nodiscard]] bool HasFiguresOfLayer(std::int32_t layer) const;
  [[nodiscard]] std::int32_t InUseCount() const;
  [[nodiscard]] std::int32_t LastError() const { return lastError_; }
  // The written-layer flags of layers 0, 1 and 2 for the current save.
  void NoteWrittenLayer(std::int32_t layer);
  void ClearWrittenLayers() { written_ = 0; }
  [[nodiscard]] bool WasLayerWritten(std::int32_t layer) const { return layer >= 0 && layer <= 2 && (written_ >> layer & 1); }

 private:
  CFrameController* controller_ = nullptr;
  std::vector<FigureRecord> records_;
  std::int32_t lastError_ = 0;
  std::uint32_t written_ = 0;
};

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
