#pragma once
// The host's dialog controls as the dialog functions reach them: members by
// name, a member the control lacks reading as empty; the value boxes told
// apart by their ProgID.

#include <cstdint>
#include <string>

namespace mavo::platform {
class IUvraObject;
struct MacroValueRecord;
}  // namespace mavo::platform

namespace mavo::mavolib {

enum class ValueBox : std::uint8_t { kEditValue, kCombo, kOther };
[[nodiscard]] ValueBox ValueBoxKind(platform::IUvraObject* box);

[[nodiscard]] std::u16string GetText(platform::IUvraObject* control, const char16_t* member);
[[nodiscard]] double GetDouble(platform::IUvraObject* control, const char16_t* member);
void PutText(platform::IUvraObject* control, const char16_t* member, const std::u16string& text);
void PutLong(platform::IUvraObject* control, const char16_t* member, std::int32_t value);
void PutDouble(platform::IUvraObject* control, const char16_t* member, double value);

// A value (a reference followed) as text; empty for an empty value.
[[nodiscard]] std::u16string ControlValueText(const platform::MacroValueRecord& value);
// A text as the runtime converts it to a number.
[[nodiscard]] double TextToDouble(const std::u16string& text);
// The macro engine's "Round" of x to n places.
[[nodiscard]] double RoundByEngine(double x, std::int32_t n);
// The caption of a list's entry: by text when item is a non-empty text, else
// by number.
[[nodiscard]] std::u16string ListEntryCaption(platform::IUvraObject* list, const platform::MacroValueRecord& item);

}  // namespace mavo::mavolib
