#pragma once
// The ruled-line row of one text line, as the ruled-line code reads and
// changes it: a flag word and a 40-byte position record per half column,
// kept in the paragraph record 144 of the paragraph the line starts. A view
// is made per operation or query and holds one row at a time.

#include <array>
#include <cstdint>
#include <vector>

namespace mavo::ovmavo {

class CTextStore;

// The text lines a grid view prepares rows of (an edit text on one page area).
class KeisenLineText {
 public:
  virtual ~KeisenLineText() = default;
  // Makes the line current, stepping back over lines that do not exist;
  // answers the line reached, -1 when there is none.
  [[nodiscard]] virtual std::int32_t SetLine(std::int32_t line) = 0;
  // The current line's first unit and the unit after its last.
  [[nodiscard]] virtual std::int32_t LineStart() = 0;
  [[nodiscard]] virtual std::int32_t LineEnd() = 0;
  // A line's length in columns.
  [[nodiscard]] virtual std::int32_t LineColumns(std::int32_t line) = 0;
  [[nodiscard]] virtual CTextStore* Store() = 0;
};

// The lines of a text with the ruled cells the layout found on them, as the
// grid view's cell-tag operations walk and change them.
class KeisenLineCells : public KeisenLineText {
 public:
  [[nodiscard]] virtual std::int32_t CellCount(std::int32_t line) = 0;
  // The text position of the cell's tag, its text's first position and the
  // position after it; -1 for a cell the line does not have.
  [[nodiscard]] virtual std::int32_t CellTag(std::int32_t line, std::int32_t cell) = 0;
  [[nodiscard]] virtual std::int32_t CellStart(std::int32_t line, std::int32_t cell) = 0;
  [[nodiscard]] virtual std::int32_t CellEnd(std::int32_t line, std::int32_t cell) = 0;
  // The cell does not go on into the next line.
  [[nodiscard]] virtual bool IsLastLineOfCell(std::int32_t line, std::int32_t cell) = 0;
  // The cell's text on the line is closed by a line feed.
  [[nodiscard]] virtual bool CellEndsWithLineFeed(std::int32_t line, std::int32_t cell) = 0;
  // The first unit of the paragraph the line belongs to; -1 when none.
  [[nodiscard]] virtual std::int32_t ParagraphStart(std::int32_t line) = 0;
  // The layout's positions of the line after position moved by delta units.
  virtual void AdjustPositions(std::int32_t line, std::int32_t position, std::int32_t delta) = 0;
};

// A cell as the searches answer it: the tag's values and text length.
struct KeisenCellRecord {
  std::int32_t first = 0;
  std::int32_t end = 0;
  std::uint16_t value3 = 0;
  std::uint16_t flags = 0;
  std::int32_t textLength = 0;
  friend bool operator==(const KeisenCellRecord&, const KeisenCellRecord&) = default;
};

class CKeisenCellArray;
class KeisenFitText;
class CKeisenSegmentList;

// The look of one side of a position: style, colour and back-colour flag.
struct KeisenStyle {
  std::uint16_t style = 0;
  std::uint32_t colour = 0;
  std::uint8_t back = 0;
  friend bool operator==(const KeisenStyle&, const KeisenStyle&) = default;
};

// The rounded corners and side looks around a column (present-position query).
struct KeisenCornerStatus {
  std::array<std::uint16_t, 4> corners{};
  std::array<KeisenStyle, 8> sides{};
};

class CKeisenGrid {
 public:
  // Flag word bits.
  static constexpr std::uint16_t kSide0 = 0x0001;  // vertical, upper half
  static constexpr std::uint16_t kSide1 = 0x0002;  // vertical, lower half
  static constexpr std::uint16_t kSide2 = 0x0004;  // horizontal, centre
  static constexpr std::uint16_t kSide3 = 0x0008;  // horizontal, lower boundary
  static constexpr std::uint16_t kSides = 0x000F;
  static constexpr std::uint16_t kRoomOne = 0x0010;
  static constexpr std::uint16_t kRoomTwo = 0x0020;
  static constexpr std::uint16_t kRoom = kRoomOne | kRoomTwo;
  static constexpr std::uint16_t kNoRoomLeft = 0x0040;
  static constexpr std::uint16_t kNoRoomRight = 0x0080;
  static constexpr std::uint16_t kCentreLeftCorner = 0x0100;
  static constexpr std::uint16_t kCentreRightCorner = 0x0200;
  static constexpr std::uint16_t kBoundaryLeftCorner = 0x0400;
  static constexpr std::uint16_t kBoundaryRightCorner = 0x0800;
  static constexpr std::uint16_t kCornerMarks = 0x0F00;
  static constexpr std::uint16_t kRowRecord = 144;
  static constexpr std::size_t kRecordSize = 40;
  // Heights of a horizontal line.
  static constexpr int kCentre = 1;
  static constexpr int kBoundary = 2;
  // Error codes.
  static constexpr std::int32_t kErrorLine = 1;

  using Record = std::array<std::uint8_t, kRecordSize>;

  virtual ~CKeisenGrid() = default;

  // Makes the line current: its row has two positions per column (of the
  // line before with usePrevious) and starts empty and not read. A line past
  // the text is prepared at the end of the last line, beyond the text.
  // Asking for the current line again changes nothing.
  [[nodiscard]] int PrepareLine(KeisenLineText& text, std::int32_t line, bool clear, bool usePrevious = false);
  // Grid row y (2 * line, + 1 for the lower boundary): halves 1 the centre, 2 the boundary.
  [[nodiscard]] int LoadRow(KeisenLineText& text, std::int32_t y);
  // The whole line: halves 3.
  [[nodiscard]] int LoadLine(KeisenLineText& text, std::int32_t line);
  [[nodiscard]] std::int32_t CurrentLine() const { return line_; }
  [[nodiscard]] std::int32_t CurrentY() const { return y_; }
  [[nodiscard]] int Halves() const { return halves_; }
  [[nodiscard]] bool BeyondText() const { return beyond_; }
  [[nodiscard]] std::int32_t FirstPosition() const { return firstPosition_; }

  // Makes the row of the line whose first unit is at firstPosition current,
  // with count positions (twice the line's columns), empty and not read.
  [[nodiscard]] int PrepareRow(CTextStore* store, std::int32_t firstPosition, std::int32_t count, bool clear = true);
  // 1 when a stored row of exactly the current count was read; otherwise the row stays as prepared.
  [[nodiscard]] int ReadRow();
  // Writes the row as the line's record; delta: the units the record added or removed.
  [[nodiscard]] int WriteRowRaw(std::int32_t& delta);
  // Grows or shrinks the row keeping its first positions (new ones empty).
  void ResizeRow(std::int32_t count);
  void ClearRow();
  [[nodiscard]] std::int32_t Count() const { return static_cast<std::int32_t>(flags_.size()); }
  [[nodiscard]] std::int32_t GetError() const { return error_; }
  [[nodiscard]] std::uint16_t Flags(std::int32_t x) const { return Inside(x) ? flags_[static_cast<std::size_t>(x)] : 0; }
  [[nodiscard]] KeisenStyle StyleOf(std::int32_t x, int side) const;
  [[nodiscard]] std::uint8_t CornerByte(std::int32_t x, int index) const;
  void SetFlagsForTests(std::int32_t x, std::uint16_t flags) {
    if (Inside(x)) flags_[static_cast<std::size_t>(x)] = flags;
  }
  void SetCornerByteForTests(std::int32_t x, int index, std::uint8_t value);

  // Bit queries (0 outside the row).
  [[nodiscard]] bool HasVertical(std::int32_t x, int mask) const;
  [[nodiscard]] bool HasHorizontal(std::int32_t x, int mask) const;
  [[nodiscard]] bool HasLines() const;
  // The room in positions the line at x takes from the text towards side (-1 left, 0 none, +1 right).
  [[nodiscard]] std::int32_t LineWidth(std::int32_t x, int side) const;
  [[nodiscard]] std::uint16_t GetCornerMarks(std::int32_t x) const { return Flags(x) & kCornerMarks; }

  // Rounded corners: bits 4/8 at the left end (up/down), 1/2 at the right end.
  [[nodiscard]] int AllowedCorners(std::int32_t x, int height, const CKeisenGrid* next) const;
  [[nodiscard]] int GetCornerBits(std::int32_t x, int height, const CKeisenGrid* next, bool restrict) const;
  int SetCornerBits(std::int32_t x, int heights, int bits, const CKeisenGrid* next);
  int ToggleCornerBits(std::int32_t x, int heights, int bits, const CKeisenGrid* next);
  int ClearCorners(std::int32_t x, int heights, int bits);

  // Line changes on the row; the caller stores it.
  void SetLineBit(std::int32_t x, std::uint16_t bits);
  void ClearLineBit(std::int32_t x, std::uint16_t side, bool corners);
  void SetVerticalAt(std::int32_t x, int halves, const KeisenStyle& look, std::uint16_t room);
  void SetHorizontalRun(std::int32_t first, std::int32_t last, int halves, const KeisenStyle& look, std::uint16_t room);
  void ClearVerticalAt(std::int32_t x, int halves) { ClearVerticalRun(x, x, halves); }
  void ClearVerticalRun(std::int32_t first, std::int32_t last, int halves);
  void ClearHorizontalAt(std::int32_t x, int halves) { ClearHorizontalRun(x, x, halves); }
  void ClearHorizontalRun(std::int32_t first, std::int32_t last, int halves);
  // Copies (or moves) the masked sides with their looks and corner bytes; a
  // mask without side bits copies the other bits.
  void CopyLineBits(std::int32_t to, std::int32_t from, std::uint16_t mask);
  void MoveLineBits(std::int32_t to, std::int32_t from, std::uint16_t mask);
  // A run first..last copied or moved to start at `to`; halves 1 the upper half, else the lower.
  void CopyVerticalRun(std::int32_t first, std::int32_t last, std::int32_t to, int halves);
  // Positions first..last take the horizontal line of position from (halves
  // 1 the centre line, else the boundary line), with its look and corner
  // bytes; a vertical line standing there keeps its room.
  void CopyHorizontalRun(std::int32_t first, std::int32_t last, std::int32_t from, int halves);
  void MoveVerticalRun(std::int32_t first, std::int32_t last, std::int32_t to, int halves, int clearHalves);
  // halves 1 the centre line, else the boundary line.
  void MoveHorizontalRun(std::int32_t first, std::int32_t last, std::int32_t to, int halves, int clearHalves);
  // Where the side is set, its style and/or colour (with the colour the back
  // flag) is replaced.
  void RestyleVerticalRun(std::int32_t first, std::int32_t last, int halves, const KeisenStyle& look, bool style,
                          bool colour);
  void RestyleHorizontalRun(std::int32_t first, std::int32_t last, int halves, const KeisenStyle& look, bool style,
                            bool colour);
  // Rows carried into new lines: one vertical half made equal to the other
  // (look and all; cleared where the other is not set).
  void CopyUpperToLower();
  // The other row's lines and looks on this view's line.
  void CopyRowFrom(const CKeisenGrid& other);
  void CopyLowerToUpper();
  // The upper vertical halves stay only where the other row has one, with its look.
  void KeepUpperHalvesFrom(const CKeisenGrid& other);
  // The boundary line (with its look, room and the corners its ends may
  // keep over this row's lower verticals) becomes the saved row's.
  void TakeBoundaryLine(const CKeisenGrid& saved);
  // Lays (or clears) the vertical segments that cross the current grid row
  // and the horizontal ones lying on it.
  void DrawSegments(const CKeisenSegmentList& verticals, const CKeisenSegmentList& horizontals);
  void EraseSegments(const CKeisenSegmentList& verticals, const CKeisenSegmentList& horizontals);
  // The cells between the row's lines, less the room the lines take; one
  // empty cell {0, 0} when there is none. Throws std::bad_alloc.
  void ComputeCells(CKeisenCellArray& out) const;
  // The row written as the line's record, the layout's positions shifted by
  // the change; 0 with error 1.
  [[nodiscard]] int Store(KeisenLineCells& text);
  // The line's row record, or another record of its paragraph, removed; a
  // missing record is no error.
  [[nodiscard]] int RemoveRow(KeisenLineCells& text) { return RemoveElement(text, kRowRecord); }
  [[nodiscard]] int RemoveElement(KeisenLineCells& text, std::uint16_t code);
  // Positions at, at + 1, ... take the flag words and position records of a
  // row brought from elsewhere (a pasted block's), as far as this row
  // reaches; a vertical line on either end position stays when the brought
  // row has none there. True when any position changed.
  bool OverlayRow(std::int32_t at, const std::uint16_t* flags, const std::uint8_t* records, std::int32_t count);
  // Takes over the other view's line and row; nothing when it holds the same line.
  void CopyFrom(const CKeisenGrid& other);
  // Clamps a range into the row; false when it is empty.
  [[nodiscard]] bool ClampRange(std::int32_t& first, std::int32_t& last) const;

  // ---- cell tags of the current line --------------------------------------
  // The cell whose span holds x, or the one left of the gap x is in.
  [[nodiscard]] KeisenCellRecord FindCellAt(KeisenLineCells& text, std::int32_t x);
  // The first cell that does not end left of x.
  [[nodiscard]] KeisenCellRecord FindCellFrom(KeisenLineCells& text, std::int32_t x);
  // The current line, new below (mode 1) or above (mode 2) a ruled line,
  // becomes a row with a tag per cell; answers the units inserted.
  [[nodiscard]] std::int32_t WriteNewLineTags(KeisenLineCells& text, const CKeisenCellArray& cells, int mode);
  // The line at a moved by shift b. The variants with a span insert a cell
  // of that span (the cell of the moved range in the unchanged row); the
  // option keeps the segment's left cell unless its neighbour meets the line.
  // Each answers 1: a failed tag write leaves the tags as they were then.
  int WidenBlock(KeisenLineCells& text, std::int32_t a, std::int32_t b);
  int WidenBlockWithSpan(KeisenLineCells& text, std::int32_t a, std::int32_t b, std::int32_t first, std::int32_t end);
  int WidenSegment(KeisenLineCells& text, std::int32_t a, std::int32_t b, bool option);
  int WidenSegmentWithSpan(KeisenLineCells& text, std::int32_t a, std::int32_t b, std::int32_t first, std::int32_t end);
  int NarrowBlock(KeisenLineCells& text, std::int32_t a, std::int32_t b);
  int NarrowSegment(KeisenLineCells& text, std::int32_t a, std::int32_t b, bool option);
  int NarrowSegmentWithSpan(KeisenLineCells& text, std::int32_t a, std::int32_t b, std::int32_t first, std::int32_t end);
  // Units were deleted by the last column move.
  [[nodiscard]] bool Changed() const { return changed_; }
  // The current line's text fitted to the cells (a row's cells refitted),
  // to the cells left by erased lines, or back to plain text at its
  // columns; false with the fitter's error copied into the view.
  [[nodiscard]] bool FitCells(KeisenFitText& text, CKeisenCellArray& cells);
  [[nodiscard]] bool FitCellsErasing(KeisenFitText& text, CKeisenCellArray& cells);
  [[nodiscard]] bool FitNoCells(KeisenFitText& text);
  // The last fit asked for the whole window to be drawn again.
  [[nodiscard]] bool RefitRefresh() const { return refitRefresh_; }

  // Present-position queries; x = 2 * column + half + 1.
  [[nodiscard]] std::uint8_t GetLineStatusAt(std::int32_t x) const;
  [[nodiscard]] KeisenCornerStatus GetCornerStatus(std::int32_t x) const;
  // 1 side 0, 2 side 1, 4 side 2, 8 side 3 anywhere in the row.
  [[nodiscard]] std::uint8_t GetRowLineKinds() const;

 private:
  [[nodiscard]] bool Inside(std::int32_t x) const { return x >= 0 && x < Count(); }
  void SetLook(std::int32_t x, int side, const KeisenStyle& look);
  void SyncCornerFlags(std::int32_t x);
  void ClearCornerAt(std::int32_t x, int index);
  void ClearCornersCutBy(std::int32_t x, std::uint16_t sides);
  // Side index from's vertical half copied onto side index to's.
  void CopyHalf(int from, int to);
  void RestyleRun(std::int32_t first, std::int32_t last, std::uint16_t sides, const KeisenStyle& look, bool style,
                  bool colour);
  void CopyRun(std::int32_t first, std::int32_t last, std::int32_t to, std::uint16_t mask, bool move, std::uint16_t clear);
  [[nodiscard]] static std::int32_t ColumnStart(std::int32_t x);
  class CellWalk;
  [[nodiscard]] std::int32_t ContainingCell(KeisenLineCells& text, std::int32_t line, std::int32_t first,
                                            std::int32_t end, bool boundaryRule);
  [[nodiscard]] std::uint16_t NewCellTagFlags(KeisenLineCells& text, std::int32_t first, std::int32_t end, int mode,
                                              bool& lineFeed);

  CTextStore* store_ = nullptr;
  std::int32_t firstPosition_ = -1;
  std::int32_t line_ = -1;
  std::int32_t y_ = -1;
  int halves_ = 0;
  bool beyond_ = false;
  bool read_ = false;
  std::int32_t error_ = 0;
  bool changed_ = false;
  bool refitRefresh_ = false;
  std::vector<std::uint16_t> flags_;
  std::vector<Record> records_;
};

}  // namespace mavo::ovmavo
