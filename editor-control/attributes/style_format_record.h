#pragma once
// One named style format: its kind, linked key, unit codes and attributes.
// Held by a style-format entry of the style table; plain value record.

#include "editor-control/attributes/format_attrs.h"

namespace mavo::ovmavo {

struct StyleFormatRecord {
  std::uint8_t Type;
  std::uint16_t LinkedKey;
  std::uint8_t CharSizeUnit;
  std::uint8_t CharSpaceUnit;
  std::uint8_t BaseShiftUnit;
  std::uint8_t IndentUnit;
  std::uint8_t LineSpacingUnit;
  std::uint8_t ParaSpaceUnit;
  std::uint8_t TabUnit;
  MAVO_FORMAT_ATTRS_CORE(MAVO_DECLARE_FIELD)
  MAVO_FORMAT_ATTRS_TAIL(MAVO_DECLARE_FIELD)
  // The fields a page format leaves out.
  std::uint8_t LineSpacingType;
  std::int32_t LineSpacing;
  std::uint8_t LineSpacing2Type;
  std::int32_t LineSpacing2;
  std::uint8_t ContentLine;
  std::uint8_t ChainedLine;
  std::uint8_t CommentLine;
  std::uint8_t ExtFlag;
  std::uint8_t CharAdjustment;
  std::uint8_t ProhibitDivide;
  std::uint8_t AsideDot;
  std::uint8_t CharSwitchB;

  bool operator==(const StyleFormatRecord&) const = default;
};

// The style's outline rank level: 0 when it gives none (unset is 255).
[[nodiscard]] inline std::int32_t OutlineRankOf(const StyleFormatRecord& record) {
  constexpr std::uint8_t kUnsetRank = 0xFF;
  return record.ExtFlag == kUnsetRank ? 0 : record.ExtFlag;
}

}  // namespace mavo::ovmavo
