#pragma once
// Where the tests' data files are: the source tree the tests were built from.
// Kept in one object of its own, so that no other test object's compile line
// carries the tree's path and a clone elsewhere reuses the compiled objects.

#include <string>

namespace mavo {

std::string TestSourceDir();

}  // namespace mavo
