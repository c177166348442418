#pragma once
// The host's commands; each answers the process exit code.

#include <string_view>
#include <vector>

namespace mavo::host {

int RunRegister(bool registering);
int RunInfo();
int RunSample(std::string_view folder);
int RunConvert(const std::vector<std::string_view>& args);

}  // namespace mavo::host
