/*
 * Hands out a path fixed at compile time.
 */
#include "tests/support/test_source_dir.h"

namespace mavo {

// The macro must expand to a string expression, quotes included.
std::string TestSourceDir() { return MAVO_TEST_SOURCE_DIR; }

}  // namespace mavo
