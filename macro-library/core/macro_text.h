#pragma once
// Small conversions the message rooms share: a value's text in 16-bit
// units, a text set into a value, and the value a reference points at.

#include <string>
#include <string_view>

#include "platform/macro/macro_records.h"

namespace mavo::automation {
class MacroValue;
}

namespace mavo::mavolib {

void SetUtf16Text(automation::MacroValue& value, std::u16string_view text);
[[nodiscard]] std::u16string Utf16TextOf(const platform::MacroValueRecord& value);
// The target of a reference, else the value itself.
[[nodiscard]] const platform::MacroValueRecord& Dereferenced(const platform::MacroValueRecord& value);

}  // namespace mavo::mavolib
