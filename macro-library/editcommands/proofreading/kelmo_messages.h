#pragma once
// The proofreading component's and the spell checker's error codes shown as
// the library's messages.

#include <cstdint>

namespace mavo::mavolib {

// The message number of the code in the function's table (0 when unlisted
// or for a kind other than 0 and 1).
[[nodiscard]] std::uint32_t KelmoErrorMessageNumber(std::int32_t kind, std::int32_t code);
[[nodiscard]] std::uint32_t SpellCheckErrorMessageNumber(std::int32_t kind, std::int32_t code);
// SPELLCHECKERRORMESSAGE's body: the box's answer, 0 when it failed.
std::int32_t ShowSpellCheckError(std::int32_t kind, std::int32_t code);

// Binds KELMOERRORMESSAGE and SPELLCHECKERRORMESSAGE.
void BindKelmoMessageFunctions();

}  // namespace mavo::mavolib
