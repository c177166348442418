#pragma once
// The composed line and its horizontal pieces. Only the line composer writes
// them; painters, rulers, the caret and the cursors read them. The composer
// owns every record.

#include <cstdint>

#include "editor-control/layout/line_record_lists.h"

namespace mavo::ovmavo {

// One horizontal interval of a line: the free space between obstacles, or
// one ruled-line cell.
struct CLineSegment {
  static constexpr std::int32_t kNoCell = 0xFFFF;
  // Flags.
  static constexpr std::uint32_t kParagraphEnd = 0x1;
  static constexpr std::uint32_t kLineBreak = 0x2;
  static constexpr std::uint32_t kExplicitEnd = 0x4;
  static constexpr std::uint32_t kFitted = 0x8;
  static constexpr std::uint32_t kAligned = 0x10;
  static constexpr std::uint32_t kHyphenated = 0x20;
  static constexpr std::uint32_t kBlocked = 0x40;
  static constexpr std::uint32_t kLastText = 0x80;
  static constexpr std::uint32_t kInlineObject = 0x100;
  static constexpr std::uint32_t kCellTextEnds = 0x200;
  static constexpr std::uint32_t kCellAlignment = 0x400;
  static constexpr std::uint32_t kCellTextStarts = 0x800;
  static constexpr std::uint32_t kRealign = 0x1000;

  std::int32_t start = -1;
  std::int32_t intervalLeft = 0;
  std::int32_t intervalWidth = 0;
  std::int32_t textLeft = 0;
  std::int32_t textRight = 0;
  std::int32_t textStart = 0;
  std::int32_t textEnd = 0;
  std::int32_t cellIndex = kNoCell;
  std::uint16_t alignment = 0;
  // Its bits (above) fit in 16.
  std::uint16_t flags = 0;
};

// A ruled-line cell that a line crosses, linked to the same cell on the
// lines before and after by its reference.
struct LineKeisenCell {
  // Flags.
  static constexpr std::uint16_t kGrew = 0x2;
  static constexpr std::uint16_t kChangeMarks = 0x4 | 0x10;
  static constexpr std::uint16_t kNoEndMark = 0x8;
  static constexpr std::uint16_t kNoSegment = 0x800;
  static constexpr std::uint16_t kEndsWithEndMark = 0x1000;
  static constexpr std::uint16_t kTextEnded = 0x2000;
  static constexpr std::uint16_t kFirstPiece = 0x4000;
  static constexpr std::uint16_t kContinued = 0x8000;
  static constexpr std::int16_t kParagraphAlignment = 255;

  [[nodiscard]] bool HasColumns() const { return firstColumn < lastColumn; }

  std::int32_t headerLength = 0;
  std::int32_t textStart = 0;
  std::int32_t textEnd = 0;
  std::int32_t usedLength = 0;
  std::int16_t firstColumn = 0;
  std::int16_t lastColumn = 0;
  std::int16_t alignment = 255;
  std::uint16_t flags = 0;
  std::int32_t rowId = 0;
  std::int16_t cellNumber = 0;
};

// What a line of plain running text leaves at its default: spacing before
// and after it, its rule's spacing amount, a ruled-line depth at its start,
// what a later composition takes over, a page control's subtype, its
// paragraph style and the span of its intervals.
struct LineRareValues {
  std::int32_t pendingShift = 0;
  std::int32_t pendingUnits = 0;
  std::int32_t spaceBefore = 0;
  std::int32_t spaceAfter = 0;
  std::int32_t spacingValue = 0;
  std::int32_t startDepth = 0;
  std::int32_t intervalSpan = -1;
  std::uint16_t pageControlSubtype = 0xFFFF;
  std::uint16_t paragraphValue = 0xFFFF;
  bool operator==(const LineRareValues&) const = default;
};

class CLayoutLine {
 public:
  // State byte.
  static constexpr std::uint8_t kValid = 0;
  static constexpr std::uint8_t kPlaced = 1;
  static constexpr std::uint8_t kToCompose = 2;
  static constexpr std::uint16_t kNone16 = 0xFFFF;

  // Line flags.
  static constexpr std::uint32_t kAreaTop = 0x1;
  static constexpr std::uint32_t kParagraphStart = 0x2;
  static constexpr std::uint32_t kOverflow = 0x4;
  static constexpr std::uint32_t kPageControl = 0x8;
  static constexpr std::uint32_t kComment = 0x10;
  static constexpr std::uint32_t kContinuation = 0x20;
  static constexpr std::uint32_t kBreak11 = 0x40;
  static constexpr std::uint32_t kBreak12 = 0x80;
  static constexpr std::uint32_t kBreak13 = 0x100;
  static constexpr std::uint32_t kNotesHandedOver = 0x4000;
  static constexpr std::uint32_t kItemsPlaced = 0x8000;
  static constexpr std::uint32_t kParagraphSwitch = 0x200000;
  static constexpr std::uint32_t kColumnSetEnd = 0x400000;
  static constexpr std::uint32_t kStartEarlier = 0x800000;
  static constexpr std::uint32_t kAfterBulkRow = 0x1000000;
  static constexpr std::uint32_t kDraftHidden = 0x2000000;
  static constexpr std::uint32_t kStale = 0x4000000;
  // Presence bit i of the composer's presence record goes to this flag.
  static constexpr std::uint32_t kPresenceFlags[10] = {0, 0, 0x80000, 0x10000, 0x1000, 0x2000, 0x800, 0x200, 0x400,
                                                       0x100000};
  static constexpr std::uint32_t kPresence1Absent = 0x20000;
  static constexpr std::uint32_t kPresence0Absent = 0x40000;

  CLayoutLine() : segments(1) {}

  [[nodiscard]] CLineSegment* GetSegment(std::int32_t index);
  [[nodiscard]] const CLineSegment* GetSegment(std::int32_t index) const;
  [[nodiscard]] std::int32_t SegmentCount() const { return static_cast<std::int32_t>(segments.size()); }
  [[nodiscard]] std::int32_t StartPosition() const { return segments.front().start; }
  void SetStartPosition(std::int32_t pos) { segments.front().start = pos; }
  [[nodiscard]] bool HasParagraphEnd() const;
  [[nodiscard]] bool Has(std::uint32_t flag) const { return (flags & flag) != 0; }

  // The spacing amount of the line's rule: what separates it from the next.
  [[nodiscard]] std::int32_t GetSpacingExtra() const;
  // The top of the following line.
  [[nodiscard]] std::int32_t GetLineFeed() const;
  [[nodiscard]] std::int32_t GetLineSpan() const;
  [[nodiscard]] std::int32_t GetDraftAdvance() const;
  [[nodiscard]] std::int32_t GetNextDraftPosition() const;

  // Before composing: geometry cleared, only the flags that say where the
  // line stands are kept.
  void Reset();
  // Moves every stored text position by delta.
  void ShiftPositions(std::int32_t delta);

  [[nodiscard]] std::int32_t PendingShift() const { return rare_.Get().pendingShift; }
  void SetPendingShift(std::int32_t v) { rare_.Set(&LineRareValues::pendingShift, v); }
  [[nodiscard]] std::int32_t PendingUnits() const { return rare_.Get().pendingUnits; }
  void SetPendingUnits(std::int32_t v) { rare_.Set(&LineRareValues::pendingUnits, v); }
  [[nodiscard]] std::int32_t SpaceBefore() const { return rare_.Get().spaceBefore; }
  void SetSpaceBefore(std::int32_t v) { rare_.Set(&LineRareValues::spaceBefore, v); }
  [[nodiscard]] std::int32_t SpaceAfter() const { return rare_.Get().spaceAfter; }
  void SetSpaceAfter(std::int32_t v) { rare_.Set(&LineRareValues::spaceAfter, v); }
  [[nodiscard]] std::int32_t SpacingValue() const { return rare_.Get().spacingValue; }
  void SetSpacingValue(std::int32_t v) { rare_.Set(&LineRareValues::spacingValue, v); }
  [[nodiscard]] std::int32_t StartDepth() const { return rare_.Get().startDepth; }
  void SetStartDepth(std::int32_t v) { rare_.Set(&LineRareValues::startDepth, v); }
  [[nodiscard]] std::int32_t IntervalSpan() const { return rare_.Get().intervalSpan; }
  void SetIntervalSpan(std::int32_t v) { rare_.Set(&LineRareValues::intervalSpan, v); }
  [[nodiscard]] std::uint16_t SpacingMode() const { return spacingMode_; }
  void SetSpacingMode(std::uint16_t v) { spacingMode_ = v; }
  [[nodiscard]] std::uint16_t PageControlSubtype() const { return rare_.Get().pageControlSubtype; }
  void SetPageControlSubtype(std::uint16_t v) { rare_.Set(&LineRareValues::pageControlSubtype, v); }
  [[nodiscard]] std::uint16_t ParagraphValue() const { return rare_.Get().paragraphValue; }
  void SetParagraphValue(std::uint16_t v) { rare_.Set(&LineRareValues::paragraphValue, v); }

  EmptyCheapVector<LineKeisenCell> keisenCells;
  InlineOneVector<CLineSegment> segments;
  std::int32_t endPosition = -1;
  std::int32_t top = 0;
  std::int32_t height = 0;
  std::int32_t gap = 0;
  std::int32_t ascent = 0;
  std::int32_t alignedHeight = 0;
  std::int32_t charSize = 0;
  std::int32_t draftHeight = 0;
  std::int32_t draftAscent = 0;
  std::int32_t draftPosition = 0;
  std::int32_t widestExtent = 0;
  std::int32_t ratioChar = 0;
  std::int32_t ratioSpace = 0;
  std::int32_t columnWidth = 0;
  std::uint32_t flags = 0;
  std::uint8_t justification = 0;
  // Both take a few values; they share a byte, as a document holds a
  // record for each of its lines.
  std::uint8_t charAlignment : 4 = 0;
  std::uint8_t state : 4 = kToCompose;

 private:
  // A paragraph's rule holds for all its lines; the mode fills what the
  // record's alignment leaves over.
  std::uint16_t spacingMode_ = 0;
  EmptyCheapValues<LineRareValues> rare_;
};
static_assert(sizeof(CLayoutLine) <= 120, "a document holds a record for each of its lines");
static_assert(LineRareValues{}.pageControlSubtype == CLayoutLine::kNone16 &&
              LineRareValues{}.paragraphValue == CLayoutLine::kNone16);

}  // namespace mavo::ovmavo
