#pragma once
// The editor control's small state reports, as the host's events hand them
// on: an operation's key hint in the right-hand status text, a range unit
// shown and recorded, a message slot's command, a demanded job, a key of the
// application, a password question, an unknown tag. None catches an error:
// the window-event delegate catches it for window events, a direct entry
// point hands it to the macro runtime.

#include <cstdint>
#include <string>

namespace mavo::platform {
struct MacroValueRecord;
}

namespace mavo::mavolib {

void ShowOperationGuidance(std::int32_t number);
// The key hint of an operation's number; null for a number without one.
[[nodiscard]] const char16_t* OperationGuidanceText(std::int32_t number);
// Without a window, or while the application serves an embedded object, the
// key goes to the key handling with no window; otherwise only Enter has an
// effect (the current window back to its normal state).
void HandleApplicationKeyEvent(std::int32_t key, std::int32_t shift);
void OnDrawEditModeChanged(std::int32_t mode);
void AnswerInquireInstruction(std::int32_t message, std::int32_t buttons, std::int32_t windowHandle);
void OnEnterRangeMode(std::int32_t unit);
void OnRangeUnitChanged(std::int32_t unit, std::int32_t record);
void RunDemandedJob(std::int32_t command);
void OnMessageSlotClicked(std::int32_t slot);
void OnMoveCursorStatusChanged(std::int32_t status);
void ReceiveMessage(const std::u16string& message, std::int32_t first, std::int32_t second, std::int32_t third);
void InquireDocumentPassword(const platform::MacroValueRecord& document);
void ShowUnknownTagInStatusBar(const std::u16string& text);

}  // namespace mavo::mavolib
