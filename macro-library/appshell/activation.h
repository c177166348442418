#pragma once
// Activation and focus of the editor windows: a function mode (ruled lines,
// frame making, designation, figure drawing, summarizing) interrupted when
// its window loses activation is remembered and restarted when the window is
// activated again; the same handlers keep the host's status object, the
// search dialogs and the range gadgets in step. Also the one way a running
// function mode is cancelled, and the application's own active state.

#include <cstdint>

// The function mode is the command user interface's (GetFunctionMode).
#include "macro-library/commandui/range_units.h"

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

// The function modes the handlers treat apart.
inline constexpr std::int32_t kFunctionModeEdit = 1;
inline constexpr std::int32_t kFunctionModeKeisen = 2;
inline constexpr std::int32_t kFunctionModeFrameMake = 3;
inline constexpr std::int32_t kFunctionModeRange = 4;
inline constexpr std::int32_t kFunctionModePoint = 5;
inline constexpr std::int32_t kFunctionModeTolv = 6;
inline constexpr std::int32_t kFunctionModeFigure = 10;
inline constexpr std::int32_t kFunctionModeSummarize = 11;
inline constexpr std::int32_t kFunctionModeTwelve = 12;

// 1 while the window-deactivation event handles a window in function mode
// 2 to 6 or 10: the status bar's controls are then neither written nor hidden.
[[nodiscard]] std::int32_t StatusBarHoldFlag();
// Document.CancelMode on the active document, when there is one.
void CancelDocumentMode();
// CancelDocumentMode when a document is open in a mode other than 0 and 11.
void CancelFunctionModeForClose();

// 1 until the application is first deactivated.
[[nodiscard]] std::int32_t ApplicationActive();
// 1 while a function mode interrupted by deactivation is held for its restart.
[[nodiscard]] std::int32_t FunctionModeSuspended();

void EnterFunctionMode(std::int32_t mode);
void MakeWindowCurrent(platform::IUvraObject* window);
// Hides the status-bar control only once the gadgets were built; 0 otherwise.
std::int32_t HideStatusBarControlChecked(const char16_t* name);

void BindActivationFunctions();

// The pending ruled-line state outlives every static but the library's own
// image, so it is emptied as the library unloads.
void ReleasePendingKeisenState();

struct ActivationState {
  std::int32_t suspendedFunctionMode;
  std::int32_t functionModeSuspended;
  std::int32_t paneSuspendedFunctionMode;
  std::int32_t applicationActive;
};
[[nodiscard]] ActivationState ActivationStateForTests();
void ResetActivationForTests();

}  // namespace mavo::mavolib
