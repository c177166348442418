#pragma once
// The ruled-line drawing mode: started with one of five operations, its
// drawing object given the stored dialog values, the key mode, the tool
// buttons, the status-bar texts, the key hints and the F9 caption kept
// current, operations switched and the mode ended.

#include <cstdint>

namespace mavo::mavolib {

// Starts (or, while it runs, switches) the drawing mode; operations outside
// 1-5 start nothing. Runs under the caller's guard.
void StartKeisenDraw(std::int32_t operation);
// The last operation started again, or the mode cancelled while it runs.
void SwitchKeisenMode();
// The editor's special mode cancelled (statement 22 recorded).
void CancelKeisenMode();
// The editor ended its ruled-line mode: both objects deleted and forgotten,
// the mode's buttons released and its controls hidden.
void EndKeisenMode();
// The next operation the host allows after the drawing object's; with none
// allowed after one round the default beep.
void NextKeisenOperation();
void UpdateKeisenToolButtons();
void ShowKeisenMakeStatus(std::int32_t operation);
void HideKeisenStatusControls();
void UpdateKeisenGuidance(std::int32_t status, std::int32_t operation);
void SetKeisenKeyGuidance(std::int32_t inProgress, std::int32_t operation);
void SetKeisenF9Caption(std::int32_t flag);
// Mode 1 the drawing object's settings and the positions, mode 2 the
// positions only, into the stored values of the dialogs.
void SaveKeisenDialogDefaults(std::int32_t mode);

void BindKeisenModeFunctions();

}  // namespace mavo::mavolib
