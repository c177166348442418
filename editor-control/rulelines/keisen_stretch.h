#pragma once
// The four keyboard commands that change the ruled lines of the caret's row
// without the ruled-line edit mode: a horizontal line from the caret to the
// table's edge on either side, and the row's verticals carried one line up
// or down. Each works on the rows of one to three lines, refits their text
// to the cells and lays the lines out again. One worker per command, owned
// by the caller, who runs it as an undo step of its own.

#include <cstdint>
#include <memory>
#include <vector>

#include "editor-control/rulelines/keisen_engine.h"
#include "editor-control/rulelines/keisen_grid.h"
#include "editor-control/rulelines/keisen_operation.h"

namespace mavo::ovmavo {


// One line's ruled-line row as the keyboard commands read, change and write
// it: a line before the first, a missing line or a plain one is an empty row.
class CKeisenRowBuffer {
 public:
  explicit CKeisenRowBuffer(KeisenOperationText& text) : text_(text) {}
  virtual ~CKeisenRowBuffer() = default;
  CKeisenRowBuffer(const CKeisenRowBuffer&) = delete;
  CKeisenRowBuffer& operator=(const CKeisenRowBuffer&) = delete;

  // The line made current, the line the text reached (a negative line: line 0).
  std::int32_t SetLine(std::int32_t line);
  // Two positions a column of the line; false with the error set.
  [[nodiscard]] bool Load();
  // The row written as the line's record (made when it had none).
  [[nodiscard]] bool Store();
  [[nodiscard]] bool RemoveElement(std::uint16_t code);
  // With lines left, the line's text fitted to its cells and its indent record removed.
  [[nodiscard]] bool RefitCells();

  [[nodiscard]] bool BeforeFirstLine() const { return beforeFirst_; }
  [[nodiscard]] bool LineMissing() const { return missing_; }
  [[nodiscard]] std::int32_t Line() const { return line_; }
  [[nodiscard]] std::int32_t Count() const { return grid_.Count(); }
  [[nodiscard]] std::uint16_t Flags(std::int32_t x) const { return grid_.Flags(x); }
  [[nodiscard]] bool HasLines() const { return grid_.HasLines(); }
  [[nodiscard]] bool HasVertical(std::int32_t x, int mask) const { return grid_.HasVertical(x, mask); }
  [[nodiscard]] bool HasHorizontal(std::int32_t x, int mask) const { return grid_.HasHorizontal(x, mask); }
  [[nodiscard]] std::int32_t GetError() const { return error_; }
  [[nodiscard]] CKeisenGrid& Grid() { return grid_; }
  [[nodiscard]] const CKeisenGrid& Grid() const { return grid_; }

  // The centre (line half 0) or boundary line from start to end; above and
  // below are the rows of the lines around (null: none). False with error 1
  // when an end lies outside the row.
  [[nodiscard]] bool DrawHorizontal(const KeisenLocation& start, const KeisenLocation& end, const KeisenStyle& look,
                                    const CKeisenRowBuffer* above, const CKeisenRowBuffer* below);
  // A full vertical crossed by a new centre line keeps only the half that meets something.
  void TrimCrossing(std::int32_t x, const CKeisenRowBuffer* above, const CKeisenRowBuffer* below);
  // Where this row's verticals and line ends go on into the next line
  // (self: the lower halves here, next: the next row's) or the previous one.
  void CollectDownward(std::vector<KeisenStyledPoint>& self, std::vector<KeisenStyledPoint>& next,
                       const CKeisenRowBuffer& nextRow) const;
  void CollectUpward(std::vector<KeisenStyledPoint>& self, std::vector<KeisenStyledPoint>& previous,
                     const CKeisenRowBuffer& previousRow) const;
  // Verticals at the points (sides 1 upper half, 2 lower); other: the row whose
  // corners the upper halves cut. False with error 1 for a point outside the row.
  [[nodiscard]] bool SetVerticals(const std::vector<KeisenStyledPoint>& list, int sides, CKeisenRowBuffer* other);
  // The same, but a point at a centre line gets no lower half (stop 1) or no upper half (stop 2).
  [[nodiscard]] bool SetVerticalsStopped(const std::vector<KeisenStyledPoint>& list, int sides, int stop,
                                         CKeisenRowBuffer* other);
  // The first position from x, stepping by step, whose flags meet the mask; -1 at the row's ends or at 0.
  [[nodiscard]] std::int32_t FindFlag(std::int32_t x, int step, std::uint16_t mask) const;

 private:
  [[nodiscard]] bool Fail(std::int32_t code) {
    error_ = code;
    return false;
  }
  [[nodiscard]] KeisenStyledPoint PointAt(std::int32_t x, const KeisenStyle& look) const;

  KeisenOperationText& text_;
  CKeisenGrid grid_;
  std::int32_t line_ = -1;
  bool beforeFirst_ = true;
  bool missing_ = true;
  std::int32_t error_ = 0;
};

// Finds the outer verticals of a row around a caret, through the worker's text.
class CKeisenRowScanner {
 public:
  explicit CKeisenRowScanner(KeisenOperationText& text) : text_(text) {}
  virtual ~CKeisenRowScanner() = default;
  CKeisenRowScanner(const CKeisenRowScanner&) = delete;
  CKeisenRowScanner& operator=(const CKeisenRowScanner&) = delete;

  // start moves to the leftmost vertical left of it (else column 0), end to
  // the rightmost one right of it (else the last column); both on one line.
  [[nodiscard]] bool FindExtent(KeisenLocation& start, KeisenLocation& end);

 private:
  [[nodiscard]] bool FindVertical(const KeisenLocation& from, int step, KeisenLocation& out);
  KeisenOperationText& text_;
};

class CKeisenStretch {
 public:
  static constexpr std::int32_t kNoMessage = 0;
  static constexpr std::int32_t kFailed = 1;
  static constexpr std::int32_t kNoMemory = 4;
  static constexpr std::int32_t kNotInThisArea = 5;
  static constexpr std::int32_t kLinesDiffer = 6;
  // The record a refitted row's paragraph drops.
  static constexpr std::uint16_t kIndentRecord = 38;

  CKeisenStretch() = default;
  virtual ~CKeisenStretch();
  CKeisenStretch(const CKeisenStretch&) = delete;
  CKeisenStretch& operator=(const CKeisenStretch&) = delete;

  // Where the texts of the edit context's parts are found (not owned); 1.
  int Bind(KeisenOperationTextSource* source);
  // 1 done, 0 failed with the error code kept.
  [[nodiscard]] virtual int StretchLeft(const KeisenLocation& caret);
  [[nodiscard]] virtual int StretchRight(const KeisenLocation& caret);
  [[nodiscard]] virtual int StretchUp(const KeisenLocation& caret);
  [[nodiscard]] virtual int StretchDown(const KeisenLocation& caret);
  // The message id shown for the kept error code; 0 reports nothing.
  [[nodiscard]] std::int32_t GetMessageId() const { return KeisenErrorResult(errorCode_); }
  [[nodiscard]] std::int32_t GetError() const { return errorCode_; }

 protected:
  std::int32_t errorCode_ = 0;

 private:
  int Fail(std::int32_t code) {
    errorCode_ = code;
    return 0;
  }
  int FailFrom(const CKeisenRowBuffer& row) { return Fail(row.GetError()); }
  [[nodiscard]] int Open(const KeisenLocation& at);
  [[nodiscard]] bool CheckLineRange(std::int32_t first, std::int32_t last);
  [[nodiscard]] bool PrepareLines(std::int32_t first, std::int32_t last);
  [[nodiscard]] int Horizontal(const KeisenLocation& caret, bool left);
  [[nodiscard]] int Reformat(std::int32_t first, std::int32_t last, std::int32_t top);
  // The row refitted when it has lines, then stored.
  [[nodiscard]] int WriteRow(CKeisenRowBuffer& row);
  [[nodiscard]] int Down(const KeisenLocation& caret);
  [[nodiscard]] int Up(const KeisenLocation& caret);

  KeisenOperationTextSource* source_ = nullptr;
  std::unique_ptr<KeisenOperationText> text_;
};

}  // namespace mavo::ovmavo
