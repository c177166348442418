#pragma once
// The paragraph reader's line-space codes: 165 (line space, record 33) and
// 167 (relative line spacing, record 32). Each fills a named value list from
// the style source's current value and answers the state over the paragraphs
// of a span: 0 all carry the record alike, 1 none carries it, -1 otherwise.

#include <cstdint>
#include <vector>

#include "editor-control/automation/macro_value.h"

namespace mavo::ovmavo {

class CTextStoreAccess;

inline constexpr std::int32_t kNoLineSpaceValue = 0x7FFFFFFF;
inline constexpr std::uint16_t kLineSpacingRecord = 32;
inline constexpr std::uint16_t kLineSpaceRecord = 33;

// The record's data at each paragraph start; an empty entry where a
// paragraph does not carry it. False when a start cannot be read.
[[nodiscard]] bool ReadRecordAtStarts(CTextStoreAccess& access, const std::vector<std::int32_t>& starts,
                                      std::uint16_t code, std::vector<std::vector<char16_t>>& out);
// The state of records read at the paragraph starts.
[[nodiscard]] std::int16_t RecordState(const std::vector<std::vector<char16_t>>& records);

// Code 165: "unit" and "value" of a source value kept in a unit (1: hundredths
// of a millimetre, given as millimetres; 0: per mille, given in tenths).
void LineSpaceList(std::int32_t unit, std::int32_t value, automation::MacroValue& list);
// Code 167: "value" in tenths of the per mille value, "type" 8 (0 without a value).
void RelativeLineSpacingList(std::int32_t value, automation::MacroValue& list);

}  // namespace mavo::ovmavo
