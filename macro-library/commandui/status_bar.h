#pragma once
// The library's writes into the host's status bar: its own sixteen gadgets,
// added once after "StartGadget"; captions, line and pattern samples and
// colours written into named controls; the running guidance, the busy
// message that stands in for it, and the insert-mode text. Texts other than
// busy messages are held back while a macro runs. A control the bar does not
// have raises into the caller's guard.

#include <cstdint>
#include <string>

#include "platform/macro/macro_records.h"

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

void BuildStatusBarGadgets();
[[nodiscard]] bool StatusBarGadgetsBuilt();
// colour -1 keeps the control's ambient colour.
void SetStatusBarControl(const char16_t* name, const platform::MacroValueRecord& value, std::int32_t colour);
void SetStatusBarGadget(const char16_t* name, const platform::MacroValueRecord& value, std::int32_t colour);
void SetStatusControlText(const char16_t* name, const std::u16string& text);
void DisplayModeText(const char16_t* name, const platform::MacroValueRecord& value, std::int32_t colour);
void SetRightStatusText(const std::u16string& text);
void HideStatusBarControl(const char16_t* name);
void HideRightStatusControl();
void HideInputModeControl();
void ShowInsertModeDisplay();

void StoreGuidanceText(const std::u16string& text);
[[nodiscard]] const std::u16string& ClickFunctionName();
void ShowGuidanceText(const std::u16string& text);
void RememberLastGuidance(const std::u16string& text);
[[nodiscard]] const std::u16string& LastGuidanceText();
void ClearGuidance();
void ShowGuidancePanel();
void ShowBusyGuidance(std::int32_t type);
void SetWaitGuidance(std::int32_t type);
std::int32_t SetGuidanceNoRefresh(std::int32_t flag);

// False while the force-show flag is off and a macro runs, by the engine's
// word or the library's own call.
[[nodiscard]] bool StatusTextMayShow();
// The engine's "MAVO_IsMacroExecute" as an integer (a truth value as 0 or 1).
[[nodiscard]] std::int32_t MacroExecuteState();

// A text put into an object's property with its whole length (a text of
// one U+0000 unit stays one unit); member names are ASCII.
void PutTextMember(platform::IUvraObject* object, const char* member, const std::u16string& text);

// The wait cursor the wait guidance holds, let go as the library object goes.
void ReleaseStatusBarObjects();

// The gadgets built again on the next write, the guidance forgotten.
void ResetStatusBarForTests();

void BindStatusBarFunctions();

}  // namespace mavo::mavolib
