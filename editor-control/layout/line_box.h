#pragma once
// The composer's work line: the display cells of the line being composed or
// loaded. The composer owns its work lines.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace mavo::ovmavo {

struct LayoutCell {
  // Flags.
  static constexpr std::uint32_t kNoSpacingAfter = 0x1;
  static constexpr std::uint32_t kFixed = 0x2;
  static constexpr std::uint32_t kNoBreakAfter = 0x4;
  static constexpr std::uint32_t kSameElementFollows = 0x8;
  static constexpr std::uint32_t kLineSizeHeight = 0x10;
  static constexpr std::uint32_t kJapaneseLatinSwitch = 0x20;
  static constexpr std::uint32_t kJapaneseDigitSwitch = 0x40;
  static constexpr std::uint32_t kClassSpacingAdded = 0x80;
  static constexpr std::uint32_t kInterWordSpace = 0x100;
  static constexpr std::uint32_t kFill = 0x200;
  static constexpr std::uint32_t kGridFiller = 0x400;
  static constexpr std::uint32_t kNotFullWidth = 0x800;
  static constexpr std::uint32_t kProportional = 0x1000;
  static constexpr std::uint32_t kShowLineEnd = 0x2000;
  static constexpr std::uint32_t kHyphenPointAfter = 0x4000;
  static constexpr std::uint32_t kFullWidth = 0x8000;
  static constexpr std::uint32_t kPresence2 = 0x10000;
  static constexpr std::uint32_t kPresence3 = 0x20000;
  static constexpr std::uint32_t kElementStart = 0x40000;
  static constexpr std::uint32_t kRubyBaseStart = 0x80000;
  static constexpr std::uint32_t kFormatStart = 0x100000;
  static constexpr std::uint32_t kFormatEnd = 0x200000;
  static constexpr std::uint32_t kFieldCell = 0x400000;
  static constexpr std::uint32_t kGeneratedText = 0x800000;
  static constexpr std::uint32_t kClipped = 0x1000000;
  static constexpr std::uint32_t kDecorationPageNumber = 0x2000000;
  static constexpr std::uint32_t kCellContinues = 0x4000000;
  static constexpr std::uint32_t kHalfTerminator = 0x40000000;
  static constexpr std::uint32_t kZeroWidth = 0x80000000;
  // Punctuation side and state.
  static constexpr std::uint8_t kSpaceBefore = 1;
  static constexpr std::uint8_t kSpaceAfter = 2;
  static constexpr std::uint8_t kSpaceBoth = 3;
  static constexpr std::uint8_t kPunctuationSpaced = 1;
  static constexpr std::uint8_t kPunctuationCompressed = 2;
  static constexpr std::uint8_t kPunctuationReleased = 3;

  // Gives up the cell's built-in half space at once; answers minus the amount.
  [[nodiscard]] std::int32_t ReleasePunctuationSpace();
  // Takes at most n of the compressible half space; answers what was taken.
  [[nodiscard]] std::int32_t CompressPunctuationSpace(std::int32_t n);
  // Space before + width + space after + pitch correction.
  [[nodiscard]] std::int32_t FullAdvance() const { return spaceBefore + width + spaceAfter + pitchCorrection; }

  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t x = 0;
  std::int32_t glyphTop = 0;
  std::int32_t baseLine = 0;
  std::uint16_t code = 0;
  std::int16_t font = 0;
  std::int32_t position = -1;
  std::int32_t spaceBefore = 0;
  std::int32_t spaceAfter = 0;
  std::int32_t letterSpacing = 0;
  std::int32_t pitchCorrection = 0;
  std::int16_t baseShift = 0;
  std::int16_t rotation = 0;
  std::uint8_t placed = 0;
  std::uint8_t placement = 0;
  std::uint8_t punctuationSide = 0;
  std::uint8_t punctuationState = 0;
  std::int32_t punctuationAmount = 0;
  std::int16_t elementKind = 0;
  std::int32_t depth = 0;
  std::int32_t segment = 0;
  std::uint32_t flags = 0;
};

class CLineComposer;

// A blocked interval of a loaded line: what stands there and where.
struct LineObstacle {
  std::int32_t id = 0;
  std::int32_t left = 0;
  std::int32_t right = 0;
};

class CLineBox {
 public:
  static constexpr std::int32_t kMaxCapacity = 514;
  // Load flags.
  static constexpr std::uint32_t kLoadRaw = 0x1;
  static constexpr std::uint32_t kLoadGrid = 0x10;
  static constexpr std::uint32_t kLoadGridFiller = 0x100;
  static constexpr std::uint32_t kLoadFieldValues = 0x200;
  static constexpr std::uint32_t kLoadFieldValuesToo = 0x400;
  static constexpr std::uint32_t kLoadRefreshFields = 0x1000;

  // Growth mode 1, 2 or another value; the first capacity and the step.
  explicit CLineBox(int growthMode, CLineComposer* owner = nullptr);

  // Cell i is element i + 1; null at or above the cell count.
  [[nodiscard]] LayoutCell* GetCell(std::int32_t index) {
    return index < 0 || index >= cellCount_ ? nullptr : &cells_[static_cast<std::size_t>(index) + 1];
  }
  [[nodiscard]] const LayoutCell* GetCell(std::int32_t index) const {
    return index < 0 || index >= cellCount_ ? nullptr : &cells_[static_cast<std::size_t>(index) + 1];
  }
  // From first on while the cells' positions do not pass position; the
  // index whose position is position, -1 when passed.
  [[nodiscard]] std::int32_t FindCellOfPosition(std::int32_t first, std::int32_t position) const;

  // Every cell cleared; the cell count becomes capacity - 1.
  void Clear();
  // A writer at cell index; grows the array when it reaches capacity - 3.
  // Cells up to the highest index reserved are cleared by the next Clear.
  // False when it may not grow further.
  [[nodiscard]] bool Reserve(std::int32_t index) {
    // Asked for every cell placed: the room is grown a few cells ahead.
    constexpr std::int32_t kGrowthAt = 3;
    if (index >= capacity_ - kGrowthAt && !Grow()) return false;
    written_ = std::max(written_, index + 1);
    return true;
  }
  [[nodiscard]] bool Grow();

  [[nodiscard]] std::int32_t Capacity() const { return capacity_; }
  [[nodiscard]] std::int32_t CellCount() const { return cellCount_; }
  void SetCellCount(std::int32_t n) { cellCount_ = n; }
  [[nodiscard]] std::int32_t TextCellCount() const { return textCellCount_; }
  void SetTextCellCount(std::int32_t n) { textCellCount_ = n; }
  [[nodiscard]] int GrowthMode() const { return growthMode_; }
  [[nodiscard]] bool HasFill() const { return fill_; }
  void SetFill(bool fill) { fill_ = fill; }
  [[nodiscard]] std::int32_t LoadedLine() const { return loadedLine_; }
  void SetLoadedLine(std::int32_t line) { loadedLine_ = line; }
  // What the cells hold: a line, the ruby text of one base, or the
  // content of one unit laid out apart.
  enum LoadKind : int { kLoadedLine = 0, kLoadedRubyText = 1, kLoadedUnitContent = 2 };
  [[nodiscard]] int GetLoadKind() const { return loadKind_; }
  void SetLoadKind(int kind) { loadKind_ = kind; }
  // The ruby bases laid out into this work line.
  [[nodiscard]] std::int32_t RubyCount() const { return rubyCells_; }
  void CountRuby() { ++rubyCells_; }
  // The units laid out here whose content is laid out apart (unit 6).
  [[nodiscard]] std::int32_t UnitContentCount() const { return contentCells_; }
  void CountUnitContent() { ++contentCells_; }

  // Lays the composed line out again into this work line, for display;
  // mode 1 refreshes the line's automatic fields first. 1 when the line
  // is loaded (also when it was already, with the same flags); 0 without
  // a composer.
  [[nodiscard]] int LoadLine(std::int32_t line, int mode, std::uint32_t flags);
  // The ruby text of the n-th ruby base of the line loaded here, laid out
  // at half size over its base into the composer's second work line; that
  // line, or null when there is no such base or nothing to lay out.
  [[nodiscard]] CLineBox* LoadRubyText(std::int32_t n);
  // The content of the n-th unit 6 of the line loaded here, laid out from
  // the unit's place into the composer's second work line; that line, or
  // null when there is no such unit or it has no content.
  [[nodiscard]] CLineBox* LoadUnitContent(std::int32_t n);
  [[nodiscard]] std::uint32_t LoadFlags() const { return static_cast<std::uint32_t>(loadFlags_); }
  void SetLoadFlags(std::uint32_t flags) { loadFlags_ = static_cast<std::int32_t>(flags); }
  [[nodiscard]] bool IsRelaid() const { return relaid_; }
  void SetRelaid(bool relaid) { relaid_ = relaid; }
  [[nodiscard]] std::int32_t LayoutPage() const { return layoutPage_; }
  void SetLayoutPage(std::int32_t page) { layoutPage_ = page; }
  [[nodiscard]] std::int32_t MergeRecord() const { return mergeRecord_; }
  void SetMergeRecord(std::int32_t record) { mergeRecord_ = record; }
  [[nodiscard]] std::int32_t SmallestTop() const { return smallestTop_; }
  [[nodiscard]] std::int32_t LargestBottom() const { return largestBottom_; }
  void SetExtent(std::int32_t top, std::int32_t bottom) {
    smallestTop_ = top;
    largestBottom_ = bottom;
  }
  std::vector<LineObstacle>& Obstacles() { return obstacles_; }
  const std::vector<LineObstacle>& Obstacles() const { return obstacles_; }

 private:
  [[nodiscard]] std::int32_t Step() const;

  int growthMode_;
  int loadKind_ = 0;
  CLineComposer* owner_;
  std::vector<LayoutCell> cells_;  // element 0 is the header cell
  std::int32_t capacity_ = 0;
  std::int32_t written_ = 0;  // cells from here on are still clear
  std::int32_t counter_ = 0;
  std::int32_t cellCount_ = 0;
  std::int32_t textCellCount_ = 0;
  std::int32_t rubyCells_ = 0;
  std::int32_t contentCells_ = 0;
  std::int32_t loadedLine_ = -1;
  std::int32_t loadFlags_ = -1;
  std::int32_t layoutPage_ = -1;
  std::int32_t mergeRecord_ = -1;
  std::int32_t smallestTop_ = 0;
  std::int32_t largestBottom_ = 0;
  bool fill_ = false;
  bool relaid_ = false;
  std::vector<LineObstacle> obstacles_;
};

}  // namespace mavo::ovmavo
