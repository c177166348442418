#pragma once
// What the command user interface asks of the editing commands about the
// current function mode, the range units a designation allows, the point
// designation and the ruled-line mode (its end and the clicks on its
// status-bar controls).

#include <cstdint>
#include <string>

namespace mavo::automation {
class MacroArgList;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::mavolib {

// Modes 0, 1, 6 and 16, and 11 while a chart object is held.
[[nodiscard]] bool IsNormalFunctionMode();
// Outside range designation (the application's function mode not 4) the
// answer is 0 and nothing changes; inside it the unit (the name's with -1)
// becomes the document's when allowed now, else the answer is 0.
std::int32_t ApplyUnitRangeByName(std::int32_t unit, const std::u16string& name);
// The allowed unit after the document's current one; after one cycle
// without an allowed unit, the unit it started from.
[[nodiscard]] std::int32_t NextAllowedRangeUnit();
// Type 2 of the range-status event: the range designation's notice.
void UpdatePointDesignation(std::int32_t kind);
// The point designation with XOVTLPOINTQQ's arguments (prompt, point type,
// BS flag, command type, disable stage, recording flag); the answer code
// into result.
void XovtlPointQQ(automation::MacroArgList& args, automation::MacroValue& result);
// The editor left its ruled-line mode.
void EndRuledLineMode();
// The ruled-line commands of a button-1 click on "Kei_1", "Kei_2",
// "Kei_LCO", "Kei_3", "Kei_4" and "Kei_5".
void ClickKei1Gadget();
void ClickKei2Gadget();
void ClickKeiLcoGadget();
void ClickKei3Gadget();
void ClickKei4Gadget();
void ClickKei5Gadget();

}  // namespace mavo::mavolib
