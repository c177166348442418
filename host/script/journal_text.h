#pragma once
// What a value shows in the host's journal: an object as "object" (an error
// object as "error" and its code), Nothing as "nothing", an array as its
// elements in braces, a raw buffer as its size, empty and truth values by
// name, anything else as its text.

#include <string>

namespace mavo::platform {
struct MacroArgFrame;
struct MacroValueRecord;
}  // namespace mavo::platform

namespace mavo::host {

[[nodiscard]] std::string JournalText(const platform::MacroValueRecord& value);
// A call's arguments, joined by ','.
[[nodiscard]] std::string JournalArgs(const platform::MacroArgFrame& args);

}  // namespace mavo::host
