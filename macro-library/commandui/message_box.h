#pragma once
// The numbered message box: a message of the message modules shown in the
// library's alert box, answered without a box for some numbers while a macro
// runs, its pressed button mapped to the message's button id, and the
// result of the question kept for GETXOVQFUNCRESULT.

#include <cstdint>
#include <string>

#include "platform/macro/macro_records.h"

namespace mavo::mavolib {

// (message number, placeholder array or null, button set 1-3 or 100,
// no-close flag) -> the pressed button's id (5 yes, 6 no, 4 cancel, 1 OK),
// -1 when no box could be shown, it was closed without a button or it failed.
[[nodiscard]] std::int32_t ErrorMessageBox(std::uint32_t number, const platform::MacroValueRecord* placeholders,
                                           std::int32_t set, bool noClose);
[[nodiscard]] std::int32_t ShowErrorMessage(std::uint32_t number, const platform::MacroValueRecord* placeholders,
                                            std::int32_t set, bool noClose);

// The form of a name cut for use inside a message, as the file dialogs'
// helpers make it; "not implemented" (E_NOTIMPL) until they bind their maker.
void ShortenNameForMessage(const std::u16string& in, std::u16string& out);
using DisplayNameMaker = std::u16string (*)(const std::u16string& name);
void SetMessageDisplayNameMaker(DisplayNameMaker maker);

// While it is non-zero no message is answered without its box.
[[nodiscard]] bool IsForceShowWarningMessage();
void SetForceShowWarningMessage(std::int32_t value);

void BindMessageBoxFunctions();

}  // namespace mavo::mavolib
