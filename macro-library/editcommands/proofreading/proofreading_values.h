#pragma once
// The small value moves the proofreading rooms share: a function's answer
// as an integer, a truth value or a text, and a keyed element of an array
// set to a text or an integer.

#include <cstdint>
#include <string_view>

#include "editor-control/automation/macro_value.h"
#include "macro-library/core/macro_text.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

inline void ProofAnswerLong(automation::MacroValue& result, std::int32_t n) {
  result.Reset();
  result.SetLong(n);
}

inline void ProofAnswerBool(automation::MacroValue& result, bool b) {
  result.Reset();
  static_cast<void>(result.SetBool(b ? 1 : 0));
}

inline void ProofAnswerText(automation::MacroValue& result, std::u16string_view text) {
  result.Reset();
  SetUtf16Text(result, text);
}

inline void ProofPutKeyed(platform::MacroValueRecord& array, std::u16string_view key, const platform::MacroValueRecord& value) {
  platform::MacroValueRecord* slot = platform::MacroArraySlotByKey(array, key);
  platform::MacroResetValue(*slot);
  platform::MacroCopyValue(*slot, value);
}

inline void ProofPutKeyedText(platform::MacroValueRecord& array, std::u16string_view key, std::u16string_view text) {
  automation::MacroValue v;
  SetUtf16Text(v, text);
  ProofPutKeyed(array, key, v);
}

inline void ProofPutKeyedLong(platform::MacroValueRecord& array, std::u16string_view key, std::int32_t n) {
  automation::MacroValue v;
  v.SetLong(n);
  ProofPutKeyed(array, key, v);
}

}  // namespace mavo::mavolib
