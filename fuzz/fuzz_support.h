#pragma once
// What every target shares: a settings folder of its own for the process,
// emptied before each input, so that one input's settings never reach the
// next and a finding replays alone.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace mavo::fuzzing {

// Points MAVO_HOME at the process's temporary folder (made on first use),
// removes what the last input left there and drops the settings in memory.
const std::string& FreshSettingsHome();

// The input after its first byte, and that byte (0 for an empty input).
struct Selected {
  std::uint8_t selector = 0;
  std::span<const std::uint8_t> rest;
};
Selected Select(const std::uint8_t* data, std::size_t size);

// Aborts, so that libFuzzer keeps the input, when a property that must hold
// does not.
void Require(bool condition, const char* what);

}  // namespace mavo::fuzzing
