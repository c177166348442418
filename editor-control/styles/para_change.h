#pragma once
// The values of one combined paragraph change and the flags that say which
// of them apply, and where a paragraph operation works.

#include <bitset>
#include <cstdint>

namespace mavo::ovmavo {

enum ParaChangeFlag : int {
  kParaAlignment, kParaLineEnd,
  kParaAbsHead, kParaAbsEnd, kParaAbsHeadShift, kParaAbsEndShift,
  kParaRelHead, kParaRelEnd, kParaRelHeadShift, kParaRelEndShift,
  kParaSpacingType, kParaAbsSpacing, kParaRelSpacing,
  kParaAbsTop, kParaAbsBottom, kParaRelTop, kParaRelBottom,
  kParaBasePosition, kParaContentLine, kParaChainedLine, kParaCommentLine, kParaLineLength,
  kParaAbsTabs, kParaRelTabs, kParaStyleKey, kParaRank, kParaLineSpace,
  kParaFlagCount
};
static_assert(kParaFlagCount == 27);
using ParaChangeFlags = std::bitset<kParaFlagCount>;

inline constexpr int kParaMostTabStops = 32;

struct ParaChange {
  std::int32_t alignment = 0;
  std::int32_t lineEndType = 0;
  // Indents: unit 1 hundredths of a millimetre, 0 characters.
  std::int32_t indentUnit = 0;
  std::int32_t head = 0;
  std::int32_t end = 0;
  std::int32_t headShift = 0;
  std::int32_t endShift = 0;
  // The stored type code and its value.
  std::int32_t spacingType = 0;
  std::int32_t spacingValue = 0;
  // Unit flags: 1 absolute (1/100 mm), 0 relative (per mille).
  std::int32_t topUnit = 0;
  std::int32_t top = 0;
  std::int32_t bottomUnit = 0;
  std::int32_t bottom = 0;
  std::int32_t basePosition = 0;
  std::int32_t contentLine = 0;
  std::int32_t chainedLine = 0;
  std::int32_t commentLine = 0;
  // Half characters.
  std::int32_t lineLength = 0;
  std::int32_t tabKind = 0;
  std::int32_t tabCount = 0;
  std::int32_t tabTypes[kParaMostTabStops] = {};
  std::int32_t tabPositions[kParaMostTabStops] = {};
  std::int32_t styleKey = 0;
  std::int32_t rankLevel = 0;
  std::int32_t rankKey = 0;
  std::int32_t lineSpaceUnit = 0;
  std::int32_t lineSpace = 0;
};

// A tab block of the single-code tab setters and the ruler: kind in the low
// half and count in the high half of the first slot, then the types and the
// positions.
struct ParaTabBlock {
  std::int32_t kindAndCount = 0;
  std::int32_t types[kParaMostTabStops] = {};
  std::int32_t positions[kParaMostTabStops] = {};
};

// The ruler's indent block; -1 keeps a value.
struct ParaIndentBlock {
  std::int32_t unit = -1;
  std::int32_t head = -1;
  std::int32_t end = -1;
  std::int32_t firstHead = -1;
  std::int32_t firstEnd = -1;
};

// Where an operation works: a part's lines (a range's, or the caret's line
// twice) and where the location lies (kParaIn... bits).
struct ParaPlace {
  std::uint16_t part = 0;
  std::int32_t first = 0;
  std::int32_t last = 0;
  int flags = 0;
};
inline constexpr int kParaInMainText = 1;
inline constexpr int kParaInFootnotes = 2;
inline constexpr int kParaInDecoration = 4;
inline constexpr int kParaInFrame = 8;

}  // namespace mavo::ovmavo
