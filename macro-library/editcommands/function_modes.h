#pragma once
// What the command user interface asks of the editing commands about the
// current function mode, the range units a document allows, the point
// designation and the ruled-line mode. The editing commands themselves are
// not built yet: every question their answer needs raises "not done"
// (E_NOTIMPL); only what needs none of them is answered here.

#include <cstdint>
#include <string>

namespace mavo::mavolib {

// Modes 0, 1, 6 and 16, and 11 while a chart object is held.
[[nodiscard]] bool IsNormalFunctionMode();
// Outside the walk of a command (the application's function mode not 4) the
// answer is 0 and nothing is asked; inside it the document's allowed units
// are the editing commands' and raise "not done".
std::int32_t ApplyUnitRangeByName(std::int32_t unit, const std::u16string& name);
[[nodiscard]] std::int32_t NextAllowedRangeUnit();
void UpdatePointDesignation(std::int32_t kind);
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
