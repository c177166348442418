#pragma once
// The short-lived operations that change the ruled lines of a text part:
// one object per change, bound to the text of the engine's start (or given
// one by a direct caller), walking the grid rows of the lines concerned from
// the bottom up and laying the touched lines out again.

#include <cstdint>
#include <memory>

#include "editor-control/rulelines/keisen_cell_fitter.h"

namespace mavo::ovmavo {

class CKeisenEngine;
class CKeisenMakeEngine;
class CKeisenModifyEngine;
class CKeisenGrid;
class CKeisenManager;
struct KeisenLocation;

// The lines of the text part an operation is bound to, as the editing
// engine's line walker lays them out.
class KeisenOperationLines {
 public:
  virtual ~KeisenOperationLines() = default;
  // The composer's bulk-edit mark: while it is on, the text the table code
  // put into a cell's pieces stays in them.
  virtual void SetComposeFlag(int value) = 0;
  virtual void ResetComposeMark() = 0;
  // Lays the lines first..last out again; 0 when that fails.
  [[nodiscard]] virtual int ReformatLines(std::int32_t first, std::int32_t last) = 0;
};

// Where a column of a line lies in the text: the line's first and last
// positions, the column's position (the line's last when the line's text
// does not reach the column) and the last column the line has room for.
struct KeisenLineSpot {
  std::int32_t first = 0;
  std::int32_t last = 0;
  std::int32_t position = 0;
  std::int32_t lastColumn = -1;
};

// The text of one page area as the operations change it.
class KeisenOperationText : public KeisenOperationLines {
 public:
  // false when the line cannot be had.
  [[nodiscard]] virtual bool LocateColumn(std::int32_t line, std::int32_t column, KeisenLineSpot& out) = 0;
  // The layout shows the free pieces of the line's area anew (an undoable step of its own).
  virtual void RelayoutPieces(std::int32_t line) = 0;
  // The lines with their cells, as the grid views and the cell fitter take them.
  [[nodiscard]] virtual KeisenFitText& Cells() = 0;
  // The last line of the text; -1 when it has none.
  [[nodiscard]] virtual std::int32_t LastTextLine() = 0;
  // The line holding a text position; -1 when none does.
  [[nodiscard]] virtual std::int32_t LineOfPosition(std::int32_t position) = 0;
  [[nodiscard]] virtual bool IsKeisenLine(std::int32_t line) = 0;
  // The line may carry ruled lines (a page-style border line may not).
  [[nodiscard]] virtual bool MayCarryRuledLines(std::int32_t line) = 0;
  // Empty lines are appended until the line exists; false when they cannot be.
  [[nodiscard]] virtual bool MakeLinesExist(std::int32_t line) = 0;
  // The line starts a paragraph of its own; false when it cannot be made to.
  [[nodiscard]] virtual bool BreakParagraphAt(std::int32_t line) = 0;
  // Anchors of floating frames on the line move to the start of the next
  // line; false when one cannot. moved: one did.
  [[nodiscard]] virtual bool MoveFloatingAnchors(std::int32_t line, bool& moved) = 0;
  // count empty lines after the line, each ended like it; false when they cannot be.
  [[nodiscard]] virtual bool InsertLinesAfter(std::int32_t line, std::int32_t count) = 0;
  // count empty lines before the line, each a paragraph like the line's; false when they cannot be.
  [[nodiscard]] virtual bool InsertLinesBefore(std::int32_t line, std::int32_t count) = 0;
  // The lines first..last go with everything on them; false when they cannot.
  [[nodiscard]] virtual bool DeleteLines(std::int32_t first, std::int32_t last) = 0;
  // The line holds text (no page-control line) and can be reached.
  [[nodiscard]] virtual bool IsTextLine(std::int32_t line) = 0;
  // The panes repaint count lines from first (count -1: to the end), or everything.
  virtual void RedrawLines(std::int32_t first, std::int32_t count) = 0;
  virtual void RedrawAll() = 0;
  // The layout holds a record of the line.
  [[nodiscard]] virtual bool HasLineRecord(std::int32_t line) = 0;
  // The line's start does not follow on the end of the line before it.
  [[nodiscard]] virtual bool IsLineDetached(std::int32_t line) = 0;
  // A page-control or break line, or one without a record of its own.
  [[nodiscard]] virtual bool IsSpecialLine(std::int32_t line) = 0;
  [[nodiscard]] virtual bool HasSameLengthAsNext(std::int32_t line) = 0;
  // The last placed line of a frame's text after which more text, holding a
  // ruled cell, waits unplaced; -1 when the text is no frame's or all of its
  // cells are placed.
  [[nodiscard]] virtual std::int32_t UnplacedCellsLine() = 0;
  // The document's free pieces; null where it keeps none.
  [[nodiscard]] virtual CKeisenManager* Pieces() = 0;
};

// The page area a location's line lies in, as a keyboard command checks it.
struct KeisenAreaFacts {
  static constexpr std::int32_t kFrameText = 4;
  static constexpr std::int32_t kPageDecoration = 9;
  std::int32_t kind = 0;
  // For a frame's text: the frames could be asked, and the frame is linked to another.
  bool framesKnown = false;
  bool linkedFrame = false;
};

// Where the operations of a control find the text of a part and page.
class KeisenOperationTextSource {
 public:
  virtual ~KeisenOperationTextSource() = default;
  // Null when the part's text cannot be had.
  [[nodiscard]] virtual std::unique_ptr<KeisenOperationText> OpenText(std::uint32_t part, std::int32_t page) = 0;
  [[nodiscard]] virtual KeisenAreaFacts AreaOf(std::uint32_t part, std::int32_t line) = 0;
  // Ends the caret's open range selection before rows or columns change under it.
  virtual void CancelRanges() {}
};

// A point on the ruled-line grid: x = 2 * column + 1 + column half, y = 2 * line + line half.
class CKeisenPoint {
 public:
  CKeisenPoint() = default;
  CKeisenPoint(std::int32_t ax, std::int32_t ay) : x(ax), y(ay) {}
  virtual ~CKeisenPoint() = default;
  CKeisenPoint(const CKeisenPoint&) = default;
  CKeisenPoint& operator=(const CKeisenPoint&) = default;
  [[nodiscard]] static CKeisenPoint Of(const KeisenLocation& at);
  // The first takes the smaller x and y, the second the larger ones.
  static void Normalise(CKeisenPoint& a, CKeisenPoint& b);

  std::int32_t x = 0;
  std::int32_t y = 0;
};

class CKeisenOperation {
 public:
  static constexpr std::int32_t kGeneralFailure = 1;
  static constexpr std::int32_t kNoMemory = 4;
  static constexpr std::int32_t kLineMayNotCarry = 6;
  static constexpr std::int32_t kLow = static_cast<std::int32_t>(0x80000000u);
  static constexpr std::int32_t kHigh = 0x7FFFFFFF;

  CKeisenOperation() = default;
  virtual ~CKeisenOperation() = default;
  CKeisenOperation(const CKeisenOperation&) = delete;
  CKeisenOperation& operator=(const CKeisenOperation&) = delete;

  // Keeps the text source and the engine, told apart as make or modify engine.
  virtual int Attach(KeisenOperationTextSource* source, CKeisenEngine* engine);
  virtual int Execute(KeisenOperationTextSource* /*source*/, CKeisenEngine* /*engine*/) { return 1; }
  virtual int Prepare(const CKeisenPoint& top, const CKeisenPoint& bottom);
  virtual int PrepareBelow(const CKeisenPoint& top, const CKeisenPoint& bottom, int option);
  virtual int PrepareParagraphs(const CKeisenPoint& top, const CKeisenPoint& bottom, int option);
  virtual int Finish(std::int32_t first, std::int32_t last);
  // Lays first..last out again under the bulk-edit mark when asked, and
  // ends the mark; 0 with the error set when there are no lines or the
  // layout fails.
  [[nodiscard]] virtual int Reformat(std::int32_t first, std::int32_t last);
  virtual int Redraw(std::int32_t first, std::int32_t last);
  virtual int CheckLines(std::int32_t first, std::int32_t last);

  // The text of a part and page from the source; error 1 when there is none.
  int BindToArea(std::uint32_t part, std::int32_t page);
  // The text of the engine's start location.
  int BindToEngineStart();
  // A text given by the caller (not owned).
  void BindText(KeisenOperationText* text) {
    text_ = text;
    lines_ = text;
  }
  void BindLines(KeisenOperationLines* lines) { lines_ = lines; }
  // Raised by an operation whose rows the table code refitted itself.
  void SetBulkEditMark(bool on) { bulkEditMark_ = on; }

  [[nodiscard]] std::int32_t GetError() const { return error_; }
  [[nodiscard]] KeisenOperationText* Text() const { return text_; }
  // The smallest first line of the ruled cells that cross the line; kHigh when none.
  [[nodiscard]] std::int32_t FirstLineOfCrossingCells(std::int32_t line);

 protected:
  // A grid view failed: its error becomes the operation's.
  int Failed(const CKeisenGrid& view);
  int Fail(std::int32_t code) {
    error_ = code;
    return 0;
  }
  // The row written back: with a line left its cells refitted (drawing:
  // the line's indent record goes) and stored, else the row removed.
  int StoreRow(CKeisenGrid& view, bool drawing);
  // Reads the view's row when its line is a ruled-line line.
  void ReadIfRuled(CKeisenGrid& view);
  [[nodiscard]] bool LineMissing(std::int32_t line);
  // The line lies at or below the last placed line of a frame whose ruled
  // cells run on unplaced: rows there cannot be changed safely.
  [[nodiscard]] bool AmongUnplacedCells(std::int32_t line);

  std::int32_t error_ = 0;
  KeisenOperationTextSource* source_ = nullptr;
  CKeisenEngine* engine_ = nullptr;
  CKeisenMakeEngine* makeEngine_ = nullptr;
  CKeisenModifyEngine* modifyEngine_ = nullptr;
  std::unique_ptr<KeisenOperationText> ownedText_;
  KeisenOperationText* text_ = nullptr;
  KeisenOperationLines* lines_ = nullptr;
  std::uint32_t part_ = 0;
  std::int32_t page_ = -1;
  std::int32_t box_[4] = {-1, -1, -1, -1};
  bool fullRefresh_ = false;
  bool reformatOption_ = false;
  bool bulkEditMark_ = false;
  bool composeReset_ = false;
  bool topMissing_ = false;
  bool topBeyond_ = false;
  bool bottomMissing_ = false;
  bool bottomBeyond_ = false;
  std::int32_t lowestFirstLine_ = kLow;
  std::int32_t highestLine_ = kHigh;
  std::int32_t lastToReformat_ = kLow;
};

}  // namespace mavo::ovmavo
