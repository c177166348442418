#pragma once
// File versions of system libraries, as the version functions report them.
// There is no such library here; the answers are the ones the system's code
// needs to choose its paths.

#include <cstdint>
#include <string_view>

namespace mavo::platform {

// The most significant 32 bits of the fixed file version (major << 16 | minor);
// false for a file without version information.
[[nodiscard]] bool GetFileVersionMS(std::string_view fileName, std::uint32_t& out);

// Makes the automation library report ms (0: no version information), as an
// older system would; ResetFileVersionsForTests goes back to this system's.
void SetOleAutomationVersionForTests(std::uint32_t ms);
void ResetFileVersionsForTests();

}  // namespace mavo::platform
