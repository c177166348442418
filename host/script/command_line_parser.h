#pragma once
// The host's "ParseCommandLine"(line, option table): the command line split
// into words (blanks separate, double quotes keep blanks and are dropped);
// a word "/NAME" or "/NAME=value" is an option when NAME is one of the
// table's names (any case; the table's spelling is the key); a kind-1 option
// without an attached value takes the next word that is no option, kind 2
// only an attached one, kind 0 none. An option given twice keeps its first
// value. Every other word is a file argument, keyed 1, 2, ... in its order;
// an unknown option is kept under its name as written.

#include <string_view>

#include "platform/macro/macro_functions.h"

namespace mavo::host {

[[nodiscard]] platform::MacroGlobalFunction CommandLineFunction(std::u16string_view name);

}  // namespace mavo::host
