#pragma once
// Inline elements made and removed over a whole range: horizontal-in-vertical
// runs ("cross" elements) and evenly-spaced runs. Made on the stack for one
// operation over a range it does not own.

#include <cstdint>

namespace mavo::ovmavo {

class CEditPublic;
class CEditText;
class CRangeUnit;

// IRange.SetCross's record: three switches and the longest run that is crossed.
struct CrossRecord {
  std::int32_t numeral = 0;
  std::int32_t alphabet = 0;
  std::int32_t japanese = 0;
  std::int32_t length = 0;
};

namespace cross {
inline constexpr std::uint16_t kKind = 71;
inline constexpr std::uint32_t kFlags = 0x2100005;
inline constexpr char16_t kMarkUnit = 6;
inline constexpr std::uint16_t kRunPartId = 1;
inline constexpr std::uint16_t kRunPartFlags = 257;
inline constexpr std::uint32_t kUndoMarkRecord = 100;
}  // namespace cross

namespace even_spacing {
inline constexpr std::uint16_t kKind = 7;
inline constexpr std::uint32_t kAbsoluteFlags = 525;
inline constexpr std::uint32_t kRelativeFlags = 541;
inline constexpr std::uint32_t kRelativeBit = 0x10;
inline constexpr std::int32_t kMaxWidth = 0xFFFF;
inline constexpr std::uint16_t kTextPartFlags = 3;
}  // namespace even_spacing

// True when the unit may stand in a crossed run under the record's switches.
[[nodiscard]] bool IsCrossCandidate(char16_t unit, const CrossRecord& record);
// The width (the element's subtype) and flag word of a new evenly-spacing
// element: the absolute width, or the relative one when that is -1.
[[nodiscard]] std::uint16_t EvenSpacingWidth(std::int32_t absolute, std::int32_t relative, std::uint32_t& flags);
// Unwraps every element of the kind that starts in [start, end) of the text's
// part, last first; the elements removed.
[[nodiscard]] std::int32_t RemoveElementsOfKind(CEditText& text, std::int32_t start, std::int32_t end,
                                                std::uint16_t kind);

class CRangeElementAccessor {
 public:
  CRangeElementAccessor(CEditPublic* engine, CRangeUnit* range) : engine_(engine), range_(range) {}

  // 1 when at least one run was crossed.
  [[nodiscard]] int SetCross(const CrossRecord& record);
  // 1 when the range could be worked (with or without elements to remove); 0 without a range.
  [[nodiscard]] int CancelCross();

 private:
  // Crosses the runs of one piece [start, end); the runs crossed.
  [[nodiscard]] std::int32_t CrossPiece(CEditText& text, std::int32_t start, std::int32_t end,
                                        const CrossRecord& record);

  CEditPublic* engine_;
  CRangeUnit* range_;
};

}  // namespace mavo::ovmavo
