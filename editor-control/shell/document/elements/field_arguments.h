#pragma once
// The field records the Edit and Range members fill from their arguments:
// keyword, assignment and position first, then the field's own values, the
// choices among them minus 1 (macros count choices from 1).

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "editor-control/elements/element_records.h"

namespace mavo::automation {
class MacroArgList;
class MacroValue;
}

namespace mavo::ovmavo::field_args {

// The texts a record points at live as long as the member runs.
class Texts {
 public:
  const char16_t* Arg(const automation::MacroArgList& args, std::uint32_t i);

 private:
  std::deque<std::u16string> held_;  // keeps each text in place as more come
};

[[nodiscard]] std::int16_t Short(const automation::MacroArgList& args, std::uint32_t i);
[[nodiscard]] std::int32_t Long(const automation::MacroArgList& args, std::uint32_t i);
// A choice counted from 1, as the commands count it from 0.
[[nodiscard]] std::int16_t Index(const automation::MacroArgList& args, std::uint32_t i);

// Where the insert item and the field's values stand among the arguments.
struct Layout {
  std::uint32_t insertItem = 4;
  std::uint32_t firstValue = 5;
};

// Format, NumeralType, CommaPeriodSize, SymbolSize and ZeroSuppress are choices.
inline constexpr std::uint32_t kNumeralShorts = 10;
inline constexpr std::uint32_t kNumeralChoices = 0b0010011011;
// The first eight of the date's shorts are choices, the input way is not.
inline constexpr std::uint32_t kDateShorts = 9;
inline constexpr std::uint32_t kDateChoices = 0b011111111;
// The first five of the time's shorts are choices.
inline constexpr std::uint32_t kTimeShorts = 7;
inline constexpr std::uint32_t kTimeChoices = 0b0011111;

CharacterFieldRecord CharacterField(const automation::MacroArgList& args, Texts& texts, Layout layout = {});
// count shorts from the first value on, those flagged in choices minus 1.
NumberFieldRecord NumberField(const automation::MacroArgList& args, Texts& texts, std::uint32_t count,
                              std::uint32_t choices, Layout layout = {});
NamedFieldRecord NamedField(const automation::MacroArgList& args, Texts& texts);

// The command of an executability check: an integer, or an array whose first
// element is the command and whose others are extra arguments; false for
// any other value.
[[nodiscard]] bool CheckCommand(const automation::MacroValue& arg, std::int32_t& command,
                                std::vector<std::int32_t>& extras);

}  // namespace mavo::ovmavo::field_args
