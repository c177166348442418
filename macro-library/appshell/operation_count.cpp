/*
 * Holds one count shared by all callers, so nested begins need as many ends to reach 0.
 */
#include "macro-library/appshell/operation_count.h"

namespace mavo::mavolib {

namespace {
std::int32_t gOperationCount = 0;
}  // namespace

std::int32_t OperationCount() { return gOperationCount; }
void BeginOperation() { ++gOperationCount; }
void EndOperation() {
  if (gOperationCount > 0) --gOperationCount;
}

}  // namespace mavo::mavolib
