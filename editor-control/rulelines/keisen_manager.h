#pragma once
// The document's hub of free ruled-line pieces: keeps the piece store (made
// on first use) and the position table, moves pieces with every text change
// and hands the text stores their kind-1 tables. One per document, made by
// the document model through its parts and owned by it.

#include <cstdint>
#include <memory>

#include "editor-control/rulelines/keisen_piece.h"
#include "editor-control/textstore/tables/keisen_store.h"

namespace mavo::ovmavo {

class CKeisenPieceStore;
class CKeisenPositionTable;
class CUndoManager;

// Which pieces a range search takes.
enum KeisenTypeMask : std::int32_t { kKeisenFreeLines = 1, kKeisenBraces = 2, kKeisenAllPieces = 3 };

// A run of text the line composer removes or moves: piece ends in [from, to) go to newPosition.
struct KeisenCollapse {
  std::uint32_t store = 0;
  std::int32_t from = 0;
  std::int32_t to = 0;
  std::int32_t newPosition = 0;
  bool hard = false;
};

// A lattice point located on its line: the line (-1 when not known), the
// text position of the point, the line's first and last positions, the
// edge and x in half columns.
struct KeisenRowPoint {
  std::int32_t line = -1;
  std::int32_t position = 0;
  std::int32_t first = 0;
  std::int32_t last = 0;
  std::uint16_t edge = KeisenPoint::kCentre;
  std::int32_t x = 0;
};

// The first and last lines of rows put in or taken out, by the text
// positions of their first and last units.
struct KeisenTrackRows {
  std::int32_t firstStart = 0;
  std::int32_t firstEnd = 0;
  std::int32_t lastStart = 0;
  std::int32_t lastEnd = 0;
};

// A piece found with an end at a point, the end it was found by, and its
// marks as seen from there.
struct KeisenEndMatch {
  std::int32_t index = -1;
  CKeisenPiece piece;
  bool atEnd = false;
  KeisenPoint other;
  std::uint8_t nearMark = 0;
  std::uint16_t farMark = 0;
};

// Line kind, colour and back-colour flag of a piece drawn or restyled.
struct KeisenPieceLook {
  std::uint16_t kind = 0;
  std::uint32_t colour = 0;
  std::uint32_t back = 0;
};

class CKeisenManager final : public KeisenStore {
 public:
  static constexpr std::int32_t kErrorNone = 0;
  static constexpr std::int32_t kErrorStore = 1;
  static constexpr std::int32_t kErrorArea = 2;
  static constexpr std::int32_t kErrorMemory = 4;

  CKeisenManager();
  ~CKeisenManager() override;

  // KeisenStore.
  void Bind(TextStoreOwner* control) override { Init(control); }
  TextStoreOwner* Control() const override { return control_; }
  [[nodiscard]] bool HasTables() const override { return GetPieceCount() > 0; }
  void OnTextChanged(std::uint16_t store, std::int32_t position, std::int32_t removed, std::int32_t inserted,
                     std::int32_t length) override;
  void RemoveStorePieces(std::uint16_t store) override;
  [[nodiscard]] bool SaveTable(CStreamBuffer& out, std::uint16_t store) override;
  [[nodiscard]] bool LoadTable(CStreamReaderBase& in, std::uint16_t store, std::int32_t length) override;
  [[nodiscard]] bool AddLoadedPiece(std::uint16_t store, const KeisenPieceValues& values) override;
  [[nodiscard]] bool GetStorePieces(std::uint16_t store, std::vector<KeisenPieceValues>& out) override;
  void SetTransferMode(std::uint8_t mode) override;
  void RegisterSpan(std::uint16_t store, std::int32_t first, std::int32_t last) override;
  [[nodiscard]] bool AddPendingPiece(std::uint16_t store, const KeisenPieceValues& piece) override;
  [[nodiscard]] std::int32_t CountPending(std::uint16_t store) const override;
  std::int32_t RenumberPieces(std::uint16_t from, std::uint16_t to) override;
  void ShiftPieces(std::uint16_t store, std::int32_t position) override;
  void RegisterRectangle(std::uint16_t store, const KeisenLineIndex& lines, std::int32_t first, std::int32_t last,
                         std::int32_t x0, std::int32_t x1) override;
  void ShiftRectangle(std::uint16_t store, std::int32_t x, std::span<const KeisenPastedLine> lines) override;
  void NotifyUnitsChanged(std::uint16_t store, bool deletion, std::int32_t position, std::int32_t count) override;
  [[nodiscard]] int CollapseRange(std::uint16_t store, std::int32_t from, std::int32_t to, std::int32_t newPosition,
                                  bool hard) override {
    return CollapseRange(KeisenCollapse{store, from, to, newPosition, hard});
  }

  void Init(TextStoreOwner* control);
  // Made and bound on demand; null when that fails.
  CKeisenPositionTable* GetPositionTable();
  // The store, made on first use; null (with the error set) when it cannot be made.
  CKeisenPieceStore* EnsureStore();
  CKeisenPieceStore* Store() const { return store_.get(); }

  [[nodiscard]] std::int32_t GetPieceCount() const;
  [[nodiscard]] int GetPiece(std::int32_t index, CKeisenPiece& out);
  [[nodiscard]] int SetPiece(std::int32_t index, CKeisenPiece piece);
  [[nodiscard]] int InsertPiece(std::int32_t index, CKeisenPiece piece);
  [[nodiscard]] int DeletePiece(std::int32_t index);
  [[nodiscard]] int FindStoreStart(std::uint32_t store, std::int32_t& index);
  // The next piece of the store at or after index whose type is in the mask
  // and whose rows meet from..to: 1, 0 when there is none, -1 on a read failure.
  [[nodiscard]] int FindPieceInRange(std::uint32_t store, std::int32_t from, std::int32_t to, std::int32_t& index,
                                     std::int32_t typeMask, CKeisenPiece* out = nullptr);
  void BeginBatch();
  void EndBatch();
  // The two points in drawing order.
  static void GetPiecePoints(const CKeisenPiece& piece, KeisenPoint& start, KeisenPoint& end);

  [[nodiscard]] int ShiftForInsert(std::uint32_t store, std::int32_t position, std::int32_t count);
  [[nodiscard]] int ShiftForDelete(std::uint32_t store, std::int32_t position, std::int32_t count,
                                   std::int32_t length);
  [[nodiscard]] int CollapseRange(const KeisenCollapse& range);
  // Pieces of the store whose ends lie in the rows first..last (text
  // positions) follow a column change at x0 = 2 column + half + 1, count
  // columns wide: columns put in there (right) or taken out (left). range:
  // every end in the columns moves, else only one on the moved line; keep:
  // an end on a line that stays where it was does not move.
  [[nodiscard]] int ShiftColumnsRight(std::uint32_t store, std::int32_t first, std::int32_t last, std::int32_t column,
                                      std::int32_t half, std::int32_t count, bool range, bool keep);
  [[nodiscard]] int ShiftColumnsLeft(std::uint32_t store, std::int32_t first, std::int32_t last, std::int32_t column,
                                     std::int32_t half, std::int32_t count, bool range);
  // ---- drawing, erasing and restyling pieces ----------------------------------------------
  // A free line from start to end: one with the same two ends goes first.
  [[nodiscard]] int DrawFreeLine(std::uint32_t store, const KeisenRowPoint& start, const KeisenRowPoint& end,
                                 const KeisenPieceLook& look, std::uint8_t startArrow, std::uint8_t endArrow);
  // A brace from start towards end (it stands on the start's x or lies on
  // its row, whichever it is closer to); kind 2 places its tip at tip.
  [[nodiscard]] int DrawBrace(std::uint32_t store, const KeisenRowPoint& start, const KeisenRowPoint& end,
                              const KeisenRowPoint& tip, const KeisenPieceLook& look, std::uint8_t kind);
  // The pieces of the mask whose two ends are exactly these points.
  [[nodiscard]] int ErasePieces(std::uint32_t store, const KeisenRowPoint& a, const KeisenRowPoint& b,
                                std::int32_t typeMask);
  // Every piece with an end inside the region a..b (rows and x) takes the
  // line kind (changeKind) and, unless the look's back-colour flag is set,
  // the colour (changeColour).
  [[nodiscard]] int RestylePieces(std::uint32_t store, const KeisenRowPoint& a, const KeisenRowPoint& b,
                                  bool changeKind, bool changeColour, const KeisenPieceLook& look);
  // Every piece with an end inside the region a..b goes.
  [[nodiscard]] int DeletePiecesInRegion(std::uint32_t store, const KeisenRowPoint& a, const KeisenRowPoint& b);
  // Orientation and the end a brace from start towards end takes.
  static std::uint8_t OrientBrace(const KeisenRowPoint& start, KeisenRowPoint& end);

  // ---- pieces found by an end, and rows put in or taken out ----------------------------------
  // From match.index on (0 at first), the next piece of the mask with an end
  // exactly at the point (its row, edge and x): 1, 0 when none, -1 when a
  // piece cannot be read.
  [[nodiscard]] int FindPieceAtEnd(std::uint32_t store, const KeisenRowPoint& at, std::int32_t typeMask,
                                   KeisenEndMatch& match);
  // 1 when a piece of either type ends exactly at the point, else 0.
  [[nodiscard]] int HasPieceEndAt(std::uint32_t store, const KeisenRowPoint& at);
  // Every piece of the mask with an end at the point goes; 0 on a failure.
  [[nodiscard]] int DeletePiecesAt(std::uint32_t store, const KeisenRowPoint& at, std::int32_t typeMask);
  // Brackets rows put in at the first line's centre or, onBoundary, under
  // it: the units inserted meanwhile tell how far the pieces anchored there go.
  void BeginTrack(std::uint32_t store, const KeisenTrackRows& rows, bool onBoundary);
  [[nodiscard]] int EndTrack();
  [[nodiscard]] bool Tracking() const { return track_.active; }
  // The rows about to go: pieces inside them go, ends inside move up to
  // keptEnd (the last position of the line above; -1: the rows' first line's
  // last one). lower: the rows were taken out under their boundary line,
  // whose pieces stay.
  [[nodiscard]] int ApplyRowRemoval(std::uint32_t store, const KeisenTrackRows& rows, std::int32_t keptEnd,
                                    bool lower);

  // One type-60 record of the store's undo log.
  [[nodiscard]] int ReplayUndo(CUndoManager& log);

  void SetError(std::int32_t code) { error_ = code; }
  [[nodiscard]] std::int32_t GetError() const { return error_; }
  // While set, a piece end exactly at a change point moves as if it lay after it.
  void SetBoundaryFlag(bool on) { boundary_ = on; }
  [[nodiscard]] bool BoundaryFlag() const { return boundary_; }

 private:
  [[nodiscard]] bool ClampAfterDelete(std::int32_t& q, std::int32_t p, std::int32_t count, std::int32_t length) const;
  void CopyStoreError();
  // Deletes the pieces of the mask whose ends are exactly the two ordered points.
  [[nodiscard]] int DeleteByPoints(std::uint32_t store, const KeisenRowPoint& a, const KeisenRowPoint& b,
                                   std::int32_t typeMask);
  // Every piece touching the region a..b: restyled (restyle) or deleted.
  [[nodiscard]] int ForPiecesInRegion(std::uint32_t store, const KeisenRowPoint& a, const KeisenRowPoint& b,
                                      const KeisenPieceLook* restyle, bool changeKind, bool changeColour);
  [[nodiscard]] int InsertInOrder(CKeisenPiece piece);
  [[nodiscard]] int ShiftColumns(std::uint32_t store, std::int32_t first, std::int32_t last, std::int32_t column,
                                 std::int32_t half, std::int32_t count, bool right, bool range, bool keep);

  // The tracked region follows text inserted while rows go in.
  void MoveTrackedOnInsert(std::uint32_t store, std::int32_t p, std::int32_t count);
  void MoveTrackedOnDelete(std::uint32_t store, std::int32_t p, std::int32_t count, std::int32_t length);

  struct Track {
    bool active = false;
    std::uint32_t store = 0;
    int mode = 0;  // 0 under the first line, 1 at its centre
    KeisenTrackRows rows;
    std::int32_t start = 0;
    std::int32_t end = 0;
  };

  TextStoreOwner* control_ = nullptr;
  Track track_;
  std::unique_ptr<CKeisenPositionTable> table_;
  std::unique_ptr<CKeisenPieceStore> store_;
  std::int32_t error_ = kErrorNone;
  bool boundary_ = false;
  std::int32_t batchDepth_ = 0;
};

}  // namespace mavo::ovmavo
