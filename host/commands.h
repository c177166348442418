#pragma once
// The host's commands; each answers the process exit code.

#include <string_view>

namespace mavo::host {

int RunRegister(bool registering);
int RunInfo();
int RunSample(std::string_view folder);

}  // namespace mavo::host
