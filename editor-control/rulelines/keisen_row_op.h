#pragma once
// Engine operation 6 and the row drags: rows of a ruled table made taller
// or shorter by inserting or deleting whole text lines inside it, the ruled
// lines carried along.

#include <cstdint>

#include "editor-control/rulelines/keisen_manager.h"
#include "editor-control/rulelines/keisen_operation.h"

namespace mavo::ovmavo {

struct KeisenLocation;

class CKeisenRowOp : public CKeisenOperation {
 public:
  static constexpr std::int32_t kNotOnRuledLine = 5;
  static constexpr std::int32_t kBeyondText = 11;
  static constexpr std::int32_t kUnplacedCells = 12;
  static constexpr std::int32_t kSpecialLine = 13;
  static constexpr std::int32_t kNoBottom = 0x7FFFFFFF;

  int Attach(KeisenOperationTextSource* source, CKeisenEngine* engine) override;
  int Execute(KeisenOperationTextSource* source, CKeisenEngine* engine) override;
  int Prepare(const CKeisenPoint& top, const CKeisenPoint& bottom) override;
  int PrepareBelow(const CKeisenPoint& /*top*/, const CKeisenPoint& /*bottom*/, int /*option*/) override { return 1; }
  int PrepareParagraphs(const CKeisenPoint& top, const CKeisenPoint& bottom, int option) override;
  [[nodiscard]] int Reformat(std::int32_t first, std::int32_t last) override;
  int Redraw(std::int32_t first, std::int32_t last) override;
  int CheckLines(std::int32_t first, std::int32_t last) override;

  // The rows a drag from the location moves: the grid rows of their top and
  // bottom (kNoBottom when they run to the text's end); error 5 off a ruled line.
  int QueryDragExtent(KeisenOperationTextSource* source, const KeisenLocation& at, std::int32_t& top,
                      std::int32_t& bottom, std::uint32_t part, std::int32_t page);
  // The line (centre or boundary) at from dragged to to: lines inserted below
  // it going down, deleted going up.
  int DragRows(KeisenOperationTextSource* source, const KeisenLocation& from, const KeisenLocation& to,
               std::uint32_t part, std::int32_t page);
  // count lines inserted after, or deleted from, the line (on its boundary when asked).
  int InsertRows(KeisenOperationTextSource* source, std::int32_t line, bool onBoundary, std::int32_t count,
                 std::uint32_t part, std::int32_t page);
  int DeleteRows(KeisenOperationTextSource* source, std::int32_t line, bool onBoundary, std::int32_t count,
                 std::uint32_t part, std::int32_t page);

 private:
  int Direct(KeisenOperationTextSource* source, std::int32_t line, bool onBoundary, std::int32_t count,
             std::uint32_t part, std::int32_t page);
  int Walk(const CKeisenPoint& p0, const CKeisenPoint& p1);
  // The free pieces of the rows: tracked while rows go in, moved or
  // removed before rows go out; false on a piece that cannot be kept.
  [[nodiscard]] bool PreparePieces(std::int32_t line, bool onBoundary, std::int32_t count);
  [[nodiscard]] bool RowPositions(std::int32_t first, std::int32_t last, KeisenTrackRows& out);
  int InsertAtCentre(std::int32_t a, std::int32_t n);
  int InsertAtBoundary(std::int32_t a, std::int32_t n);
  int DeleteAtCentre(std::int32_t a, std::int32_t b);
  int DeleteAtBoundary(std::int32_t a, std::int32_t b);
  // The new lines after a take the rows made by make(k) for k = 1 .. n.
  template <typename Make>
  int InsertCarrying(std::int32_t a, std::int32_t n, Make make);
  // Stored as it is when a line is left, else the row goes.
  int StoreKept(CKeisenGrid& view);
  [[nodiscard]] std::int32_t RowHalfWidth(std::int32_t line);
  // Beyond the text, or its last line holding nothing.
  [[nodiscard]] bool PastText(std::int32_t line);

  std::int32_t grow_ = 1;
  bool boundaryStart_ = false;
  bool direct_ = false;
  std::int32_t crossingLine_ = kHigh;
};

}  // namespace mavo::ovmavo
