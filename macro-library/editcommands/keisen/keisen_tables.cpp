#include "macro-library/editcommands/keisen/keisen_tables.h"

#include <algorithm>
#include <limits>

namespace mavo::mavolib {

const KeisenOperationRow* FindKeisenOperation(std::int32_t operation) {
  for (const KeisenOperationRow& row : kKeisenOperations) {
    if (row.operation == operation) return &row;
  }
  return nullptr;
}

std::int32_t EffectiveKeisenOperation(std::int32_t operation) { return operation == 0 ? 1 : operation; }

const char16_t* KeisenStatusText(std::int32_t n, std::int32_t v) {
  if (n < 1 || n > static_cast<std::int32_t>(kKeisenStatusOffsets.size())) return nullptr;
  const std::int64_t entry = static_cast<std::int64_t>(v) + kKeisenStatusOffsets[static_cast<std::size_t>(n - 1)];
  if (entry < 0 || entry >= static_cast<std::int64_t>(kKeisenStatusTextTable.size())) return nullptr;
  return kKeisenStatusTextTable[static_cast<std::size_t>(entry)];
}

const char16_t* KeisenModifyText(std::int32_t type) {
  if (type < 1 || type > static_cast<std::int32_t>(kKeisenModifyTexts.size())) return nullptr;
  return kKeisenModifyTexts[static_cast<std::size_t>(type - 1)];
}

const char16_t* KeisenColumnOperationText(std::int32_t mode) {
  if (mode < 1 || mode > static_cast<std::int32_t>(kKeisenColumnOperationTexts.size())) return nullptr;
  return kKeisenColumnOperationTexts[static_cast<std::size_t>(mode - 1)];
}

std::int32_t RecordedColumnValue(std::int32_t position) { return position == 1 ? 2 : 1; }

std::int32_t ShiftedValue(std::int32_t value, std::int32_t by) {
  const std::int64_t sum = static_cast<std::int64_t>(value) + by;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

std::optional<std::int32_t> CellPatternOfDialog(std::int32_t dialog) {
  if (dialog >= 2 && dialog <= 8) return dialog + 99;
  if (dialog >= 9 && dialog <= 18) return (dialog - 8) * 10;
  if (dialog == 19) return 0;
  return std::nullopt;
}

std::int32_t DialogPatternOfCell(std::int32_t cell) {
  if (cell == 0) return 19;
  if (cell >= 101 && cell <= 107) return cell - 99;
  if (cell >= 10 && cell <= 100 && cell % 10 == 0) return cell / 10 + 8;
  return 1;
}

}  // namespace mavo::mavolib
