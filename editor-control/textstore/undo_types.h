#pragma once
// Record types of the undo log and the framing words of its entries. Each
// type is written and replayed by the component that owns the changed data.

#include <cstdint>

namespace mavo::ovmavo::undo {

inline constexpr std::uint32_t kDataMarker = 0xFFF0;   // opens and closes a data entry
inline constexpr std::uint32_t kDataFraming = 16;      // marker and length on both sides
inline constexpr std::uint32_t kTypeEntrySize = 4;

// Answers of the reading operations.
inline constexpr std::uint32_t kNotReading = 0xFFFF;   // PeekType / PopRecordData in mode 0
inline constexpr std::uint32_t kStreamEmpty = 0xFFFE;  // fewer than 4 bytes held
inline constexpr std::uint32_t kFramingError = 0xFFFF; // ReplayRecord

enum Type : std::uint32_t {
  kBoundary = 0,
  kMark = 1,
  kOperationMarker = 16,
  kStoreRemoved = 17,
  kStoreCreated = 18,
  kTextDeleted = 19,
  kTextInserted = 20,
  kTextOverwritten = 21,
  kUnitsOverwritten = 22,
  kCharAttrsOverwritten = 23,
  kMarkTagFirst = 24,
  kGroupingRemoved = 28,
  kGroupingAdded = 29,
  kGroupingLast = 29,
  kChangedRange = 30,
  kStepState = 31,
  kArrayRemoved = 32,
  kArrayDefined = 33,
  kRecordsInserted = 35,
  kRecordsOverwritten = 37,
  kBytesDeleted = 38,
  kNumberingCounter = 39,
  kStyleTableFirst = 40,
  kStyleTableSecond = 41,
  kStyleTableFlagged = 42,
  kFrameFirst = 43,
  kFrameLast = 59,
  kKeisenPieces = 60,
  kNumberingCounter2 = 65,
  kFootnoteCounter = 66,
  kPageRefCounter = 67,
  kPageIndexCounter = 68,
  kLayoutArea = 69,
  kCaretFirst = 71,
  kCaretLast = 74,
  kViewSettings = 75,
  kView76 = 76,
  kProofreadItem = 77,
  kProofreadPosition = 78,
  kProofreadState79 = 79,
  kProofreadState80 = 80,
  kFigureFirst = 81,
  kFigureLast = 87,
  kViewItemState = 88,
  kNamedRangeOn = 89,
  kNamedRangeOff = 90,
  kDocumentFlagBit0 = 91,
  kViewSwitch = 92,
  kPaneLink = 93,
  kNumberingFormat = 94,
  kFootnoteSettings = 95,
  kPageRefSettings = 96,
  kRepaint = 97,
  kNumberingBlock = 98,
  kLayoutLines = 99,
  kFullRepaint = 100,
  kFlowShift = 101,
  kSummaryRanges = 102,
  kLayoutReset = 103,
  kViewScroll104 = 104,
  kViewScroll105 = 105,
  kRankFirst = 106,
  kRankLast = 113,
  kDocumentFlagBit1 = 115,
  kPaneRefresh = 116,
  kFrameSecondFirst = 118,
  kFrameSecondLast = 120,
  kSummarizerFirst = 121,
  kSummarizerLast = 123,
  kEcho124 = 124,
  kEcho125 = 125,
  kFootnoteFirstRecord = 126,
  kFootnoteLastRecord = 127,
};

// Data sizes of the records the log itself pops before handing them on.
inline constexpr std::uint32_t kChangedRangeSize = 28;
inline constexpr std::uint32_t kStepStateSize = 56;
inline constexpr std::uint32_t kArrayRecordSize = 16;
// Fixed-size data of owners' records, popped by the log with or without the owner.
inline constexpr std::uint32_t kNumberingCounterSize = 6;    // 39
inline constexpr std::uint32_t kNumberingCounter2Size = 6;   // 65
inline constexpr std::uint32_t kFootnoteCounterSize = 8;     // 66
inline constexpr std::uint32_t kPageRefCounterSize = 6;      // 67
inline constexpr std::uint32_t kPageIndexCounterSize = 6;    // 68
inline constexpr std::uint32_t kLayoutAreaSize = 6;          // 69
inline constexpr std::uint32_t kProofreadPositionSize = 4;   // 78
inline constexpr std::uint32_t kProofreadStateSize = 12;     // 79, 80
inline constexpr std::uint32_t kNumberingFormatSize = 396;   // 94
inline constexpr std::uint32_t kLayoutLinesSize = 28;        // 99
inline constexpr std::uint32_t kFlowShiftSize = 16;          // 101

}  // namespace mavo::ovmavo::undo
