#pragma once
// The ruby accessor: sets ruby over a range's pieces, cancels it over a range
// or at the caret, checks a range, reads and changes the ruby at the caret,
// and marks the rubies from the caret on as searched.

#include <cstdint>
#include <string>

#include "editor-control/elements/element_accessor.h"
#include "editor-control/elements/range_wrap.h"

namespace mavo::ovmavo {

class CRangeUnit;

namespace ruby {
inline constexpr std::uint16_t kKind = 5;
inline constexpr std::uint32_t kFlags = 0x02000205;
inline constexpr std::uint32_t kSearched = 0x1000;  // element flag: marked by the search-mark reset
inline constexpr std::uint16_t kEvenlySpacing = 0x02;
inline constexpr std::uint16_t kPosition2 = 0x08;
inline constexpr std::uint16_t kPosition3 = 0x10;
inline constexpr std::uint16_t kBasePart = 0x01;
inline constexpr std::uint16_t kRubyPart = 0x80;
inline constexpr std::size_t kMostUnits = 64;
// Refusals of the range check.
inline constexpr std::int32_t kBaseTooLong = 0x01011194;
inline constexpr std::int32_t kMixedCells = 0x010111F8;
// The mask bits of a change.
inline constexpr std::uint32_t kMaskEvenlySpacing = 0x1;
inline constexpr std::uint32_t kMaskPosition = 0x2;
inline constexpr std::uint32_t kMaskText = 0x8;

// The position code of both parts' flags.
[[nodiscard]] std::uint16_t PositionCode(bool evenlySpacing, std::int16_t position);
}  // namespace ruby

class CRubyAccessor final : public CElementAccessor {
 public:
  CRubyAccessor(WorkJournal& journal, CEditPublic& edit);

  // At the attached caret: cancel, read (RubyValues), change (RubyChangeRecord).
  [[nodiscard]] int Run(AccessorOperation op, void* record) override;
  // Over a range: set (RubyRecord), cancel, test (which 1 the full check, 2 the length only).
  [[nodiscard]] int RunOnRange(AccessorOperation op, void* record, CRangeUnit& range) override;

  [[nodiscard]] int ApplyToRange(CRangeUnit& range, const RubyRecord& record);
  [[nodiscard]] int CancelInRange(CRangeUnit& range);
  [[nodiscard]] int CancelAtCaret();
  // The first refusal of the range's pieces, or 0.
  [[nodiscard]] std::int32_t CheckRange(CRangeUnit& range, int mode);
  [[nodiscard]] int Read(RubyValues& out);
  [[nodiscard]] int Write(const RubyValues& values, std::uint32_t mask);
  // Element flag bit 12 on every ruby from the attached caret to the end of its text.
  [[nodiscard]] int ClearSearchMarks();

 private:
  [[nodiscard]] std::int32_t CheckPiece(CEditText& text, const CEditLocation& start, const CEditLocation& end,
                                        int unit, int mode, range_wrap::Span& span);
  [[nodiscard]] std::int32_t RubyAtCaret(CEditText& text);
  void Relayout(CEditText& text, std::int32_t line);
};

}  // namespace mavo::ovmavo
