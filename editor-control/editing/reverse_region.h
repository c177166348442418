#pragma once
// The reverse (highlight) display of a range or of another selection: the
// rectangles, in page coordinates, that cover its lines or runs, handed to an
// overlay feedback of the pane. Line rectangles are kept per line so that a
// range that grows or shrinks recomputes only the lines entering or leaving
// it. Owned by the range (or the selection) it shows.

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "editor-control/editing/edit_location.h"
#include "editor-control/editing/reverse_rect_list.h"

namespace mavo::ovmavo {

class CEditPublic;
class CEditText;
class ReverseFeedback;

// A point in page coordinates (the corners of a block).
struct RegionPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// A stretch of text on one or more lines, by line and position.
struct RegionPiece {
  std::int32_t line = -1;
  std::int32_t start = -1;
  std::int32_t endLine = -1;
  std::int32_t end = -1;
};

class CReverseRegion {
 public:
  static constexpr int kColumnCacheSize = 20;
  // Kinds of a computation.
  static constexpr int kNoKind = 0;
  static constexpr int kRuns = 1;
  static constexpr int kLines = 2;
  static constexpr int kBlock = 3;
  static constexpr int kToEnd = 4;  // whole lines to the text's end
  static constexpr int kPieces = 5;
  // The kind of feedback the overlay list is asked for.
  static constexpr int kFeedbackKind = 6;
  // What one line's rectangle answers.
  static constexpr int kLineFailed = 0;
  static constexpr int kLineDone = 1;
  static constexpr int kLineSkipped = 2;

  explicit CReverseRegion(CEditPublic* engine);
  ~CReverseRegion();
  CReverseRegion(const CReverseRegion&) = delete;
  CReverseRegion& operator=(const CReverseRegion&) = delete;

  // Null makes a text of the region's own; 0 when it cannot be made.
  [[nodiscard]] int AttachText(CEditText* text);
  CEditText* Text() const { return text_; }
  void ResetCache();
  int Reset();
  // Columns of a line (its last character column + 1), from the cache of 20 lines.
  [[nodiscard]] std::int32_t GetColumnCount(std::int32_t line);
  // Builds the rectangles of one kind between two locations (corner points
  // for a block) and shows them unless held; 0 when it fails.
  [[nodiscard]] int Compute(int kind, const CEditLocation& low, const CEditLocation& high,
                            const RegionPoint* p = nullptr, const RegionPoint* q = nullptr);
  [[nodiscard]] int ComputeLines(const CEditLocation& low, const CEditLocation& high) {
    return Compute(kLines, low, high);
  }
  // 0 without a feedback.
  [[nodiscard]] int Hide();
  // Clears the hold and shows the overlay; 0 without a feedback.
  [[nodiscard]] int Show();
  int ReleaseFeedback();
  void SetHold(bool hold) { hold_ = hold; }
  [[nodiscard]] bool IsHeld() const { return hold_; }
  // The pieces of a type-5 region: one rectangle per stretch, built and shown
  // as Compute does; 0 when it fails.
  [[nodiscard]] int SetPieces(const CEditLocation& at, const std::vector<RegionPiece>& pieces);
  // The runs from start to end of a part (and the box, in page coordinates
  // on the start's page, when given) join what the region shows; 0 when a
  // line cannot be measured, the region then as it was.
  [[nodiscard]] int AddStretch(std::uint16_t part, std::int32_t start, std::int32_t end, const ReverseRecord* box);
  // A hit shown as the runs from start to end (the end after its last unit)
  // of a part in place of what the region showed. A scroll option other than
  // 0 first brings the start line's run into the caret's pane with that
  // option; positions the scroll moved (a layout on the way) are followed
  // through a tracked range. 0 when an end is on no line or a line cannot be
  // measured.
  [[nodiscard]] int SetTextRange(std::uint16_t part, std::int32_t start, std::int32_t end, int scroll);

  const CReverseRectList& Rects() const { return rects_; }
  CReverseRectList& MutableRects() { return rects_; }
  [[nodiscard]] int LastKind() const { return kind_; }
  [[nodiscard]] std::int32_t FirstLine() const { return firstLine_; }
  [[nodiscard]] std::int32_t LastLine() const { return lastLine_; }
  [[nodiscard]] std::int32_t FirstColumn() const { return firstColumn_; }
  [[nodiscard]] std::int32_t LastColumn() const { return lastColumn_; }
  // What the list covers now, for the next incremental build.
  void SetCovered(std::int32_t first, std::int32_t last, std::int32_t firstColumn, std::int32_t lastColumn) {
    firstLine_ = first;
    lastLine_ = last;
    firstColumn_ = firstColumn;
    lastColumn_ = lastColumn;
  }
  // Lines from this one on are measured again by the next run build.
  void KeepLinesBefore(std::int32_t line);
  // The page a region in an area of kind 9 is drawn on; -1 for the line's own.
  [[nodiscard]] std::int32_t FixedPage() const { return fixedPage_; }
  [[nodiscard]] std::uint16_t PartNumber() const { return part_; }
  // Lines a whole-lines build of the main text covered, 16 to a 32-bit word.
  void EnsureLineMarks() { marksMade_ = true; }
  void MarkLine(std::int32_t line);
  // 0 without marks or for a line past them.
  [[nodiscard]] bool IsLineMarked(std::int32_t line) const;
  [[nodiscard]] const std::vector<std::uint32_t>& LineMarkWords() const { return marks_; }
  // Partial mode: while set, lines not laid out yet are skipped, not laid out.
  [[nodiscard]] bool IsPartial() const { return result_ == 1; }
  ReverseFeedback* Feedback() const { return feedback_; }
  // Lines whose rectangle was computed since the region was made.
  [[nodiscard]] std::int32_t ComputedLines() const { return computedLines_; }
  // 1 in partial mode (whole lines of the main text): lines not laid out are
  // skipped; cleared at the start of every build.
  [[nodiscard]] std::int32_t ResultValue() const { return result_; }
  void SetResultValue(std::int32_t value) { result_ = value; }

  // One line's rectangle (empty for a line not shown), in page coordinates,
  // with its hint; kLineSkipped when the line is left out.
  [[nodiscard]] int ComputeLineRect(std::int32_t line, std::int32_t fixedPage, ReverseRecord& out);

 private:
  [[nodiscard]] bool EnsureFeedback(const CEditLocation& low);
  [[nodiscard]] int BuildLines(std::int32_t first, std::int32_t last);
  [[nodiscard]] bool IsLineShown(std::int32_t line);
  [[nodiscard]] bool IsLineUnformatted(std::int32_t line) const;

  CEditPublic* engine_;
  std::array<std::pair<std::int32_t, std::int32_t>, kColumnCacheSize> cache_{};
  std::int32_t cacheIndex_ = 0;
  CReverseRectList rects_;
  int kind_ = kNoKind;
  std::int32_t firstLine_ = -1;
  std::int32_t lastLine_ = -1;
  std::int32_t firstColumn_ = -1;
  std::int32_t lastColumn_ = -1;
  std::vector<std::uint32_t> marks_;
  bool marksMade_ = false;
  bool hold_ = false;
  std::unique_ptr<CEditText> ownText_;
  CEditText* text_ = nullptr;
  ReverseFeedback* feedback_ = nullptr;
  std::int32_t feedbackDraft_ = 0;
  std::int32_t feedbackDraftFootnote_ = 0;
  std::int32_t result_ = 0;
  std::uint16_t part_ = 0;
  std::int32_t fixedPage_ = -1;
  std::int32_t computedLines_ = 0;
};

}  // namespace mavo::ovmavo
