#pragma once
// Which paragraphs of the main text the outline and summary displays show:
// a position is in the summary (list 1 of the summary ranges) or in a range
// the user expanded below the display level (list 2); expanding and
// collapsing the paragraphs under a heading edit list 2. A short-lived value
// made where needed; neither the model nor the view is owned.

#include <cstdint>

namespace mavo::ovmavo {

class ActiveViewState;
class CDocumentModel;
class CSummaryRangeTable;
class CTextStore;
struct SummaryRange;

// Outline rank of a paragraph: 1 the top level, 0 none.
struct ParagraphRank {
  bool hasRecord = false;  // the paragraph begins with a record block
  std::int32_t rank = 0;
};

class CParagraphFilterBase {
 public:
  CParagraphFilterBase() = default;
  virtual ~CParagraphFilterBase() = default;
  CParagraphFilterBase(const CParagraphFilterBase&) = delete;
  CParagraphFilterBase& operator=(const CParagraphFilterBase&) = delete;

  // 0 without a model; takes its summary ranges as they are, without making them.
  [[nodiscard]] int Init(CDocumentModel* model, ActiveViewState* view = nullptr);

 protected:
  CDocumentModel* model_ = nullptr;
  ActiveViewState* view_ = nullptr;
};

class CParagraphFilter : public CParagraphFilterBase {
 public:
  static constexpr std::uint16_t kSummary = 1;
  static constexpr std::uint16_t kExpanded = 2;
  static constexpr std::int32_t kDeepestRank = 8;

  [[nodiscard]] int AddRange(std::int32_t start, std::int32_t end, std::uint16_t key);
  const SummaryRange* GetRange(std::int32_t index, std::uint16_t key);
  [[nodiscard]] std::int32_t GetCount(std::uint16_t key);
  // A document without summary ranges counts as summary throughout.
  [[nodiscard]] int IsInRange(std::int32_t position, std::uint16_t key);
  [[nodiscard]] std::int32_t FindRange(std::int32_t position, std::uint16_t key);
  // -1 without a table.
  [[nodiscard]] int IsRangeStart(std::int32_t position, std::uint16_t key);
  // The model deletes the table once it holds no list.
  void RemoveList(std::uint16_t key);
  void RemoveRangeAt(std::uint16_t key, std::int32_t index);
  void RemoveRangeAtPosition(std::int32_t position, std::uint16_t key);

  // Shows the next level below the heading at position; 1 when paragraphs were added.
  [[nodiscard]] int ExpandLevel(std::int32_t position);
  // Hides again what was expanded under the heading of position; 1 when ranges went.
  [[nodiscard]] int CollapseLevel(std::int32_t position);
  void CollapseAll() { RemoveList(kExpanded); }
  // Each expanded range ends where the paragraph of its start ends.
  void RefreshExpandedEnds();
  [[nodiscard]] int AddFinalUnit();

  // The paragraph starting at pos (see ParagraphRank).
  ParagraphRank RankAt(std::int32_t pos);

  // Closes the draft footnote area of the active view.
  void ResetViewFilter();

 private:
  // The outline rank byte of the style format with that key (0 = none).
  [[nodiscard]] std::int32_t StyleOutlineRank(std::uint16_t styleKey) const;
  CSummaryRangeTable* Table(bool create);
  CTextStore* MainText() const;
  [[nodiscard]] std::int32_t ViewLevel() const;
  // Past the element tags (kind 0) that stand at pos.
  [[nodiscard]] std::int32_t SkipElementTags(CTextStore& store, std::int32_t pos) const;
  // A part close unit or a part open tag where a paragraph begins.
  [[nodiscard]] bool IsPartBoundary(CTextStore& store, std::int32_t pos) const;
  [[nodiscard]] bool IsHeading(const ParagraphRank& r, std::int32_t level) const {
    return r.hasRecord && r.rank > 0 && r.rank <= level;
  }
};

}  // namespace mavo::ovmavo
