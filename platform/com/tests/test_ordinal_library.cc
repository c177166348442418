// The test library of test_ordinal_library.h; MAVO_TEST_ORDINAL_1 and
// MAVO_TEST_ORDINAL_3 choose its exports.

#include "platform/com/tests/test_ordinal_library.h"

#include "platform/com/module_exports.h"

using mavo::platform::testordinal::Record;

namespace {
Record gRecord;
}  // namespace

extern "C" {

#ifdef MAVO_TEST_ORDINAL_1
MAVO_EXPORT std::int32_t Ordinal1(std::int32_t code) {
  if (gRecord.calls < 64) gRecord.codes[gRecord.calls] = code;
  ++gRecord.calls;
  return gRecord.answer;
}
#endif

#ifdef MAVO_TEST_ORDINAL_3
MAVO_EXPORT std::int32_t Ordinal3() { return 1; }
#endif

MAVO_EXPORT Record* Ordinal9() { return &gRecord; }

}  // extern "C"
