#pragma once
// Sorting the lines of a block range by a key read between the block's left
// and right columns: the lines are rewritten in the new order, each one a
// paragraph of its own, inside one undo step.

#include <cstdint>
#include <memory>
#include <string>

namespace mavo::ovmavo {

class CEditPublic;
class CEditText;
class CRangeUnit;
class CSortLineList;
class CUndoManager;
struct SortLineItem;

class CLineSortEngine {
 public:
  // Result codes.
  static constexpr std::int32_t kFailed = 0x0101000A;
  static constexpr std::int32_t kSpecialLine = 0x0101292B;
  static constexpr std::int32_t kHiddenLine = 0x0101292C;
  static constexpr std::int32_t kNotBlock = 0x0101292D;
  static constexpr std::int32_t kWrongArea = 0x0101292E;
  static constexpr std::int32_t kCarryOver = 0x0101292F;
  static constexpr std::int32_t kLinesBecomeParagraphs = 0x01012934;
  static constexpr std::int32_t kNoKey = 0x01012938;
  static constexpr std::int32_t kNoNumericKey = 0x01012939;
  // Enabled-state commands.
  static constexpr std::int32_t kSortByCodeCommand = 702;
  static constexpr std::int32_t kSortByNumberCommand = 703;
  // Sort flags.
  static constexpr std::uint32_t kSplitsParagraphs = 0x1;
  static constexpr std::uint32_t kOrderChanged = 0x2;
  static constexpr std::uint32_t kCarriesFootnotes = 0x4;
  // order 1 sorts descending.
  static constexpr std::int32_t kDescending = 1;

  CLineSortEngine(CEditPublic& engine, CRangeUnit& range);
  ~CLineSortEngine();
  CLineSortEngine(const CLineSortEngine&) = delete;
  CLineSortEngine& operator=(const CLineSortEngine&) = delete;

  // 0 when sorted (or nothing changed), else a result code.
  [[nodiscard]] std::int32_t Run(std::int32_t kind, std::int32_t order);
  // 0 when the sort can run, kLinesBecomeParagraphs when it can but splits
  // paragraphs, else the code of the first failing check. Changes nothing.
  [[nodiscard]] std::int32_t Query(std::int32_t command);
  [[nodiscard]] std::uint32_t SortFlags() const { return sortFlags_; }

 private:
  [[nodiscard]] bool Validate(std::int32_t kind);
  // Items go to the list when there is one; false with status_ set on a refusal.
  [[nodiscard]] bool CollectItems(std::int32_t kind, CSortLineList* list);
  // False when the key cannot be read.
  [[nodiscard]] bool ReadKey(std::int32_t kind, std::int32_t start, std::int32_t end, SortLineItem& item,
                             bool& hasCharacters);
  [[nodiscard]] bool IsFixedRuledLine(std::int32_t line, std::int32_t start, std::int32_t end);
  void ColumnSpan(std::int32_t line, std::int32_t& start, std::int32_t& end);
  [[nodiscard]] bool BeginsParagraph(std::int32_t line);
  [[nodiscard]] std::int32_t LineEndPosition(std::int32_t line);
  [[nodiscard]] bool Apply(CUndoManager* log);
  [[nodiscard]] bool RewriteInNewOrder(std::int32_t& change);
  [[nodiscard]] bool SplitInPlace(std::int32_t& change);
  [[nodiscard]] bool CopyLine(std::int32_t from, std::int32_t to, std::int32_t at, std::int32_t& inserted);
  [[nodiscard]] bool EndParagraph(std::int32_t lastUnit, std::int32_t& inserted);
  [[nodiscard]] bool CopyParagraphBlockOf(std::int32_t line, std::int32_t at, std::int32_t& inserted);

  CEditPublic& engine_;
  CRangeUnit& range_;
  std::unique_ptr<CEditText> text_;
  std::unique_ptr<CSortLineList> list_;
  std::int32_t firstLine_ = -1;
  std::int32_t lastLine_ = -1;
  std::int32_t leftColumn_ = 0;
  std::int32_t rightColumn_ = 0;
  std::int32_t status_ = kFailed;
  std::uint32_t sortFlags_ = 0;
};

}  // namespace mavo::ovmavo
