#pragma once
// Range designation's status: the library's current range unit and its
// display name, the range gadgets' state, the clicks on every status-bar
// gadget, the current window's function mode and the record of the command
// that "repeat" runs again.

#include <cstdint>
#include <string>

#include "platform/macro/macro_records.h"

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

std::int32_t SetRangeUnit(std::int32_t unit);
[[nodiscard]] std::int32_t GetRangeUnit();
// The unit's display name ("ﾍﾟｰｼﾞ" and "ﾌﾞﾛｯｸ" half-width), empty for a
// number that names no unit; written into out and answered.
const std::u16string& RangeUnitName(std::u16string& out, std::int32_t unit);
void ShowRangeUnit(std::int32_t unit);
// The range-status event: type 1 shows or hides the range gadgets by kind
// and records the designations; type 2 goes to the point designation.
void ShowRangeStatus(std::int32_t type, std::int32_t kind);
// The current window's FunctionMode when it is 1 to 16, else 0 (also without
// a window or when the read raises).
[[nodiscard]] std::int32_t GetFunctionMode();
[[nodiscard]] std::int32_t GetRangeStartType();
void GadgetClick(platform::IUvraObject* control, std::int32_t button);
void ReleaseRangesFromGadget();
void CycleUnitRange();
void FunctionKeyClick(platform::IUvraObject* gadget, std::int32_t button);
// prefix, "{", the gadget's name up to its first "_", "}"; empty without one.
const std::u16string& MakeFunctionKeyName(std::u16string& out, const std::u16string& prefix,
                                          const std::u16string& gadgetName);
// Kept only in a normal function mode, as a new array.
void StoreRepeatCommand(const platform::MacroValueRecord& command);
// A new array holding a copy of the kept record (empty before any).
void SnapshotRepeatRecord(platform::MacroValueRecord& out);

void ResetRangeUnitsForTests();
// The record outlives every static but the library's image: emptied as the
// library unloads.
void ReleaseRepeatRecord();

void BindRangeUnitFunctions();

}  // namespace mavo::mavolib
