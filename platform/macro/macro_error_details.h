#pragma once
// What an error raised with a full description carries besides its code and
// class: the error number the macro sees, its text, the status and error
// code of the object that failed, and the help reference. The runtime keeps
// the description of the last error a call by name caught, beside its state
// (MacroLastError), until the next call by name or MacroClearLastError.

#include <cstdint>
#include <string>

#include "platform/com/result.h"

namespace mavo::platform {

struct MacroErrorClass;

struct MacroErrorDetails {
  std::int32_t number = 0;
  std::u16string description;
  std::int32_t status = 0;
  std::int32_t errorCode = 0;
  std::u16string helpFile;
  std::int32_t helpContext = 0;
  std::int32_t helpValue = 0;
};

// Raises code in errorClass with the description; never returns.
[[noreturn]] void MacroRaiseDescribed(const MacroErrorClass& errorClass, HRESULT code, MacroErrorDetails details);

// The description of the last error a call by name caught, null when that
// error had none (or there was no error).
[[nodiscard]] const MacroErrorDetails* MacroLastErrorDetails();

// The description of the error now on its way up with code (raised with
// MacroRaiseDescribed and not yet latched by a call by name), else the last
// latched one; null when neither goes with an error. What a routine that
// catches the runtime's exception itself reads the error's number from.
[[nodiscard]] const MacroErrorDetails* MacroCurrentErrorDetails(HRESULT code);

// The error raised most recently, wherever it was caught since: what the
// engine's LastError reports. Empty (S_OK) after MacroClearLastError.
struct MacroRaisedError {
  HRESULT code = S_OK;
  std::u16string_view errorClass;  // the class's name
};
[[nodiscard]] const MacroRaisedError& MacroLatestRaisedError();
// For the runtime's raise.
void MacroNoteRaised(HRESULT code, const MacroErrorClass* errorClass);

// For the runtime's call by name: the description of the error it caught
// with code (null when the raise gave none), and the forgetting of it.
void MacroLatchErrorDetails(HRESULT code);
void MacroForgetErrorDetails();

}  // namespace mavo::platform
