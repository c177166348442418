#pragma once
// The rows the dialog-data table starts from: the data (generated from
// tools/data/dialog_data_defaults.tsv into dialog_data_defaults_data.h) and
// their shape. 259 dialogs; those with initial in-memory values list them in
// a shared run of values.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mavo::mavolib {

inline constexpr std::size_t kDialogDataRowCount = 259;

enum class DialogDataKind : std::uint8_t { kEmpty, kBool, kLong, kText };

struct DialogDataValue {
  std::u16string_view key;  // empty: the next index from 1
  DialogDataKind kind;
  std::int32_t number;  // a long, or 1/0 for a truth value
  std::u16string_view text;
};

struct DialogDataRow {
  std::u16string_view name;
  bool readsRegistry;  // element 1
  bool hasInitialValues;  // element 2
  std::uint16_t firstValue;
  std::uint16_t valueCount;
};

}  // namespace mavo::mavolib
