#pragma once
// What the link rooms share when they cross to the maker's libraries: a text
// made Shift-JIS in a buffer of twice its units and some bytes more, refused
// (ok false) when a unit has no form in the code page or is a zero, so that
// a text is never cut; and a value written into a by-reference argument.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace mavo::automation {
class MacroValue;
}  // namespace mavo::automation

namespace mavo::mavolib {

class AnsiText {
 public:
  // None gives the library's null, which is ok.
  explicit AnsiText(const std::optional<std::u16string>& text, std::size_t extraBytes = 2);
  bool ok = true;
  // The terminated bytes, none for null.
  std::optional<std::vector<char>> bytes;
};

// The value moved into what the argument refers to; an argument given by
// value takes nothing.
void PutIntoReference(const automation::MacroValue& argument, automation::MacroValue& value);

}  // namespace mavo::mavolib
