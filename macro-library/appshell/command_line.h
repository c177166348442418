#pragma once
// The command line: the library owns the table of the options it knows,
// hands the text and the table to the host's "ParseCommandLine" and acts on
// the keyed array it answers, in three passes (the switches wanted before
// any document opens, carrying the line out, the main window's placement).

#include <cstdint>
#include <string>

namespace mavo::mavolib {

inline constexpr std::int32_t kCommandLineOptionCount = 34;

// Any pass but 1, 2 and 3 parses and acts on nothing.
void ParseCommandLinePass(std::int32_t pass, const std::u16string& line);

void BindCommandLineFunctions();

}  // namespace mavo::mavolib
