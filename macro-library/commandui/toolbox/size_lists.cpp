/*
 * Turns one of three fixed tables of size texts into a fresh macro array.
 */
#include "macro-library/commandui/toolbox/size_lists.h"

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/toolbox/size_lists_data.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArray;
using automation::MacroStringRef;
using automation::MacroValue;

void GetCharacterSizeList(int unit, MacroValue& out) {
  const char16_t* const* texts = unit == 0   ? kSizeTextsMillimetres
                                 : unit == 1 ? kSizeTextsInches
                                 : unit == 2 ? kSizeTextsPoints
                                             : nullptr;
  // Cleared before the unit check, so a caller's old value does not survive an unknown unit such
  // as 3.
  out.Reset();
  if (!texts) return;
  out.MakeArray();
  // Every index is offset by the array's base: with a base of 1, texts[0] lands at element 1.
  const std::int32_t base = platform::MacroArrayLowerBound(out);
  for (int i = 0; i < kCharacterSizeCount; ++i) {
    MacroValue text;
    const MacroStringRef s(texts[i]);
    text.SetString(s);
    MacroArray::SetByIndex(out, base + i, text);
  }
}

}  // namespace mavo::mavolib
