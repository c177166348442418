#pragma once
// The data sheet written into the chart when the data-edit dialog is
// confirmed: category names, series names and values, the series counts,
// and the sources of linked cells in place of what they show.

#include <cstdint>

#include "platform/macro/macro_records.h"

namespace mavo::platform {
class IUvraObject;
}
namespace mavo::automation {
class MacroValue;
}

namespace mavo::mavolib {

// 1 to go on, 0 when the user refuses to have the unusable cells emptied.
[[nodiscard]] std::int32_t CheckSheetCells(platform::IUvraObject* sheet, std::int32_t rows);
// values made an array; with sources, the marked points of the column take
// the sources in order.
void RestoreLinkedValues(platform::IUvraObject* sheet, std::int32_t rows, std::int32_t column,
                         automation::MacroValue& values, const platform::MacroValueRecord& sources);
// An array copy (one value becomes one element); elements holding objects emptied.
void NormalizeValues(const platform::MacroValueRecord& value, automation::MacroValue& out);

// GPH_SETDATATOCHART
void BindSheetWriteBackFunctions();

}  // namespace mavo::mavolib
