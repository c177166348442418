#pragma once
// Small pieces every pane-side automation member uses.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace mavo::automation {
class MacroArgList;
class MacroValue;
class CAutomationTarget;
}  // namespace mavo::automation

namespace mavo::ovmavo::panes {

// The assigned value of a put: the last argument, or the shared empty value.
const automation::MacroValue& LastArg(const automation::MacroArgList& args);
void SetText(automation::MacroValue& result, const std::u16string& text);
// The argument as text.
std::u16string ArgText(const automation::MacroValue& value);
// An index argument of a character, short or long type; -1 for any other type.
[[nodiscard]] std::int32_t IndexArg(const automation::MacroValue& value);
// The value in the runtime's serialised form (nothing for an empty value);
// false for a value that has none.
[[nodiscard]] bool SerialisedArg(const automation::MacroValue& value, std::vector<std::uint8_t>& out);
// The value read back from its serialised form; Empty for no bytes or bytes
// that are no form.
void SetDeserialised(automation::MacroValue& result, std::span<const std::uint8_t> bytes);
// Hands the object out with a new reference.
void SetObjectResult(automation::MacroValue& result, automation::CAutomationTarget& object);
// The macro runtime's application object, the global "Application" its host
// offers, with a new reference; Empty when the host offers none.
void SetApplicationResult(automation::MacroValue& result);

}  // namespace mavo::ovmavo::panes
