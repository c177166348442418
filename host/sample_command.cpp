#include "host/commands.h"

#include <cstdio>

namespace mavo::host {

int RunSample(std::string_view) {
  std::fputs("mavo: the sample job needs the storage layer\n", stderr);
  return 1;
}

}  // namespace mavo::host
