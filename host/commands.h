#pragma once
// The host's commands; each answers the process exit code.

#include <string_view>
#include <vector>

namespace mavo::host {

[[nodiscard]] int RunRegister(bool registering);
[[nodiscard]] int RunInfo();
[[nodiscard]] int RunSample(std::string_view folder);
[[nodiscard]] int RunConvert(const std::vector<std::string_view>& args);
[[nodiscard]] int RunStart(const std::vector<std::string_view>& args);

}  // namespace mavo::host
