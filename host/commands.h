#pragma once
// The host's commands; each answers the process exit code.

#include <string_view>

namespace mavo::host {

[[nodiscard]] int RunRegister(bool registering);
[[nodiscard]] int RunInfo();
[[nodiscard]] int RunSample(std::string_view folder);

}  // namespace mavo::host
