#pragma once
// The three tables the chart commands and macros look chart things up in:
// the kinds of chart elements by the chart server's ObjectType code, the
// chart kinds by name and TYPE code, and the drawing-mode commands. They
// never change.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/macro/macro_records.h"

namespace mavo::automation {
class MacroValue;
}
namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

struct ChartObjectTypeRow {
  std::int32_t code;
  std::u16string_view name;
  std::u16string_view key;  // the element's format dialog; empty for none
};
inline constexpr std::size_t kChartObjectTypeColumns = 3;

struct ChartKindRow {
  std::u16string_view name;
  std::int32_t type;
  std::int32_t column3;
  std::int32_t depthClass;  // 0 flat only, 1 three-dimensional, 2 flat that can be shown in 3-D
  std::int32_t subGroup;    // 1: can be split into a main and a sub group
  std::int32_t values;      // values that make one data point
  std::u16string_view group;
  std::int32_t column8;
  std::int32_t column9;
};
inline constexpr std::size_t kChartKindColumns = 9;

[[nodiscard]] const std::array<ChartObjectTypeRow, 26>& ChartObjectTypeTable();
[[nodiscard]] const std::array<ChartKindRow, 17>& ChartKindTable();

// The kind table as the macros see it: 17 rows of 9 columns, (row, column) from 1.
void GetChartKindTable(automation::MacroValue& out);
// One column (1 to 9) of the row an integer TYPE code or a text name keys;
// output keeps its value for any other key, column or a key no row has.
void LookupChartKind(const platform::MacroValueRecord& key, std::int32_t column, automation::MacroValue& output);
// The name (column 2) or key (column 3) of the element's kind by its
// ObjectType; output keeps its value otherwise.
void GetChartObjectTypeText(platform::IUvraObject* element, std::int32_t column, std::u16string& output);
// The drawing mode's command name; empty for a mode without one.
[[nodiscard]] std::u16string_view GetChartDrawCommandName(std::int32_t mode);

}  // namespace mavo::mavolib
