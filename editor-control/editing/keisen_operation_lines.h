/*
 * Declares the bridge between ruled-line operations, which think in lines and cells, and the
 * editing engine's text. A CEditKeisenTextSource opens one CEditTextKeisenArea per request; the
 * area owns its edit text and serves cell access, line layout and text changes from it. The cell
 * and line helpers borrow that same edit text, so a line set through one of them is also the
 * current line for the others.
 */
#pragma once
// The lines of a ruled-line operation, laid out through the editing
// engine's line walker of the operation's text part, and the text of a part
// as the operations change it.

#include <memory>

#include "editor-control/editing/keisen_line_cells.h"
#include "editor-control/rulelines/keisen_operation.h"

namespace mavo::ovmavo {

class CEditPublic;
class CEditText;
class LayoutFrames;

// Borrows an edit text and passes layout requests on to it; without a text flow the compose calls
// do nothing and ReformatLines answers 0.
class CEditTextKeisenLines final : public KeisenOperationLines {
 public:
  explicit CEditTextKeisenLines(CEditText& text) : text_(text) {}
  void SetComposeFlag(int value) override;
  void ResetComposeMark() override;
  [[nodiscard]] int ReformatLines(std::int32_t first, std::int32_t last) override;

 private:
  // Must outlive this object, which does not own it.
  CEditText& text_;
};

// One part's text on an edit text of its own.
class CEditTextKeisenArea final : public KeisenOperationText {
 public:
  // frames: how the document's frames are anchored (null: none float).
  CEditTextKeisenArea(std::unique_ptr<CEditText> text, const LayoutFrames* frames);
  // Defined in the source file, where CEditText is a complete type, as destroying the unique_ptr
  // requires.
  ~CEditTextKeisenArea() override;

  // The reference points into this area and ends with it.
  KeisenFitText& Cells() override { return cells_; }
  void SetComposeFlag(int value) override { lines_.SetComposeFlag(value); }
  void ResetComposeMark() override { lines_.ResetComposeMark(); }
  [[nodiscard]] int ReformatLines(std::int32_t first, std::int32_t last) override {
    return lines_.ReformatLines(first, last);
  }
  [[nodiscard]] std::int32_t LastTextLine() override;
  [[nodiscard]] std::int32_t LineOfPosition(std::int32_t position) override;
  [[nodiscard]] bool IsKeisenLine(std::int32_t line) override;
  [[nodiscard]] bool MayCarryRuledLines(std::int32_t line) override;
  [[nodiscard]] bool MakeLinesExist(std::int32_t line) override;
  [[nodiscard]] bool BreakParagraphAt(std::int32_t line) override;
  // moved reports whether the text was changed and is meaningful on failure too.
  [[nodiscard]] bool MoveFloatingAnchors(std::int32_t line, bool& moved) override;
  [[nodiscard]] bool InsertLinesAfter(std::int32_t line, std::int32_t count) override;
  [[nodiscard]] bool InsertLinesBefore(std::int32_t line, std::int32_t count) override;
  [[nodiscard]] bool DeleteLines(std::int32_t first, std::int32_t last) override;
  [[nodiscard]] bool IsTextLine(std::int32_t line) override;
  void RedrawLines(std::int32_t first, std::int32_t count) override;
  void RedrawAll() override;
  [[nodiscard]] bool HasLineRecord(std::int32_t line) override;
  [[nodiscard]] bool IsLineDetached(std::int32_t line) override;
  [[nodiscard]] bool IsSpecialLine(std::int32_t line) override;
  [[nodiscard]] bool HasSameLengthAsNext(std::int32_t line) override;
  // -1 when no ruled-line cells lie behind the placed lines.
  [[nodiscard]] std::int32_t UnplacedCellsLine() override;
  // Null when the document has no store of this kind; the caller has to check.
  [[nodiscard]] CKeisenManager* Pieces() override;
  [[nodiscard]] bool LocateColumn(std::int32_t line, std::int32_t column, KeisenLineSpot& out) override;
  void RelayoutPieces(std::int32_t line) override;

 private:
  // Has to stay declared before cells_ and lines_: members are initialised in this order, and both
  // take a reference to the edit text held here.
  std::unique_ptr<CEditText> text_;
  // Borrowed; when null, MoveFloatingAnchors moves nothing and reports success.
  const LayoutFrames* frames_ = nullptr;
  CEditTextKeisenCells cells_;
  CEditTextKeisenLines lines_;
};

// The texts of the parts of one editing engine.
class CEditKeisenTextSource final : public KeisenOperationTextSource {
 public:
  CEditKeisenTextSource(CEditPublic* engine, const LayoutFrames* frames) : engine_(engine), frames_(frames) {}
  [[nodiscard]] std::unique_ptr<KeisenOperationText> OpenText(std::uint32_t part, std::int32_t page) override;
  // The area is looked up from the part and the line together.
  [[nodiscard]] KeisenAreaFacts AreaOf(std::uint32_t part, std::int32_t line) override;
  void CancelRanges() override;

 private:
  // Borrowed and may be null; OpenText then answers null, AreaOf its defaults, and CancelRanges
  // does nothing.
  CEditPublic* engine_ = nullptr;
  const LayoutFrames* frames_ = nullptr;
};

}  // namespace mavo::ovmavo
