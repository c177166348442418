#pragma once
// Numbered messages turned into message objects and into the argument record
// of the library's message box, the diagnostic box when that fails, the
// automatic answers while a macro runs, the result of the last question, and
// the by-name message-box functions. The box itself (ErrorMessageBox) belongs
// to the command user interface, which the module hands in at its start.

#include <cstdint>
#include <string_view>

#include "platform/macro/macro_records.h"

namespace mavo::automation {
class MacroObjectRef;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::mavolib {

using platform::MacroValueRecord;

// Button set 100: one confirmation button.
inline constexpr std::int32_t kButtonSetConfirm = 100;
// Answers of the boxes.
inline constexpr std::int32_t kAnswerOk = 1;
inline constexpr std::int32_t kAnswerCancel = 4;
inline constexpr std::int32_t kAnswerYes = 5;
inline constexpr std::int32_t kAnswerNo = 6;
inline constexpr std::int32_t kAnswerNone = -1;
// The question answered "no" without a box while a macro runs.
inline constexpr std::uint32_t kMessageStopWork = 0x1030872;

// What the command user interface lends this room.
struct MessageBoxServices {
  // ErrorMessageBox: (number, placeholders or null, button set, no-close flag).
  std::int32_t (*errorMessageBox)(std::uint32_t number, const MacroValueRecord* placeholders, std::int32_t set,
                                  bool noClose) = nullptr;
  void (*hideFunctionKeyBar)() = nullptr;
  void (*restoreFunctionKeyBar)() = nullptr;
  void (*beginOperation)() = nullptr;
  void (*endOperation)() = nullptr;
};
void SetMessageBoxServices(const MessageBoxServices& services);
[[nodiscard]] const MessageBoxServices& MessageServices();

// The message object (a reference for the caller) with its placeholders
// set, or null after the diagnostic box said why.
[[nodiscard]] platform::IUvraObject* FetchErrorMessage(std::uint32_t number, const MacroValueRecord* placeholders);
// Rebuilds the library's box record for the message and answers it
// (borrowed, good until the next call), or null. message receives the
// message object; shownSet the button set whose row is shown (row 1 when
// the one asked for is empty).
[[nodiscard]] MacroValueRecord* GetMsgArg(std::uint32_t number, const MacroValueRecord* placeholders,
                                          std::int32_t set, automation::MacroObjectRef& message,
                                          std::int32_t& shownSet);
void ShowMessageDebugBox(std::uint32_t number, std::u16string_view first, std::u16string_view second);
// The diagnostic box of a fetch that raised.
void ShowFetchExceptionBox(std::uint32_t number);
// Whether the host says a macro executes: a positive number, or true.
[[nodiscard]] bool IsMacroExecuting();
// The message's lines (kept until the next call), or null.
[[nodiscard]] const MacroValueRecord* GetErrorMessageText(std::uint32_t number, const MacroValueRecord* placeholders);
void AlertMessageForCode(std::uint32_t number, const MacroValueRecord* placeholders);
[[nodiscard]] const MacroValueRecord* GetMessageBoxSizeForCode(std::uint32_t number,
                                                               const MacroValueRecord* placeholders,
                                                               std::int32_t set);
[[nodiscard]] std::int32_t ShowErrorMessageForCode(std::uint32_t number, const MacroValueRecord& placeholders);
[[nodiscard]] std::int32_t ShowWindowLastError();
// The array a value holds or refers to, null for anything else.
[[nodiscard]] const MacroValueRecord* GetPlaceholderArray(const MacroValueRecord& value);
// 0-4: how ErrorMessageBox answers the number while a macro runs.
[[nodiscard]] std::int32_t GetAutoAnswerClass(std::uint32_t number);

void SetQueryResult(std::int32_t value);
[[nodiscard]] std::int32_t QueryResult();
[[nodiscard]] std::int32_t GetXovWarningMode();
void SetXovWarningMode(std::int32_t value);
[[nodiscard]] std::int32_t MessageBoxShowing();
void SetMessageBoxShowing(std::int32_t value);
[[nodiscard]] std::int32_t LastButtonCount();
void SetLastButtonCount(std::int32_t value);
void BeepDefault();

// A keyed element of a box record, its key matched without regard to case.
[[nodiscard]] const MacroValueRecord* FindRecordKey(const MacroValueRecord& record, std::u16string_view key);

// The library's process state back to its start (tests).
void ResetMessageStateForTests();

void BindMessageFunctions();

}  // namespace mavo::mavolib
