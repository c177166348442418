#pragma once
// The document utility's AssemblePath and CheckPathCharacter: a split path
// ({"DIRECTORY", "FILE", "EXT"}, as SplitPath gives it) put together again,
// and the test that a path holds no character a file name may not have.

#include <string>
#include <string_view>

#include "platform/macro/macro_records.h"

namespace mavo::platform::docutil {

// DIRECTORY, FILE and, when EXT is not empty, "." and EXT, which takes the
// place of an extension FILE already ends with; keys read without regard to
// case, a part that is missing is empty. Empty for a value that is no array.
[[nodiscard]] std::u16string AssembledPath(const MacroValueRecord& split);
// False for an empty path and for one that holds a control character or one
// of * ? " < > |.
[[nodiscard]] bool PathCharactersAllowed(std::u16string_view path);

}  // namespace mavo::platform::docutil
