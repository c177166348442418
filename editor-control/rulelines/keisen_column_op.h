#pragma once
// Engine operation 7: a column of a ruled table made wider or narrower by
// moving its vertical lines sideways through the block of table lines of one
// row width, the cell tags of every line following.

#include <cstdint>

#include "editor-control/rulelines/keisen_operation.h"

namespace mavo::ovmavo {

struct KeisenLocation;

class CKeisenColumnOp : public CKeisenOperation {
 public:
  static constexpr std::int32_t kPastLimit = 7;
  static constexpr std::int32_t kNotOnRuledLine = 8;
  static constexpr std::int32_t kUnplacedCells = 12;

  int Attach(KeisenOperationTextSource* source, CKeisenEngine* engine) override;
  int Execute(KeisenOperationTextSource* source, CKeisenEngine* engine) override;
  int PrepareBelow(const CKeisenPoint& /*top*/, const CKeisenPoint& /*bottom*/, int /*option*/) override { return 1; }
  int PrepareParagraphs(const CKeisenPoint& /*top*/, const CKeisenPoint& /*bottom*/, int /*option*/) override {
    return 1;
  }
  [[nodiscard]] int Reformat(std::int32_t first, std::int32_t last) override;
  int Redraw(std::int32_t first, std::int32_t last) override;
  int CheckLines(std::int32_t first, std::int32_t last) override;

  // The columns and rows a move of the engine's start may span: first and
  // second come in as the rows (column operation 2) and go out as the
  // range's corners, rows on their centre. 0 with error 0 when a widening
  // has no room; error 8 off a ruled line.
  int GetColumnRange(KeisenOperationTextSource* source, CKeisenModifyEngine& engine, const KeisenLocation& start,
                     KeisenLocation& first, KeisenLocation& second);

  // Direct entries of a drag with the pointer. segment: only the vertical
  // segment between the horizontal lines that bound it moves, else the
  // column boundary through the whole block of lines of its row width.
  // The rows and columns a drag from `at` may span, as two locations (the
  // point itself twice where a vertical half stands); error 8 off a ruled line.
  int QueryColumnExtent(KeisenOperationTextSource* source, const KeisenLocation& at, KeisenLocation& topLeft,
                        KeisenLocation& bottomRight, std::uint32_t part, std::int32_t page, bool segment);
  // The vertical line at from dragged sideways to to; option: a copy of it
  // goes there and the line stays. 0 with error 0 when nothing moves.
  int DragColumn(KeisenOperationTextSource* source, const KeisenLocation& from, const KeisenLocation& to,
                 std::uint32_t part, std::int32_t page, bool option, bool segment);

 private:
  struct Rooms {
    std::int32_t text = kHigh;
    std::int32_t left = kHigh;
    std::int32_t right = kHigh;
  };
  struct Range {
    CKeisenPoint topLeft;
    std::int32_t left = 0;
    std::int32_t right = 0;
    std::int32_t top = 0;
    std::int32_t bottom = 0;
    std::int32_t width = 0;
  };
  // The block of table lines around s (within top..bottom when given, else
  // -1) and the limits of a move from s; false with error 8 off a ruled line.
  bool BlockSearch(const CKeisenPoint& s, std::int32_t top, std::int32_t bottom, Range& out);
  // The rows the vertical segment through s spans and how far it may move.
  bool SegmentSearch(const CKeisenPoint& s, Range& out);
  // The limits kept on s's half of a column and inside the row.
  static void KeepLimitsInRow(const CKeisenPoint& s, Range& out);
  // The line's rooms joined into rooms; false when it is not a line of the block.
  bool MeasureLine(std::int32_t line, std::int32_t x, std::int32_t& width, Rooms& rooms);
  int Move(const CKeisenPoint& s, const CKeisenPoint& e, std::int32_t top, std::int32_t bottom);
  int Walk(const CKeisenPoint& tl, const CKeisenPoint& br, std::int32_t shift);
  // The line's row twice: as it stands, and to be changed.
  int LoadRows(std::int32_t line, CKeisenGrid& kept, CKeisenGrid& work);
  // The changed row written back; a row left without lines goes.
  int StoreWorked(CKeisenGrid& work);
  // The free pieces whose ends stand on the moved line or in the moved columns go along.
  int MovePieces(const CKeisenPoint& tl, const CKeisenPoint& br, std::int32_t shift);
  int SegmentWalk(const CKeisenPoint& tl, const CKeisenPoint& br, std::int32_t shift);
  // One grid row of a segment move; end: the row of the segment's top end,
  // whose vertical half stays. below: the grid row under this one as changed.
  void MoveSegmentRow(CKeisenGrid& work, const CKeisenGrid& kept, int half, std::int32_t x, std::int32_t shift,
                      bool end, const CKeisenGrid* below, int belowHalf);
  void MoveSegmentCorners(CKeisenGrid& work, const CKeisenGrid& kept, int half, std::int32_t x, std::int32_t shift,
                          const CKeisenGrid* below, int belowHalf);
  // The lines of one grid row moved in the working copy.
  void MoveRow(CKeisenGrid& work, const CKeisenGrid& kept, int half, std::int32_t x, std::int32_t shift,
               bool verticalBelow, const CKeisenGrid* below);
  static void MoveCorners(CKeisenGrid& work, const CKeisenGrid& kept, int half, std::int32_t x, std::int32_t shift,
                          const CKeisenGrid* below);
  [[nodiscard]] bool RowsAcross() const;
  // The engine asks for a copy of the line and s lies on a vertical line.
  [[nodiscard]] bool OptionAt(const CKeisenPoint& s);

  std::int32_t grow_ = 1;
  // The whole block of lines of one row width moves, not one segment.
  bool block_ = true;
  // The moved line stays and a copy of it goes to the new place.
  bool option_ = false;
};

}  // namespace mavo::ovmavo
