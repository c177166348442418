#pragma once
// The keyed arrays the tool-box and menu rooms keep and read: the records
// of the tool-box table, the settings array of a menu or tool-box file and
// their entries. A missing key reads as empty (false, 0, ""); a put copies
// the value so that the array owns what it holds.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/macro/macro_records.h"

namespace mavo::automation {
class MacroValue;
}

namespace mavo::mavolib {

[[nodiscard]] bool IsRecordArray(const platform::MacroValueRecord& value);
void MakeEmptyArray(automation::MacroValue& value);
// dest (emptied first) becomes a copy of source that owns what it holds.
void CopyInto(platform::MacroValueRecord& dest, const platform::MacroValueRecord& source);

[[nodiscard]] const platform::MacroValueRecord* KeyOf(const platform::MacroValueRecord& record, std::u16string_view key);
[[nodiscard]] std::u16string KeyText(const platform::MacroValueRecord& record, std::u16string_view key);
[[nodiscard]] bool KeyBool(const platform::MacroValueRecord& record, std::u16string_view key);
[[nodiscard]] std::int32_t KeyLong(const platform::MacroValueRecord& record, std::u16string_view key);
// The array under the key, or null.
[[nodiscard]] const platform::MacroValueRecord* KeyArray(const platform::MacroValueRecord& record, std::u16string_view key);
// The entry of an array under a number, or null.
[[nodiscard]] const platform::MacroValueRecord* IndexOf(const platform::MacroValueRecord& array, std::int32_t index);

void SetKeyValue(platform::MacroValueRecord& record, const char16_t* key, const platform::MacroValueRecord& value);
void SetKeyBool(platform::MacroValueRecord& record, const char16_t* key, bool flag);
void SetKeyText(platform::MacroValueRecord& record, const char16_t* key, std::u16string_view text);
void SetKeyLong(platform::MacroValueRecord& record, const char16_t* key, std::int32_t n);
void SetIndexValue(platform::MacroValueRecord& array, std::int32_t index, const platform::MacroValueRecord& value);
void RemoveKey(platform::MacroValueRecord& record, std::u16string_view key);
void RemoveIndex(platform::MacroValueRecord& array, std::int32_t index);

}  // namespace mavo::mavolib
