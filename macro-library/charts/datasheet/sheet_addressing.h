#pragma once
// How the data-sheet functions address the data sheet's cells and read
// numbers from a dialog's data array. Every cell address is written by
// CellAddressText alone, so that the same text reaches Range and the links.

#include <cstdint>
#include <functional>
#include <string>

#include "macro-library/core/call_helpers.h"
#include "platform/macro/macro_records.h"

namespace mavo::platform {
class IUvraObject;
}
namespace mavo::automation {
class MacroObjectRef;
class MacroValue;
}

namespace mavo::mavolib {

// The number's decimal text, without padding, appended.
void AppendNumberText(std::u16string& text, std::int32_t number);
// "R"row"C"column.
[[nodiscard]] std::u16string CellAddressText(std::int32_t row, std::int32_t column);
// The worksheet's Range of the cell or block, into holder (its own reference).
platform::IUvraObject* GetSheetCell(platform::IUvraObject* sheet, std::int32_t row, std::int32_t column,
                                    automation::MacroObjectRef& holder);
platform::IUvraObject* GetSheetBlock(platform::IUvraObject* sheet, std::int32_t top, std::int32_t left,
                                     std::int32_t bottom, std::int32_t right, automation::MacroObjectRef& holder);
// Element (i, j) or (i, j, k) as a long; a missing one reads as 0.
[[nodiscard]] std::int32_t GetLongAt2(const platform::MacroValueRecord& array, std::int32_t i, std::int32_t j);
[[nodiscard]] std::int32_t GetLongAt3(const platform::MacroValueRecord& array, std::int32_t i, std::int32_t j,
                                      std::int32_t k);

// Any value as a put's argument: passed by reference (the member only reads it).
[[nodiscard]] MacroCallArg AnyValueArg(const platform::MacroValueRecord& value);

// Each item of the collection's enumeration given to visit in order; a
// failure ends the walk with the runtime's error cleared (false then).
bool WalkItems(platform::IUvraObject* collection, const std::function<void(platform::IUvraObject* item)>& visit);

// The member (Value or Text) of each cell of the range in its enumeration
// order, as an array from 1. Reading stops at the first failure: the
// runtime's error is cleared and what was read before it stays.
void ReadRangeCells(platform::IUvraObject* range, const char16_t* member, automation::MacroValue& out);

}  // namespace mavo::mavolib
