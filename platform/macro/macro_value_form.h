#pragma once
// The runtime's serialised form of a value, as documents keep macro values:
// a 16-byte head ("MVAL", form version, the value's type code, the body's
// byte length, a zero word), then the body, little-endian. Scalars, dates,
// times and strings have a form; an empty value has none (length 0).

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/macro/macro_records.h"

namespace mavo::platform {

inline constexpr std::size_t kMacroValueFormHead = 16;

// The byte length of the value's form (0 for an empty value, -1 for a value
// that has none: objects, arrays, enumerators, data blocks). With a buffer,
// the form is written when it fits the size; -1 when it does not.
[[nodiscard]] std::int64_t SerialiseValue(std::uint8_t* buffer, const MacroValueRecord& value, std::size_t size);

// Reads a form back into out (left empty for no bytes); false for bytes that
// are no form of ours (a wrong head, a body that does not fill its length).
// out must hold no owned payload.
[[nodiscard]] bool DeserialiseValue(MacroValueRecord& out, std::span<const std::uint8_t> bytes);

}  // namespace mavo::platform
