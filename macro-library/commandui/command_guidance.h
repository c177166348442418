#pragma once
// Each command's announcement on the status bar while it runs ("ComHistory",
// from the host's status object) and its withdrawal with the command's help
// identifier; the prompts that say what to point at next; the clean-up as a
// window leaves a function mode; and the window made modal for an operation.

#include <cstdint>

namespace mavo::mavolib {

void GetCommandGuidance(const char16_t* command);
void RefreshStatusAfterCommand();
void HideCommandHistory();
// "OV_MENU_HELP" emptied (a one-character text of U+0000) and hidden.
void ClearMenuHelp();
void ClearHelpIdStack();
std::int32_t SetStopClearHelpId(std::int32_t flag);
[[nodiscard]] std::int32_t StopClearHelpIdFlag();
void ShowOperationPrompt(std::int32_t type);
void EndFunctionModeDisplay(std::int32_t mode);
void EndRevolveAfterMacro();
void SetModalForFunctionMode(std::int32_t mode, bool flag);
void SetWindowModal(bool flag);

// While it is not 0 no operation prompt is shown (the by-name switch that
// sets it belongs to the host events).
[[nodiscard]] std::int32_t GuidanceEventsSuppressed();
void SetGuidanceEventsSuppressed(std::int32_t value);

// The help-id stack belongs to the library's help; until its room binds
// these, popping or clearing it raises "not done" (E_NOTIMPL).
struct HelpIdStackServices {
  void (*popHelpId)() = nullptr;
  void (*clearHelpIdStack)() = nullptr;
};
void SetHelpIdStackServices(const HelpIdStackServices& services);

void BindCommandGuidanceFunctions();

}  // namespace mavo::mavolib
