/*
 * Checks that the shared operation count follows nested begins and ends and never drops below
 * zero.
 */
#include <gtest/gtest.h>

#include "macro-library/appshell/operation_count.h"

namespace mavo::mavolib {
namespace {

TEST(OperationCount, NestedOperationsCountUpAndDownAndAnEndWithoutABeginIsIgnored) {
  // The count is shared, so it may not start at zero.
  const std::int32_t before = OperationCount();
  BeginOperation();
  BeginOperation();
  EXPECT_EQ(OperationCount(), before + 2);
  EndOperation();
  EndOperation();
  EXPECT_EQ(OperationCount(), before);
  while (OperationCount() > 0) EndOperation();
  EndOperation();
  EXPECT_EQ(OperationCount(), 0);
}

}  // namespace
}  // namespace mavo::mavolib
