#pragma once
// One value a data sheet cell or a chart point holds (internal to the chart
// module): nothing, a number, a text or a truth value, kept apart from the
// runtime's records so that models copy and compare as plain data.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/macro/macro_records.h"

namespace mavo::platform::chart {

struct ChartValue {
  enum class Kind : std::int32_t { kEmpty, kNumber, kText, kBool };
  Kind kind = Kind::kEmpty;
  double number = 0;
  std::u16string text;

  [[nodiscard]] bool Empty() const { return kind == Kind::kEmpty; }
  // The text a cell shows: whole numbers without a point, others as the
  // runtime writes a double, truth values as the runtime writes them.
  [[nodiscard]] std::u16string Shown() const;
  bool operator==(const ChartValue&) const = default;

  static ChartValue Number(double v);
  static ChartValue Text(std::u16string v);
};

// A script's scalar as a value; an object, array or other kind is refused
// with the runtime's type mismatch.
[[nodiscard]] ChartValue ValueOfRecord(const MacroValueRecord& value);
// The value into an empty record (a whole number within 32 bits as a long).
void RecordOfValue(const ChartValue& value, MacroValueRecord& out);
// A new array value (from 1) of the values.
void ArrayOfValues(const std::vector<ChartValue>& values, MacroValueRecord& out);
// The elements of an array value by index from its lower bound (each a
// scalar), or the one scalar a value that is no array holds.
[[nodiscard]] std::vector<ChartValue> ValuesOfRecord(const MacroValueRecord& value);

}  // namespace mavo::platform::chart
