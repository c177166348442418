#pragma once
// The numbered executability checks of a range (operation 186) and of one
// command location: each answers 0 when the command can run, else the
// control's error number. Free functions over the range; nothing is owned.

#include <cstdint>
#include <vector>

#include "editor-control/editing/edit_location.h"

namespace mavo::ovmavo {

class CEditPublic;
class CRangeUnit;
struct CommandCheckRecord;

namespace range_check {
inline constexpr std::int32_t kOneParagraphLine = 0x10110CC;
inline constexpr std::int32_t kHoldsEvenSpacing = 0x1011234;
inline constexpr std::int32_t kNoMemory = 0x1011196;
inline constexpr std::int32_t kNoOrdinaryLine = 0x1011068;
inline constexpr std::int32_t kNoStartLine = 0x1011130;
inline constexpr std::int32_t kNoCaretColumn = 0x10110FE;
inline constexpr std::int32_t kOnBorderLine = 0x1011268;
inline constexpr std::int32_t kNotInBody = 0x1011262;
inline constexpr std::int32_t kLocationNoPageStyle = 0x1011266;
inline constexpr std::int32_t kAttrLocation = 0x1011100;
inline constexpr std::int32_t kAttrLocationSecond = 0x1011101;
inline constexpr std::int32_t kParagraphLocation = 0x1011132;
inline constexpr std::int32_t kParagraphLocationSecond = 0x1011133;
inline constexpr std::int32_t kSpacingNoPiece = 0x1011195;
inline constexpr std::int32_t kSpacingSameParagraph = 0x101122A;
inline constexpr std::int32_t kSpacingWrongUnit = 0x1010FD5;
inline constexpr std::int32_t kCrossRuledLine = 0x1010FDE;
inline constexpr std::int32_t kCrossBreak = 0x1010FDC;
inline constexpr std::int32_t kCrossPageControl = 0x1010FE8;
inline constexpr std::int32_t kCrossGroup = 0x1011177;
inline constexpr std::int32_t kCrossTooLong = 0x1011176;
inline constexpr std::int32_t kCrossOtherElement = 0x1010FD9;
inline constexpr std::int32_t kCrossRuby = 0x1010FE2;
inline constexpr std::int32_t kCrossField = 0x1010FE5;
inline constexpr std::int32_t kCrossCorrection = 0x1010FDA;
inline constexpr std::int32_t kCrossMaxCharacters = 8;
inline constexpr std::int32_t kBlockColumns = 0x1011036;
inline constexpr std::int32_t kBlockLine = 0x1011037;
inline constexpr std::int32_t kPaperControl = 0x10110B9;
inline constexpr std::int32_t kRankNotInBody = 0x010123F2;
}  // namespace range_check

// One stretch of a range that a worker treats at once.
struct RangePiece {
  CEditLocation start;
  CEditLocation end;
};
// The pieces of a range in order (lastFirst: from the end, so that a worker
// changing one leaves the places of those still to come), with the unit index
// of their ends kept.
[[nodiscard]] std::vector<RangePiece> RangePieces(CRangeUnit& range, bool lastFirst = false);

// The crossing test's answer for an element kind met in a piece; 0 for a group
// element's own rule and kinds that have none.
[[nodiscard]] std::int32_t CrossElementAnswer(std::uint16_t kind);
// Scans one piece's units for crossing. provisional carries a break's answer
// into the next piece. 0 to go on, else the check's answer.
[[nodiscard]] std::int32_t ScanCrossPiece(const char16_t* units, std::int32_t count, std::int32_t& provisional);

// Check 262 over the range's pieces.
[[nodiscard]] std::int32_t CheckCross(CRangeUnit& range);
// Check 250: the range lies in one paragraph of one line.
[[nodiscard]] std::int32_t CheckParagraphSpan(CRangeUnit& range);
// Check 253: the lines of a block range lie in one layout column and cross
// no cell of their own alignment; 0 for other units.
[[nodiscard]] std::int32_t CheckBlockColumns(CRangeUnit& range);
// Check 256: the page style of the range's pages can be changed.
[[nodiscard]] std::int32_t CheckPageStyleChange(CRangeUnit& range);
// Operation 186: the record's result receives the answer; always 0.
[[nodiscard]] std::int32_t CheckRangeExecutable(CRangeUnit& range, CommandCheckRecord& record);
// Location checks 200-204 of the command executor.
[[nodiscard]] std::int32_t CheckLocation(CEditPublic& engine, std::int32_t code, const CEditLocation& at);

}  // namespace mavo::ovmavo
