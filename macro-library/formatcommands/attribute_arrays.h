#pragma once
// The keyed attribute arrays the attribute conversions read and write: an
// element addressed by one to three keys, outermost first (text keys match
// without regard to ASCII case; the numbered entries by integer index). A
// read raises the runtime's element error where an array on the way lacks
// the key or is no array, as the runtime's own reads do; a write makes the
// element and the sub-arrays on the way and keeps the entries beside it.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/macro/macro_records.h"

namespace mavo::automation {
class MacroArgList;
class MacroValue;
}

namespace mavo::mavolib {

// One key of a path: a text key or an integer index.
struct AttrKey {
  AttrKey(const char16_t* key) : text(key) {}  // NOLINT: keys are written as texts and numbers
  AttrKey(std::int32_t key) : index(key) {}     // NOLINT
  const char16_t* text = nullptr;
  std::int32_t index = 0;
};
using AttrPath = std::initializer_list<AttrKey>;

// The element itself (a reference is followed first); raises as above.
[[nodiscard]] const platform::MacroValueRecord& AttrElement(const platform::MacroValueRecord& array, AttrPath path);
// The element through the runtime's conversions.
[[nodiscard]] std::int32_t AttrLong(const platform::MacroValueRecord& array, AttrPath path);
[[nodiscard]] double AttrDouble(const platform::MacroValueRecord& array, AttrPath path);
[[nodiscard]] bool AttrBool(const platform::MacroValueRecord& array, AttrPath path);
[[nodiscard]] std::u16string AttrText(const platform::MacroValueRecord& array, AttrPath path);
// True when every key of the path is there.
[[nodiscard]] bool HasAttr(const platform::MacroValueRecord& array, AttrPath path);
// The element, or the shared empty value where the path finds none.
[[nodiscard]] const platform::MacroValueRecord& AttrElementOr(const platform::MacroValueRecord& array, AttrPath path);

// A reference array's entry: 0 when the attribute has one value over the
// selection; 1 for a missing or empty entry or a read that fails (the
// runtime's error cleared); any other number as it stands.
[[nodiscard]] std::int32_t AttrMixed(const platform::MacroValueRecord& references, const char16_t* key);
// The element as an integer, or fallback when the read fails (the
// runtime's error cleared).
[[nodiscard]] std::int32_t AttrLongOr(const platform::MacroValueRecord& array, AttrPath path, std::int32_t fallback);

// The value moved into the element (value is left empty).
void SetAttr(platform::MacroValueRecord& array, AttrPath path, automation::MacroValue& value);
// A copy of the value, its type kept.
void SetAttrCopy(platform::MacroValueRecord& array, AttrPath path, const platform::MacroValueRecord& value);
void SetAttrLong(platform::MacroValueRecord& array, AttrPath path, std::int32_t value);
void SetAttrDouble(platform::MacroValueRecord& array, AttrPath path, double value);
void SetAttrBool(platform::MacroValueRecord& array, AttrPath path, bool value);
void SetAttrText(platform::MacroValueRecord& array, AttrPath path, const std::u16string& value);
void SetAttrEmpty(platform::MacroValueRecord& array, AttrPath path);

// The dialog values a conversion fills, its argument 1: through a view
// checked with the runtime's mask 0x200000 when it is passed by reference
// (view holds it), the argument itself otherwise; null without arguments.
[[nodiscard]] platform::MacroValueRecord* DialogValuesArgument(automation::MacroArgList& args,
                                                               automation::MacroValue& view);

// The array a value holds, through a reference: the value itself otherwise.
[[nodiscard]] platform::MacroValueRecord& ResolvedArray(platform::MacroValueRecord& value);

}  // namespace mavo::mavolib
