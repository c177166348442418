#pragma once
// Help: the help-id stack of the current operation, the help file switched
// per dialog and back, the help file opened at its contents, a search, a tab
// or a context, and help commands: the help viewer asks for a command
// ("OVHelpCommand"), its parameters are read through the help-command
// library, a command that needs a position or a range first asks for it in
// the "HCmdRng" dialog, and the dialogs a command opens are handed to the
// host's help commander, which operates them.

#include <cstdint>

namespace mavo::mavolib {

inline constexpr char16_t kHelpCommanderProgId[] = u"OV.HelpCommander.1";
inline constexpr char16_t kHelpCommandMessage[] = u"OVHelpCommand";
inline constexpr char16_t kHelpRangeDialog[] = u"HCmdRng";
// The designation kinds of a help command's parameters.
inline constexpr std::int32_t kHelpDesignationPoint = 7;
inline constexpr std::int32_t kHelpDesignationFrameOrRange = 9;
// What the help viewer is told: the command ended; the command began.
inline constexpr std::int32_t kHelpViewerCommandDone = 1470;
inline constexpr std::int32_t kHelpViewerCommandStarted = 1472;
// The help-id stack's slots.
inline constexpr std::int32_t kHelpIdSlots = 10;
// The help dialogs CONTROLME stacks at most.
inline constexpr std::int32_t kHelpDialogSlots = 6;

// Both do nothing while a function mode is held suspended.
void PushHelpId(std::int32_t id);
void PopHelpId();
// The slot at the top when newest, else the last pushed id.
[[nodiscard]] std::int32_t ReadHelpId(bool newest);
// The top and the bottom slot back to 0.
void ClearHelpId();

// The application's help-command message arrived from the help viewer's
// window (a handle, 0 for none).
void RunHelpCommandMessage(std::int32_t helpWindow);
// Asks for the designation of kind in the "HCmdRng" dialog.
void OpenHelpRangeDialog(std::int32_t kind);
void ShowHelpCommandRefused();
void ShowHelpCommandBusy();

// The help command under way (0 for none), as the editing commands that run
// it set and end it.
[[nodiscard]] std::int32_t PendingHelpCommand();
void SetPendingHelpCommand(std::int32_t id);
void SetHelpCommandRunning(std::int32_t running);
// Tells a waiting help viewer the command ended, and forgets it.
void ReleaseHelpWindow();

// The library object's release: the help commander and the stacked dialogs.
void ReleaseHelpObjects();
// The library's unload: the switched help files' table, kept in storage that
// outlives the library's statics.
void ForgetHelpFileTable();
// Everything back to the module's start (tests).
void ResetHelpForTests();

void BindHelpFunctions();

}  // namespace mavo::mavolib
