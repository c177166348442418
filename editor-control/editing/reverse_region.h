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

class CReverseRegion {
 public:
  static constexpr int kColumnCacheSize = 20;
  // Kinds of a computation.
  static constexpr int kNoKind = 0;
  static constexpr int kRuns = 1;
  static constexpr int kLines = 2;
  static constexpr int kBlock = 3;
  static constexpr int kToEnd = 4;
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
  int ReleaseFeedback();
  void SetHold(bool hold) { hold_ = hold; }

  const CReverseRectList& Rects() const { return rects_; }
  CReverseRectList& MutableRects() { return rects_; }
  [[nodiscard]] int LastKind() const { return kind_; }
  [[nodiscard]] std::int32_t FirstLine() const { return firstLine_; }
  [[nodiscard]] std::int32_t LastLine() const { return lastLine_; }
  ReverseFeedback* Feedback() const { return feedback_; }
  // Lines whose rectangle was computed since the region was made.
  [[nodiscard]] std::int32_t ComputedLines() const { return computedLines_; }
  // Set to 1 by the caret engine's builders: incomplete lines are then skipped.
  [[nodiscard]] std::int32_t ResultValue() const { return result_; }
  void SetResultValue(std::int32_t value) { result_ = value; }

  // One line's rectangle (empty for a line not shown), in page coordinates,
  // with its hint; kLineSkipped when the line is left out.
  [[nodiscard]] int ComputeLineRect(std::int32_t line, std::int32_t fixedPage, ReverseRecord& out);

 private:
  [[nodiscard]] bool EnsureFeedback(const CEditLocation& low);
  [[nodiscard]] int BuildLines(std::int32_t first, std::int32_t last);
  [[nodiscard]] bool IsLineShown(std::int32_t line);

  CEditPublic* engine_;
  std::array<std::pair<std::int32_t, std::int32_t>, kColumnCacheSize> cache_{};
  std::int32_t cacheIndex_ = 0;
  CReverseRectList rects_;
  int kind_ = kNoKind;
  std::int32_t firstLine_ = -1;
  std::int32_t lastLine_ = -1;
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
