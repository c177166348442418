#pragma once
// The outline rank of paragraphs (paragraph record 80) and the folding of the
// outline under the caret. Made for one call; ranks live in the paragraphs,
// folds in the document's summary ranges.

#include <cstdint>
#include <functional>

namespace mavo::ovmavo {

class AttributeSource;
class CDocumentModel;
class CEditPublic;
class CEditParagraph;

// A paragraph as the display filter judges it: its start, its rank (record
// 80's level, -1 without one) and whether it ends the text.
struct ParagraphFacts {
  std::int32_t position = -1;
  std::int32_t rank = -1;
  bool lastOfText = false;
};
// Whether the view shows a paragraph.
using ParagraphShownTest = std::function<bool(const ParagraphFacts&)>;

// What the outline code needs of the caret.
class OutlineCaret {
 public:
  virtual ~OutlineCaret() = default;
  [[nodiscard]] virtual std::uint16_t PartNumber() const = 0;
  [[nodiscard]] virtual std::int32_t Line() const = 0;
  [[nodiscard]] virtual int AreaKind() = 0;
  // Places the caret on a line of its part; 1 placed.
  [[nodiscard]] virtual int PlaceAtLine(std::int32_t line) = 0;
};

class COutlineRank {
 public:
  static constexpr int kBodyColumn = 2;
  static constexpr int kRankCode = 161;

  COutlineRank(CDocumentModel* model, CEditPublic* engine, OutlineCaret& caret)
      : model_(model), engine_(engine), caret_(caret) {}

  // The rank of the caret's paragraph (0 body text) in a body column; -1
  // in any other area or when it cannot be read.
  [[nodiscard]] std::int32_t GetRank(AttributeSource& paragraphs);
  // Fold or unfold the outline under the caret's paragraph; 1 when the caret
  // was moved after it, 0 when nothing was done (or the first paragraph folded).
  [[nodiscard]] int Collapse();
  [[nodiscard]] int Expand();
  // Puts the caret on the first line of the next (direction > 0) or previous
  // paragraph of its part that the view shows; 1 moved, 0 none.
  [[nodiscard]] int MoveToShownParagraph(int direction, const ParagraphShownTest& shown);
  // The ranks of the paragraphs of a part's lines first..last: a level of
  // 1-7 with its rank format, 0 removes them; a shift of -7..7 but 0 moves
  // the ranked ones. 0 when refused or the paragraph engine did nothing.
  static constexpr std::int32_t kMostLevel = 7;
  [[nodiscard]] static int SetRangeRank(CEditParagraph& paragraphs, std::uint16_t part, std::int32_t first,
                                        std::int32_t last, std::int32_t level);
  // The caret paragraph's rank: level 0-7 (0 removes it), in a body column
  // only. 0 when refused.
  [[nodiscard]] int SetCaretRank(CEditParagraph& paragraphs, std::int32_t level);
  // One level up or down, cycling through the paragraph style's own level
  // and body text. 0 when refused.
  [[nodiscard]] int RankUp(CEditParagraph& paragraphs);
  [[nodiscard]] int RankDown(CEditParagraph& paragraphs);
  // The deepest level the main text's paragraphs use (their rank, else
  // their style format's level, else their rank format's); -1 when none.
  [[nodiscard]] std::int32_t FindDeepestRank();
  [[nodiscard]] static int ShiftRangeRanks(CEditParagraph& paragraphs, std::uint16_t part, std::int32_t first,
                                           std::int32_t last, std::int32_t delta);

 private:
  // The caret paragraph's first line and start position; false when the
  // panes or the caret's area do not allow folding.
  [[nodiscard]] bool CaretParagraph(std::int32_t& firstLine, std::int32_t& start);
  // The caret paragraph's rank (0 none) and its style format's own level
  // (0 none); false when the caret is in no body column or past the text.
  [[nodiscard]] bool CaretLevels(std::int32_t& rank, std::int32_t& styleLevel, bool& styled);
  [[nodiscard]] int SetCaretLevel(CEditParagraph& paragraphs, std::int32_t level);
  CDocumentModel* model_;
  CEditPublic* engine_;
  OutlineCaret& caret_;
};

}  // namespace mavo::ovmavo
